// The short sounds of the questions, played without a media pipeline: each sound file is decoded
// once into memory and handed to the sound server from there, over a connection of the sound's
// own. A pipeline with its position timer and its decoder's threads could deadlock the window
// against the server or itself, and Qt's shared sound output can crash the program when the
// server dies while it reconnects; a plain connection per sound has neither, and it lives in a
// thread of its own, so that what the server's library waits on is never the window.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <pulse/simple.h>
#include <sndfile.h>
#include <utility>
#include <vector>

#include "platform/media_backend.h"

namespace {

// A sound in 16-bit samples, as the server takes it.
struct Decoded {
    int rate = 0;
    int channels = 0;
    QByteArray samples;
};

std::optional<Decoded> decode(const QString &path) {
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return std::nullopt;
    Decoded d;
    if (info.channels > 0 && info.samplerate > 0) {
        constexpr sf_count_t chunk_frames = 4096;
        std::vector<short> chunk(std::size_t(chunk_frames) * std::size_t(info.channels));
        sf_count_t frames = 0;
        while ((frames = sf_readf_short(file, chunk.data(), chunk_frames)) > 0)
            d.samples.append(reinterpret_cast<const char *>(chunk.data()),
                             qsizetype(frames) * info.channels * qsizetype(sizeof(short)));
    }
    sf_close(file);
    if (d.samples.isEmpty()) return std::nullopt;
    d.rate = info.samplerate;
    d.channels = info.channels;
    return d;
}

// What the window asks of the sound thread. Only the latest request counts: sounds started
// faster than the server takes them replace each other instead of queueing up behind it.
struct Requests {
    std::mutex mutex;
    // The sound to play next, an empty path to stop; none once taken.
    std::optional<QString> next;
    bool posted = false;
};

// Lives in the sound thread, with the connection of the sound that plays and the decoded sounds.
class SoundThreadPlayer : public QObject {
public:
    explicit SoundThreadPlayer(std::shared_ptr<Requests> requests) : requests_(std::move(requests)) {
        end_.setSingleShot(true);
        QObject::connect(&end_, &QTimer::timeout, this, [this] { played(); });
    }
    ~SoundThreadPlayer() override { stop(); }

    void take_request() {
        std::optional<QString> next;
        {
            const std::lock_guard lock(requests_->mutex);
            next = std::exchange(requests_->next, std::nullopt);
            requests_->posted = false;
        }
        if (!next) return;
        stop();
        if (!next->isEmpty()) play(*next);
    }

private:
    void play(const QString &path) {
        auto found = decoded_.constFind(path);
        if (found == decoded_.cend()) {
            std::optional<Decoded> d = decode(path);
            if (!d) return;
            found = decoded_.insert(path, std::move(*d));
        }
        pa_sample_spec sample{};
        sample.format = PA_SAMPLE_S16NE;
        sample.rate = uint32_t(found->rate);
        sample.channels = uint8_t(std::min(found->channels, 255));
        if (!pa_sample_spec_valid(&sample)) return;
        // A server that is away or refuses the sound costs that sound, silently.
        int error = 0;
        stream_ = pa_simple_new(nullptr, "Merovandilstek", PA_STREAM_PLAYBACK, nullptr, "sound", &sample,
                                nullptr, nullptr, &error);
        if (!stream_) return;
        if (pa_simple_write(stream_, found->samples.constData(), size_t(found->samples.size()), &error) < 0) {
            stop();
            return;
        }
        // The server holds what is still to be heard: the connection stays until it has played
        // it, as closing it would cut the sound's end.
        const qint64 bytes_per_second = qint64(found->rate) * found->channels * qint64(sizeof(short));
        end_.start(int(found->samples.size() * 1000 / bytes_per_second) + 200);
    }

    // Lets the sound play out, then closes its connection.
    void played() {
        if (!stream_) return;
        int error = 0;
        pa_simple_drain(stream_, &error);
        pa_simple_free(std::exchange(stream_, nullptr));
    }

    void stop() {
        end_.stop();
        if (!stream_) return;
        int error = 0;
        pa_simple_flush(stream_, &error);
        pa_simple_free(std::exchange(stream_, nullptr));
    }

    std::shared_ptr<Requests> requests_;
    QHash<QString, Decoded> decoded_;
    pa_simple *stream_ = nullptr;
    QTimer end_{this};
};

class ThreadedSounds : public media::SoundBackend {
public:
    ThreadedSounds() {
        thread_->setObjectName(QStringLiteral("sounds"));
        player_->moveToThread(thread_);
        QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
        thread_->start();
    }
    ~ThreadedSounds() override {
        // The player goes in its own thread, and the thread ends after it. Nothing here
        // waits for either: a thread held by a lost server ends with the process.
        QMetaObject::invokeMethod(
            player_,
            [player = player_, thread = thread_] {
                delete player;
                thread->quit();
            },
            Qt::QueuedConnection);
    }
    void play(const QString &path) override { request(path); }
    void stop() override { request(QString()); }

private:
    void request(const QString &path) {
        {
            const std::lock_guard lock(requests_->mutex);
            requests_->next = path;
            if (std::exchange(requests_->posted, true)) return;
        }
        QMetaObject::invokeMethod(
            player_, [player = player_] { player->take_request(); }, Qt::QueuedConnection);
    }

    std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
    QThread *thread_ = new QThread;
    SoundThreadPlayer *player_ = new SoundThreadPlayer(requests_);
};

} // namespace

extern "C" Q_DECL_EXPORT media::SoundBackend *merovandilstek_make_sound_backend() {
    return new ThreadedSounds;
}
