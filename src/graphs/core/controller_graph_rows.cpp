#include "graphs/core/controller_graph_rows.h"

#include <QByteArrayView>
#include <QDate>
#include <cstring>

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

// Seconds since midnight of a time of the form "hh:mm:ss", read from its bytes; false for any
// other form.
bool second_of_bytes(QByteArrayView b, int &second) {
    if (b.size() != 8 || b[2] != ':' || b[5] != ':') return false;
    const int h = digits(b.data(), 2), m = digits(b.data() + 3, 2), s = digits(b.data() + 6, 2);
    if (h < 0 || m < 0 || s < 0) return false;
    second = h < 24 && m < 60 && s < 60 ? h * 3600 + m * 60 + s : graph_plot::seconds_of(b.toByteArray());
    return true;
}

// The fields of a row still undecoded, found in its line: false when it holds a byte above
// ASCII, whose text only the decoding gives.
bool fields_of_line(const Row &row, std::array<QByteArrayView, iks_rows::field_count> &f) {
    const char *p = row.line();
    const qsizetype n = row.line_size();
    qsizetype at = 0;
    for (int k = 0; k < iks_rows::field_count; ++k) {
        const void *tab =
            k < iks_rows::field_count - 1 ? std::memchr(p + at, '\t', static_cast<size_t>(n - at)) : nullptr;
        const qsizetype end = tab ? static_cast<const char *>(tab) - p : n;
        f[k] = QByteArrayView(p + at, end - at);
        at = std::min(end + 1, n);
    }
    // The source name is never read as a value: only the fields before it need be plain ASCII.
    const qsizetype checked = f[iks_rows::source_field - 1].data() + f[iks_rows::source_field - 1].size() - p;
    // Eight bytes at a time: a year of measurements is a hundred thousand lines.
    qsizetype i = 0;
    for (; i + 8 <= checked; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ULL) return false;
    }
    for (; i < checked; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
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
    qint64 *const days = rows.day.data();
    int *const seconds = rows.second.data();
    std::array<double *, iks_rows::field_count> numbers{};
    std::array<bool *, iks_rows::field_count> markers{};
    for (int c = first_value; c <= last_value; ++c) {
        numbers[c] = rows.number[c].data();
        markers[c] = rows.is_marker[c].data();
    }
    // A controller writes a day's measurements one after the other: the last date read is kept.
    char last_date[10];
    bool last_known = false;
    qint64 last_day = 0;
    std::array<QByteArrayView, iks_rows::field_count> f;
    for (int r = 1; r <= count; ++r) {
        const Row &row = set[std::size_t(r - 1)];
        // A field read from its text decodes the row, which then lets go of its line: the
        // fields after it are read from the text too.
        bool bytes = row.line() && fields_of_line(row, f);
        if (bytes && last_known && f[0].size() == 10 && std::memcmp(f[0].data(), last_date, 10) == 0) {
            days[r] = last_day;
        } else if (bytes && day_of_bytes(f[0], days[r])) {
            std::memcpy(last_date, f[0].data(), 10);
            last_known = true;
            last_day = days[r];
        } else {
            const QDate d = graph_plot::parse_date(row.field(iks_rows::date_field));
            days[r] = d.isValid() ? d.toJulianDay() : 0;
            bytes = false;
        }
        if (!bytes || !second_of_bytes(f[1], seconds[r])) {
            seconds[r] = graph_plot::seconds_of(row.field(iks_rows::time_field));
            bytes = false;
        }
        for (int c = first_value; c <= last_value; ++c) {
            double v = 0;
            if (bytes && graph_plot::number_of_plain(f[c], v)) {
                numbers[c][r] = v;
                markers[c][r] = false;
                continue;
            }
            // An empty value and the marker read as nothing.
            if (bytes && (f[c].isEmpty() || f[c] == QByteArrayView("xxxx"))) {
                numbers[c][r] = 0;
                markers[c][r] = !f[c].isEmpty();
                continue;
            }
            // Any other value (empty, the marker, another form) from its text, as the list shows it.
            const QString text = row.field(c);
            numbers[c][r] = graph_plot::number_of_text(text);
            markers[c][r] = text == marker;
            bytes = false;
        }
    }
    rows.cell = [shared = std::move(shared)](int r, int c) { return (*shared)[std::size_t(r - 1)].field(c); };
    return rows;
}

} // namespace controller_graph_rows
