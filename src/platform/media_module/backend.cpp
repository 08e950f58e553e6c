// The media module: the players' backend on Qt Multimedia, loaded by the program at its first
// sound or programme.
//
// The media player and its sound output live in a thread of the module's own. Qt's media player
// waits on the sound server in many of its calls (a play, a stop, a seek, its own end, even the
// choice of the sound output), and a server that hangs without going away answers none of them:
// in the window's thread each of those waits froze the window for ten seconds and more. The
// window hands its requests to the player's thread in order and never waits for them; what it
// reads back (state, position, length, error) is what the player's thread last reported, or what
// the window has asked for while its requests are under way. The video picture stays a widget
// of the window, fed with the frames the player's thread draws into a sink of its own.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/media_backend.h"

namespace {

media::Status status_of(QMediaPlayer::MediaStatus status) {
    switch (status) {
    case QMediaPlayer::LoadingMedia:
        return media::Status::loading;
    case QMediaPlayer::LoadedMedia:
        return media::Status::loaded;
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        return media::Status::buffering;
    case QMediaPlayer::BufferedMedia:
        return media::Status::buffered;
    case QMediaPlayer::EndOfMedia:
        return media::Status::ended;
    case QMediaPlayer::InvalidMedia:
        return media::Status::invalid;
    default:
        return media::Status::none;
    }
}

// What the window shows of the player.
struct Shown {
    bool playing = false;
    qint64 position = 0;
    qint64 duration = 0;
    media::Status status = media::Status::none;
    QString error;
    bool operator==(const Shown &) const = default;
};

class ThreadedPlayer;

// What the window and the player's thread share, each side under the mutex. The window's side
// may go before the player's thread has ended (it never waits for it), so the thread reaches
// the window only through `window`, which the window's side clears as it goes.
struct Shared {
    std::mutex mutex;
    Shown shown;
    // Requests the window made and those the player's thread has carried out: while some are
    // under way, the window shows what it asked for, not what the thread reports of the
    // player before them.
    quint64 asked = 0, done = 0;
    // The window's side and the object its posted calls run in, which drops them as it goes;
    // both null once it has gone.
    ThreadedPlayer *window = nullptr;
    QObject *window_context = nullptr;
    bool change_posted = false;
    // The latest frame drawn, not yet shown; only the latest counts, so that a window busy for a
    // moment is not flooded with frames it no longer needs.
    QVideoFrame frame;
    bool frame_posted = false;
};

// Tells the window's side, in its own thread, of a change of the player, once per batch of
// changes, and of a frame drawn.
void post_change(Shared &shared);
void post_frame(Shared &shared, const QVideoFrame &frame);

// Lives in the player's thread with the player, its sound output and its video sink, all made
// there: the sound output's making already asks the server for its devices.
//
// A player holds its sound server's connection as it was when it was made: after the server was
// restarted, or left it while it was stopped, the player plays on the dead connection in silence
// and says it plays; and it takes the same programme given again for the one it has, without
// asking for it anew. Nothing tells the player that its server went: so every programme asked
// for is played by a player made for it, and a play after a stop, an end or an error by one made
// anew too. A player and its sound output are made within a few milliseconds.
class PlayerThreadSide : public QObject {
public:
    explicit PlayerThreadSide(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
        // The position of a programme whose player tells nothing of it still moves on.
        QObject::connect(&follow_, &QTimer::timeout, this, [this] { report(); });
    }
    ~PlayerThreadSide() override { drop(); }

    // Carries out one request of the window, then reports the player as it now stands.
    template <typename Request> void carry_out(const Request &request) {
        request(*this);
        {
            const std::lock_guard lock(shared_->mutex);
            ++shared_->done;
        }
        report();
    }

    QMediaPlayer &player() {
        make();
        return *player_;
    }

    // Plays `url` from its start on a player made for it.
    void play(const QUrl &url) {
        drop();
        make();
        player_->setSource(url);
        player_->play();
    }

