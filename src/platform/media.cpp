#include "platform/media.h"

#include <QFileInfo>
#include <QUrl>
#include <cstdio>

#include "platform/media_backend.h"
#include "platform/modules.h"

namespace media {

Player::Player(QObject *parent) : QObject(parent) {}

Player::~Player() {
    if (backend_) backend_->stop();
}

void Player::ensure() {
    if (backend_ || tried_) return;
    tried_ = true;
    QString error;
    auto make = reinterpret_cast<MakeBackend>(
        modules::resolve(QStringLiteral("libmerovandilstek_media.so"), make_backend_symbol, error));
    if (!make) {
        std::fprintf(stderr, "merovandilstek: no sound: the media module %s\n", qPrintable(error));
        return;
    }
    backend_.reset(make());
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
        u = QUrl(path_or_url);
    }
    ensure();
    if (backend_) backend_->play(u);
}

void Player::stop() {
    if (backend_) backend_->stop();
}

} // namespace media
