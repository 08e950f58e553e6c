/*
 * Loads the media module on first use and forwards playback controls to its backend, for programme
 * players (Player) and short question sounds (SoundPlayer). Each class resolves its factory from
 * the module at most once, because tried_ blocks another attempt after a failure. A missing module
 * is therefore reported once on stderr, and the player stays silent. Without a backend, every
 * control returns a neutral value (paused, zero, null). Sound-only playback needs a running sound
 * server, found through PULSE_SERVER or a PulseAudio socket; video loads the backend without one.
 */
#include "platform/media.h"

#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <cstdio>

#include "platform/media_backend.h"
#include "platform/modules.h"

namespace media {

bool sound_server_running() {
    // A server named in the environment counts as running without its socket being looked for.
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) return true;
    // Where PulseAudio's clients find their server; PipeWire's PulseAudio server listens there too.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))) return true;
    return QFileInfo::exists(QStringLiteral("/run/pulse/native")) ||
           QFileInfo::exists(QStringLiteral("/var/run/pulse/native"));
}

Player::Player(QObject *parent) : QObject(parent) {}

Player::~Player() {
    if (backend_) {
        // changed is cleared before stop, so the backend's callback cannot reach this player while
        // it is being destroyed.
        backend_->changed = nullptr;
        backend_->stop();
    }
}

void Player::ensure(bool picture) {
    if (backend_ || tried_) return;
    // Without a sound server the media libraries fill the terminal with their failed attempts
    // at each sound: a sound alone stays silent, and nothing else changes. A picture still plays.
    if (!picture && !sound_server_running()) return;
    // tried_ is set only after the sound-server check: a sound refused for want of a server lets a
    // later call try again, while a failed module load is never retried.
    tried_ = true;
    QString error;
    auto make = reinterpret_cast<MakeBackend>(
        modules::resolve(QStringLiteral("libmerovandilstek_media.so"), make_backend_symbol, error));
    if (!make) {
        std::fprintf(stderr, "merovandilstek: no sound: the media module %s\n", qPrintable(error));
        return;
    }
    backend_.reset(make());
    // A volume set before the backend existed is applied now.
    backend_->set_volume(volume_);
    // The callback reads the player's changed at each call, so it may be set or replaced after
    // loading.
    backend_->changed = [this] {
        if (changed) changed();
    };
}

void Player::set_url(const QString &path_or_url) {
    url_ = path_or_url;
    if (path_or_url.isEmpty()) {
        stop();
        return;
    }
    QUrl u;
    if (QFileInfo(path_or_url).isAbsolute()) {
        if (!QFileInfo::exists(path_or_url)) return;
        u = QUrl::fromLocalFile(path_or_url);
    } else {
        // Anything but an absolute path is taken as a URL as written.
        u = QUrl(path_or_url);
    }
    ensure();
    if (backend_) backend_->play(u);
}

void Player::stop() {
    if (backend_) backend_->stop();
}

void Player::pause() {
    if (backend_) backend_->pause();
}

void Player::resume() {
    if (backend_) backend_->resume();
}

bool Player::paused() const {
    // Without a backend the player counts as paused.
    return !backend_ || backend_->paused();
}

qint64 Player::position_ms() const {
    return backend_ ? backend_->position_ms() : 0;
}

qint64 Player::duration_ms() const {
    return backend_ ? backend_->duration_ms() : 0;
}

void Player::seek(qint64 ms) {
    if (backend_) backend_->seek(ms);
}

void Player::set_volume(int percent) {
    volume_ = percent;
    if (backend_) backend_->set_volume(percent);
}

QString Player::error() const {
    return backend_ ? backend_->error() : QString();
}

long Player::frames() const {
    return backend_ ? backend_->frames() : 0;
}

QImage Player::frame() const {
    return backend_ ? backend_->frame() : QImage();
}

bool Player::ended() const {
    return backend_ && backend_->status() == Status::ended;
}

// Asking for a picture loads the backend even without a sound server.
QWidget *Player::video_surface(QWidget *parent) {
    ensure(true);
    return backend_ ? backend_->video_surface(parent) : nullptr;
}

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::ensure() {
    if (backend_ || tried_) return;
    // tried_ is set at once here, because set_url has already checked the sound server before
    // calling.
    tried_ = true;
    QString error;
    auto make = reinterpret_cast<MakeSoundBackend>(
        modules::resolve(QStringLiteral("libmerovandilstek_media.so"), make_sound_backend_symbol, error));
    if (!make) {
        std::fprintf(stderr, "merovandilstek: no sound: the media module %s\n", qPrintable(error));
        return;
    }
    backend_.reset(make());
}

void SoundPlayer::set_url(const QString &path) {
    url_ = path;
    // A missing file stops the sound that was playing rather than leaving it on.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        stop();
        return;
    }
    // Without a sound server there is no one to play to: the media module is not loaded for
    // nothing, and the sounds come again with the server.
    if (!sound_server_running()) {
        stop();
        return;
    }
    ensure();
    if (backend_) backend_->play(path);
}

void SoundPlayer::stop() {
    if (backend_) backend_->stop();
}

} // namespace media