    // Plays on; from where it was paused, or from the start after a stop or an end. A player that
    // was stopped, ended or failed may have lost its server meanwhile: one made anew plays it.
    void resume() {
        make();
        const bool paused = player_->playbackState() == QMediaPlayer::PausedState;
        if (!paused || player_->error() != QMediaPlayer::NoError) {
            const QUrl source = player_->source();
            const qint64 at = paused ? player_->position() : 0;
            if (!source.isEmpty()) {
                play(source);
                if (at > 0) player_->setPosition(at);
                return;
            }
        }
        player_->play();
    }

    void set_volume(float volume) {
        volume_ = volume;
        if (output_) output_->setVolume(volume_);
    }

    // From now on the frames the player draws go to the window.
    void draw_video() {
        make();
        if (sink_) return;
        sink_ = new QVideoSink(this);
        // The sink may be fed from a thread of the media library: nothing is done there but hand
        // the frame on.
        QObject::connect(
            sink_, &QVideoSink::videoFrameChanged, sink_,
            [shared = shared_](const QVideoFrame &frame) { post_frame(*shared, frame); },
            Qt::DirectConnection);
        player_->setVideoOutput(sink_);
    }

private:
    void make() {
        if (player_) return;
        output_ = new QAudioOutput(this);
        output_->setVolume(volume_);
        player_ = new QMediaPlayer(this);
        player_->setAudioOutput(output_);
        if (sink_) player_->setVideoOutput(sink_);
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this] { report(); });
        QObject::connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { report(); });
        QObject::connect(player_, &QMediaPlayer::positionChanged, this, [this] { report(); });
        QObject::connect(player_, &QMediaPlayer::durationChanged, this, [this] { report(); });
        QObject::connect(player_, &QMediaPlayer::errorOccurred, this, [this] { report(); });
        if (!follow_.isActive()) follow_.start(250);
    }

    // The player and its sound output go; what the player tells as it goes is no longer heard.
    void drop() {
        if (!player_) return;
        QObject::disconnect(player_, nullptr, this, nullptr);
        player_->stop();
        // The player before the sink and the sound output it uses.
        delete std::exchange(player_, nullptr);
        delete std::exchange(output_, nullptr);
    }

    void report() {
        if (!player_) return; // nothing asked for yet but the volume
        Shown now;
        now.playing = player_->playbackState() == QMediaPlayer::PlayingState;
        now.position = player_->position();
        now.duration = player_->duration();
        now.status = status_of(player_->mediaStatus());
        now.error = player_->error() == QMediaPlayer::NoError ? QString() : player_->errorString();
        {
            const std::lock_guard lock(shared_->mutex);
            if (shared_->done != shared_->asked) return; // the window's next request stands
            if (shared_->shown == now) return;
            shared_->shown = std::move(now);
        }
        post_change(*shared_);
    }

    std::shared_ptr<Shared> shared_;
    QAudioOutput *output_ = nullptr;
    QMediaPlayer *player_ = nullptr;
    QVideoSink *sink_ = nullptr;
    float volume_ = 1.0f;
    QTimer follow_{this};
};

class ThreadedPlayer : public media::Backend {
public:
    using Request = std::function<void(PlayerThreadSide &)>;

    ThreadedPlayer() {
        shared_->window = this;
        shared_->window_context = &window_context_;
        thread_->setObjectName(QStringLiteral("media player"));
        thread_side_->moveToThread(thread_);
        QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
        thread_->start();
    }
    ~ThreadedPlayer() override {
        changed = nullptr;
        {
            const std::lock_guard lock(shared_->mutex);
            shared_->window = nullptr;
            shared_->window_context = nullptr;
        }
        // The player goes in its own thread, and the thread ends after it. Nothing here waits for
        // either: a thread held by a hung server ends with the process.
        QMetaObject::invokeMethod(
            thread_side_,
            [side = thread_side_, thread = thread_] {
                delete side;
                thread->quit();
            },
            Qt::QueuedConnection);
    }

