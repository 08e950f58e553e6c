#include "platform/media.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>
#include <cstdio>

#include "platform/media_backend.h"

namespace media {

namespace {
const char *const module_file = "libmerovandilstek_media.so";
}

QString module_path() {
    QStringList folders;
    const QString env = qEnvironmentVariable("MEROVANDILSTEK_MODULES");
    if (!env.isEmpty()) folders << env;
    const QString app = QCoreApplication::applicationDirPath();
    folders << app + QStringLiteral("/lib") << app + QStringLiteral("/../lib")
            << app + QStringLiteral("/../lib/merovandilstek");
    for (const QString &f : folders) {
        const QFileInfo file(f + QChar('/') + QString::fromUtf8(module_file));
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}

Player::Player(QObject *parent) : QObject(parent) {}

Player::~Player() {
    if (backend_) backend_->stop();
}

void Player::ensure() {
    if (backend_ || tried_) return;
    tried_ = true;
    const QString path = module_path();
    // The module stays loaded for the rest of the run: the backend's code lives in it.
    QLibrary library(path);
    auto make =
        path.isEmpty() ? nullptr : reinterpret_cast<MakeBackend>(library.resolve(make_backend_symbol));
    if (!make) {
        std::fprintf(stderr, "merovandilstek: no sound: the media module %s\n",
                     path.isEmpty() ? "was not found" : qPrintable(library.errorString()));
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
