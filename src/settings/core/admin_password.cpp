#include "settings/core/admin_password.h"

#include <QFileInfo>
#include <QSettings>

#include "platform/core/text_file.h"

namespace admin_password {
namespace {
const QString key_salt = QStringLiteral("password/salt");
const QString key_hash = QStringLiteral("password/hash");
const QString key_iterations = QStringLiteral("password/iterations");
} // namespace

Stored built_in() {
    Stored s;
    s.salt = QByteArray::fromHex("a7df3b479b83e0ca5d606bc55f913e85");
    s.hash = QByteArray::fromHex("fe315874f123801f3fe2b523486b9389eb5b7fd9d5bec19edc52d55ee7d078dd");
    s.iterations = 100000;
    return s;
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

Stored load(const QString &path, bool *damaged) {
    if (damaged) *damaged = false;
    // A dangling link counts as a file there: what it points to is not made anew.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        const Stored s = built_in();
        save(path, s);
        return s;
    }
    Stored s;
    QSettings file(path, QSettings::IniFormat);
    if (file.status() == QSettings::NoError && file.contains(key_hash)) {
        if (const std::optional<password_hash::Hash> h =
                password_hash::parse(file.value(key_salt).toString(), file.value(key_hash).toString(),
                                     file.value(key_iterations).toString())) {
            s.salt = h->salt;
            s.hash = h->hash;
            s.iterations = h->iterations;
        }
    }
    if (damaged) *damaged = !s.usable();
    return s;
}

} // namespace admin_password
