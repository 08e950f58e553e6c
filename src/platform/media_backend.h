#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;
class QWidget;

// What the players need of the media backend. The backend lives in a module of its own, loaded
// at the first sound or programme: the media libraries and their dozen sound libraries are not
// loaded at every start, most of which play nothing.
namespace media {

// Where the loading of the current media stands, as the players report it.
enum class Status { none, loading, loaded, buffering, buffered, ended, invalid };

// The programme players. The media player runs in a thread of the backend's own, as it waits on
// the sound server in many of its calls: none of these functions waits for it. A request is
// handed to that thread and taken as done; what the getters give is what the player last
// reported, or what was asked for since. A hung server costs the playback, never the window.
class Backend {
public:
    // Never waits for the player's thread: one held by a hung server ends with the process.
    virtual ~Backend() = default;
    // Starts playing `url`, replacing what played before.
    virtual void play(const QUrl &url) = 0;
    virtual void stop() = 0;

    // The programme players' controls (the sounds of the dialogs need none of them).
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool paused() const = 0;
    virtual qint64 position_ms() const = 0;
    virtual qint64 duration_ms() const = 0;
    virtual void seek(qint64 ms) = 0;
    virtual void set_volume(int percent) = 0;
    virtual Status status() const = 0;
    // The last error of the current media, empty when none.
    virtual QString error() const = 0;
    // Frames shown so far by the video surface (0 without one).
    virtual long frames() const = 0;
    // The picture the video surface shows now; null without one.
    virtual QImage frame() const = 0;
    // The surface showing the video, made on the first call; owned by `parent`.
    virtual QWidget *video_surface(QWidget *parent) = 0;
    // Called on every change of status, position or error.
    std::function<void()> changed;
};

// The programme players' entry point: a backend owned by the caller.
using MakeBackend = Backend *(*)();
inline constexpr const char *make_backend_symbol = "merovandilstek_make_media_backend";

// The short sounds of the questions. Each is decoded once and played from memory by the system's
// sound output in a thread of the backend's own: the sound server's library waits on the server
// where it hangs or goes away, which must cost the sound and never the window nor the end.
class SoundBackend {
public:
    // Never waits for the sound's thread: one held by a lost server ends with the process.
    virtual ~SoundBackend() = default;
    // Starts playing the sound file `path` in place of the one that played; a file that does not
    // decode, or a server that is not there, leaves it silent.
    virtual void play(const QString &path) = 0;
    virtual void stop() = 0;
};

// The short sounds' entry point: a backend owned by the caller.
using MakeSoundBackend = SoundBackend *(*)();
inline constexpr const char *make_sound_backend_symbol = "merovandilstek_make_sound_backend";

} // namespace media
