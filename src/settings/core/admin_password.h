#pragma once

#include <QByteArray>
#include <QString>

#include "settings/core/password_hash.h"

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
// built-in one first. A file whose entries are damaged (an iteration count out of range too)
// gives an unusable password that nothing matches, rather than falling back to the built-in one.
Stored load(const QString &path);
// Writes `stored` into the file at `path` (owner-only). Returns false when it cannot.
bool save(const QString &path, const Stored &stored);

using password_hash::derive;
using password_hash::same_bytes;
// Whether `typed` is the stored password; the hashes are compared in constant time.
bool matches(const QString &typed, const Stored &stored);

// The built-in password's salted hash.
Stored built_in();

} // namespace admin_password
