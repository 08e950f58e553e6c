#pragma once

#include <QString>
#include <array>
#include <vector>

#include "records/core/record_codecs.h"
#include "records/core/record_range.h"

class RecordTable;

// The disease list: every disease record of the chosen pond (or of every pond), in table order,
// and what each cell holds.
namespace disease_rows {

// Columns counted from 1: date, pond or fish, line 4, line 3 (with the row count), the hidden
// "index".
enum Column : int { date_column = 1, pond_or_fish_column, line4_column, line3_column, index_column };
inline constexpr int column_count = 5;
// The language texts of the four visible headers.
std::array<int, 4> header_texts(bool all_ponds);

// `only`, when given, holds the diseases to look at (of the pond, or of every pond), in table order.
std::vector<qsizetype> build(const RecordTable &table, qsizetype end, const QString &pond, bool all_ponds,
                             const RecordFirsts *only = nullptr);

QString cell(const RecordTable &table, qsizetype first, int column, bool all_ponds);

// The two treatment ticks of a record (line 14); a value other than 0 to 3, or none, ticks
// neither box, whatever the record shown before held.
record_codecs::DiseaseTicks ticks(const RecordTable &table, qsizetype first);

} // namespace disease_rows
