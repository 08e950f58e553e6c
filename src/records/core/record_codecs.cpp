/*
 * Packs and unpacks the compound fields held in single record lines: the 43-character upload
 * header in front of the remarks, the remarks' line breaks, the web link, equipment dates, ticks
 * and usage, and the disease ticks. Most readers pair with a writer that gives the same layout
 * back. The header is read at fixed offsets, so a guid other than 36 characters or flags other
 * than two shift every field after it.
 */
#include "records/core/record_codecs.h"

#include <cmath>

#include "platform/core/value_text.h"

namespace record_codecs {

QString make_header(const UploadHeader &h) {
    return h.guid + chr253 + h.room + chr252 + h.status + chr251;
}

bool has_header(const QString &line) {
    return line.contains(chr253);
}

QString with_new_header(const QString &line, const QString &guid) {
    return make_header(UploadHeader{guid, no_flag, no_flag}) + line;
}

UploadHeader header_of(const QString &line) {
    return UploadHeader{line.left(36), line.mid(37, 2), line.mid(40, 2)};
}

QString stored_remarks(const QString &line) {
    return line.mid(header_length);
}

bool is_uploaded(const QString &status) {
    return value_text::val(status) > 0;
}

QString remarks_to_stored(const QString &shown) {
    QString out;
    out.reserve(shown.size() + shown.size() / 8);
    QChar previous;
    // A CR becomes "#" and the LF right after it is copied as is, while a lone LF gets both, so
    // "a\r\nb" and "a\nb" are each stored as "a#\nb".
    for (QChar c : shown) {
        if (c == QChar('\r'))
            out += QChar('#');
        else if (c == QChar('\n') && previous != QChar('\r'))
            out += QStringLiteral("#\n");
        else
            out += c;
        previous = c;
    }
    return out;
}

QString remarks_breaks_stored(const QString &stored) {
    if (!stored.contains(QChar('\r')) && !stored.contains(QChar('\n'))) return stored;
    QString out;
    out.reserve(stored.size() + 8);
    for (QChar c : stored) {
        if (c == QChar('\r'))
            out += QChar('#');
        else if (c == QChar('\n') && !out.endsWith(QChar('#')))
            out += QStringLiteral("#\n");
        else
            out += c;
    }
    return out;
}

QString remarks_to_shown(const QString &stored) {
    QString out;
    out.reserve(stored.size());
    const qsizetype n = stored.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (stored[i] != QChar('#')) {
            out += stored[i];
            continue;
        }
        // Each "#" becomes one LF, so "a#\nb" reads back as "a\nb".
        out += QChar('\n');
        // The LF that followed the carriage return belongs to the same line break.
        if (i + 1 < n && stored[i + 1] == QChar('\n')) ++i;
    }
    return out;
}

WebLink split_link(const QString &line) {
    const qsizetype p = line.indexOf(QChar('#'));
    // A line without "#" gives an empty address and an empty text.
    if (p < 0) return {};
    return WebLink{line.left(p), line.mid(p + 1)};
}

QString join_link(const QString &address, const QString &text) {
    return address + QChar('#') + text;
}

DatePair split_dates(const QString &line) {
    const qsizetype p = line.indexOf(QChar(' '));
    if (p < 0) return DatePair{line, QString()};
    return DatePair{line.left(p), line.mid(p + 1)};
}

QString join_dates(const QString &start, const QString &end) {
    return start + QChar(' ') + end;
}

EquipmentTicks parse_ticks(const QString &line) {
    if (line.isEmpty()) return {};
    // The first and last characters are read, so "1 0" sets only out_of_service and a single "1"
    // sets both ticks.
    return EquipmentTicks{value_text::val(line.left(1)) != 0, value_text::val(line.right(1)) != 0};
}

QString format_ticks(const EquipmentTicks &t) {
    return QString(t.out_of_service ? QChar('1') : QChar('0')) + QChar(' ') +
           (t.electricity ? QChar('1') : QChar('0'));
}

Usage parse_usage(const QString &line) {
    return Usage{value_text::val(line.mid(0, 2)), value_text::val(line.mid(2, 2)),
                 value_text::val(line.mid(4, 2))};
}

QString format_usage(double hours, double days, double months) {
    auto field = [](double v) {
        const QString s = value_text::number(v);
        // A two-character number is kept whole, a longer one keeps its last two characters, and a
        // shorter one is padded on the left with blanks.
        return s.size() >= 2 ? s.right(2) : s.rightJustified(2, QChar(' '));
    };
    return field(hours) + field(days) + field(months);
}

DiseaseTicks parse_disease_ticks(const QString &line) {
    const double v = value_text::val(line);
    const std::optional<int> n = value_text::integer<int>(v);
    // Fractions and values outside 0 to 3 give both ticks off; 3 sets both and 2 sets only the
    // second.
    if (!n || *n != v || *n < 0 || *n > 3) return {};
    return DiseaseTicks{(*n & 1) != 0, (*n & 2) != 0};
}

int disease_ticks_value(const DiseaseTicks &t) {
    return (t.second ? 2 : 0) + (t.first ? 1 : 0);
}

} // namespace record_codecs
