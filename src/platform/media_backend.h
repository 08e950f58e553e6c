#pragma once

#include <QUrl>

class QObject;

// What the sound player needs of the media backend. The backend lives in a module of its own,
// loaded at the first sound: the media libraries and their dozen sound libraries are not loaded
// at every start, most of which play nothing.
namespace media {

class Backend {
public:
    virtual ~Backend() = default;
    // Starts playing `url`, replacing what played before.
    virtual void play(const QUrl &url) = 0;
    virtual void stop() = 0;
};

// The module's one entry point: a backend owned by the caller.
using MakeBackend = Backend *(*)();
inline constexpr const char *make_backend_symbol = "merovandilstek_make_media_backend";

} // namespace media
