#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Salted password hashes, as the administrator password and the community accounts keep them:
// PBKDF2 with HMAC-SHA-256, its salt, hash and iteration count written in a small settings file.
namespace password_hash {

// The iteration counts a file may give. Above the highest, one check would hold the window for
// seconds (a damaged or hostile file could freeze every login); such a file counts as damaged.
inline constexpr int min_iterations = 1;
inline constexpr int max_iterations = 1000000;

struct Hash {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

// PBKDF2 with HMAC-SHA-256 over the UTF-8 form of `password`; empty (matching nothing) for an
// iteration count outside the range above.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations);
// Equal contents, in a time that does not depend on where they differ.
bool same_bytes(const QByteArray &a, const QByteArray &b);
// Whether `text` is an even number of hexadecimal digits, at least two.
bool is_hex(const QByteArray &text);
// The three entries as a file holds them; nothing when one of them is missing or damaged, or the
// count lies outside the range above.
std::optional<Hash> parse(const QString &salt_hex, const QString &hash_hex, const QString &iterations);

} // namespace password_hash
