#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace media {

class Backend;
class SoundBackend;
enum class Status;

// Whether a sound server runs for this session.
bool sound_server_running();

// Plays one sound or programme at a time. The backend is loaded and made at the first sound:
// made at start-up it would cost every start, most of which never play anything. The juke
// boxes' tests put a player of their own with a clock of their own in its place, hence the
// virtual controls. Nothing here waits for the playback: a sound server that hangs costs the
// programme alone.
class Player : public QObject {
public:
    explicit Player(QObject *parent = nullptr);
    ~Player() override;

    // Setting the address starts playback, as the sounds of the dialogs expect. A missing
    // file, or a missing media module, only leaves the player silent.
    virtual void set_url(const QString &path_or_url);
    QString url() const { return url_; }
    virtual void stop();
    bool created() const { return backend_ != nullptr; }

    virtual void pause();
    virtual void resume();
    virtual bool paused() const;
    virtual qint64 position_ms() const;
    // 0 while the media's length is not known.
    virtual qint64 duration_ms() const;
    virtual void seek(qint64 ms);
    virtual void set_volume(int percent);
    int volume() const { return volume_; }
    // Empty when the current media plays (or nothing was asked for); else why it does not.
    virtual QString error() const;
    virtual long frames() const;
    // The picture the video shows now, null when none: a grab of the window cannot hold it
    // where the system draws the video.
    QImage frame() const;
    virtual bool ended() const;
    // The video picture; null without the media module. Owned by `parent`.
    virtual QWidget *video_surface(QWidget *parent);
    // Called on every change of status, position or error.
    std::function<void()> changed;

protected:
    QString url_;

private:
    // Loads the backend at the first use; for sound alone only while a sound server runs.
    void ensure(bool picture = false);
    std::unique_ptr<Backend> backend_;
    bool tried_ = false;
    int volume_ = 100;
};

// Plays the short sounds of the questions, one at a time, each from memory once decoded. Made
// with its question window; the sound backend is loaded at the first sound while a sound server
// runs. Nothing here waits for the sound: a server that hangs or goes away costs the sound alone.
class SoundPlayer : public QObject {
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Setting the sound file starts it, in place of the one that played. A missing file, a
    // missing media module or no sound server only leaves the player silent.
    void set_url(const QString &path);
    QString url() const { return url_; }
    void stop();
    bool created() const { return backend_ != nullptr; }

private:
    void ensure();
    QString url_;
    std::unique_ptr<SoundBackend> backend_;
    bool tried_ = false;
};

} // namespace media
