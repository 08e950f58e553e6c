// The graphs' arithmetic: the scale text, the time axis, the rows a range keeps, the dots and
// read-out colours, the x-to-row table and the filling of empty ranges from the data list.
#include <QtTest>
#include <cmath>
#include <random>

#include "graphs/core/graph_plot.h"
#include "graphs/core/graph_settings.h"
#include "platform/core/value_text.h"

using namespace graph_plot;

class TestGraphPlot : public QObject {
    Q_OBJECT
private slots:
    void scale_data();
    void scale();
    void decimal_data();
    void decimal();
    void x_positions_data();
    void x_positions();
    void kept_rows_data();
    void kept_rows();
    void dots_data();
    void dots();
    void read_out_colour_data();
    void read_out_colour();
    void remark();
    void series_points();
    void series_scan_order_data();
    void series_scan_order();
    void nearest_data();
    void nearest();
    void table_x();
    void numbers_and_times_read_data();
    void numbers_and_times_read();
    void numbers_read_as_the_general_reader();
    void table_x_one_point_data();
    void table_x_one_point();
    void init_date_fills_data();
    void init_date_fills();
    void init_date_empty_list();
};

void TestGraphPlot::scale_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("scale");
    // Each expected text fits 230 divided by the largest value: 230 / 7.5 = 30.67 shows as 30, 230
    // / 3 = 76.67 as 76, 230 / 100 = 2.3, and 230 / -0.5 = -460.
    QTest::newRow("7.5") << QStringList{"2", "7.5", "-"} << "30";
    QTest::newRow("3") << QStringList{"3"} << "76";
    QTest::newRow("46: exactly 5 stays") << QStringList{"46", "1"} << "5";
    QTest::newRow("100") << QStringList{"100"} << "2.3";
    QTest::newRow("1000") << QStringList{"1000"} << ".23";
    QTest::newRow("-0.5") << QStringList{"-0.5"} << "-460";
    // With only markers, or with text that gives no number, the scale text is 230.
    QTest::newRow("all missing") << QStringList{"-", "-"} << "230";
    QTest::newRow("not numbers") << QStringList{"abc"} << "230";
    // A comma reads as the decimal point, so 7,5 gives the same 30 as 7.5.
    QTest::newRow("comma as the decimal point") << QStringList{"7,5"} << "30";
    // Very large and very small quotients come out as five characters with no exponent: 230 / 1e20
    // shows as .0000, and 230 / 1e-7 as 23000.
    QTest::newRow("huge: no exponent") << QStringList{"100000000000000000000"} << ".0000";
    QTest::newRow("tiny") << QStringList{"0.0000001"} << "23000";
}

void TestGraphPlot::scale() {
    QFETCH(QStringList, values);
    QFETCH(QString, scale);
    QCOMPARE(scale_text(values), scale);
}

void TestGraphPlot::decimal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // decimal_text keeps up to 15 significant digits (30.6666666666667) and drops the zero before
    // the point (.23, -.5). It writes whole numbers without a point, and writes 1e16 and 2.3e-7
    // out in full.
    QTest::newRow("30.67") << 230.0 / 7.5 << "30.6666666666667";
    QTest::newRow(".23") << 0.23 << ".23";
    QTest::newRow("-.5") << -0.5 << "-.5";
    QTest::newRow("whole") << 76.0 << "76";
    QTest::newRow("large") << 1e16 << "10000000000000000";
    QTest::newRow("small") << 2.3e-7 << ".00000023";
}

void TestGraphPlot::decimal() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(decimal_text(value), text);
}

