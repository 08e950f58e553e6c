#pragma once

#include <QString>

#include "graphs/core/graph_plot.h"
#include "iks/core/iks_rows.h"

// The accepted controller measurements as the graphs read them, typed from the rows themselves:
// each row's day and second and the eight channels' numbers and missing-value marks, equal to
// what the list's texts give. The rows are shared, not copied; a cell's text is made only when
// the window shows it.
namespace controller_graph_rows {

// The value a reset took out of a row.
inline const QString marker = QStringLiteral("xxxx");

// The rows in the accepted set's order (oldest first).
graph_plot::Rows build(iks_rows::SharedRows rows);

} // namespace controller_graph_rows
