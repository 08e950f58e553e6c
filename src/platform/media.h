#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QMediaPlayer;
class QAudioOutput;

namespace media {

// Plays one sound or programme at a time. The backend player is made at the first sound: a
// player made at start-up costs every start, most of which never play anything.
class Player : public QObject {
public:
    explicit Player(QObject *parent = nullptr);
    ~Player() override;

    // Setting the address starts playback, as the sounds of the dialogs expect. A missing
    // file only leaves the player silent.
    void set_url(const QString &path_or_url);
    QString url() const { return url_; }
    void stop();
    bool created() const { return player_ != nullptr; }
    QMediaPlayer *backend() const { return player_; }

private:
    void ensure();
    QString url_;
    QMediaPlayer *player_ = nullptr;
    QAudioOutput *output_ = nullptr;
};

} // namespace media
