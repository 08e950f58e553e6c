// The short sounds of the questions, played without a media pipeline: each sound file is decoded
// once into memory and handed to the system's sound output from there. A pipeline with its
// position timer and its decoder's threads could deadlock the window against the sound server
// or itself; the sound output alone has no seek, no position timer and no decoder, and it lives
// in a thread of its own, so that what its server library waits on is never the window.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <sndfile.h>
#include <utility>
#include <vector>

#include "platform/media_backend.h"

namespace {

// A sound in 16-bit samples, as the sound output takes it.
struct Decoded {
    QAudioFormat format;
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
    d.format.setSampleRate(info.samplerate);
    d.format.setChannelCount(info.channels);
    d.format.setSampleFormat(QAudioFormat::Int16);
    return d;
}

// What the window asks of the sound thread. Only the latest request counts: sounds started
// faster than the server takes them replace each other instead of queueing up behind it.
struct Requests {
    std::mutex mutex;
    // The sound to play next, an empty path to stop; none once taken.
    std::optional<QString> next;
    bool posted = false;
    std::atomic<qint64> played_us{0};
};

// Lives in the sound thread, with the sound output and the decoded sounds.
class SoundThreadPlayer : public QObject {
public:
    explicit SoundThreadPlayer(std::shared_ptr<Requests> requests) : requests_(std::move(requests)) {}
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
        // No output while the server is away: the sound is lost, nothing else.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        sink_ = new QAudioSink(device, found->format, this);
        counted_us_ = 0;
        QObject::connect(sink_, &QAudioSink::stateChanged, this,
                         [this, sink = sink_] { state_changed(sink); });
        buffer_.close();
        buffer_.setData(found->samples);
        buffer_.open(QIODevice::ReadOnly);
        sink_->start(&buffer_);
    }

    void state_changed(QAudioSink *sink) {
        if (sink != sink_) return;
        switch (sink->error()) {
        case QAudio::OpenError:
        case QAudio::IOError:
        case QAudio::FatalError:
            // The server went away or refused the sound: that sound ends, silently. Stopped
            // once the output has left the call that reported it.
            QMetaObject::invokeMethod(
                this,
                [this, sink] {
                    if (sink == sink_) stop();
                },
                Qt::QueuedConnection);
            return;
        default:
            break;
        }
        if (sink->state() == QAudio::IdleState) count();
    }

    void count() {
        if (!sink_) return;
        const qint64 processed = sink_->processedUSecs();
        if (processed > counted_us_)
            requests_->played_us += processed - std::exchange(counted_us_, processed);
    }

    void stop() {
        if (!sink_) return;
        count();
        QAudioSink *sink = std::exchange(sink_, nullptr);
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }

    std::shared_ptr<Requests> requests_;
    QHash<QString, Decoded> decoded_;
    QBuffer buffer_{this};
    QAudioSink *sink_ = nullptr;
    qint64 counted_us_ = 0;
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
        // The player goes in its own thread, within the thread's loop where its sound output's
        // end may still take the events it needs, and the thread ends after it. Nothing here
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
    qint64 played_us() const override { return requests_->played_us; }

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
