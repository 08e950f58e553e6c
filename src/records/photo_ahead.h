#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "records/photo_image.h"

class QObject;

// Photos decoded at the frame's size on worker threads: the photo a record display asks for
// while it is not decoded yet, and the photos of the records the list goes to next. The pictures
// of the last records shown and read ahead are kept, so going back finds them. A picture is
// given only for the file as it still is (same size, same modification time) at the same target
// size, so what is drawn is what decoding the file then would give; a file changed or removed
// since is decoded anew.
class PhotoAhead {
public:
    // `landed` runs on the thread that made this object when a decoding asked for through
    // `ready_or_start` has ended.
    explicit PhotoAhead(std::function<void(const QString &path, QSize target)> landed);
    ~PhotoAhead();

    // The picture for the frame, when it is decoded for the file as it is now. Otherwise none:
    // its decoding goes before every other, and `landed` says when it has ended. The photos
    // read ahead after it go next, in the order they are asked for.
    std::optional<photo_image::Decoded> ready_or_start(const QString &path, QSize target);
    // After `landed`: the picture for the frame as `ready_or_start` gives it, but the photos
    // read ahead keep their turn.
    std::optional<photo_image::Decoded> landed(const QString &path, QSize target);
    // Starts decoding `path` at `target` unless it is decoded or under way already.
    void start(const QString &path, QSize target);
    // The picture, waiting for its decoding when it is under way (made here when no worker has
    // taken it yet); none when it was never asked for or the file changed since.
    std::optional<photo_image::Decoded> take(const QString &path, QSize target);

    struct Slot;
    struct Shared;

private:
    PhotoAhead(const PhotoAhead &) = delete;
    PhotoAhead &operator=(const PhotoAhead &) = delete;

    // The slot of `path` at `target` for the file as it is now; a slot of the file as it was
    // goes.
    std::shared_ptr<Slot> find(const QString &path, QSize target);
    std::optional<photo_image::Decoded> ask(const QString &path, QSize target, bool new_round);
    std::shared_ptr<Slot> add(const QString &path, QSize target);
    void forget(std::vector<std::shared_ptr<Slot>>::iterator it);
    void keep_recent(const std::shared_ptr<Slot> &s);
    // Puts a slot not decoded yet in the workers' queue, and a worker to it; Shared::m held.
    // False when no worker runs to take it: no thread could be started.
    bool enqueue(const std::shared_ptr<Slot> &s);

    std::shared_ptr<Shared> shared_;
    // Most recently asked for last.
    std::vector<std::shared_ptr<Slot>> slots_;
    std::unique_ptr<QObject> receiver_;
    int round_ = 0;
    int place_ = 0;
};
