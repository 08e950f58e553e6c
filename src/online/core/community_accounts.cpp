/*
 * Keeps up to three manager accounts, one per level 1 to 3, in an INI file. load reads each
 * level's group through QSettings and keeps only entries with a user and a parseable hash; save
 * writes the same groups back as text through the atomic writer; make builds an account with a
 * fresh salt. match checks a name and password against the stored PBKDF2 hashes, highest level
 * first. new_token hands out a random token and keeps only its SHA-256 in the account's login
 * field, and match_token later accepts that token by hashing it again, so a token outlives a
 * restart only if the Accounts holding its hash were saved.
 */
#include "online/core/community_accounts.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSettings>

#include "platform/core/text_file.h"
#include "settings/core/password_hash.h"

namespace community_accounts {
namespace {

// Size of a SHA-256 digest and of a token in bytes, so a token's hex form and a stored login value
// are both 64 characters.
constexpr int hash_bytes = 32;

// Level 2 gives "level2"; load and save must use the same section names.
QString group(int level) {
    return QStringLiteral("level%1").arg(level);
}

QByteArray token_hash(const QByteArray &token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

} // namespace

Accounts load(const QString &path) {
    Accounts accounts;
    QSettings file(path, QSettings::IniFormat);
    for (int level = 1; level <= 3; ++level) {
        file.beginGroup(group(level));
        const QString user = file.value(QStringLiteral("user")).toString();
        const std::optional<password_hash::Hash> h = password_hash::parse(
            file.value(QStringLiteral("salt")).toString(), file.value(QStringLiteral("hash")).toString(),
            file.value(QStringLiteral("iterations")).toString());
        const QByteArray login = file.value(QStringLiteral("login")).toString().toLatin1();
        file.endGroup();
        // endGroup has already run, so skipping does not nest the next level's group inside this
        // one; a skipped level stays a default Account, whose usable() is false, so match and
        // match_token pass over it.
        if (user.isEmpty() || !h) continue;
        Account &a = accounts.level[std::size_t(level)];
        a.user = user;
        a.salt = h->salt;
        a.hash = h->hash;
        a.iterations = h->iterations;
        // Only a value of exactly 64 hex digits becomes a token hash; anything else leaves login
        // empty, and match_token then never accepts a token for this account.
        if (login.size() == 2 * hash_bytes && password_hash::is_hex(login))
            a.login = QByteArray::fromHex(login);
    }
    return accounts;
}

bool save(const QString &path, const Accounts &accounts) {
    // Written by hand in the form QSettings reads, so the program's atomic writer makes it
    // owner-only and never half written. User names go in as QSettings escapes them.
    QByteArray text;
    // Unusable accounts are left out, so the file holds only groups that load can read back.
    for (int level = 3; level >= 1; --level) {
        const Account &a = accounts.level[std::size_t(level)];
        if (!a.usable()) continue;
        QString user = a.user;
        // Backslashes are doubled before quotes are escaped, so the backslash put before a quote
        // is not doubled again: a"b becomes a\"b.
        user.replace(QChar('\\'), QStringLiteral("\\\\")).replace(QChar('"'), QStringLiteral("\\\""));
        text += "[" + group(level).toLatin1() + "]\r\n";
        text += "user=\"" + user.toUtf8() + "\"\r\n";
        text += "salt=" + a.salt.toHex() + "\r\n";
        text += "hash=" + a.hash.toHex() + "\r\n";
        text += "iterations=" + QByteArray::number(a.iterations) + "\r\n";
        // An account without a token writes no login key, which load reads as an empty value and
        // so as no token.
        if (!a.login.isEmpty()) text += "login=" + a.login.toHex() + "\r\n";
    }
    text_file::AtomicFile file(path);
    // A failed open or write short-circuits before commit, so nothing half written is committed.
    return file.open(true) && file.write(text) && file.commit();
}

Account make(const QString &user, const QString &password, int iterations) {
    Account a;
    a.user = user;
    // 16 random bytes from the system generator; the salt is stored with the account and passed to
    // derive again by match.
    a.salt.resize(16);
    QRandomGenerator::system()->generate(a.salt.begin(), a.salt.end());
    a.iterations = iterations;
    a.hash = password_hash::derive(password, a.salt, iterations);
    return a;
}

int match(const Accounts &accounts, const QString &user, const QString &password) {
    // Trying 3 first means a user name held at several levels with the same password logs in at
    // the highest of them.
    for (int level = 3; level >= 1; --level) {
        const Account &a = accounts.level[std::size_t(level)];
        if (!a.usable() || a.user != user) continue;
        if (password_hash::same_bytes(password_hash::derive(password, a.salt, a.iterations), a.hash))
            return level;
    }
    return 0;
}

QString new_token(Accounts &accounts, int level) {
    // An out-of-range level gives an empty string and changes nothing; element 0 never receives a
    // token.
    if (level < 1 || level > 3) return {};
    QByteArray token(hash_bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(token.begin(), token.end());
    // Only the hash is kept, replacing any earlier one, so the previous token stops matching; the
    // caller gets the raw 32 bytes as 64 hex characters.
    accounts.level[std::size_t(level)].login = token_hash(token);
    return QString::fromLatin1(token.toHex());
}

bool is_token(const QString &line) {
    return line.size() == 2 * hash_bytes && password_hash::is_hex(line.toLatin1());
}

int match_token(const Accounts &accounts, const QString &user, const QString &stored) {
    if (!is_token(stored)) return 0;
    // The hex is turned back into raw bytes and hashed exactly as new_token produced login, so two
    // digests are compared.
    const QByteArray hashed = token_hash(QByteArray::fromHex(stored.toLatin1()));
    for (int level = 3; level >= 1; --level) {
        const Account &a = accounts.level[std::size_t(level)];
        if (a.usable() && !a.login.isEmpty() && a.user == user && password_hash::same_bytes(hashed, a.login))
            return level;
    }
    return 0;
}

} // namespace community_accounts
