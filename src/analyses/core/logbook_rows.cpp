#include "analyses/core/logbook_rows.h"

#include <QSet>

#include "analyses/core/filters.h"
#include "analyses/core/list_rows.h"
#include "records/core/pond_names.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace logbook_rows {

namespace {
constexpr qsizetype date_line = 1, category_line = 2, subject_line = 3, amount_line = 5, remarks_line = 18,
                    pond_line = 19;
}

int column_count(bool all_ponds) {
    return all_ponds ? 6 : 5;
}

int index_column(bool all_ponds) {
    return column_count(all_ponds);
}

std::vector<int> header_texts(bool all_ponds) {
    std::vector<int> t = {109, 110, 111, 112};
    if (all_ponds) t.push_back(121);
    return t;
}

Rows build(const RecordTable &table, qsizetype end, const Options &o, const RecordFirsts *only) {
    Rows r;
    // A filter outside 1 to 6 filters nothing; filters 1 to 6 pick filter_categories[0] to [5].
    const bool filtered = o.category_filter >= 1 && o.category_filter <= 6;
    const QString filter_text = filtered ? o.filter_categories[o.category_filter - 1] : QString();
    for (qsizetype first : RecordRange(end, only)) {
        if (!table.text_is(first, record_layout::logbook)) continue;
        if (!o.all_ponds && !pond_names::names(table, first + pond_line, o.pond)) continue;
        // The test is skipped without a period; with one, an entry whose date cannot be read still
        // passes.
        if (o.period_days > 0 && !list_filters::logbook_period_keeps(
                                     o.period_days, o.today, list_rows::read_date(table, first + date_line)))
            continue;
        if (o.mode == Mode::identical && (!table.text_is(first + category_line, o.key_category) ||
                                          !table.text_is(first + subject_line, o.key_subject)))
            continue;
        // Similar mode still needs the key category, but only one of the words anywhere in the
        // subject.
        if (o.mode == Mode::similar && (!table.text_is(first + category_line, o.key_category) ||
                                        !subject_words::matches(table.text(first + subject_line), o.words)))
            continue;
        if (filtered && !table.text_is(first + category_line, filter_text)) continue;
        r.rows.push_back(first);
        r.amount_total += table.value(first + amount_line).to_number();
    }
    return r;
}

QString remarks_cell(const QString &line18) {
    // A line holding chr251 anywhere loses its first header_length characters, even when chr251
    // lies beyond them.
    if (!line18.contains(record_codecs::chr251)) return line18;
    return line18.mid(record_codecs::header_length);
}

QString cell(const RecordTable &table, qsizetype first, int column, bool all_ponds) {
    // This is tested before the switch because without all ponds the index column is 5, the same
    // number as pond_column, so column 5 then yields the index.
    if (column == index_column(all_ponds)) return list_rows::index_cell(first);
    switch (column) {
    case date_column:
        return list_rows::date_cell(list_rows::read_date(table, first + date_line));
    case category_column:
        return table.text(first + category_line);
    case subject_column:
        return table.text(first + subject_line);
    case remarks_column:
        return remarks_cell(table.text(first + remarks_line));
    case pond_column:
        return all_ponds ? table.text(first + pond_line) : QString();
    default:
        return {};
    }
}

QStringList subject_suggestions(const RecordTable &table, qsizetype end, int position,
                                const QString &category_text, const QString &pond, const QString &text214) {
    QString kind;
    bool every_pond = false, by_category = false;
    switch (position) {
    case fish:
        kind = record_layout::fish;
        break;
    case plants:
        kind = record_layout::plant;
        break;
    case equipment:
        kind = record_layout::equipment;
        break;
    case Category::pond:
        kind = record_layout::logbook;
        // The pond category lists subjects from every pond, so the pond selector is ignored.
        every_pond = by_category = true;
        break;
    case other:
        kind = record_layout::logbook;
        by_category = true;
        break;
    default:
        return {};
    }
    QStringList list;
    QSet<QString> seen;
    for (qsizetype first = 1; first <= end; first += record_layout::lines_per_record) {
        if (!table.text_is(first, kind)) continue;
        if (!every_pond && !pond_names::names(table, first + pond_line, pond)) continue;
        if (by_category && !table.text_is(first + category_line, category_text)) continue;
        const QString s = table.text(first + subject_line);
        if (s.isEmpty() || seen.contains(s)) continue;
        seen.insert(s);
        list.append(s);
    }
    // text214 goes last and is not checked against the names already listed.
    if (position == fish) list.append(text214);
    return list;
}

} // namespace logbook_rows
