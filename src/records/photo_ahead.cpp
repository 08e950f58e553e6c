#include "records/photo_ahead.h"

#include <QFileInfo>
#include <QThreadPool>
#include <condition_variable>
#include <mutex>

namespace {
// The photos of the records just before and after the one shown, and a few more for the way
// back: each a picture at the frame's size, a few hundred kilobytes.
constexpr std::size_t kept = 6;

struct Stamp {
    qint64 bytes = -1;
    QDateTime modified;
    bool operator==(const Stamp &o) const { return bytes == o.bytes && modified == o.modified; }
};

Stamp stamp_of(const QString &path) {
    const QFileInfo f(path);
    if (!f.isFile()) return {};
    return {f.size(), f.lastModified()};
}
} // namespace

struct PhotoAhead::Slot {
    QString path;
    QSize target;
    Stamp stamp;
    std::mutex m;
    std::condition_variable done_cv;
    bool done = false;
    photo_image::Decoded decoded;
};

PhotoAhead::~PhotoAhead() {
    // The workers keep their slot alive; nothing here waits for them.
    slots_.clear();
}

void PhotoAhead::start(const QString &path, QSize target) {
    if (path.isEmpty() || target.isEmpty()) return;
    const Stamp stamp = stamp_of(path);
    if (stamp.bytes < 0) return;
    for (const std::shared_ptr<Slot> &s : slots_)
        if (s->path == path && s->target == target && s->stamp == stamp) return;
    auto slot = std::make_shared<Slot>();
    slot->path = path;
    slot->target = target;
    slot->stamp = stamp;
    if (slots_.size() >= kept) slots_.erase(slots_.begin());
    slots_.push_back(slot);
    QThreadPool::globalInstance()->start([slot] {
        photo_image::Decoded d = photo_image::decode(slot->path, slot->target);
        {
            const std::lock_guard<std::mutex> lock(slot->m);
            slot->decoded = std::move(d);
            slot->done = true;
        }
        slot->done_cv.notify_all();
    });
}

std::optional<photo_image::Decoded> PhotoAhead::take(const QString &path, QSize target) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        const std::shared_ptr<Slot> s = *it;
        if (s->path != path || s->target != target) continue;
        // A file changed since its decoding started is decoded anew by the caller.
        if (!(s->stamp == stamp_of(path))) {
            slots_.erase(it);
            return std::nullopt;
        }
        std::unique_lock<std::mutex> lock(s->m);
        s->done_cv.wait(lock, [&] { return s->done; });
        return s->decoded;
    }
    return std::nullopt;
}
