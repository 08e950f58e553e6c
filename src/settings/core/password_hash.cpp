/*
 * Derives PBKDF2 keys over QtCore's HMAC-SHA-256, compares derived and stored hashes, and
 * validates the three entries a password file holds. `derive` and `parse` apply the same iteration
 * range, so a count `parse` accepts always derives. An out-of-range count makes `derive` return
 * empty, which `same_bytes` rejects against any non-empty stored hash by its size check alone.
 */
#include "settings/core/password_hash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace password_hash {

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    if (iterations < min_iterations || iterations > max_iterations) return {};
    // PBKDF2 written out over QtCore's HMAC rather than taken from Qt Network, which the program
    // only loads for page transfers. The key is one hash long, so a single block (index 1).
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt);
    mac.addData("\0\0\0\1", 4);
    QByteArray u = mac.result();
    QByteArray key = u;
    // Each round feeds the previous HMAC output back in and XORs it into the key, so one iteration
    // leaves the first HMAC output as the key.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        // Key and round output are both one SHA-256 output of 32 bytes, so every index exists in
        // both.
        for (qsizetype k = 0; k < key.size(); ++k)
            key[k] = static_cast<char>(key[k] ^ u[k]);
    }
    return key;
}

bool same_bytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size()) return false;
    // Differences are OR-ed over every byte rather than returning at the first one.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool is_hex(const QByteArray &text) {
    if (text.isEmpty() || text.size() % 2 != 0) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::optional<Hash> parse(const QString &salt_hex, const QString &hash_hex, const QString &iterations) {
    const QByteArray salt = salt_hex.toLatin1(), hash = hash_hex.toLatin1();
    bool number = false;
    // Surrounding blanks are dropped, so " 100000 " is accepted; text that is not a plain whole
    // number fails the conversion.
    const int count = iterations.trimmed().toInt(&number);
    if (!is_hex(salt) || !is_hex(hash) || !number || count < min_iterations || count > max_iterations)
        return std::nullopt;
    return Hash{QByteArray::fromHex(salt), QByteArray::fromHex(hash), count};
}

} // namespace password_hash
