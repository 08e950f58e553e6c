#include "platform/shell.h"

#include "platform/desktop_launch.h"

#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace shell {

namespace {

constexpr desktop_launch::Wording wording{own_messages::open_no_program, own_messages::open_not_started,
                                          own_messages::open_failed, own_messages::open_crashed};

// `shown`: the address or file as the user knows it, for the message.
void launch(QWidget *owner, const QString &argument, const QString &shown, const Done &done) {
    desktop_launch::start(owner, program(), argument, [shown, done](const desktop_launch::Ended &e) {
        if (done) done(desktop_launch::failure(e, program(), wording, {shown}));
    });
}

} // namespace

bool open_address(QWidget *owner, const QString &address, Done done) {
    const QUrl u = QUrl::fromUserInput(address.trimmed());
    if (!u.isValid()) return false;
    const QString s = u.scheme().toLower();
    // Only web and mail addresses: an address from a page or a file must not start a program.
    if (s != QLatin1String("http") && s != QLatin1String("https") && s != QLatin1String("mailto") &&
        s != QLatin1String("ftp"))
        return false;
    launch(owner, QString::fromLatin1(u.toEncoded()), address.trimmed(), done);
    return true;
}

bool is_web_address(const QString &address) {
    const QUrl u(address.trimmed(), QUrl::StrictMode);
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

bool open_web_address(QWidget *owner, const QString &address, Done done) {
    if (!is_web_address(address)) return false;
    const QUrl u(address.trimmed(), QUrl::StrictMode);
    launch(owner, QString::fromLatin1(u.toEncoded()), address.trimmed(), done);
    return true;
}

bool open_file(QWidget *owner, const QString &path, Done done) {
    if (!QFileInfo::exists(path)) return false;
    // A file: address, so a name that starts with "-" or looks like an address stays a file.
    launch(owner, QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()),
           path, done);
    return true;
}

} // namespace shell
