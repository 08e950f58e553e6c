/*
 * Builds the record lists of ponds, fish, plants and equipment straight from the record table.
 * Each kind's columns are described once as a list of Cells, each naming what to show and which
 * record line to read. cells_of is the single source that columns, cell, sort_key, row and sorted
 * index by column number, so a column's header, text and sort key stay in step. listed filters
 * records by kind word, pond and red state in one pass. sorted builds one key per record and
 * leaves the ordering to sort_keys::sorted.
 */
#include "kinds/core/kind_rows.h"

#include "kinds/core/figures.h"
#include "platform/core/value_text.h"
#include "records/core/pond_names.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace kind_rows {

namespace {

// This text is shown, and written by fill_empty_size_classes, for a fish with no size class.
const QString size_class_default = QStringLiteral("0-0 cm");
const QString index_header = QStringLiteral("index");
// Fish and plant line that holds 1 once the fish or plant is gone.
constexpr int gone_line = 9;

// What a cell shows and how it sorts.
enum class Content {
    line,          // the line's text
    date,          // the line's date as yyyy/mm/dd
    price,         // the line's text right-aligned on five places, then " €"
    litres,        // the line's text, " l"
    square_metres, // " m2"
    centimetres,   // " cm"
    size_class,    // the fish's size class, "0-0 cm" when there is none
    start_date,    // the start date of equipment line 4
    power,         // equipment counted in the electricity figures: its power, " W"; else "---"
    index,         // " " and the first line
};

// Line is relative to the record's first line; -1 marks a column that does not exist and gives
// empty text and an empty key.
struct Cell {
    Content content;
    int line = 0;
};

// The cells of each list, column by column; the pond-or-retailer (-power) column in its one-pond
// form, which the all-ponds entry turns into the owning pond.
QVector<Cell> cells_of(RecordKind kind, bool all_ponds) {
    // The owning-pond cell replaces the sixth column when all ponds are listed; for equipment it
    // takes the place of power.
    const Cell pond_cell{Content::line, record_layout::pond_line};
    switch (kind) {
    case RecordKind::fish:
        return {{Content::line, 3},        {Content::line, 1},
                {Content::line, 2},        {Content::date, 4},
                {Content::price, 5},       all_ponds ? pond_cell : Cell{Content::line, 6},
                {Content::size_class, 15}, {Content::index, 0}};
    case RecordKind::plant:
        return {{Content::line, 3}, {Content::line, 1},  {Content::line, 2},
                {Content::date, 4}, {Content::price, 5}, all_ponds ? pond_cell : Cell{Content::line, 6},
                {Content::index, 0}};
    case RecordKind::equipment:
        return {{Content::line, 1},
                {Content::line, 2},
                {Content::line, 3},
                {Content::line, 8},
                {Content::start_date, record_layout::dates_line},
                all_ponds ? pond_cell : Cell{Content::power, 10},
                {Content::index, 0}};
    case RecordKind::pond:
        return {{Content::line, 1},          {Content::line, 3},        {Content::litres, 2},
                {Content::square_metres, 4}, {Content::centimetres, 6}, {Content::date, 5},
                {Content::index, 0}};
    // Kinds without a list get no cells, so their columns, rows and sorting come out empty.
    default:
        return {};
    }
}

// The index sorts numerically, so record 40 comes before record 100 rather than after it as text
// would place it.
SortType sort_type(Content c) {
    switch (c) {
    case Content::date:
    case Content::start_date:
        return SortType::date;
    case Content::price:
    case Content::litres:
    case Content::square_metres:
    case Content::centimetres:
    case Content::power:
    case Content::index:
        return SortType::number;
    default:
        return SortType::text;
    }
}

// Equipment keeps start and end in one line; only the start is shown and sorted.
QDate start_date(const RecordTable &table, qsizetype first) {
    return value_text::parse_date(
        record_codecs::split_dates(table.text(first + record_layout::dates_line)).start);
}

bool counts_electricity(const RecordTable &table, qsizetype first) {
    return record_codecs::parse_ticks(table.text(first + record_layout::ticks_line)).electricity;
}

// A value that is not a date shows its raw text instead.
QString date_cell(const RecordValue &v) {
    const QDate d = v.to_date();
    if (d.isValid()) return d.toString(QStringLiteral("yyyy/MM/dd"));
    return v.text();
}

Cell cell_at(RecordKind kind, int column, bool all_ponds) {
    const QVector<Cell> cells = cells_of(kind, all_ponds);
    // A column outside the kind's cells maps to line -1, which cell_text and key_of turn into
    // empty.
    if (column < 0 || column >= cells.size()) return {Content::line, -1};
    return cells[column];
}

QString cell_text(const RecordTable &table, qsizetype first, const Cell &c) {
    if (c.line < 0) return {};
    const qsizetype i = first + c.line;
    switch (c.content) {
    case Content::line:
        return table.text(i);
    case Content::date:
        return date_cell(table.value(i));
    case Content::price:
        // Right-aligned on five places like the earlier lists, but never cut: a price of
        // 456.78 shows whole.
        return table.text(i).rightJustified(5, QChar(' ')) + QStringLiteral(" €");
    case Content::litres:
        return table.text(i) + QStringLiteral(" l");
    case Content::square_metres:
        return table.text(i) + QStringLiteral(" m2");
    case Content::centimetres:
        return table.text(i) + QStringLiteral(" cm");
    case Content::size_class: {
        const QString s = table.text(i);
        return s.isEmpty() ? size_class_default : s;
    }
    case Content::start_date: {
        const QString start = record_codecs::split_dates(table.text(i)).start;
        const QDate d = value_text::parse_date(start);
        return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : start;
    }
    case Content::power:
        // Power is shown only for equipment ticked as counted in the electricity figures, and the
        // line is read by the number rule, so a typed comma decimal still reads as a number.
        if (!counts_electricity(table, first)) return QStringLiteral("---");
        return figures::plain(figures::number_at(table, i)) + QStringLiteral(" W");
    case Content::index:
        // The index cell is a blank then the record's first line, which identifies the row in the
        // table.
        return QChar(' ') + QString::number(first);
    }
    return {};
}

SortKey key_of(const RecordTable &table, qsizetype first, const Cell &c) {
    if (c.line < 0) return {};
    const qsizetype i = first + c.line;
    switch (sort_type(c.content)) {
    case SortType::text:
        return sort_keys::text_key(cell_text(table, first, c));
    case SortType::number:
        // The index sorts by the first line itself, not by its cell text.
        if (c.content == Content::index) return sort_keys::number_key(static_cast<double>(first));
        // "---": not counted in the electricity figures, so no power to order by.
        if (c.content == Content::power && !counts_electricity(table, first)) return SortKey{0, {}, true};
        return sort_keys::number_key(table.value(i));
    case SortType::date:
        if (c.content == Content::start_date) return sort_keys::date_key(start_date(table, first));
        return sort_keys::date_key(table.value(i));
    case SortType::time:
        return sort_keys::time_key(table.value(i));
    }
    return {};
}

} // namespace

