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

ReadResult read(const QString &path) {
    ReadResult r;
    text_file::ReadResult f = text_file::read_lines(path, max_bytes);
    if (f.missing) {
        r.lines = new_file();
        r.created = true;
        write(path, r.lines, &r.message);
        return r;
    }
    if (!f.ok) {
        r.lines = new_file();
        r.message = f.message;
        return r;
    }
    r.lines = f.lines.mid(0, nb_lignes_iks_ini);
    const QStringList fresh = new_file();
    while (r.lines.size() < nb_lignes_iks_ini)
        r.lines << fresh[r.lines.size()];
    return r;
}

bool write(const QString &path, const QStringList &lines, own_messages::Message *error) {
    return text_file::write_lines(path, lines.mid(0, nb_lignes_iks_ini), error);
}

int parameter_index(const QString &line) {
    const std::optional<int> n = value_text::integer<int>(value_text::val(line));
    return n && *n >= 0 && *n <= 12 ? *n : 0;
}

QString index_text(int index) {
    return value_text::print_form(index);
}

} // namespace iks_ini
