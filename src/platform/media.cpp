#include "platform/media.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>

namespace media {

Player::Player(QObject *parent) : QObject(parent) {}

Player::~Player() {
    if (player_) player_->stop();
}

void Player::ensure() {
    if (player_) return;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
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
    player_->setSource(u);
    player_->play();
}

void Player::stop() {
    if (player_) player_->stop();
}

} // namespace media