bool has_list(RecordKind kind) {
    return kind == RecordKind::fish || kind == RecordKind::plant || kind == RecordKind::equipment ||
           kind == RecordKind::pond;
}

QVector<Column> columns(RecordKind kind, bool all_ponds, const QStringList &texts) {
    auto lt = [&](int n) { return figures::text(texts, n); };
    // The sixth column names the owning pond while every pond is listed.
    auto sixth = [&](int one_pond) { return lt(all_ponds ? 121 : one_pond); };
    QVector<Column> cols;
    switch (kind) {
    case RecordKind::fish:
        cols = {{lt(20), 150}, {lt(21), 100},    {lt(22), 200}, {lt(23), 100},
                {lt(24), 75},  {sixth(25), 150}, {lt(196), 75}, {index_header, 0}};
        break;
    case RecordKind::plant:
        cols = {{lt(50), 165}, {lt(21), 150},    {lt(51), 250},    {lt(23), 75},
                {lt(24), 60},  {sixth(25), 150}, {index_header, 0}};
        break;
    case RecordKind::equipment:
        cols = {{lt(57), 150}, {lt(58), 150},    {lt(59), 150},    {lt(60), 200},
                {lt(23), 80},  {sixth(61), 120}, {index_header, 0}};
        break;
    case RecordKind::pond:
        cols = {{lt(121), 300}, {lt(122), 150}, {lt(123), 100},   {lt(124), 100},
                {lt(125), 100}, {lt(126), 100}, {index_header, 0}};
        break;
    default:
        break;
    }
    const QVector<Cell> cells = cells_of(kind, all_ponds);
    // Sort types come from the same cells as the texts; bounding by both sizes keeps a kind with
    // no cells from indexing past the end.
    for (qsizetype c = 0; c < cols.size() && c < cells.size(); ++c)
        cols[c].sort = sort_type(cells[c].content);
    return cols;
}

