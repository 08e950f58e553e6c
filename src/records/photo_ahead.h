#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "records/photo_image.h"

// Photos decoded ahead on a worker thread: the photos of the records next to the one shown, so
// that going to the next record shows its photo without the wait of a decoding. A photo is
// taken only for the file as it still is (same size, same modification time) at the same
// target size, so what is drawn is what decoding it then would give.
class PhotoAhead {
public:
    PhotoAhead() = default;
    ~PhotoAhead();

    // Starts decoding `path` at `target` unless it is decoded or under way already.
    void start(const QString &path, QSize target);
    // The photo decoded ahead for `path` at `target`, waiting for its decoding when it is under
    // way; none when it was not started or the file changed since.
    std::optional<photo_image::Decoded> take(const QString &path, QSize target);

    struct Slot;

private:
    PhotoAhead(const PhotoAhead &) = delete;
    PhotoAhead &operator=(const PhotoAhead &) = delete;

    std::vector<std::shared_ptr<Slot>> slots_;
};
