/*
 * Builds the analysis list as first-line indexes of the record table and makes its cells, the
 * parameter values and the mini chart on demand. build keeps the analyses that pass the pond,
 * period and sampling-point filters, then orders them by one 64-bit key of date and time with a
 * stable radix sort. While a period is set it also collects the analyses whose date ends with a
 * blank, which the caller then hands to trim_dates, the one function here that writes to the
 * table. cell and chart read the same line offsets that build filters on.
 */
#include "analyses/core/analysis_rows.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "analyses/core/co2.h"
#include "analyses/core/filters.h"
#include "analyses/core/list_rows.h"
#include "records/core/pond_names.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace analysis_rows {

namespace {
// Offsets from an analysis's first line to the lines it reads.
constexpr qsizetype time_line = 14, date_line = 15, free_line = 16, point_line = 17, remarks_line = 18,
                    pond_line = 19;

// One number orders the list: the date, then the time of day. An unknown time comes before
// midnight of its day, an unknown date before every known one.
qint64 sort_key(const QDate &date, const QTime &time) {
    // A readable time counts from 1, so midnight (1) stays apart from an unknown time (0); the
    // largest value, 86,400,000, stays below the day multiplier of 86,400,001, so days never
    // overlap: day J at 00:00 keys J·86,400,001 + 1.
    const qint64 t = time.isValid() ? time.msecsSinceStartOfDay() + 1 : 0; // 0 .. 86,400,000
    // An unreadable date keys far below every readable one, so after the descending flip it lists
    // last.
    if (!date.isValid()) return std::numeric_limits<qint64>::min() + t;
    return date.toJulianDay() * 86'400'001LL + t;
}

// A key whose unsigned ascending order is the descending order of the signed key.
quint64 descending(qint64 key) {
    // Flipping the sign bit turns signed order into unsigned order; the complement then reverses
    // it. Key 0 becomes 0x7FFF…FF and key 1 becomes 0x7FFF…FE, so the later instant sorts first.
    return ~(static_cast<quint64>(key) ^ (quint64(1) << 63));
}

struct Keyed {
    quint64 key;
    qsizetype first;
};

// Byte-wise radix sort, ascending and stable: rows of one instant keep their table order. A
// whole list of 100,000 analyses sorts in a few passes over it, where comparison sorting took
// a third of the list's build.
void sort_newest_first(std::vector<Keyed> &rows) {
    std::vector<Keyed> other(rows.size());
    for (int shift = 0; shift < 64; shift += 8) {
        // Counts sit one slot up, so that after the running sum count[v] is the first position of
        // byte value v.
        std::array<size_t, 257> count{};
        for (const Keyed &k : rows)
            ++count[((k.key >> shift) & 0xFF) + 1];
        // A byte that all keys share leaves the order as it is.
        if (std::any_of(count.begin() + 1, count.end(), [&](size_t c) { return c == rows.size(); })) continue;
        for (size_t b = 1; b < count.size(); ++b)
            count[b] += count[b - 1];
        // Scattering in the current order keeps equal bytes in their previous order, which is what
        // makes the whole sort stable.
        for (const Keyed &k : rows)
            other[count[(k.key >> shift) & 0xFF]++] = k;
        // Swapping lets rows hold each pass's result, whatever the number of passes run.
        rows.swap(other);
    }
}

QString shown_value(const QString &v) {
    // An empty value or a single blank shows "-".
    return v.isEmpty() || v == QStringLiteral(" ") ? QStringLiteral("-") : v;
}
} // namespace

std::array<int, 4> header_texts(bool all_ponds) {
    return {83, 262, 84, all_ponds ? 121 : 85};
}

