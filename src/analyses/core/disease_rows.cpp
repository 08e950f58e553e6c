/*
 * Selects the disease records listed for one pond or for every pond, and reads each row's cells
 * and treatment ticks. build returns the first line of each listed record; cell and ticks read
 * lines at fixed offsets from such a first line, so they take a value that build returned.
 */
#include "analyses/core/disease_rows.h"

#include "analyses/core/list_rows.h"
#include "records/core/pond_names.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace disease_rows {

namespace {
// Offsets from a record's first line: the date is read from first + 1 and the pond from first +
// 19.
constexpr qsizetype date_line = 1, fish_line = 2, line3 = 3, line4 = 4, ticks_line = 14, pond_line = 19;
}

std::array<int, 4> header_texts(bool all_ponds) {
    // The second header matches the second column: text 121 over the pond while all ponds are
    // listed, text 20 over the fish otherwise.
    return {202, all_ponds ? 121 : 20, 203, 204};
}

std::vector<qsizetype> build(const RecordTable &table, qsizetype end, const QString &pond, bool all_ponds,
                             const RecordFirsts *only) {
    std::vector<qsizetype> rows;
    for (qsizetype first : RecordRange(end, only)) {
        if (!table.text_is(first, record_layout::disease)) continue;
        if (!all_ponds && !pond_names::names(table, first + pond_line, pond)) continue;
        rows.push_back(first);
    }
    return rows;
}

QString cell(const RecordTable &table, qsizetype first, int column, bool all_ponds) {
    switch (column) {
    case date_column:
        return list_rows::date_cell(list_rows::read_date(table, first + date_line));
    case pond_or_fish_column:
        return table.text(first + (all_ponds ? pond_line : fish_line));
    case line4_column:
        return table.text(first + line4);
    case line3_column:
        return table.text(first + line3);
    case index_column:
        return list_rows::plain_index_cell(first);
    default:
        return {};
    }
}

record_codecs::DiseaseTicks ticks(const RecordTable &table, qsizetype first) {
    return record_codecs::parse_disease_ticks(table.text(first + ticks_line));
}

} // namespace disease_rows
