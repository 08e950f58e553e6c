/*
 * Builds, checks and repairs the 34-line links file. parse pads a short reading with the marker
 * and restores the default caption and address of each of the last four links whose caption holds
 * the marker; charge repeats read, write as needed, for at most three passes, creating the file
 * from the defaults when it is missing. read_all and write hand over to the text-file helpers, and
 * defaults builds its addresses from the host table and a path.
 */
#include "online/core/links_file.h"

#include "platform/core/hosts.h"
#include "platform/core/text_file.h"

namespace links_file {

QStringList defaults() {
    using hosts::Server;
    const auto web = [](const char *path) { return hosts::address(Server::web, QString::fromLatin1(path)); };
    const auto pool = [](const char *path) {
        return hosts::address(Server::pool, QString::fromLatin1(path));
    };
    // Captions sit at even indexes and their addresses at the following odd ones; the two user
    // links' addresses, at indexes 23 and 25, start empty.
    return {
        QStringLiteral("Sendravolique"),
        web("/"),
        QStringLiteral("Forum Bassin"),
        web("/aquaforum/"),
        QStringLiteral("Forum Aquarium"),
        web("/QVRAquario/"),
        QStringLiteral("Forum pêche"),
        web("/QVRPeche/"),
        QStringLiteral("Forum Jardin"),
        web("/qvrjardin/"),
        QStringLiteral("Velostrim"),
        web("/index.php?pg=velostrum&mn2=Mn_etang1"),
        QStringLiteral("Base des Plantes"),
        web("/base-plantes-aquatiques.html"),
        QStringLiteral("Gallerie Membres"),
        web("/album_priv/index.php"),
        QStringLiteral("QVR Piscine"),
        pool("/"),
        QStringLiteral("Forum Piscine"),
        pool("/forum/"),
        QStringLiteral("Merovandilstek"),
        web("/index.php?pg=qvrase_table"),
        QStringLiteral("Lien utilisateur1"),
        QString(),
        QStringLiteral("Lien utilisateur2"),
        QString(),
        QStringLiteral("QVR Radio (Winamp)"),
        hosts::address(Server::radio, QStringLiteral("/listen.pls")),
        QStringLiteral("QVR Radio + vision (Média player + Explorer)"),
        web("/php-SHOUTcast/Radio.php?stream=qvrradio#"),
        QStringLiteral("QVR Wiki"),
        web("/wiki/index.php/Accueil"),
        QStringLiteral("QVR FAQ"),
        web("/phpmyfaq/"),
    };
}

bool write(const QString &path, const QStringList &lines, own_messages::Message *error) {
    return text_file::write_lines(path, lines, error);
}

Parsed parse(QByteArrayView bytes) {
    Parsed p;
    // Reading stops at nb_liens lines, so any lines after the 34th are never looked at.
    const QStringList read = text_file::lines_of(bytes, nb_liens);
    p.repair = read.size() < nb_liens;
    p.lines = QStringList(nb_liens);
    for (int i = 0; i < nb_liens; ++i)
        p.lines[i] = i < read.size() ? read[i] : marker;
    const QStringList fresh = defaults();
    // caption counts from 1, so index caption - 1 holds a caption and index caption its address:
    // for 27, index 26 "QVR Radio (Winamp)" and index 27 its address. Only the caption is tested;
    // when it is the marker, both lines are replaced.
    for (int caption = 27; caption <= 33; caption += 2) {
        if (p.lines[caption - 1] != marker) continue;
        p.lines[caption - 1] = fresh[caption - 1];
        p.lines[caption] = fresh[caption];
        p.repair = true;
    }
    return p;
}

namespace {

// One reading of the file into `lines`; true when the file was read, with `rewrite` set when it
// must be repaired.
bool read_once(const QString &path, QStringList &lines, bool &rewrite, bool &missing,
               own_messages::Message &error) {
    const text_file::BytesResult r = text_file::read_bytes(path, max_bytes);
    // missing is passed back even on failure so charge can tell an absent file from one that
    // cannot be read.
    missing = r.missing;
    if (!r.ok) {
        error = r.message;
        return false;
    }
    Parsed p = parse(r.bytes);
    lines = std::move(p.lines);
    rewrite = p.repair;
    return true;
}

} // namespace

Loaded charge(const QString &path) {
    Loaded out;
    out.lines = QStringList(nb_liens);
    // At most: create, read, repair, read again.
    for (int pass = 0; pass < 3; ++pass) {
        bool rewrite = false, missing = false;
        if (!read_once(path, out.lines, rewrite, missing, out.error)) {
            // Only a file missing on the first pass is created; any other failure, or a file still
            // missing after being written, returns with ok false.
            if (!missing || pass > 0) return out;
            if (!write(path, defaults(), &out.error)) return out;
            out.written = true;
            // The next pass reads back what was just written instead of trusting the defaults in
            // memory.
            continue;
        }
        if (!rewrite) {
            out.ok = true;
            return out;
        }
        // The repaired lines are written and read again on the next pass; ok is set only after a
        // reading that needs no repair.
        if (!write(path, out.lines, &out.error)) return out;
        out.written = true;
    }
    // A file that still needs repair after being rewritten did not keep what was written.
    return out;
}

QStringList read_all(const QString &path) {
    text_file::ReadResult r = text_file::read_lines(path, max_bytes);
    return r.ok ? r.lines : QStringList();
}

bool user_address_accepted(const QString &address) {
    return address.size() > 4 && address.startsWith(QLatin1String("http"), Qt::CaseSensitive);
}

} // namespace links_file