void TestGraphPlot::x_positions_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<double>("x");
    // x starts at 20 on the range start, and over one day 23:59:59 lands on 820. That fits an
    // 800-pixel width over 86399 seconds, so noon falls at 20 + 43200 × 800 / 86399 ≈ 420.0046.
    QTest::newRow("one day, midnight") << "2006/01/05"
                                       << "2006/01/05"
                                       << "2006/01/05"
                                       << "00:00:00" << 20.0;
    QTest::newRow("one day, noon") << "2006/01/05"
                                   << "2006/01/05"
                                   << "2006/01/05"
                                   << "12:00:00" << 420.0046;
    QTest::newRow("one day, last second") << "2006/01/05"
                                          << "2006/01/05"
                                          << "2006/01/05"
                                          << "23:59:59" << 820.0;
    // The start is given day first and the others year first, so parse_date must read both forms.
    // Over two days, the second midnight falls at 20 + 86400 × 800 / 172799 ≈ 420.0023.
    QTest::newRow("two days") << "05/01/2006"
                              << "2006/01/06"
                              << "2006/01/06"
                              << "00:00:00" << 420.0023;
}

void TestGraphPlot::x_positions() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(double, x);
    const QDate s = parse_date(start), e = parse_date(end), d = parse_date(date);
    QVERIFY(s.isValid() && e.isValid() && d.isValid());
    // échelle is pixels per second over the span from the start day at 0 seconds to the end day at
    // 23:59:59.
    const double échelle = plot_width / span_seconds(s, e, 0, seconds_of(QStringLiteral("23:59:59")));
    const double got = x_of(échelle, s.toJulianDay(), 0, d.toJulianDay(), seconds_of(time));
    // The tolerance is 0.00005 because the expected values are rounded to four decimals.
    QVERIFY2(std::fabs(got - x) < 0.00005, qPrintable(QString::number(got, 'f', 6)));
}

void TestGraphPlot::kept_rows_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<bool>("kept");
    // The range is 10 to 12 March 2006; zoomed, from 08:00:00 on the 10th to 18:00:00 on the 12th.
    QTest::newRow("inside") << "2006/03/11"
                            << "03:00:00" << false << true;
    // Outside the date range no time keeps a row, even one second before the start day.
    QTest::newRow("day before, late") << "2006/03/09"
                                      << "23:59:59" << false << false;
    QTest::newRow("day after, early") << "2006/03/13"
                                      << "00:00:00" << false << false;
    // Unzoomed, seconds 0 and 86399 keep the whole of both end days. Zoomed, start_second applies
    // only on the start day and end_second only on the end day, and both bounds are inclusive.
    QTest::newRow("start day, early, unzoomed") << "2006/03/10"
                                                << "00:00:00" << false << true;
    QTest::newRow("start day, before zoom time") << "2006/03/10"
                                                 << "07:59:59" << true << false;
    QTest::newRow("start day, at zoom time") << "2006/03/10"
                                             << "08:00:00" << true << true;
    QTest::newRow("end day, at zoom time") << "2006/03/12"
                                           << "18:00:00" << true << true;
    QTest::newRow("end day, after zoom time") << "2006/03/12"
                                              << "18:00:01" << true << false;
    QTest::newRow("end day, late, unzoomed") << "2006/03/12"
                                             << "23:59:59" << false << true;
    // A date or time that cannot be read drops the row whatever the range.
    QTest::newRow("date unreadable") << "2006/13/40"
                                     << "10:00:00" << false << false;
    QTest::newRow("time unreadable") << "2006/03/11"
                                     << "midi" << false << false;
}

void TestGraphPlot::kept_rows() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, zoomed);
    QFETCH(bool, kept);
    // parse_rows takes the row count, the column count and a reader that gets a 1-based row and a
    // 0-based column. Here column 0 is the date, column 1 the time, and every other column the
    // value 4.
    const Rows rows = parse_rows(1, 5, [&](int, int c) {
        return c == 0 ? date : c == 1 ? time : QStringLiteral("4");
    });
    SeriesRequest q;
    q.value_column = 4;
    q.marker = QStringLiteral("-");
    q.range.start_day = QDate(2006, 3, 10).toJulianDay();
    q.range.end_day = QDate(2006, 3, 12).toJulianDay();
    q.range.start_second = zoomed ? 8 * 3600 : 0;
    q.range.end_second = zoomed ? 18 * 3600 : 86399;
    // échelle only places x, so any small value will do; the test checks only how many points are
    // kept.
    q.échelle = 0.001;
    QCOMPARE(series(rows, q).points.size(), kept ? 1 : 0);
}

