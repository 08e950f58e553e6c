/*
 * Turns the rows of a data list into graph geometry without drawing anything. `parse_rows` reads
 * each row's date, time and value numbers once. `kept_rows` picks the rows a `Range` holds and
 * places them on x, `series` turns one value column of those rows into points with a y, a missing
 * flag and a tolerance dot, and `TableX` records which row lies under each pixel column. The
 * number readers take an exact path for plain decimals and fall back to `value_text` for anything
 * else. The remaining functions format the scale text, read dates and times, and fill empty date
 * lines from the data's ends.
 */
#include "graphs/core/graph_plot.h"

#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "graphs/core/graph_settings.h"
#include "platform/core/value_text.h"

namespace graph_plot {

QString decimal_text(double value) {
    // A non-finite value would make log10 and the digit count meaningless, so it also reads as
    // zero.
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
    // `magnitude` is the count of digits before the point: 123.456 gives 3 and 0.23 gives 0. So 15
    // - magnitude decimals keep 15 significant digits; 123.456 is printed with 12 decimals, then
    // its trailing zeros are cut.
    const int magnitude = int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::clamp(15 - magnitude, 0, 400);
    QString s = QString::number(value, 'f', decimals);
    // Zeros are cut only after a point, so a whole number printed with 0 decimals, such as 1e20,
    // keeps its own trailing zeros.
    if (s.contains(QChar('.'))) {
        while (s.endsWith(QChar('0')))
            s.chop(1);
        if (s.endsWith(QChar('.'))) s.chop(1);
    }
    // Gives ".23" and "-.5": the zero before the point is dropped, and for a negative value it is
    // the one after the sign.
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}

QString scale_text(const QStringList &values) {
    double max_value = -1000000.0;
    for (const QString &v : values)
        max_value = std::max(max_value, value_text::kept_number(v));
    return scale_text_for(max_value);
}

QString scale_text_for(double max_value) {
    // A greatest value of 0 is taken as 1, which avoids dividing by zero.
    if (max_value == 0.0) max_value = 1.0;
    // The text is cut, not rounded. A greatest value of 7 gives 230 / 7 = 32.857142..., kept as
    // "32.85"; that reads above 5, so it becomes "32".
    QString scale = decimal_text(plot_height / max_value).trimmed().left(5);
    const double read = value_text::val(scale);
    if (read > 5) scale = decimal_text(std::floor(read)).trimmed().left(5);
    return scale;
}

QDate parse_date(const QString &text) {
    const QString t = text.trimmed();
    const QStringList parts = t.split(QChar('/'));
    if (parts.size() == 3 && parts[0].size() == 4) {
        bool a = false, b = false, c = false;
        const int y = parts[0].toInt(&a), m = parts[1].toInt(&b), d = parts[2].toInt(&c);
        // QDate rejects an impossible month or day, so such a text gives an invalid date rather
        // than a shifted one.
        return a && b && c ? QDate(y, m, d) : QDate();
    }
    return value_text::parse_date(t);
}

namespace {

int digit(QChar c) {
    return c >= QChar('0') && c <= QChar('9') ? c.unicode() - '0' : -1;
}

// Element d is 10^d; a value has at most 15 digits, so its count of decimals never passes 15.
constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A value of the usual plain form (a sign, at most 15 digits, a point), read without the
// general reader: exact, as the whole digits and the power of ten are exact doubles and their
// quotient is rounded once. False for anything else, which goes to the general reader.
template <class Text> bool plain_number(const Text &text, double &value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == '-';
    if (n > 0 && (text[0] == '-' || text[0] == '+')) i = 1;
    qint64 whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const int d = digit(text[i]);
        if (d >= 0) {
            // Fifteen digits keep `whole` below 10^15, under 2^53, so it and its conversion to
            // double are exact.
            if (++digits > 15) return false;
            whole = whole * 10 + d;
            if (point) ++decimals;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A lone sign or a lone point has no digit and is left to the general reader.
    if (digits == 0) return false;
    // For example, "-12.50" gives whole 1250 and 2 decimals, so 1250 / 100 = 12.5, which is then
    // negated.
    const double v = double(whole) / powers[decimals];
    value = negative ? -v : v;
    return true;
}

} // namespace

double number_of_text(const QString &text) {
    double v = 0;
    return plain_number(text, v) ? v : value_text::kept_number(text);
}

bool number_of_plain(QByteArrayView bytes, double &value) {
    // The rule of plain_number, straight over the bytes: every value of a controller's file.
    const char *c = bytes.data();
    const char *const end = c + bytes.size();
    const bool negative = c != end && *c == '-';
    if (c != end && (*c == '-' || *c == '+')) ++c;
    qint64 whole = 0;
    int digits = 0;
    const char *point = nullptr;
    for (; c != end; ++c) {
        // Bytes below '0' wrap around to a large unsigned value, so one comparison rejects both
        // sides of the digit range.
        const unsigned d = static_cast<unsigned char>(*c) - unsigned('0');
        if (d <= 9) {
            if (++digits > 15) return false;
            whole = whole * 10 + qint64(d);
        } else if (*c == '.' && !point) {
            point = c;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    // Everything after the point is a digit.
    const double v = double(whole) / powers[point ? end - point - 1 : 0];
    value = negative ? -v : v;
    return true;
}

namespace {} // namespace

int seconds_of(const QString &time) {
    // The list's own "hh:mm:ss" read directly, as it is for every row of a data list.
    if (time.size() == 8 && time[2] == QChar(':') && time[5] == QChar(':')) {
        const int d[6] = {digit(time[0]), digit(time[1]), digit(time[3]),
                          digit(time[4]), digit(time[6]), digit(time[7])};
        if (std::all_of(std::begin(d), std::end(d), [](int x) { return x >= 0; })) {
            const int h = d[0] * 10 + d[1], m = d[2] * 10 + d[3], sec = d[4] * 10 + d[5];
            // For example, "01:02:03" gives 3723; an hour of 24 or more falls through to the
            // general time reader.
            if (h < 24 && m < 60 && sec < 60) return h * 3600 + m * 60 + sec;
        }
    }
    const QTime t = value_text::parse_time(time);
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}

bool kept(const Range &r, qint64 day, int second) {
    // Days are compared first; the seconds matter only on the range's first or last day, so on a
    // day between them any time is kept.
    if (day < r.start_day || day > r.end_day) return false;
    if (day == r.start_day && second < r.start_second) return false;
    if (day == r.end_day && second > r.end_second) return false;
    return true;
}

double span_seconds(const QDate &start_picker, const QDate &end_picker, int start_second, int end_second) {
    const double span =
        double(start_picker.daysTo(end_picker)) * 86400.0 + double(end_second) - double(start_second);
    // Equal bounds give 1 instead of 0, so the span is never zero; a negative span is returned
    // unchanged.
    return span == 0 ? 1.0 : span;
}

double x_of(double échelle, qint64 start_day, int start_second, qint64 day, int second) {
    // For example, an échelle of 800 / 86400 and a moment one day after the start at the same
    // second give 20 + 800 = 820, the right end of the plot.
    return marge_gauche + échelle * (double(day - start_day) * 86400.0 + double(second - start_second));
}

std::array<int, 5> columns(double x) {
    return {nearest(x), nearest(x + 1), nearest(x - 1), nearest(x + 2), nearest(x - 2)};
}

Dot dot(const QString &value, const QString &marker, bool tolerance_on, const QString &minimum,
        const QString &maximum) {
    if (value == marker || !tolerance_on) return Dot::none;
    const double v = value_text::kept_number(value);
    return value_text::kept_number(minimum) <= v && v <= value_text::kept_number(maximum) ? Dot::green
                                                                                          : Dot::red;
}

bool read_out_red(const QString &value, const QString &marker, const QString &minimum,
                  const QString &maximum) {
    if (value == marker) return false;
    const double v = value_text::kept_number(value);
    return v > value_text::kept_number(maximum) || v < value_text::kept_number(minimum);
}

QString remark_tooltip(const QString &remark) {
    // Character 253 anywhere in the remark marks the header, and then the first 43 characters are
    // dropped.
    return remark.contains(QChar(253)) ? remark.mid(43) : remark;
}

Rows parse_rows(int count, int columns, const std::function<QString(int, int)> &text) {
    Rows rows;
    // A negative count is read as none. Every array gets count + 1 elements, so row r sits at
    // index r.
    count = std::max(count, 0);
    rows.day.resize(count + 1);
    rows.second.resize(count + 1);
    // The date and time columns always exist, even when fewer columns are asked for, so `text` is
    // called for both.
    rows.column.resize(std::max(columns, 2));
    for (QStringList &c : rows.column)
        c.resize(count + 1);
    rows.number.resize(rows.column.size());
    // Only value columns (2 and up) get numbers; number[0] and number[1] stay empty.
    for (qsizetype c = 2; c < rows.number.size(); ++c)
        rows.number[c].resize(count + 1);
    // Row 0 is marked unreadable (day 0, second -1), so no scan keeps it.
    rows.second[0] = -1;
    for (int r = 1; r <= count; ++r) {
        for (int c = 0; c < rows.column.size(); ++c) {
            rows.column[c][r] = text(r, c);
            if (c >= 2) rows.number[c][r] = number_of_text(rows.column[c][r]);
        }
        const QDate d = parse_date(rows.column[0][r]);
        rows.day[r] = d.isValid() ? d.toJulianDay() : 0;
        rows.second[r] = seconds_of(rows.column[1][r]);
    }
    return rows;
}

KeptRows kept_rows(const Rows &rows, bool newest_first, const Range &range, double échelle) {
    KeptRows out;
    const qint64 *const days = rows.day.constData();
    const int *const seconds = rows.second.constData();
    const int n = rows.count();
    out.row.reserve(size_t(std::max(n, 0)));
    for (int k = 1; k <= n; ++k) {
        // With newest_first and n = 3 the rows come as 3, 2, 1; otherwise they come as 1, 2, 3.
        const int r = newest_first ? n + 1 - k : k;
        // Rows whose date or time was unreadable are skipped before the range test.
        if (days[r] == 0 || seconds[r] < 0 || !kept(range, days[r], seconds[r])) continue;
        out.row.push_back(r);
    }
    out.x.resize(out.row.size());
    out.column.resize(out.row.size());
    for (size_t i = 0; i < out.row.size(); ++i) {
        const int r = out.row[i];
        out.x[i] = x_of(échelle, range.start_day, range.start_second, days[r], seconds[r]);
        out.column[i] = nearest(out.x[i]);
    }
    return out;
}

Series series(const Rows &rows, const SeriesRequest &q) {
    Series s = series(rows, q, kept_rows(rows, q.newest_first, q.range, q.échelle));
    // placed.column.data() points into the KeptRows temporary built above, which ends with this
    // call, so the pointer is dropped and readers round x themselves.
    s.column = nullptr; // the kept rows' columns go with them
    return s;
}

Series series(const Rows &rows, const SeriesRequest &q, const KeptRows &placed) {
    Series s;
    s.échelle = q.échelle;
    // A column is used only when it is a value column that lies within both the row columns and
    // the parsed numbers, and that has numbers.
    const bool has_column = q.value_column >= 2 && q.value_column < rows.columns() &&
                            q.value_column < rows.number.size() && !rows.number[q.value_column].isEmpty();
    // Straight through the parsed arrays and the graph's kept rows, the points written in place:
    // a redraw computes sixteen series of every row.
    const bool typed = bool(rows.cell);
    const QString *const texts = has_column && !typed ? rows.column[q.value_column].constData() : nullptr;
    // The marker flags are used only when they were made for this request's marker text.
    const bool *const markers =
        has_column && typed && rows.marker == q.marker && q.value_column < rows.is_marker.size()
            ? rows.is_marker[q.value_column].constData()
            : nullptr;
    const double *const numbers = has_column ? rows.number[q.value_column].constData() : nullptr;
    const std::vector<int> &kept_rows = placed.row;
    double max_value = -1000000.0;
    for (const int r : kept_rows)
        max_value = std::max(max_value, numbers ? numbers[r] : 0.0);
    // When no row is kept, the series has no points and an empty scale.
    if (kept_rows.empty()) return s;
    s.scale = scale_text_for(max_value);
    // The scale is read back from its cut text, so the points use exactly the scale that is
    // stored. With a greatest value of 100 the scale is "2.3", and that value is drawn at 240 -
    // 230 = 10, the top margin.
    const double scale = value_text::val(s.scale);
    const double minimum = value_text::kept_number(q.minimum), maximum = value_text::kept_number(q.maximum);
    static const QString no_text;
    s.points.resize(qsizetype(kept_rows.size()));
    s.column = placed.column.data();
    Point *p = s.points.data();
    // placed.x holds one x per kept row, so advancing x with each row keeps the two in step. This
    // holds only if `placed` was built for the same rows, scan order, range and échelle.
    const double *x = placed.x.data();
    const bool tolerance_on = q.tolerance_on;
    if (markers) {
        // Typed rows that say which hold the marker: the usual case, with nothing to look up.
        for (const int r : kept_rows) {
            p->row = r;
            p->x = *x++;
            const double v = numbers[r];
            p->y = axis_y - scale * v;
            p->missing = markers[r];
            p->dot = !p->missing && tolerance_on ? (minimum <= v && v <= maximum ? Dot::green : Dot::red)
                                                 : Dot::none;
            ++p;
        }
        return s;
    }
    for (const int r : kept_rows) {
        p->row = r;
        p->x = *x++;
        const double v = numbers ? numbers[r] : 0.0;
        p->y = axis_y - scale * v;
        if (markers)
            p->missing = markers[r];
        else if (typed && has_column)
            p->missing = rows.text(r, q.value_column) == q.marker;
        else
            p->missing = (texts ? texts[r] : no_text) == q.marker;
        p->dot = !p->missing && q.tolerance_on ? (minimum <= v && v <= maximum ? Dot::green : Dot::red)
                                               : Dot::none;
        ++p;
    }
    return s;
}

void TableX::mark(const Series &s) {
    // A dense series puts a hundred points on one column: a point whose five columns the next
    // point marks again leaves nothing of its own, so only the last of such a run is written.
    const auto write = [this](const std::array<int, 5> &cs, int row) {
        for (int c : cs) {
            // Row numbers start at 1, so 0 in an entry means no point; columns outside the table
            // are skipped.
            if (c >= 0 && c < table_size) entries_[c] = row;
        }
    };
    // Each point's columns wait as pending and are written only when the next point marks a
    // different set, or at the end. A skipped set would have been wholly overwritten by the same
    // set, so the table ends up the same.
    bool pending = false;
    std::array<int, 5> pending_columns{};
    int pending_row = 0;
    const int *column = s.column;
    for (const Point &p : s.points) {
        // Near a half the shortcut does not hold: x = 2.5 rounds to 2, but x + 1 = 3.5 rounds to
        // 4, so `columns` gives {2, 4, 2, 4, 0}.
        std::array<int, 5> cs;
        // The column that kept_rows found is used when the series carries it; the pointer advances
        // in step with the points.
        const int n = column ? *column++ : nearest(p.x);
        // Clear of a half (by far more than x + 2 can be off at these sizes), x + 1 and the
        // others round as x does: one rounding instead of five for every point.
        if (std::fabs(p.x) < 1e6 && std::fabs(p.x - double(n)) < 0.5 - 1e-6)
            cs = {n, n + 1, n - 1, n + 2, n - 2};
        else
            cs = columns(p.x);
        // Later points overwrite earlier ones where their columns overlap, so each entry keeps the
        // last row scanned near that x.
        if (pending && cs != pending_columns) write(pending_columns, pending_row);
        pending = true;
        pending_columns = cs;
        pending_row = p.row;
    }
    if (pending) write(pending_columns, pending_row);
}

bool TableX::any_near(int x) const {
    for (int c : {x, x + 1, x - 1, x + 2, x - 2}) {
        // `at` gives 0 outside the table, so near an edge only the columns inside count.
        if (at(c) != 0) return true;
    }
    return false;
}

void init_date(QStringList &lines, const DataEnds &e) {
    // `lines` must hold element zero plus every settings line, and so more than
    // nb_lignes_graph_ini elements.
    if (e.count <= 0 || lines.size() <= graph_settings::nb_lignes_graph_ini) return;
    // Graph 1: lines 1-4 and 102-105; graph 2: lines 7-10 and 106-109.
    for (const auto &[first, time] : {std::pair{1, 102}, std::pair{7, 106}}) {
        // Only an empty range-start line triggers the fill. Then all four date lines and all four
        // time lines of that graph are overwritten, so both the range and the zoom span from the
        // oldest row to the newest.
        if (!lines[first].isEmpty()) continue;
        lines[first] = e.oldest_date;
        lines[first + 1] = e.newest_date;
        lines[first + 2] = e.oldest_date;
        lines[first + 3] = e.newest_date;
        lines[time] = e.oldest_time;
        lines[time + 1] = e.newest_time;
        lines[time + 2] = e.oldest_time;
        lines[time + 3] = e.newest_time;
    }
}

} // namespace graph_plot
