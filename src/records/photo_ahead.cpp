#include "records/photo_ahead.h"

#include <QDateTime>
#include <QFileInfo>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/core/own_thread.h"

namespace {
// The pictures of the last records shown and of those read ahead: each at the frame's size,
// about 300 kB.
constexpr std::size_t kept = 12;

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

// Decodings at once: a camera's photo takes tens of milliseconds even decoded small, so a few
// run side by side to keep up with keys pressed quickly (about one every 15 ms), and the window
// keeps a processor.
int workers() {
    return std::clamp(QThread::idealThreadCount() - 1, 1, 5);
}
} // namespace

struct PhotoAhead::Slot {
    QString path;
    QSize target;
    Stamp stamp;
    // The rest is guarded by Shared::m.
    enum class State { waiting, decoding, done } state = State::waiting;
    // Which goes first among the waiting: the latest round, then the first asked in it.
    int round = 0;
    int place = 0;
    // The owner is told when the decoding ends.
    bool tell = false;
    photo_image::Decoded decoded;
};

struct PhotoAhead::Shared {
    std::mutex m;
    std::condition_variable done_cv;
    std::vector<std::shared_ptr<Slot>> waiting;
    int running = 0;
    // The owner's receiver of the landings; null once the owner is gone.
    QObject *receiver = nullptr;
    // Called on the receiver's thread only, while the receiver lives.
    std::function<void(const QString &, QSize)> landed;
};

namespace {

// A worker decodes the most pressing waiting photo, then the next, until none waits.
void work(const std::shared_ptr<PhotoAhead::Shared> &shared) {
    using Slot = PhotoAhead::Slot;
    for (;;) {
        std::shared_ptr<Slot> s;
        {
            const std::lock_guard<std::mutex> lock(shared->m);
            auto &w = shared->waiting;
            // A worker started past the count for the frame's own photo ends with it.
            if (w.empty() || shared->running > workers()) {
                --shared->running;
                return;
            }
            const auto first = std::min_element(w.begin(), w.end(), [](const auto &a, const auto &b) {
                return a->round != b->round ? a->round > b->round : a->place < b->place;
            });
            s = *first;
            w.erase(first);
            s->state = Slot::State::decoding;
        }
        photo_image::Decoded d = photo_image::decode(s->path, s->target);
        {
            const std::lock_guard<std::mutex> lock(shared->m);
            s->decoded = std::move(d);
            s->state = Slot::State::done;
            // The receiver goes with the owner, and a call posted to it goes with it.
            if (s->tell && shared->receiver) {
                QMetaObject::invokeMethod(
                    shared->receiver,
                    [shared, path = s->path, target = s->target] { shared->landed(path, target); },
                    Qt::QueuedConnection);
            }
        }
        shared->done_cv.notify_all();
    }
}

} // namespace

PhotoAhead::PhotoAhead(std::function<void(const QString &path, QSize target)> landed)
    : shared_(std::make_shared<Shared>()), receiver_(std::make_unique<QObject>()) {
    shared_->receiver = receiver_.get();
    shared_->landed = std::move(landed);
}

PhotoAhead::~PhotoAhead() {
    {
        // The workers end with the decoding they are in; no landing is told after this.
        const std::lock_guard<std::mutex> lock(shared_->m);
        shared_->waiting.clear();
        shared_->receiver = nullptr;
    }
    receiver_.reset();
}

void PhotoAhead::forget(std::vector<std::shared_ptr<Slot>>::iterator it) {
    {
        const std::lock_guard<std::mutex> lock(shared_->m);
        auto &w = shared_->waiting;
        w.erase(std::remove(w.begin(), w.end(), *it), w.end());
    }
    slots_.erase(it);
}

std::shared_ptr<PhotoAhead::Slot> PhotoAhead::find(const QString &path, QSize target) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        if ((*it)->path != path || (*it)->target != target) continue;
        if ((*it)->stamp == stamp_of(path)) return *it;
        forget(it);
        return nullptr;
    }
    return nullptr;
}

void PhotoAhead::keep_recent(const std::shared_ptr<Slot> &s) {
    const auto it = std::find(slots_.begin(), slots_.end(), s);
    if (it != slots_.end()) std::rotate(it, it + 1, slots_.end());
}

