#include "graphs/core/graph_settings.h"

#include <QFileInfo>

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"

namespace graph_settings {

QStringList default_lines() {
    QStringList l;
    l.reserve(nb_lignes_graph_ini);
    const QString empty;
    for (int k = 0; k < 4; ++k)
        l.append(empty);
    l << QStringLiteral("1") << QStringLiteral("1");
    for (int k = 0; k < 4; ++k)
        l.append(empty);
    for (int s = 1; s <= 16; ++s)
        l << QStringLiteral("0") << QStringLiteral("1000") << QStringLiteral("1") << QStringLiteral("1");
    for (double c : {255.0, 65280.0, 65535.0, 16711680.0, 16711935.0, 16776960.0, 16777215.0, 8421504.0})
        l.append(value_text::print_form(c));
    for (int k = 83; k <= 101; ++k)
        l.append(QStringLiteral("0"));
    // These are the graphs' time lines, the same 102 to 109 that GraphBounds uses.
    for (int k = 102; k <= 109; ++k)
        l.append(QStringLiteral("00:00:00"));
    for (int k = 110; k <= nb_lignes_graph_ini; ++k)
        l.append(QStringLiteral("Réservé Status"));
    return l;
}

namespace {
QStringList with_element_zero(QStringList file_lines) {
    file_lines.prepend(QString());
    return file_lines;
}
} // namespace

Loaded read(const QString &path) {
    Loaded out;
    const QStringList defaults = default_lines();
    // A link whose target is missing still counts as present, so no default file is written in its
    // place.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        own_messages::Message why;
        if (!write(path, with_element_zero(defaults), &why)) {
            out.lines = with_element_zero(defaults);
            out.message = why;
            return out;
        }
        out.created = true;
    }
    const text_file::BytesResult r = text_file::read_bytes(path, max_file_size);
    if (!r.ok) {
        out.lines = with_element_zero(defaults);
        out.message = r.message;
        return out;
    }
    const Loaded parsed = parse(r.bytes);
    out.lines = parsed.lines;
    out.completed = parsed.completed;
    return out;
}

Loaded parse(QByteArrayView bytes) {
    Loaded out;
    QStringList lines = text_file::lines_of(bytes, nb_lignes_graph_ini);
    if (lines.size() < nb_lignes_graph_ini) {
        out.completed = true;
        const QStringList defaults = default_lines();
        // `defaults` has no element zero, so defaults[k] is line k + 1, which is the line missing
        // at index k of the unshifted list.
        for (qsizetype k = lines.size(); k < nb_lignes_graph_ini; ++k)
            lines.append(defaults[k]);
    }
    out.lines = with_element_zero(lines);
    return out;
}

bool encode(const QStringList &lines, QByteArray &out) {
    out.clear();
    QByteArray line;
    for (int k = 1; k <= nb_lignes_graph_ini; ++k) {
        line.clear();
        // Lines beyond the list are written empty, and a CRLF follows every line, including the
        // last. A line that cannot be encoded fails the whole call, leaving `out` partly filled.
        if (k < lines.size() && !text_file::encode(lines[k], line)) return false;
        out.append(line);
        out.append("\r\n", 2);
    }
    return true;
}

bool write(const QString &path, const QStringList &lines, own_messages::Message *error) {
    QStringList file;
    file.reserve(nb_lignes_graph_ini);
    for (int k = 1; k <= nb_lignes_graph_ini; ++k)
        file.append(k < lines.size() ? lines[k] : QString());
    return text_file::write_lines(path, file, error);
}

quint32 colour(const QString &line) {
    const auto v = value_text::integer<qint64>(value_text::val(line));
    // Only the low 32 bits are kept, and a text with no integer value gives 0.
    return v ? static_cast<quint32>(*v & 0xFFFFFFFF) : 0;
}

} // namespace graph_settings
