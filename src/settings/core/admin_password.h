#pragma once

#include <QByteArray>
#include <QString>

#include "settings/core/password_hash.h"

// The password of the administrator menu. Only a salted hash of it is kept, in a small settings
// file of its own in the program folder; without the file, it is made with the hash of the
// password the program has always had, so an operator can replace it there without a new build.
// Removing the file is the way back to that password.
namespace admin_password {

inline const QString file_name = QStringLiteral("merovandilstek_admin.ini");

struct Stored {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    bool usable() const { return !salt.isEmpty() && !hash.isEmpty() && iterations > 0; }
};

// The stored password of the file at `path`. No file there: the built-in one, written into a new
// file first. A file that holds no usable password (not a settings file, no hash entry, damaged
// entries, an iteration count out of range, a file that cannot be read) gives an unusable
// password that nothing matches and sets `damaged`; it is never written over, so the keeper's
// own password is not replaced by the built-in one.
Stored load(const QString &path, bool *damaged = nullptr);
// Writes `stored` into the file at `path` (owner-only). Returns false when it cannot.
bool save(const QString &path, const Stored &stored);

using password_hash::derive;
using password_hash::same_bytes;
// Whether `typed` is the stored password; the hashes are compared in constant time.
bool matches(const QString &typed, const Stored &stored);

// The built-in password's salted hash.
Stored built_in();

} // namespace admin_password
