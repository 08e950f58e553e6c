#include "settings/core/admin_password.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QSettings>

#include "platform/core/text_file.h"

namespace admin_password {
namespace {
const QString key_salt = QStringLiteral("password/salt");
const QString key_hash = QStringLiteral("password/hash");
const QString key_iterations = QStringLiteral("password/iterations");

bool is_hex(const QByteArray &text) {
    if (text.isEmpty() || text.size() % 2 != 0) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}
} // namespace

Stored built_in() {
    Stored s;
    s.salt = QByteArray::fromHex("a7df3b479b83e0ca5d606bc55f913e85");
    s.hash = QByteArray::fromHex("fe315874f123801f3fe2b523486b9389eb5b7fd9d5bec19edc52d55ee7d078dd");
    s.iterations = 100000;
    return s;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    // PBKDF2 written out over QtCore's HMAC rather than taken from Qt Network, which the program
    // only loads for page transfers. The key is one hash long, so a single block (index 1).
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt);
    mac.addData("\0\0\0\1", 4);
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < key.size(); ++k)
            key[k] = static_cast<char>(key[k] ^ u[k]);
    }
    return key;
}

bool same_bytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool matches(const QString &typed, const Stored &stored) {
    if (!stored.usable()) return false;
    return same_bytes(derive(typed, stored.salt, stored.iterations), stored.hash);
}

bool save(const QString &path, const Stored &stored) {
    // Written as the settings reader expects an INI file, through the program's atomic writer, so
    // the file is owner-only, never half written, and a read-only file is refused as every other
    // file the program writes is, whoever runs it.
    const QByteArray text = "[password]\r\nsalt=" + stored.salt.toHex() + "\r\nhash=" + stored.hash.toHex() +
                            "\r\niterations=" + QByteArray::number(stored.iterations) + "\r\n";
    text_file::AtomicFile file(path);
    return file.open(true) && file.write(text) && file.commit();
}

Stored load(const QString &path) {
    QSettings file(path, QSettings::IniFormat);
    if (!file.contains(key_hash)) {
        const Stored s = built_in();
        save(path, s);
        return s;
    }
    const QByteArray salt = file.value(key_salt).toString().toLatin1();
    const QByteArray hash = file.value(key_hash).toString().toLatin1();
    bool number = false;
    const int iterations = file.value(key_iterations).toInt(&number);
    Stored s;
    if (is_hex(salt) && is_hex(hash) && number && iterations > 0) {
        s.salt = QByteArray::fromHex(salt);
        s.hash = QByteArray::fromHex(hash);
        s.iterations = iterations;
    }
    return s;
}

} // namespace admin_password