void TestGraphPlot::dots_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<int>("dot");
    const int none = int(Dot::none), green = int(Dot::green), red = int(Dot::red);
    // Both tolerance limits count as inside; a value below or above them gives a red dot.
    QTest::newRow("lower bound") << "1" << true << "1"
                                 << "1000" << green;
    QTest::newRow("upper bound") << "1000" << true << "1"
                                 << "1000" << green;
    QTest::newRow("below") << "0.5" << true << "1"
                           << "1000" << red;
    QTest::newRow("above") << "1000.1" << true << "1"
                           << "1000" << red;
    // With the box unticked, or with a value equal to the marker, no dot is drawn.
    QTest::newRow("box unticked") << "0.5" << false << "1"
                                  << "1000" << none;
    QTest::newRow("marker") << "-" << true << "1"
                            << "1000" << none;
    // With the minimum 5 above the maximum 2, the value 3 is below the minimum and so red.
    QTest::newRow("minimum above maximum") << "3" << true << "5"
                                           << "2" << red;
    // Commas read as decimal points in the value and in the limits: 7,5 is above the maximum 7,
    // and 7.2 lies between 6,5 and 7,5.
    QTest::newRow("comma as the decimal point") << "7,5" << true << "7"
                                                << "7" << red;
    QTest::newRow("limits with commas, inside") << "7.2" << true << "6,5"
                                                << "7,5" << green;
    QTest::newRow("limits with commas, above") << "7,8" << true << "6,5"
                                               << "7,5" << red;
    // Text that is not a number reads as 0, which lies inside 0 to 1.
    QTest::newRow("text reads 0") << "abc" << true << "0"
                                  << "1" << green;
}

void TestGraphPlot::dots() {
    QFETCH(QString, value);
    QFETCH(bool, on);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(int, dot);
    QCOMPARE(int(graph_plot::dot(value, QStringLiteral("-"), on, minimum, maximum)), dot);
}

void TestGraphPlot::read_out_colour_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("red");
    // read_out_red checks the value against the limits 5 and 8, both inclusive.
    QTest::newRow("inside") << "7"
                            << "-" << false;
    QTest::newRow("at minimum") << "5"
                                << "-" << false;
    QTest::newRow("at maximum") << "8"
                                << "-" << false;
    QTest::newRow("above") << "8.01"
                           << "-" << true;
    QTest::newRow("below") << "4.9"
                           << "-" << true;
    // A value equal to the marker passed in is not red, whichever text that marker is.
    QTest::newRow("analysis marker") << "-"
                                     << "-" << false;
    QTest::newRow("iks marker") << "xxxx"
                                << "xxxx" << false;
    // With the marker xxxx, a dash is ordinary text; it reads as 0, which is below 5.
    QTest::newRow("iks dash reads 0") << "-"
                                      << "xxxx" << true;
    QTest::newRow("comma: 8,5 is above 8") << "8,5"
                                           << "-" << true;
    QTest::newRow("comma: 7,5 is inside") << "7,5"
                                          << "-" << false;
}

void TestGraphPlot::read_out_colour() {
    QFETCH(QString, value);
    QFETCH(QString, marker);
    QFETCH(bool, red);
    QCOMPARE(read_out_red(value, marker, QStringLiteral("5"), QStringLiteral("8")), red);
}

void TestGraphPlot::remark() {
    // The header is 43 characters: a 36-character identifier, QChar 253, two letters, QChar 252,
    // two characters and QChar 251. remark_tooltip drops the header and keeps the rest.
    const QString header = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0") + QChar(253) +
                           QStringLiteral("FR") + QChar(252) + QStringLiteral("00") + QChar(251);
    QCOMPARE(header.size(), 43);
    QCOMPARE(remark_tooltip(header + QStringLiteral("eau trouble#")), QStringLiteral("eau trouble#"));
    // Text without the header, and an empty text, come back unchanged.
    QCOMPARE(remark_tooltip(QStringLiteral("sans en-tête")), QStringLiteral("sans en-tête"));
    QCOMPARE(remark_tooltip(QString()), QString());
}

