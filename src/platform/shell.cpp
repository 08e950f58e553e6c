#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace shell {

bool open_address(const QString &address) {
    const QUrl u = QUrl::fromUserInput(address.trimmed());
    if (!u.isValid()) return false;
    const QString s = u.scheme().toLower();
    // Only web and mail addresses: an address from a page or a file must not start a program.
    if (s != QLatin1String("http") && s != QLatin1String("https") && s != QLatin1String("mailto") &&
        s != QLatin1String("ftp"))
        return false;
    return QDesktopServices::openUrl(u);
}

bool is_web_address(const QString &address) {
    const QUrl u(address.trimmed(), QUrl::StrictMode);
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

bool open_web_address(const QString &address) {
    if (!is_web_address(address)) return false;
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool open_file(const QString &path) {
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool show_help(const QString &path) {
    return open_file(path);
}

} // namespace shell
