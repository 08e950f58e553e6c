#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "analyses/core/analysis_rows.h"
#include "graphs/core/graph_plot.h"

class RecordTable;

// The analysis list's rows as the graphs read them, typed from the records themselves rather
// than read back from the list's cells: each row's day and second, and the twelve parameter
// columns' numbers and missing-value marks, equal to what the list's texts give. A cell's text
// is made only when the window shows it (`cell`, given the 1-based row and the sub-item).
namespace analysis_graph_rows {

// The missing-value marker of the analysis list.
inline const QString marker = QStringLiteral("-");

// `order[r - 1]` is the first line of the analysis shown at row r; `cells` the options the list
// shows its cells with.
graph_plot::Rows build(const RecordTable &table, const QVector<qsizetype> &order,
                       const analysis_rows::CellOptions &cells, std::function<QString(int, int)> cell);

} // namespace analysis_graph_rows
