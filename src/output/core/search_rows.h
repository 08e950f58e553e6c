#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <optional>
#include <vector>

#include "output/core/record_input.h"

class RecordTable;

// The full-text search over every record: which records are hits and what their rows show.
namespace search_rows {

// The kinds in the order a record's kind word is tested.
enum Kind : int { fish, plant, equipment, analysis, logbook, pond, disease, kind_count };

struct Filter {
    QString text; // compared without regard to case; an empty text is in every non-empty line
    bool all_ponds = false;
    QString pond; // the pond selector's text, compared exactly with line 19
    std::array<bool, kind_count> kinds = {true, true, true, true, true, true, true}; // the options' switches
    bool show_all = false; // gone fish and plants and equipment out of service too
};

// The kind by the record's kind word; -1 for a word of none of them.
int kind_of(const RecordTable &table, qsizetype first);
// Gone fish and plants (line 9 the number 1) and equipment out of service (line 9 begins with 1).
bool is_gone(const RecordTable &table, qsizetype first);

// The first lines of the hits, in table order. Lines 1 to 18 are searched as stored: photo
// paths, captions and the upload header take part; the kind word and the pond do not. A record
// of an unknown kind word is a hit when its text and pond match.
QVector<qsizetype> hits(const RecordTable &table, qsizetype end, int lines_per_record, const Filter &filter);

// The row's cells: the kind's language text (the kind word itself for an unknown one), the
// record's date as "yyyy/mm/dd" (a line that holds no date as it stands), and the remarks
// without their upload header.
QString kind_text(const RecordTable &table, qsizetype first, const output::TextOf &text);
QString date_cell(const RecordTable &table, qsizetype first);
QString remarks_cell(const RecordTable &table, qsizetype first);

// The date cell's place in the order of the cells' texts, as a number: 0 for an empty cell, the
// digits of a "yyyy/mm/dd" cell read as one number, plus one; nothing for a cell of other text.
std::optional<quint64> date_order(const RecordTable &table, qsizetype first);
// The same for every record of `records`, in their order; false when a cell is of other text.
bool date_orders(const RecordTable &table, const QVector<qsizetype> &records, std::vector<quint64> &out);

} // namespace search_rows
