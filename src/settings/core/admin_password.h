#pragma once

#include <QByteArray>
#include <QString>

// The password of the administrator menu. Only a salted hash of it is kept, in a small settings
// file of its own in the program folder; without one, the file gets the hash of the password the
// program has always had, so an operator can replace it there without a new build.
namespace admin_password {

inline const QString file_name = QStringLiteral("merovandilstek_admin.ini");

struct Stored {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    bool usable() const { return !salt.isEmpty() && !hash.isEmpty() && iterations > 0; }
};

// The stored password of the file at `path`. A file without one (or no file) is given the
// built-in one first. A file whose entries are damaged gives an unusable password that nothing
// matches, rather than falling back to the built-in one.
Stored load(const QString &path);
// Writes `stored` into the file at `path` (owner-only). Returns false when it cannot.
bool save(const QString &path, const Stored &stored);

// PBKDF2 with HMAC-SHA-256 over the UTF-8 form of `password`.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations);
// Whether `typed` is the stored password; the hashes are compared in constant time.
bool matches(const QString &typed, const Stored &stored);
// Equal contents, in a time that does not depend on where they differ.
bool same_bytes(const QByteArray &a, const QByteArray &b);

// The built-in password's salted hash.
Stored built_in();

} // namespace admin_password
