#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

// The arithmetic of the measurement graphs, apart from any picture: the geometry, the vertical
// scale text, the time axis, the rows a range keeps, the tolerance dots, the read-out colours and
// the x-to-row table. The window and the painter only apply what this computes.
namespace graph_plot {

inline constexpr int marge_gauche = 20;
inline constexpr int marge_verticale = 10;
inline constexpr int x_droite = 840;
inline constexpr int hauteur_graphe = 250;
inline constexpr int axis_y = hauteur_graphe - marge_verticale;          // 240
inline constexpr int plot_width = x_droite - 2 * marge_gauche;           // 800
inline constexpr int plot_height = hauteur_graphe - 2 * marge_verticale; // 230
inline constexpr int marker_y = hauteur_graphe + 5;                      // 255
inline constexpr int cursor_top = 5;
inline constexpr int picture_width = 857;
inline constexpr int picture_height = 273;
// `table_x` has the indexes 0 to the picture's width plus 10.
inline constexpr int table_size = picture_width + 10 + 1;

inline constexpr quint32 yellow = 65535;
inline constexpr quint32 green = 65280;
inline constexpr quint32 red = 255;

// `value` in decimal with "." as the point, at most 15 significant digits, never an exponent,
// and no zero before the point (".23", "-.5").
QString decimal_text(double value);

// The vertical scale of a series whose kept value texts are `values`: 230 over the greatest
// value, cut to five characters, and to its whole part when that still reads above 5.
QString scale_text(const QStringList &values);
// The same from the greatest value read (-1000000 when there is none).
QString scale_text_for(double maximum);

// A date of the data list ("yyyy/mm/dd") or of a date line ("dd/mm/yyyy", or the list's form
// copied there); invalid when it is neither.
QDate parse_date(const QString &text);
// Seconds since midnight of an "hh:mm:ss" text; -1 when it is not a time of day.
int seconds_of(const QString &time);

struct Range {
    qint64 start_day = 0; // Julian days
    qint64 end_day = 0;
    int start_second = 0; // heure_début_plage
    int end_second = 0;   // heure_fin_plage
};
// Whether a row dated `day` at `second` lies in the range (bounds included).
bool kept(const Range &range, qint64 day, int second);

// The seconds the time axis spans from the start picker at `start_second` to the end picker at
// `end_second`; 1 when that is 0.
double span_seconds(const QDate &start_picker, const QDate &end_picker, int start_second, int end_second);
// x of a moment on an axis of `échelle` pixels per second that starts at `start_day`,
// `start_second`.
double x_of(double échelle, qint64 start_day, int start_second, qint64 day, int second);
// The table columns a point at `x` marks, in the order they are written: x, x + 1, x - 1,
// x + 2, x - 2, each the nearest whole number (halves to even).
std::array<int, 5> columns(double x);
// The nearest whole number, halves to even, as the mouse positions are taken.
inline int nearest(double x) {
    if (!std::isfinite(x)) return -1;
    x = std::clamp(x, -1e9, 1e9);
    // Whole-number arithmetic rather than the library's rounding call: the table of a dense
    // series asks for five columns per point. Below 2^52 the fraction x - floor(x) is exact.
    const qint64 truncated = qint64(x);
    qint64 floor = x < double(truncated) ? truncated - 1 : truncated;
    const double fraction = x - double(floor);
    if (fraction > 0.5 || (fraction == 0.5 && (floor & 1) != 0)) ++floor;
    return int(floor);
}

enum class Dot { none, green, red };
// The tolerance dot of a value: none for the marker or with the tolerance box unticked, green
// inside [minimum, maximum] (bounds included), red outside.
Dot dot(const QString &value, const QString &marker, bool tolerance_on, const QString &minimum,
        const QString &maximum);
// Whether a read-out value box turns red: a value that is not the marker, outside the band.
bool read_out_red(const QString &value, const QString &marker, const QString &minimum,
                  const QString &maximum);
// The remark a read-out shows: without the 43-character upload header when it carries one.
QString remark_tooltip(const QString &remark);

// The rows of a data list, parsed once: day and second of each row (1-based, element 0 unused)
// and the numbers of the value columns. A row whose date or time cannot be read is never kept.
// The texts of a list read back from its cells are kept (`column`); typed rows, made from the
// records themselves, give a cell's text only when it is looked at (`cell`) and say for each
// value column which rows hold the missing-value marker.
struct Rows {
    QList<qint64> day;                     // 0 when unreadable
    QList<int> second;                     // -1 when unreadable
    QList<QStringList> column;             // column[c][r]: sub-item c of row r (c 0 is the date text)
    QList<QList<double>> number;           // number[c][r]: that text read as a number; empty for a column
                                           // of typed rows that holds no values
    std::function<QString(int, int)> cell; // typed rows: the text of row r, sub-item c
    int cell_columns = 0;                  // typed rows: the sub-items `cell` gives
    QString marker;                        // typed rows: the text `is_marker` stands for
    QList<QList<bool>> is_marker;          // is_marker[c][r]: the text of a value cell is `marker`
    int count() const { return int(day.size()) - 1; }
    int columns() const { return cell ? cell_columns : int(column.size()); }
    bool readable(int r) const { return day[r] != 0 && second[r] >= 0; }
    QString text(int r, int c) const {
        if (cell) return c >= 0 && c < cell_columns && r >= 1 && r <= count() ? cell(r, c) : QString();
        return c >= 0 && c < column.size() && r >= 1 && r < column[c].size() ? column[c][r] : QString();
    }
};
// `text(row, sub_item)` for rows 1 to `count` and sub-items 0 to `columns` - 1.
Rows parse_rows(int count, int columns, const std::function<QString(int, int)> &text);

// A value text read as the rows read it: the leading number, as the keeper wrote it, a decimal
// comma read as the point (value_text::kept_number). The limits are read the same way.
double number_of_text(const QString &text);
// The same from the bytes of a file's line when they are of the plain form (an optional sign,
// at most 15 digits, at most one point, at least one digit): true and `value` set; false for
// anything else, which only the text gives.
bool number_of_plain(QByteArrayView bytes, double &value);

// One drawn series: the kept rows in scan order, with their points.
struct Point {
    int row = 0;
    double x = 0;
    double y = 0;
    Dot dot = Dot::none;
    bool missing = false; // the marker: joined to neither neighbour
};
struct Series {
    QList<Point> points;
    // The nearest column of each point's x, when the graph found them for all its series
    // (see KeptRows); otherwise each reader rounds x itself.
    const int *column = nullptr;
    QString scale;      // the text stored in the series' scale line
    double échelle = 0; // pixels per second
};
struct SeriesRequest {
    bool newest_first = false; // the analysis list: scanned from its last row up
    int value_column = 0;
    QString marker;
    Range range;
    double échelle = 0;
    bool tolerance_on = false;
    QString minimum;
    QString maximum;
};
Series series(const Rows &rows, const SeriesRequest &request);
// The rows a range keeps, in scan order, with their x: the same for every series of one graph,
// so a graph finds them once.
struct KeptRows {
    std::vector<int> row;
    std::vector<double> x;
    std::vector<int> column; // nearest(x)
};
KeptRows kept_rows(const Rows &rows, bool newest_first, const Range &range, double échelle);
// `series` over rows already kept for the request's scan order, range and `échelle`.
Series series(const Rows &rows, const SeriesRequest &request, const KeptRows &kept);

// The x-to-row table of one graph: cleared at each series drawn, then marked by its points.
// Reading outside it gives 0; marking outside it is skipped.
class TableX {
public:
    TableX() { clear(); }
    void clear() { entries_.fill(0); }
    void mark(const Series &s);
    int at(int x) const { return x >= 0 && x < table_size ? entries_[x] : 0; }
    // Whether any entry of x - 2 to x + 2 holds a row (the right press opens the menu then).
    bool any_near(int x) const;

private:
    std::array<int, table_size> entries_;
};

// init_date for the lines of one settings file: a graph whose range-start line is empty takes
// the oldest and newest rows' dates and times in its date and time lines. With no row, nothing
// is filled.
struct DataEnds {
    int count = 0;
    QString oldest_date, oldest_time, newest_date, newest_time;
};
void init_date(QStringList &lines, const DataEnds &ends);

} // namespace graph_plot
