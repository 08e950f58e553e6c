#include "output/core/search_rows.h"

#include "records/core/record_codecs.h"
#include "records/core/record_table.h"

namespace search_rows {

namespace {

constexpr std::array<const char16_t *, kind_count> words = {u"POISSON", u"PLANTE", u"MATERIEL", u"ANALYSE",
                                                            u"LOGBOOK", u"ETANG",  u"MALADIE"};
constexpr std::array<int, kind_count> kind_texts = {159, 160, 161, 162, 163, 164, 201};
// The line holding each kind's date.
constexpr std::array<int, kind_count> date_lines = {4, 4, 4, 15, 1, 5, 1};

bool text_matches(const RecordTable &table, qsizetype first, const QString &text) {
    for (int k = 1; k <= 18; ++k) {
        const QString line = table.text(first + k);
        if (line.isEmpty()) continue;
        if (line.contains(text, Qt::CaseInsensitive)) return true;
    }
    return false;
}

} // namespace

int kind_of(const RecordTable &table, qsizetype first) {
    for (int k = 0; k < kind_count; ++k) {
        if (table.text_is(first, words[static_cast<std::size_t>(k)])) return k;
    }
    return -1;
}

bool is_gone(const RecordTable &table, qsizetype first) {
    const int kind = kind_of(table, first);
    if (kind == fish || kind == plant) return table.value(first + 9).to_number() == 1;
    if (kind == equipment) return table.text(first + 9).startsWith(QChar('1'));
    return false;
}

QVector<qsizetype> hits(const RecordTable &table, qsizetype end, int lines_per_record, const Filter &filter) {
    QVector<qsizetype> out;
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        const int kind = kind_of(table, first);
        if (kind >= 0 && !filter.kinds[static_cast<std::size_t>(kind)]) continue;
        if (!filter.all_ponds && !table.text_is(first + 19, filter.pond)) continue;
        if (!filter.show_all && is_gone(table, first)) continue;
        if (text_matches(table, first, filter.text)) out.append(first);
    }
    return out;
}

QString kind_text(const RecordTable &table, qsizetype first, const output::TextOf &text) {
    const int kind = kind_of(table, first);
    return kind >= 0 ? text(kind_texts[static_cast<std::size_t>(kind)]) : table.text(first);
}

QString date_cell(const RecordTable &table, qsizetype first) {
    const int kind = kind_of(table, first);
    if (kind < 0) return {};
    QString line = table.text(first + date_lines[static_cast<std::size_t>(kind)]);
    // Equipment keeps its start and end dates in one line: the start date comes first.
    if (kind == equipment) line = record_codecs::split_dates(line).start;
    const QDate d = RecordValue(line).to_date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : line;
}

QString remarks_cell(const RecordTable &table, qsizetype first) {
    const QString line = table.text(first + 18);
    return line.contains(record_codecs::chr253) ? line.mid(record_codecs::header_length) : line;
}

} // namespace search_rows
