#include "online/core/community_accounts.h"

#include <QRandomGenerator>
#include <QSettings>

#include "platform/core/text_file.h"
#include "settings/core/admin_password.h"

namespace community_accounts {
namespace {

constexpr int hash_bytes = 32;

QString group(int level) {
    return QStringLiteral("level%1").arg(level);
}

bool is_hex(const QByteArray &text) {
    if (text.isEmpty() || text.size() % 2 != 0) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

} // namespace

Accounts load(const QString &path) {
    Accounts accounts;
    QSettings file(path, QSettings::IniFormat);
    for (int level = 1; level <= 3; ++level) {
        file.beginGroup(group(level));
        const QString user = file.value(QStringLiteral("user")).toString();
        const QByteArray salt = file.value(QStringLiteral("salt")).toString().toLatin1();
        const QByteArray hash = file.value(QStringLiteral("hash")).toString().toLatin1();
        bool number = false;
        const int iterations = file.value(QStringLiteral("iterations")).toInt(&number);
        file.endGroup();
        if (user.isEmpty() || !is_hex(salt) || !is_hex(hash) || !number || iterations <= 0) continue;
        Account &a = accounts.level[std::size_t(level)];
        a.user = user;
        a.salt = QByteArray::fromHex(salt);
        a.hash = QByteArray::fromHex(hash);
        a.iterations = iterations;
    }
    return accounts;
}

bool save(const QString &path, const Accounts &accounts) {
    // Written by hand in the form QSettings reads, so the program's atomic writer makes it
    // owner-only and never half written. User names go in as QSettings escapes them.
    QByteArray text;
    for (int level = 3; level >= 1; --level) {
        const Account &a = accounts.level[std::size_t(level)];
        if (!a.usable()) continue;
        QString user = a.user;
        user.replace(QChar('\\'), QStringLiteral("\\\\")).replace(QChar('"'), QStringLiteral("\\\""));
        text += "[" + group(level).toLatin1() + "]\r\n";
        text += "user=\"" + user.toUtf8() + "\"\r\n";
        text += "salt=" + a.salt.toHex() + "\r\n";
        text += "hash=" + a.hash.toHex() + "\r\n";
        text += "iterations=" + QByteArray::number(a.iterations) + "\r\n";
    }
    text_file::AtomicFile file(path);
    return file.open(true) && file.write(text) && file.commit();
}

Account make(const QString &user, const QString &password, int iterations) {
    Account a;
    a.user = user;
    a.salt.resize(16);
    QRandomGenerator::system()->generate(a.salt.begin(), a.salt.end());
    a.iterations = iterations;
    a.hash = admin_password::derive(password, a.salt, iterations);
    return a;
}

int match(const Accounts &accounts, const QString &user, const QString &password) {
    for (int level = 3; level >= 1; --level) {
        const Account &a = accounts.level[std::size_t(level)];
        if (!a.usable() || a.user != user) continue;
        if (admin_password::same_bytes(admin_password::derive(password, a.salt, a.iterations), a.hash))
            return level;
    }
    return 0;
}

QString token(const Account &account) {
    return QString::fromLatin1(account.hash.toHex());
}

bool is_token(const QString &line) {
    return line.size() == 2 * hash_bytes && is_hex(line.toLatin1());
}

int match_token(const Accounts &accounts, const QString &user, const QString &stored) {
    if (!is_token(stored)) return 0;
    const QByteArray bytes = QByteArray::fromHex(stored.toLatin1());
    for (int level = 3; level >= 1; --level) {
        const Account &a = accounts.level[std::size_t(level)];
        if (a.usable() && a.user == user && admin_password::same_bytes(bytes, a.hash)) return level;
    }
    return 0;
}

} // namespace community_accounts
