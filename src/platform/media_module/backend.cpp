// The media module: the players' backend on Qt Multimedia, loaded by the program at its first
// sound or programme.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "platform/media_backend.h"

namespace {

class MultimediaBackend : public media::Backend {
public:
    MultimediaBackend() {
        player_.setAudioOutput(&output_);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this] { notify(); });
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, [this] { notify(); });
        QObject::connect(&player_, &QMediaPlayer::positionChanged, [this] { notify(); });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, [this] { notify(); });
    }
    ~MultimediaBackend() override {
        changed = nullptr;
        player_.stop();
    }
    void play(const QUrl &url) override {
        player_.setSource(url);
        player_.play();
    }
    void stop() override { player_.stop(); }
    void pause() override { player_.pause(); }
    void resume() override { player_.play(); }
    bool paused() const override { return player_.playbackState() != QMediaPlayer::PlayingState; }
    qint64 position_ms() const override { return player_.position(); }
    qint64 duration_ms() const override { return player_.duration(); }
    void seek(qint64 ms) override { player_.setPosition(ms); }
    void set_volume(int percent) override { output_.setVolume(float(percent) / 100.0f); }
    media::Status status() const override {
        switch (player_.mediaStatus()) {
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
    QString error() const override {
        return player_.error() == QMediaPlayer::NoError ? QString() : player_.errorString();
    }
    long frames() const override { return frames_; }
    QImage frame() const override { return video_ ? video_->videoSink()->videoFrame().toImage() : QImage(); }
    QWidget *video_surface(QWidget *parent) override {
        if (!video_) {
            video_ = new QVideoWidget(parent);
            video_->setAspectRatioMode(Qt::KeepAspectRatio); // the picture is not stretched
            player_.setVideoOutput(video_.data());
            QObject::connect(video_->videoSink(), &QVideoSink::videoFrameChanged, &player_,
                             [this](const QVideoFrame &f) {
                                 if (f.isValid()) ++frames_;
                             });
        }
        return video_.data();
    }

private:
    void notify() {
        if (changed) changed();
    }
    QAudioOutput output_;
    QMediaPlayer player_;
    QPointer<QVideoWidget> video_;
    long frames_ = 0;
};

} // namespace

extern "C" Q_DECL_EXPORT media::Backend *merovandilstek_make_media_backend() {
    return new MultimediaBackend;
}