Rows build(const RecordTable &table, qsizetype end, const Options &o, const RecordFirsts *only) {
    Rows r;
    QStringList hidden;
    for (const sampling_points::Entry &e : o.points)
        if (!e.ticked) hidden.append(e.caption);

    std::vector<Keyed> keyed;
    // Without `only` the count of analyses is unknown, so nothing is reserved.
    if (only) keyed.reserve(only->size());
    // Dates and times still as the file holds them repeat from analysis to analysis: each
    // distinct text is read once, from its bytes.
    std::unordered_map<std::string_view, QDate> dates;
    std::unordered_map<std::string_view, QTime> times;
    for (qsizetype first : RecordRange(end, only)) {
        if (!table.text_is(first, record_layout::analysis)) continue;
        if (!o.all_ponds && !pond_names::names(table, first + pond_line, o.pond)) continue;
        QDate date;
        bool trailing_blank = false;
        QByteArrayView bytes;
        // The cache keys view the table's own bytes, so they last only within this call; a date
        // text seen before reuses its parsed QDate.
        if (table.file_bytes(first + date_line, bytes)) {
            const std::string_view key(bytes.data(), size_t(bytes.size()));
            auto it = dates.find(key);
            if (it == dates.end())
                it = dates.emplace(key, list_rows::read_date(table, first + date_line)).first;
            date = it->second;
            trailing_blank = bytes.endsWith(' ');
        } else {
            const RecordValue date_value = table.value(first + date_line);
            date = list_rows::read_date(date_value);
            trailing_blank = date_value.is_text() && date_value.text().endsWith(QChar(' '));
        }
        if (o.period_years != 0) {
            // Collected before the period test, so analyses outside the period are trimmed too.
            if (trailing_blank) r.dates_to_trim.push_back(first);
            if (!list_filters::analysis_period_keeps(o.period_years, o.current_year, date)) continue;
        }
        bool hide = false;
        for (const QString &caption : hidden)
            if (table.text_is(first + point_line, caption)) {
                hide = true;
                break;
            }
        if (hide) continue;
        QTime time;
        if (table.file_bytes(first + time_line, bytes)) {
            const std::string_view key(bytes.data(), size_t(bytes.size()));
            auto it = times.find(key);
            if (it == times.end())
                it = times.emplace(key, list_rows::read_time(table, first + time_line)).first;
            time = it->second;
        } else {
            time = list_rows::read_time(table, first + time_line);
        }
        keyed.push_back(Keyed{descending(sort_key(date, time)), first});
    }
    // Ascending order of the flipped keys lists the newest analysis first.
    sort_newest_first(keyed);
    r.rows.reserve(keyed.size());
    for (const Keyed &k : keyed)
        r.rows.push_back(k.first);
    return r;
}

void trim_dates(RecordTable &table, const std::vector<qsizetype> &firsts) {
    for (qsizetype first : firsts) {
        QString d = table.text(first + date_line);
        // Only one trailing blank goes; a date already trimmed is left alone.
        if (!d.endsWith(QChar(' '))) continue;
        d.chop(1);
        table.set(first + date_line, RecordValue(d));
    }
}

QStringList parameter_cells(const RecordTable &table, qsizetype first) {
    QStringList v;
    v.reserve(parameter_names::count);
    for (int k = 1; k <= parameter_names::count; ++k)
        v.append(shown_value(table.text(first + parameter_names::record_line(k))));
    return v;
}

QString cell(const RecordTable &table, qsizetype first, int column, const CellOptions &o) {
    switch (column) {
    case date_column:
        return list_rows::date_cell(list_rows::read_date(table, first + date_line));
    case time_column: {
        const QString t = table.text(first + time_line);
        // A seven-character time gains a leading zero: "9:05:00" shows "09:05:00".
        return t.size() == 7 ? QChar('0') + t : t;
    }
    case point_column:
        return table.text(first + point_line);
    case pond_or_free_column:
        return table.text(first + (o.all_ponds ? pond_line : free_line));
    case index_column:
        return list_rows::index_cell(first);
    case remarks_column:
        return table.text(first + remarks_line);
    default:
        break;
    }
    // Column 16 is also parameter 12's column; with the CO2 setting on, the CO2 value takes it
    // over, and without both markers it shows "-".
    if (column == co2_column && o.co2) {
        if (!o.markers.complete()) return QStringLiteral("-");
        return co2::cell(shown_value(table.text(first + parameter_names::record_line(o.markers.ph))),
                         shown_value(table.text(first + parameter_names::record_line(o.markers.kh))));
    }
    // Columns 5 to 16 map to parameters 1 to 12: column 7 shows parameter 3.
    if (column >= first_parameter_column && column < first_parameter_column + parameter_names::count)
        return shown_value(
            table.text(first + parameter_names::record_line(column - first_parameter_column + 1)));
    return {};
}

Chart chart(const RecordTable &table, const std::vector<qsizetype> &rows,
            const std::array<QString, 3> &series) {
    Chart c;
    c.series = series;
    const size_t n = std::min<size_t>(rows.size(), chart_rows);
    for (size_t i = 0; i < n; ++i) {
        const qsizetype first = rows[i];
        c.labels.append(list_rows::date_cell(list_rows::read_date(table, first + date_line)));
        for (int k = 0; k < 3; ++k)
            c.values[k].push_back(table.value(first + parameter_names::record_line(k + 1)).to_number());
    }
    return c;
}

} // namespace analysis_rows
