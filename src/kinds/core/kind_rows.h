#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

#include "records/core/record_kind.h"
#include "records/core/record_range.h"
#include "records/core/sort_keys.h"

class RecordTable;

// The record lists of ponds, fish, plants and equipment: which records are listed, the columns,
// the text and sort key of every cell, red rows, the count header and the sort order. The
// list itself is a view over the record table: everything here reads a row straight from it,
// so a list of any length costs one pass to filter and one to sort.
namespace kind_rows {

// How a column orders its rows.
using SortType = sort_keys::Type;

struct Column {
    QString header;
    int width = 0; // pixels; the "index" column has 0
    SortType sort = SortType::text;
};

// The record lists of this page: fish, plant, equipment and pond lists.
bool has_list(RecordKind kind);

// The columns of `kind`'s list, the last one "index". Where a column depends on whether the
// all-ponds entry is selected, `all_ponds` chooses.
QVector<Column> columns(RecordKind kind, bool all_ponds, const QStringList &texts);
// The column whose header carries the count of listed rows (0-based).
int count_column(RecordKind kind);
// The header of the count column: its language text, then ": (", the count, a blank, language
// text 19 in lower case, ")"; the bare language text while no row is listed.
QString count_header(const QString &header, qsizetype count, const QStringList &texts);

struct Filter {
    QString selected_pond; // the text of the pond selector
    bool all_ponds = false;
    bool show_all = false; // gone fish and plants, equipment out of service listed too
};

// The first lines of the listed records of `kind`, in table order. `end` is the last line of
// the table's records (record count × 20).
// `only`, when given, holds the records of the kind (of the selected pond unless all ponds are
// listed) in table order: the pass then visits them alone.
QVector<qsizetype> listed(const RecordTable &table, qsizetype end, RecordKind kind, const Filter &filter,
                          const RecordFirsts *only = nullptr);

// A fish listed with an empty size class shows, and from then on holds, "0-0 cm". Writes it into
// every listed fish whose line 15 is empty; returns how many were written.
int fill_empty_size_classes(RecordTable &table, const QVector<qsizetype> &fish);

// The row is red: a gone fish or plant, equipment out of service. Ponds are never red.
bool is_red(const RecordTable &table, qsizetype first, RecordKind kind);

// The text of column `column` (0-based) of the row of the record whose first line is `first`.
QString cell(const RecordTable &table, qsizetype first, RecordKind kind, int column, bool all_ponds);

// A cell's sort key. Numbers and dates (as a day number) go in `number`; texts go in `text`
// with letter case folded, so that case plays no part in the order. A date or number cell with
// nothing readable in it sorts before every other.
using SortKey = sort_keys::Key;
SortKey sort_key(const RecordTable &table, qsizetype first, RecordKind kind, int column, bool all_ponds);

// A whole row, for lists built at once (small lists, printing, tests).
struct Row {
    qsizetype first = 0;
    QStringList cells; // every column, the last the " index"
    bool red = false;
};
Row row(const RecordTable &table, qsizetype first, RecordKind kind, bool all_ponds);

// `records` ordered by column `column`, descending when asked; records whose keys are equal
// keep their table order. A column past the last orders by the first. Texts compare without
// regard to letter case.
QVector<qsizetype> sorted(const RecordTable &table, QVector<qsizetype> records, RecordKind kind, int column,
                          bool descending, bool all_ponds);

} // namespace kind_rows
