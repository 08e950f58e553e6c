#pragma once

#include <QImage>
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

class Backend {
public:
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

// The module's one entry point: a backend owned by the caller.
using MakeBackend = Backend *(*)();
inline constexpr const char *make_backend_symbol = "merovandilstek_make_media_backend";

} // namespace media
