#include "graphs/core/analysis_graph_rows.h"

#include <QDate>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "analyses/core/list_rows.h"
#include "analyses/core/parameter_names.h"
#include "records/core/record_table.h"

namespace analysis_graph_rows {

namespace {
constexpr qsizetype time_line = 14, date_line = 15;

// Seconds since midnight of a time line still as the file holds it, when it is of the list's
// own form ("hh:mm:ss", or "h:mm:ss" which the list shows with its "0"); -1 for any other,
// which only the text gives.
int seconds_of_bytes(QByteArrayView b) {
    char t[8];
    if (b.size() == 8) {
        std::copy(b.begin(), b.end(), t);
    } else if (b.size() == 7) {
        t[0] = '0';
        std::copy(b.begin(), b.end(), t + 1);
    } else {
        return -1;
    }
    if (t[2] != ':' || t[5] != ':') return -1;
    int d[6];
    const int at[6] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) {
        if (t[at[i]] < '0' || t[at[i]] > '9') return -1;
        d[i] = t[at[i]] - '0';
    }
    const int h = d[0] * 10 + d[1], m = d[2] * 10 + d[3], sec = d[4] * 10 + d[5];
    return h < 24 && m < 60 && sec < 60 ? h * 3600 + m * 60 + sec : -1;
}

std::string_view view_of(QByteArrayView b) {
    return std::string_view(b.data(), size_t(b.size()));
}

struct Value {
    double number = 0;
    bool is_marker = false;
};
} // namespace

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
    // Lines still as the file holds them repeat (the same days, the same pH and KH): what their
    // bytes read as is kept, so each distinct text is read once.
    std::unordered_map<std::string_view, qint64> days;
    std::unordered_map<std::string, Value> co2_values;
    const bool co2_computed = cells.co2 && cells.markers.complete();
    for (int r = 1; r <= count; ++r) {
        const qsizetype first = order[r - 1];
        QByteArrayView bytes;
        const bool date_bytes = table.file_bytes(first + date_line, bytes);
        const auto known = date_bytes ? days.find(view_of(bytes)) : days.end();
        if (known != days.end()) {
            rows.day[r] = known->second;
        } else {
            // The list's date cell is the date as "yyyy/mm/dd", which reads back as the same day
            // for every year of four digits; any other goes through its text.
            const QDate d = list_rows::read_date(table, first + date_line);
            if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
                rows.day[r] = d.toJulianDay();
            } else {
                const QDate back = graph_plot::parse_date(list_rows::date_cell(d));
                rows.day[r] = back.isValid() ? back.toJulianDay() : 0;
            }
            if (date_bytes) days.emplace(view_of(bytes), rows.day[r]);
        }
        const int second = table.file_bytes(first + time_line, bytes) ? seconds_of_bytes(bytes) : -1;
        rows.second[r] = second >= 0 ? second
                                     : graph_plot::seconds_of(analysis_rows::cell(
                                           table, first, analysis_rows::time_column, cells));
        for (int c = first_value; c <= last_value; ++c) {
            const int k = c - first_value + 1;
            double v = 0;
            const bool computed = c == last_value && cells.co2;
            // A value of the plain form still as the file holds it is read from its bytes.
            if (!computed && table.file_bytes(first + parameter_names::record_line(k), bytes) &&
                graph_plot::number_of_plain(bytes, v)) {
                rows.number[c][r] = v;
                rows.is_marker[c][r] = false;
                continue;
            }
            // The CO2 computed from the pH and KH lines as the file holds them, once a pair.
            std::string key;
            QByteArrayView ph, kh;
            if (computed && co2_computed &&
                table.file_bytes(first + parameter_names::record_line(cells.markers.ph), ph) &&
                table.file_bytes(first + parameter_names::record_line(cells.markers.kh), kh)) {
                key.reserve(size_t(ph.size() + kh.size() + 1));
                key.append(ph.data(), size_t(ph.size())).append(1, '\n').append(kh.data(), size_t(kh.size()));
                if (const auto it = co2_values.find(key); it != co2_values.end()) {
                    rows.number[c][r] = it->second.number;
                    rows.is_marker[c][r] = it->second.is_marker;
                    continue;
                }
            }
            // Any other (an empty or edited line, a value of another form) from the list's text.
            const QString text = analysis_rows::cell(table, first, c + 1, cells);
            rows.number[c][r] = graph_plot::number_of_text(text);
            rows.is_marker[c][r] = text == marker;
            if (!key.empty())
                co2_values.emplace(std::move(key), Value{rows.number[c][r], rows.is_marker[c][r]});
        }
    }
    return rows;
}

} // namespace analysis_graph_rows
