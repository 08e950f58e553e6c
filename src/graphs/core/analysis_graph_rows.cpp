#include "graphs/core/analysis_graph_rows.h"

#include <QDate>

#include "analyses/core/list_rows.h"
#include "analyses/core/parameter_names.h"
#include "records/core/record_table.h"

namespace analysis_graph_rows {

namespace {
constexpr qsizetype date_line = 15;
}

graph_plot::Rows build(const RecordTable &table, const QVector<qsizetype> &order,
                       const analysis_rows::CellOptions &cells, std::function<QString(int, int)> cell) {
    graph_plot::Rows rows;
    const int count = int(order.size());
    rows.day.resize(count + 1);
    rows.second.resize(count + 1);
    rows.second[0] = -1;
    rows.cell_columns = analysis_rows::column_count;
    rows.cell = std::move(cell);
    rows.marker = marker;
    rows.number.resize(analysis_rows::column_count);
    rows.is_marker.resize(analysis_rows::column_count);
    const int first_value = analysis_rows::first_parameter_column - 1;
    const int last_value = analysis_rows::co2_column - 1;
    for (int c = first_value; c <= last_value; ++c) {
        rows.number[c].resize(count + 1);
        rows.is_marker[c].resize(count + 1);
    }
    for (int r = 1; r <= count; ++r) {
        const qsizetype first = order[r - 1];
        // The list's date cell is the date as "yyyy/mm/dd", which reads back as the same day for
        // every year of four digits; any other goes through its text.
        const QDate d = list_rows::read_date(table, first + date_line);
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
            rows.day[r] = d.toJulianDay();
        } else {
            const QDate back = graph_plot::parse_date(list_rows::date_cell(d));
            rows.day[r] = back.isValid() ? back.toJulianDay() : 0;
        }
        rows.second[r] =
            graph_plot::seconds_of(analysis_rows::cell(table, first, analysis_rows::time_column, cells));
        for (int c = first_value; c <= last_value; ++c) {
            const int k = c - first_value + 1;
            // A value of the plain form still as the file holds it is read from its bytes; any
            // other (an empty or edited line, the computed CO2) from the list's text.
            QByteArrayView bytes;
            double v = 0;
            const bool computed = c == last_value && cells.co2;
            if (!computed && table.file_bytes(first + parameter_names::record_line(k), bytes) &&
                graph_plot::number_of_plain(bytes, v)) {
                rows.number[c][r] = v;
                rows.is_marker[c][r] = false;
                continue;
            }
            const QString text = analysis_rows::cell(table, first, c + 1, cells);
            rows.number[c][r] = graph_plot::number_of_text(text);
            rows.is_marker[c][r] = text == marker;
        }
    }
    return rows;
}

} // namespace analysis_graph_rows
