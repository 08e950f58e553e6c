#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <vector>

#include "analyses/core/parameter_names.h"
#include "analyses/core/sampling_points.h"
#include "records/core/record_range.h"

class RecordTable;

// The analysis list: which analyses it shows, in which order, and what each cell holds. The
// list is a view over the record table: the rows are first-line indexes, and a cell is made
// only when it is looked at.
namespace analysis_rows {

// Columns, counted from 1 as the list shows them.
enum Column : int {
    date_column = 1,
    time_column = 2,
    point_column = 3, // carries the row count
    pond_or_free_column = 4,
    first_parameter_column = 5, // parameters 1 to 12 in columns 5 to 16
    co2_column = 16,
    index_column = 17,   // hidden
    remarks_column = 18, // hidden: line 18 as stored
    column_count = 18,
};

// The language texts of the headers of columns 1 to 4: the fourth names the pond while all
// ponds are shown, else the free field. Columns 5 to 16 are headed by the parameter names,
// column 17 by "index" and column 18 by "rem".
std::array<int, 4> header_texts(bool all_ponds);

struct Options {
    QString pond; // the pond selector's text
    bool all_ponds = false;
    int period_years = 0; // 0, or 1 to 3 calendar years
    int current_year = 0;
    sampling_points::Entries points;
};

struct Rows {
    std::vector<qsizetype> rows; // first lines, newest first
    // Analyses whose date line ends with a blank, met while a period is set; the page removes
    // that blank from the record (the data-saved state unchanged).
    std::vector<qsizetype> dates_to_trim;
};

// The listed analyses: of the chosen pond (or of every pond), within the period, without those
// of an unticked sampling point; newest first by one key of date and time of day, analyses of
// one instant in table order, those with an unreadable date or time after the readable ones.
// `only`, when given, holds the analyses to look at (of the pond, or of every pond), in table order.
Rows build(const RecordTable &table, qsizetype end, const Options &options,
           const RecordFirsts *only = nullptr);

// Removes the one trailing blank of the date line of each record listed.
void trim_dates(RecordTable &table, const std::vector<qsizetype> &firsts);

struct CellOptions {
    bool all_ponds = false;
    bool co2 = false; // settings line 37 switched on
    parameter_names::Markers markers;
};

// The analyses a list shows, as the graphs chart them: typed from the records themselves, in
// the list's order. `table` is null while the list shows no analyses.
struct Listed {
    const RecordTable *table = nullptr;
    QVector<qsizetype> order; // order[r - 1]: the first line of the analysis shown at row r
    CellOptions cells;        // what the list shows its cells with
    // The text the list shows in column `column` (counted from 0) of the analysis at `first`;
    // made only when the graphs show it.
    std::function<QString(qsizetype first, int column)> cell;
    std::array<QString, 13> names; // the parameter names, 1 to 12 (0 unused)
};

// The text of column `column` (1 to 18) of the analysis whose first line is `first`.
QString cell(const RecordTable &table, qsizetype first, int column, const CellOptions &options);

// The shown values of parameters 1 to 12 (an empty value or a single blank shows "-"), before
// the CO2 computation.
QStringList parameter_cells(const RecordTable &table, qsizetype first);

// The mini chart: the first three parameters over the newest analyses of the list, at most
// twenty, the newest first; values by their leading number ("-" draws as 0).
inline constexpr int chart_rows = 20;
struct Chart {
    std::array<QString, 3> series; // the headers of columns 5 to 7
    QStringList labels;            // the date cells of the rows
    std::array<std::vector<double>, 3> values;
};
Chart chart(const RecordTable &table, const std::vector<qsizetype> &rows,
            const std::array<QString, 3> &series);

} // namespace analysis_rows
