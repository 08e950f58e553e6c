#include "graphs/core/controller_graph_rows.h"

#include <QByteArrayView>
#include <QDate>
#include <algorithm>
#include <cstring>

#include "platform/core/side_by_side.h"

namespace controller_graph_rows {

namespace {

using iks_rows::Row;

constexpr int first_value = iks_rows::first_value_field;
constexpr int last_value = iks_rows::first_value_field + iks_rows::channel_count - 1;

int digits(const char *p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i]) - unsigned('0');
        if (d > 9) return -1;
        v = v * 10 + int(d);
    }
    return v;
}

// The day of a date the program writes ("yyyy/mm/dd"), read from its bytes; false for any other
// form, which only the text gives.
bool day_of_bytes(QByteArrayView b, qint64 &day) {
    if (b.size() != 10 || b[4] != '/' || b[7] != '/') return false;
    const int y = digits(b.data(), 4), m = digits(b.data() + 5, 2), d = digits(b.data() + 8, 2);
    if (y < 0 || m < 0 || d < 0) return false;
    const QDate date(y, m, d);
    day = date.isValid() ? date.toJulianDay() : 0;
    return true;
}

// Seconds since midnight of a time of day of the form "hh:mm:ss", read from its bytes; false for
// any other form and for a time past the day's end, which only the text gives.
bool plain_second_of_bytes(QByteArrayView b, int &second) {
    if (b.size() != 8 || b[2] != ':' || b[5] != ':') return false;
    const int h = digits(b.data(), 2), m = digits(b.data() + 3, 2), s = digits(b.data() + 6, 2);
    if (h < 0 || m < 0 || s < 0 || h >= 24 || m >= 60 || s >= 60) return false;
    second = h * 3600 + m * 60 + s;
    return true;
}

constexpr qsizetype rows_per_piece = 16384;

// The fields of a row still undecoded, found in its line in one pass: false when a field before
// the source name holds a byte above ASCII, whose text only the decoding gives. The source name is
// never read as a value, so only the fields before it need be plain ASCII.
bool fields_of_line(const Row &row, std::array<QByteArrayView, iks_rows::field_count> &f) {
    const char *const p = row.line();
    const qsizetype n = row.line_size();
    qsizetype at = 0, i = 0;
    unsigned char high = 0;
    for (int k = 0; k < iks_rows::field_count - 1; ++k) {
        while (i < n && p[i] != '\t')
            high |= static_cast<unsigned char>(p[i++]);
        f[k] = QByteArrayView(p + at, i - at);
        if (i < n) ++i;
        at = i;
    }
    f[iks_rows::field_count - 1] = QByteArrayView(p + at, n - at);
    return high < 0x80;
}

// The typed arrays of the rows being built, written by rows [from, to) each into its own slots.
struct Typed {
    qint64 *days;
    int *seconds;
    std::array<double *, iks_rows::field_count> numbers{};
    std::array<bool *, iks_rows::field_count> markers{};
};

// Rows [from, to) typed from their lines alone, touching nothing shared: a row whose line is
// gone (decoded) or holds any other form is left to `by_text`, which reads it from its text.
void type_from_lines(const std::vector<Row> &set, int from, int to, const Typed &t,
                     std::vector<char> &by_text) {
    // A controller writes a day's measurements one after the other: the last date read is kept.
    char last_date[10];
    bool last_known = false;
    qint64 last_day = 0;
    std::array<QByteArrayView, iks_rows::field_count> f;
    for (int r = from; r < to; ++r) {
        const Row &row = set[std::size_t(r - 1)];
        if (!row.line() || !fields_of_line(row, f)) {
            by_text[std::size_t(r)] = 1;
            continue;
        }
        if (last_known && f[0].size() == 10 && std::memcmp(f[0].data(), last_date, 10) == 0) {
            t.days[r] = last_day;
        } else if (day_of_bytes(f[0], t.days[r])) {
            std::memcpy(last_date, f[0].data(), 10);
            last_known = true;
            last_day = t.days[r];
        } else {
            by_text[std::size_t(r)] = 1;
            continue;
        }
        if (!plain_second_of_bytes(f[1], t.seconds[r])) {
            by_text[std::size_t(r)] = 1;
            continue;
        }
        for (int c = first_value; c <= last_value; ++c) {
            double v = 0;
            if (graph_plot::number_of_plain(f[c], v)) {
                t.numbers[c][r] = v;
                t.markers[c][r] = false;
            } else if (f[c].isEmpty() || f[c] == QByteArrayView("xxxx")) {
                // An empty value and the marker read as nothing.
                t.numbers[c][r] = 0;
                t.markers[c][r] = !f[c].isEmpty();
            } else {
                by_text[std::size_t(r)] = 1;
                break;
            }
        }
    }
}

// Row `r` from its text, as the list shows it: decodes the row, so only ever on the window's
// thread.
void type_from_text(const Row &row, int r, const Typed &t) {
    const QDate d = graph_plot::parse_date(row.field(iks_rows::date_field));
    t.days[r] = d.isValid() ? d.toJulianDay() : 0;
    t.seconds[r] = graph_plot::seconds_of(row.field(iks_rows::time_field));
    for (int c = first_value; c <= last_value; ++c) {
        const QString text = row.field(c);
        t.numbers[c][r] = graph_plot::number_of_text(text);
        t.markers[c][r] = text == marker;
    }
}

} // namespace

graph_plot::Rows build(iks_rows::SharedRows shared) {
    graph_plot::Rows rows;
    const std::vector<Row> &set = *shared;
    const int count = int(set.size());
    rows.day.resize(count + 1);
    rows.second.resize(count + 1);
    rows.second[0] = -1;
    rows.cell_columns = iks_rows::field_count;
    rows.marker = marker;
    rows.number.resize(iks_rows::field_count);
    rows.is_marker.resize(iks_rows::field_count);
    for (int c = first_value; c <= last_value; ++c) {
        rows.number[c].resize(count + 1);
        rows.is_marker[c].resize(count + 1);
    }
    Typed t{rows.day.data(), rows.second.data()};
    for (int c = first_value; c <= last_value; ++c) {
        t.numbers[c] = rows.number[c].data();
        t.markers[c] = rows.is_marker[c].data();
    }
    // A year of measurements every five minutes is a hundred thousand lines: they are read side
    // by side, each piece a stretch of rows of its own. A decoded row is read from its text
    // afterwards, on this thread, as decoding changes the row.
    std::vector<char> by_text(std::size_t(count) + 1, 0);
    const int pieces = int(std::clamp<qsizetype>(count / rows_per_piece, 1, side_by_side_cores()));
    side_by_side(pieces, [&](int p) {
        const int from = 1 + int(qint64(count) * p / pieces), to = 1 + int(qint64(count) * (p + 1) / pieces);
        type_from_lines(set, from, to, t, by_text);
    });
    for (int r = 1; r <= count; ++r)
        if (by_text[std::size_t(r)]) type_from_text(set[std::size_t(r - 1)], r, t);
    rows.cell = [shared = std::move(shared)](int r, int c) { return (*shared)[std::size_t(r - 1)].field(c); };
    return rows;
}

} // namespace controller_graph_rows