// The result is 0-based: fish and plants carry the count on the third column, equipment on the
// fourth, and every other kind on the first.
int count_column(RecordKind kind) {
    switch (kind) {
    case RecordKind::fish:
    case RecordKind::plant:
        return 2;
    case RecordKind::equipment:
        return 3;
    default:
        return 0;
    }
}

QString count_header(const QString &header, qsizetype count, const QStringList &texts) {
    // A zero or negative count keeps the plain header.
    if (count <= 0) return header;
    return header + QStringLiteral(": (") + QString::number(count) + QChar(' ') +
           figures::text(texts, 19).toLower() + QChar(')');
}

QVector<qsizetype> listed(const RecordTable &table, qsizetype end, RecordKind kind, const Filter &filter,
                          const RecordFirsts *only) {
    QVector<qsizetype> out;
    // Kinds without a list return before any table pass.
    if (!has_list(kind)) return out;
    const QString word = kind_word(kind);
    if (only) out.reserve(qsizetype(only->size()));
    const RecordRange range(end, only);
    RecordsAhead ahead(range);
    for (qsizetype first : range) {
        table.will_read(ahead.next());
        // Only records whose kind line equals the kind's word are listed.
        if (!table.text_is(first + record_layout::kind_line, word)) continue;
        // Ponds skip both the pond filter and the red filter, since a pond is never red.
        if (kind != RecordKind::pond) {
            if (!filter.all_ponds &&
                !pond_names::names(table, first + record_layout::pond_line, filter.selected_pond))
                continue;
            // Red rows are hidden unless show_all is set.
            if (!filter.show_all && is_red(table, first, kind)) continue;
        }
        out.append(first);
    }
    return out;
}

int fill_empty_size_classes(RecordTable &table, const QVector<qsizetype> &fish) {
    int written = 0;
    for (qsizetype first : fish) {
        // Only empty lines are written, so a second call writes nothing and returns 0.
        if (table.is_empty(first + 15)) {
            table.set(first + 15, size_class_default);
            ++written;
        }
    }
    return written;
}

bool is_red(const RecordTable &table, qsizetype first, RecordKind kind) {
    switch (kind) {
    case RecordKind::fish:
    case RecordKind::plant:
        // A gone line of exactly 1 marks the row red; any other value leaves it plain.
        return table.value(first + gone_line).to_number() == 1;
    case RecordKind::equipment:
        return record_codecs::parse_ticks(table.text(first + record_layout::ticks_line)).out_of_service;
    default:
        return false;
    }
}

QString cell(const RecordTable &table, qsizetype first, RecordKind kind, int column, bool all_ponds) {
    return cell_text(table, first, cell_at(kind, column, all_ponds));
}

SortKey sort_key(const RecordTable &table, qsizetype first, RecordKind kind, int column, bool all_ponds) {
    return key_of(table, first, cell_at(kind, column, all_ponds));
}

// Cells come from the same cells_of list as columns(), so row.cells lines up with the headers.
Row row(const RecordTable &table, qsizetype first, RecordKind kind, bool all_ponds) {
    Row r;
    r.first = first;
    for (const Cell &c : cells_of(kind, all_ponds))
        r.cells.append(cell_text(table, first, c));
    r.red = is_red(table, first, kind);
    return r;
}

QVector<qsizetype> sorted(const RecordTable &table, QVector<qsizetype> records, RecordKind kind, int column,
                          bool descending, bool all_ponds) {
    const QVector<Cell> cells = cells_of(kind, all_ponds);
    // With no cells, records come back in the order given.
    if (cells.isEmpty()) return records;
    // A negative column also falls back to the first.
    if (column < 0 || column >= cells.size()) column = 0;
    const Cell c = cells[column];
    const SortType type = sort_type(c.content);
    // Keys are built once, one per record in the order of `records`, so the sort does not read the
    // table again.
    std::vector<SortKey> keys;
    keys.reserve(static_cast<size_t>(records.size()));
    for (qsizetype first : records)
        keys.push_back(key_of(table, first, c));
    return sort_keys::sorted(records, std::move(keys), type, descending);
}

} // namespace kind_rows
