#pragma once

#include "platform/chart_backend.h"

// The windows' charts, drawn by the charts module. The module is loaded at the first chart: loaded
// with the program it would cost every start, most of which show none. A missing module leaves
// the hosts empty, with one line on standard error.
namespace charts {

void show_pie(QWidget *host, const QString &title, const QList<Slice> &slices);
void show_lines(QWidget *host, const Lines &lines);
// Whether the module has been loaded.
bool loaded();

} // namespace charts