    void play(const QUrl &url) override {
        ask(
            [](Shown &s) {
                s = Shown();
                s.playing = true;
                s.status = media::Status::loading;
            },
            [url](PlayerThreadSide &side) { side.play(url); });
    }
    void stop() override {
        ask(
            [](Shown &s) {
                s.playing = false;
                s.position = 0;
            },
            [](PlayerThreadSide &side) { side.player().stop(); });
    }
    void pause() override {
        ask([](Shown &s) { s.playing = false; }, [](PlayerThreadSide &side) { side.player().pause(); });
    }
    void resume() override {
        ask([](Shown &s) { s.playing = true; }, [](PlayerThreadSide &side) { side.resume(); });
    }
    bool paused() const override { return !shown().playing; }
    qint64 position_ms() const override { return shown().position; }
    qint64 duration_ms() const override { return shown().duration; }
    void seek(qint64 ms) override {
        ask([ms](Shown &s) { s.position = ms; },
            [ms](PlayerThreadSide &side) { side.player().setPosition(ms); });
    }
    void set_volume(int percent) override {
        post([percent](PlayerThreadSide &side) { side.set_volume(float(percent) / 100.0f); });
    }
    media::Status status() const override { return shown().status; }
    QString error() const override { return shown().error; }
    long frames() const override { return frames_; }
    QImage frame() const override { return video_ ? video_->videoSink()->videoFrame().toImage() : QImage(); }
    QWidget *video_surface(QWidget *parent) override {
        if (!video_) {
            video_ = new QVideoWidget(parent);
            video_->setAspectRatioMode(Qt::KeepAspectRatio); // the picture is not stretched
            QMetaObject::invokeMethod(
                thread_side_, [side = thread_side_] { side->draw_video(); }, Qt::QueuedConnection);
        }
        return video_.data();
    }

    // The player's thread reported a change.
    void change_reported() {
        {
            const std::lock_guard lock(shared_->mutex);
            shared_->change_posted = false;
        }
        notify();
    }

    // The player's thread drew a frame: the picture shows the latest.
    void frame_drawn() {
        QVideoFrame frame;
        {
            const std::lock_guard lock(shared_->mutex);
            frame = std::exchange(shared_->frame, QVideoFrame());
            shared_->frame_posted = false;
        }
        if (!video_) return;
        if (frame.isValid()) ++frames_;
        video_->videoSink()->setVideoFrame(frame);
    }

private:
    Shown shown() const {
        const std::lock_guard lock(shared_->mutex);
        return shared_->shown;
    }

    // A request the window sees as done at once: `now` sets what it shows until the player's
    // thread has carried the request out and reports the player again.
    void ask(const std::function<void(Shown &)> &now, const Request &request) {
        {
            const std::lock_guard lock(shared_->mutex);
            now(shared_->shown);
        }
        post(request);
        notify();
    }

    void post(const Request &request) {
        {
            const std::lock_guard lock(shared_->mutex);
            ++shared_->asked;
        }
        QMetaObject::invokeMethod(
            thread_side_, [side = thread_side_, request] { side->carry_out(request); }, Qt::QueuedConnection);
    }

    void notify() {
        if (changed) changed();
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    // Its posted calls go with it.
    QObject window_context_;
    QThread *thread_ = new QThread;
    PlayerThreadSide *thread_side_ = new PlayerThreadSide(shared_);
    QPointer<QVideoWidget> video_;
    long frames_ = 0;
};

void post_change(Shared &shared) {
    const std::lock_guard lock(shared.mutex);
    if (!shared.window || std::exchange(shared.change_posted, true)) return;
    QMetaObject::invokeMethod(
        shared.window_context, [window = shared.window] { window->change_reported(); }, Qt::QueuedConnection);
}

void post_frame(Shared &shared, const QVideoFrame &frame) {
    const std::lock_guard lock(shared.mutex);
    if (!shared.window) return;
    shared.frame = frame;
    if (std::exchange(shared.frame_posted, true)) return;
    QMetaObject::invokeMethod(
        shared.window_context, [window = shared.window] { window->frame_drawn(); }, Qt::QueuedConnection);
}

} // namespace

extern "C" Q_DECL_EXPORT media::Backend *merovandilstek_make_media_backend() {
    return new ThreadedPlayer;
}