std::shared_ptr<PhotoAhead::Slot> PhotoAhead::add(const QString &path, QSize target) {
    const Stamp stamp = stamp_of(path);
    if (stamp.bytes < 0) return nullptr;
    auto slot = std::make_shared<Slot>();
    slot->path = path;
    slot->target = target;
    slot->stamp = stamp;
    slot->round = round_;
    slot->place = place_++;
    while (slots_.size() >= kept)
        forget(slots_.begin());
    slots_.push_back(slot);
    const std::lock_guard<std::mutex> lock(shared_->m);
    enqueue(slot);
    return slot;
}

bool PhotoAhead::enqueue(const std::shared_ptr<Slot> &s) {
    auto &w = shared_->waiting;
    if (s->state != Slot::State::waiting) return true;
    if (std::find(w.begin(), w.end(), s) == w.end()) w.push_back(s);
    // The photo the frame waits for does not wait behind the ones read ahead: with every worker
    // busy on those, one more starts for it.
    if (shared_->running < workers() + (s->tell ? 1 : 0)) {
        ++shared_->running;
        // Without a thread to be had the photos wait for a worker that runs, or for the frame
        // to decode its own (`ask`, `take`).
        if (!own_thread::start([shared = shared_] { work(shared); })) --shared_->running;
    }
    return shared_->running > 0;
}

std::optional<photo_image::Decoded> PhotoAhead::ready_or_start(const QString &path, QSize target) {
    return ask(path, target, true);
}

std::optional<photo_image::Decoded> PhotoAhead::landed(const QString &path, QSize target) {
    return ask(path, target, false);
}

std::optional<photo_image::Decoded> PhotoAhead::ask(const QString &path, QSize target, bool new_round) {
    if (path.isEmpty() || target.isEmpty()) return photo_image::decode(path, target);
    if (new_round) {
        ++round_;
        place_ = 0;
        // The photos asked for before, not taken up yet, wait until they are asked for again:
        // a key held down passes records faster than their photos decode.
        const std::lock_guard<std::mutex> lock(shared_->m);
        shared_->waiting.clear();
    }
    std::shared_ptr<Slot> s = find(path, target);
    if (!s) {
        s = add(path, target);
        // Not a file that can be stamped: the reading says why, at once.
        if (!s) return photo_image::decode(path, target);
    } else {
        keep_recent(s);
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->m);
        if (s->state == Slot::State::done) return s->decoded;
        s->tell = true;
        s->round = round_;
        // Before the photos read ahead in its round.
        s->place = new_round ? place_++ : -1;
        if (enqueue(s)) return std::nullopt;
    }
    // No worker runs, nor can one start: the frame's photo is decoded here.
    return take(path, target);
}

void PhotoAhead::start(const QString &path, QSize target) {
    if (path.isEmpty() || target.isEmpty()) return;
    if (const std::shared_ptr<Slot> s = find(path, target)) {
        keep_recent(s);
        const std::lock_guard<std::mutex> lock(shared_->m);
        if (s->state == Slot::State::waiting) {
            s->round = round_;
            s->place = place_++;
            enqueue(s);
        }
        return;
    }
    add(path, target);
}

std::optional<photo_image::Decoded> PhotoAhead::take(const QString &path, QSize target) {
    const std::shared_ptr<Slot> s = find(path, target);
    if (!s) return std::nullopt;
    std::unique_lock<std::mutex> lock(shared_->m);
    if (s->state == Slot::State::waiting) {
        // No worker has it yet: made here rather than waiting behind the others.
        auto &w = shared_->waiting;
        w.erase(std::remove(w.begin(), w.end(), s), w.end());
        s->state = Slot::State::decoding;
        lock.unlock();
        photo_image::Decoded d = photo_image::decode(path, target);
        lock.lock();
        s->decoded = std::move(d);
        s->state = Slot::State::done;
        lock.unlock();
        shared_->done_cv.notify_all();
        return s->decoded;
    }
    shared_->done_cv.wait(lock, [&] { return s->state == Slot::State::done; });
    return s->decoded;
}