void TestGraphPlot::series_points() {
    // One day, three analyses newest first as the analysis list holds them.
    const QList<QStringList> list = {
        {"2006/01/05", "18:00:00", "", "", "-"},
        {"2006/01/05", "12:00:00", "", "", "7.5"},
        {"2006/01/05", "00:00:00", "", "", "2"},
    };
    // The reader's rows count from 1, so row 1 is the newest analysis, at 18:00:00.
    const Rows rows = parse_rows(3, 5, [&](int r, int c) { return list[r - 1][c]; });
    SeriesRequest q;
    // newest_first makes series scan from the last row, so the points come out oldest first: rows
    // 3, 2, 1.
    q.newest_first = true;
    q.value_column = 4;
    q.marker = QStringLiteral("-");
    const QDate d(2006, 1, 5);
    q.range = {d.toJulianDay(), d.toJulianDay(), 0, 86399};
    q.échelle = plot_width / span_seconds(d, d, 0, 86399);
    q.tolerance_on = true;
    q.minimum = QStringLiteral("1");
    q.maximum = QStringLiteral("5");
    const Series s = series(rows, q);
    // The largest value 7.5 gives the scale text 30, as in scale_data.
    QCOMPARE(s.scale, QStringLiteral("30"));
    QCOMPARE(s.points.size(), 3);
    QCOMPARE(s.points[0].row, 3);
    // Midnight lands on the left edge, x 20. y is 240 minus the value times the shown scale 30,
    // not 230 / 7.5: 240 − 2 × 30 = 180 and 240 − 7.5 × 30 = 15.
    QCOMPARE(s.points[0].x, 20.0);
    QCOMPARE(s.points[0].y, 180.0);
    // The value 2 lies within the limits 1 to 5 and is green; 7.5 is above them and red.
    QCOMPARE(int(s.points[0].dot), int(Dot::green));
    QCOMPARE(s.points[1].row, 2);
    QCOMPARE(s.points[1].y, 15.0);
    QCOMPARE(int(s.points[1].dot), int(Dot::red));
    QCOMPARE(s.points[2].row, 1);
    // The marker row stays as a missing point on the baseline, y 240, with no dot.
    QVERIFY(s.points[2].missing);
    QCOMPARE(s.points[2].y, 240.0);
    QCOMPARE(int(s.points[2].dot), int(Dot::none));
}

void TestGraphPlot::series_scan_order_data() {
    QTest::addColumn<bool>("newest_first");
    QTest::addColumn<QList<int>>("order");
    // All rows are identical, so only the scan direction decides the order of the rows.
    QTest::newRow("analysis list") << true << QList<int>{3, 2, 1};
    QTest::newRow("iks list") << false << QList<int>{1, 2, 3};
}

void TestGraphPlot::series_scan_order() {
    QFETCH(bool, newest_first);
    QFETCH(QList<int>, order);
    const Rows rows = parse_rows(3, 3, [&](int, int c) {
        return c == 0   ? QStringLiteral("2006/01/05")
               : c == 1 ? QStringLiteral("10:00:00")
                        : QStringLiteral("1");
    });
    SeriesRequest q;
    q.newest_first = newest_first;
    q.value_column = 2;
    const QDate d(2006, 1, 5);
    q.range = {d.toJulianDay(), d.toJulianDay(), 0, 86399};
    QList<int> got;
    for (const Point &p : series(rows, q).points)
        got.append(p.row);
    QCOMPARE(got, order);
}

