#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The community's three manager accounts (levels 3, 2 and 1). They live in a small owner-only
// file of the program folder, written by the administrator menu: a user name, a salt and a
// PBKDF2 hash each. Nothing is built in: until an operator sets them, no login succeeds.
//
// The settings file never holds a password: after a login with "Auto login" ticked it keeps a
// random token, which logs that user in again at the next start. The account keeps only a hash of
// the token, so neither file alone gives what logs in: the settings line is no password hash, and
// the accounts file holds nothing a settings line could be made from. Each login with the
// password, and each new set of accounts, replaces the token.
namespace community_accounts {

inline const QString file_name = QStringLiteral("merovandilstek_zuvelahof.ini");
inline constexpr int default_iterations = 100000;

struct Account {
    QString user;
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    // The SHA-256 hash of the account's auto-login token; empty when none was given out.
    QByteArray login;
    bool usable() const { return !user.isEmpty() && !salt.isEmpty() && !hash.isEmpty() && iterations > 0; }
};

// Element 0 unused; element k is the account of level k.
struct Accounts {
    std::array<Account, 4> level;
    bool any() const { return level[1].usable() || level[2].usable() || level[3].usable(); }
};

// No file, or damaged entries (an iteration count out of range too), give unusable accounts
// that nothing matches. A damaged token hash leaves the account without a token.
Accounts load(const QString &path);
// Owner-only, through the atomic writer. False when the file cannot be written.
bool save(const QString &path, const Accounts &accounts);

// A new account with a fresh random salt.
Account make(const QString &user, const QString &password, int iterations = default_iterations);

// The level whose user name equals `user` exactly and whose password is `password`, trying 3,
// then 2, then 1; 0 when none. Hashes are compared in constant time.
int match(const Accounts &accounts, const QString &user, const QString &password);

// A new random token for the account of `level`, its hash put into `accounts`; the old token
// no longer logs in. The token itself, in hexadecimal, goes into settings line 33 once the
// accounts file is written.
QString new_token(Accounts &accounts, int level);
// Whether a settings line holds a token (and not a password of an earlier version).
bool is_token(const QString &line);
// The level of the account whose user name is `user` and whose token is `stored`; 0 when none.
int match_token(const Accounts &accounts, const QString &user, const QString &stored);

} // namespace community_accounts
