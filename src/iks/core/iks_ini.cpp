/*
 * Builds, reads and writes the window's 50 settings lines through the text_file helpers. `read`
 * writes a missing file as a new one, completes a short file from `new_file` and, when reading
 * fails, hands back the new-file lines with the message.
 */
#include "iks/core/iks_ini.h"

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"

namespace iks_ini {

QStringList new_file() {
    QStringList l;
    l.reserve(nb_lignes_iks_ini);
    l << QString();
    for (int k = 1; k <= 8; ++k)
        l << QStringLiteral("1000") << QStringLiteral("-1000") << QStringLiteral("0") << QStringLiteral("0");
    while (l.size() < nb_lignes_iks_ini)
        l << QStringLiteral("Réservé Status");
    return l;
}

QStringList parse(QByteArrayView bytes) {
    QStringList lines = text_file::lines_of(bytes, nb_lignes_iks_ini);
    const QStringList fresh = new_file();
    while (lines.size() < nb_lignes_iks_ini)
        lines << fresh[lines.size()];
    return lines;
}

ReadResult read(const QString &path) {
    ReadResult r;
    const text_file::BytesResult f = text_file::read_bytes(path, max_bytes);
    if (f.missing) {
        r.lines = new_file();
        r.created = true;
        // A failed write only fills the message; `created` stays set.
        write(path, r.lines, &r.message);
        return r;
    }
    if (!f.ok) {
        r.lines = new_file();
        r.message = f.message;
        return r;
    }
    r.lines = parse(f.bytes);
    return r;
}

bool write(const QString &path, const QStringList &lines, own_messages::Message *error) {
    return text_file::write_lines(path, lines.mid(0, nb_lignes_iks_ini), error);
}

bool encode(const QStringList &lines, QByteArray &out) {
    return text_file::encode_lines(lines.mid(0, nb_lignes_iks_ini), out);
}

int parameter_index(const QString &line) {
    const std::optional<int> n = value_text::integer<int>(value_text::val(line));
    return n && *n >= 0 && *n <= 12 ? *n : 0;
}

QString index_text(int index) {
    return value_text::print_form(index);
}

} // namespace iks_ini