void TestGraphPlot::nearest_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    // nearest rounds to the closest whole number and sends ties to the even one, for negatives
    // too: -0.5 gives 0 and -1.5 gives -2.
    QTest::newRow("below a half") << 420.0046 << 420;
    QTest::newRow("above a half") << 419.51 << 420;
    QTest::newRow("half to even, down") << 20.5 << 20;
    QTest::newRow("half to even, up") << 21.5 << 22;
    QTest::newRow("zero and a half") << 0.5 << 0;
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 and flooring would give 1,
    // so this row checks that the result is 0.
    QTest::newRow("just below a half") << 0.49999999999999994 << 0;
    QTest::newRow("negative half to even") << -0.5 << 0;
    QTest::newRow("negative half, odd below") << -1.5 << -2;
    QTest::newRow("negative above a half") << -2.6 << -3;
    QTest::newRow("negative below a half") << -2.4 << -2;
    QTest::newRow("whole") << 857.0 << 857;
    QTest::newRow("negative whole") << -3.0 << -3;
    // Results are clamped to ±1000000000, and NaN or infinity gives -1.
    QTest::newRow("far right") << 1e15 << 1000000000;
    QTest::newRow("far left") << -1e15 << -1000000000;
    QTest::newRow("not a number") << std::nan("") << -1;
    QTest::newRow("infinite") << HUGE_VAL << -1;
}

void TestGraphPlot::nearest() {
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(graph_plot::nearest(x), expected);
}

void TestGraphPlot::table_x() {
    // columns gives nearest of x, x+1, x-1, x+2 and x-2. Ties go to even, so 20.5 gives 20, 22,
    // 20, 22, 18, with repeats.
    QCOMPARE(columns(420.0046), (std::array<int, 5>{420, 421, 419, 422, 418}));
    QCOMPARE(columns(20.5), (std::array<int, 5>{20, 22, 20, 22, 18}));
    Series s;
    // Rows 7 and 9 sit 3 pixels apart, at 100 and 103. Row 4 at 1 reaches column -1, row 5 at
    // 866.4 reaches 868, and row 6 at 5000 lies wholly outside.
    s.points = {Point{7, 100.0}, Point{9, 103.0}, Point{4, 1.0}, Point{5, 866.4}, Point{6, 5000.0}};
    TableX t;
    t.mark(s);
    // Two points 3 pixels apart: their shared columns hold the later one.
    QCOMPARE(t.at(98), 7);
    QCOMPARE(t.at(100), 7);
    QCOMPARE(t.at(101), 9);
    QCOMPARE(t.at(102), 9);
    QCOMPARE(t.at(105), 9);
    QCOMPARE(t.at(106), 0);
    // Columns outside are skipped, reading outside gives 0.
    QCOMPARE(t.at(0), 4);
    QCOMPARE(t.at(-1), 0);
    // Column 867 is the last one in the table, so 868 is outside and reads 0.
    QCOMPARE(t.at(867), 5);
    QCOMPARE(t.at(868), 0);
    // Column 105 is the last marked one: 107, two columns away, counts as near, while 108 and a
    // column far left of the table do not.
    QVERIFY(t.any_near(107));
    QVERIFY(!t.any_near(108));
    QVERIFY(!t.any_near(-100));
    // clear sets every column back to 0.
    t.clear();
    QCOMPARE(t.at(100), 0);
}

void TestGraphPlot::table_x_one_point_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("clear of a half") << 420.0046 << QList<int>{418, 419, 420, 421, 422};
    QTest::newRow("just above a whole") << 300.3 << QList<int>{298, 299, 300, 301, 302};
    QTest::newRow("just below a half") << 20.4999999 << QList<int>{18, 19, 20, 21, 22};
    // A tie's columns repeat, so only three distinct columns are marked: 20.5 marks 18, 20, 22 and
    // 21.5 marks 20, 22, 24.
    QTest::newRow("half, even") << 20.5 << QList<int>{18, 20, 22};
    QTest::newRow("half, odd") << 21.5 << QList<int>{20, 22, 24};
    // Just above a half the nearest column becomes 21, so five columns, 19 to 23, are marked.
    QTest::newRow("just above a half") << 20.5000001 << QList<int>{19, 20, 21, 22, 23};
    // Columns outside 0 to table_size − 1 are dropped, so a point at an edge marks three columns
    // and one far to the right marks none.
    QTest::newRow("left edge") << 0.2 << QList<int>{0, 1, 2};
    QTest::newRow("right edge") << double(table_size - 1)
                                << QList<int>{table_size - 3, table_size - 2, table_size - 1};
    QTest::newRow("far right") << 1e7 << QList<int>{};
}

void TestGraphPlot::table_x_one_point() {
    QFETCH(double, x);
    QFETCH(QList<int>, marked);
    Series s;
    s.points = {Point{7, x, 100.0}};
    TableX t;
    t.mark(s);
    QList<int> got;
    // The columns are collected in increasing order, so neither duplicates nor the order that
    // columns returns show here.
    for (int c = 0; c < table_size; ++c)
        if (t.at(c) == 7) got.append(c);
    QCOMPARE(got, marked);
}

void TestGraphPlot::numbers_and_times_read_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("second");
    // A comma reads as the decimal point, and a second comma or point ends the number. 1e3 reads
    // as an exponent and &H10 as hexadecimal 16. A leading blank is skipped, and text or an empty
    // value reads as 0.
    QTest::newRow("plain") << "12.34" << 12.34 << "08:05:09" << 29109;
    // The hour may have one digit, the seconds may be left out, and blanks may come before or
    // after. An hour over 23, a minute or second of 60, other separators, letters or non-ASCII
    // digits all give -1.
    QTest::newRow("tenth") << "0.1" << 0.1 << "23:59:59" << 86399;
    QTest::newRow("negative") << "-0.5" << -0.5 << "00:00:00" << 0;
    QTest::newRow("plus sign") << "+7" << 7.0 << "12:00:00" << 43200;
    QTest::newRow("no whole part") << ".25" << 0.25 << "24:00:00" << -1;
    QTest::newRow("nothing after the point") << "5." << 5.0 << "12:60:00" << -1;
    QTest::newRow("leading zeros") << "007" << 7.0 << "12:00:60" << -1;
    QTest::newRow("fifteen digits") << "123456789.012345" << 123456789.012345 << "7:05:00" << 25500;
    QTest::newRow("more digits") << "12345678901234567" << 12345678901234567.0 << "12:00" << 43200;
    QTest::newRow("comma as the decimal point") << "1,5" << 1.5 << " 12:00:00" << 43200;
    QTest::newRow("second comma stops") << "1,5,3" << 1.5 << "12:00:00" << 43200;
    QTest::newRow("exponent") << "1e3" << 1000.0 << "1a:00:00" << -1;
    QTest::newRow("blank before") << " 3" << 3.0 << "12-00-00" << -1;
    QTest::newRow("marker") << "xxxx" << 0.0 << "" << -1;
    QTest::newRow("empty") << "" << 0.0 << "xx:xx:xx" << -1;
    QTest::newRow("two points") << "1.2.3" << 1.2 << "١٢:00:00" << -1;
    QTest::newRow("hex") << "&H10" << 16.0 << "12:00:00 " << 43200;
}

void TestGraphPlot::numbers_and_times_read() {
    QFETCH(QString, value);
    QFETCH(double, number);
    QFETCH(QString, time);
    QFETCH(int, second);
    const QStringList row = {QStringLiteral("2026/01/05"), time, value};
    const Rows rows = parse_rows(1, 3, [&row](int, int c) { return row[c]; });
    // Read exactly, to the last bit, as the general reader reads it.
    QVERIFY2(rows.number[2][1] == number, qPrintable(QString::number(rows.number[2][1], 'g', 17)));
    QCOMPARE(rows.second[1], second);
    // seconds_of must agree with the second that parse_rows stored for the same text.
    QCOMPARE(seconds_of(time), second);
}

void TestGraphPlot::numbers_read_as_the_general_reader() {
    // Twenty thousand plain value texts of every length and point position, each read to the
    // same bits as the program's general reader gives.
    std::mt19937 random(7);
    QStringList texts;
    for (int k = 0; k < 20000; ++k) {
        // Each text has 1 to 15 digits, and about one in three is negative.
        const int digits = int(random() % 15) + 1;
        QString t = random() % 3 == 0 ? QStringLiteral("-") : QString();
        // point runs from 0 to digits. At 0 the text starts with the point; at digits the loop
        // never reaches it, so the text is a whole number.
        const int point = int(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += QChar('.');
            t += QChar('0' + int(random() % 10));
        }
        texts << t;
    }
    const Rows rows = parse_rows(int(texts.size()), 3, [&texts](int r, int c) {
        return c == 0 ? QStringLiteral("2026/01/05") : c == 1 ? QStringLiteral("12:00:00") : texts[r - 1];
    });
    for (int r = 1; r <= rows.count(); ++r)
        QVERIFY2(rows.number[2][r] == value_text::val(texts[r - 1]), qPrintable(texts[r - 1]));
}

void TestGraphPlot::init_date_fills_data() {
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line7");
    QTest::addColumn<bool>("graph1_filled");
    QTest::addColumn<bool>("graph2_filled");
    QTest::newRow("fresh file") << ""
                                << "" << true << true;
    QTest::newRow("graph 1 kept") << "01/01/2006"
                                  << "" << false << true;
    QTest::newRow("graph 2 kept") << ""
                                  << "01/01/2006" << true << false;
}

void TestGraphPlot::init_date_fills() {
    QFETCH(QString, line1);
    QFETCH(QString, line7);
    QFETCH(bool, graph1_filled);
    QFETCH(bool, graph2_filled);
    QStringList lines = graph_settings::default_lines();
    lines.prepend(QString());
    lines[1] = line1;
    lines[7] = line7;
    const QStringList before = lines;
    // Analyses on 2006/01/05, 2006/03/10 and 2006/06/20: the analysis list has the newest first,
    // the IKS list the oldest first; both give the caller the same ends.
    DataEnds e{3, "2006/01/05", "08:15:00", "2006/06/20", "19:30:00"};
    // For each graph whose first date line is empty, init_date fills the range and zoom dates with
    // the first and last data dates. It fills the four time lines with the first and last times,
    // written as DataEnds gives them.
    graph_plot::init_date(lines, e);
    for (const auto &[first, time, filled] :
         {std::tuple{1, 102, graph1_filled}, std::tuple{7, 106, graph2_filled}}) {
        // A graph whose first date line already had text keeps all eight of its lines.
        if (!filled) {
            for (int k : {first, first + 1, first + 2, first + 3, time, time + 1, time + 2, time + 3})
                QCOMPARE(lines[k], before[k]);
            continue;
        }
        QCOMPARE(lines[first], QStringLiteral("2006/01/05"));
        QCOMPARE(lines[first + 1], QStringLiteral("2006/06/20"));
        QCOMPARE(lines[first + 2], QStringLiteral("2006/01/05"));
        QCOMPARE(lines[first + 3], QStringLiteral("2006/06/20"));
        QCOMPARE(lines[time], QStringLiteral("08:15:00"));
        QCOMPARE(lines[time + 1], QStringLiteral("19:30:00"));
        QCOMPARE(lines[time + 2], QStringLiteral("08:15:00"));
        QCOMPARE(lines[time + 3], QStringLiteral("19:30:00"));
    }
}

void TestGraphPlot::init_date_empty_list() {
    QStringList lines = graph_settings::default_lines();
    lines.prepend(QString());
    const QStringList before = lines;
    // A default-constructed DataEnds leaves every line as it was.
    graph_plot::init_date(lines, DataEnds{});
    QCOMPARE(lines, before);
}

QTEST_GUILESS_MAIN(TestGraphPlot)
#include "tst_graph_plot.moc"
