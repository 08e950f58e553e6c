// The range and zoom bounds of one graph as the pickers and the popup menu change them: order
// checks and refusals, the zoom window following the range, and the lines each change writes.
#include <QtTest>

#include "graphs/core/graph_bounds.h"
#include "graphs/core/graph_settings.h"

class TestGraphBounds : public QObject {
    Q_OBJECT
private slots:
    void range_start_moves_zoom_end();
    void range_end_moves_zoom_start();
    void refused_range_start();
    void refused_range_end();
    void equal_bounds_accepted();
    void zoom_outside_range_data();
    void zoom_outside_range();
    void zoom_click_resets_point_times();
    void zoom_from_point_data();
    void zoom_from_point();
    void graph_2_lines();
    void unreadable_line_shows_today();
};

namespace {
// Fixed date handed to set_pickers_from_lines, which shows it in any picker whose line cannot be
// read, so the fallback is the same on every run.
const QDate today(2026, 12, 13);

// Graph 1 (or 2) with range 1 January to 31 December 2006 and zoom 1 February to 1 March.
QStringList year_lines(int graph) {
    QStringList l = graph_settings::default_lines();
    l.prepend(QString());
    // d is the first of the graph's four date lines (range start, range end, zoom start, zoom
    // end), and t is the first of its four time lines in the same order; graph 2 uses 7 to 10 and
    // 106 to 109.
    const int d = graph == 1 ? 1 : 7, t = graph == 1 ? 102 : 106;
    // The range dates are written year first and the zoom dates day first, so a test can tell a
    // line copied from another line from one a handler rewrote as dd/MM/yyyy.
    l[d] = "2006/01/01";
    l[d + 1] = "2006/12/31";
    l[d + 2] = "01/02/2006";
    l[d + 3] = "01/03/2006";
    // The range times 07:00 to 21:00 and zoom times 08:00 to 20:00 are not whole days, so every
    // reset to 00:00:00 or 23:59:59 shows.
    l[t] = "07:00:00";
    l[t + 1] = "21:00:00";
    l[t + 2] = "08:00:00";
    l[t + 3] = "20:00:00";
    return l;
}
} // namespace

void TestGraphBounds::range_start_moves_zoom_end() {
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    // An accepted range start is written day first, and both range times reset to a whole day.
    QVERIFY(b.range_start_changed(QDate(2006, 1, 15)));
    QCOMPARE(l[1], QStringLiteral("15/01/2006"));
    QCOMPARE(l[102], QStringLiteral("00:00:00"));
    QCOMPARE(l[103], QStringLiteral("23:59:59"));
    // The zoom start stays; the zoom end takes the range end with its time line.
    QCOMPARE(b.picker(GraphBounds::zoom_start), QDate(2006, 2, 1));
    QCOMPARE(l[3], QStringLiteral("01/02/2006"));
    QCOMPARE(l[104], QStringLiteral("08:00:00"));
    // The zoom end copies the range end line's text as it stands, year first, with the range end
    // time that this change has just reset to 23:59:59.
    QCOMPARE(b.picker(GraphBounds::zoom_end), QDate(2006, 12, 31));
    QCOMPARE(l[4], QStringLiteral("2006/12/31"));
    QCOMPARE(l[105], QStringLiteral("23:59:59"));
}

void TestGraphBounds::range_end_moves_zoom_start() {
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    // This mirrors the range start case: the zoom start copies "2006/01/01" with its reset time
    // 00:00:00, and the zoom end keeps 1 March 20:00:00.
    QVERIFY(b.range_end_changed(QDate(2006, 11, 30)));
    QCOMPARE(l[2], QStringLiteral("30/11/2006"));
    QCOMPARE(b.picker(GraphBounds::zoom_start), QDate(2006, 1, 1));
    QCOMPARE(l[3], QStringLiteral("2006/01/01"));
    QCOMPARE(l[104], QStringLiteral("00:00:00"));
    QCOMPARE(b.picker(GraphBounds::zoom_end), QDate(2006, 3, 1));
    QCOMPARE(l[4], QStringLiteral("01/03/2006"));
    QCOMPARE(l[105], QStringLiteral("20:00:00"));
}

void TestGraphBounds::refused_range_start() {
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    QVERIFY(!b.range_start_changed(QDate(2007, 1, 1)));
    QCOMPARE(b.picker(GraphBounds::range_start), QDate(2006, 1, 1));
    QCOMPARE(l[1], QStringLiteral("2006/01/01"));
    QCOMPARE(l[102], QStringLiteral("07:00:00"));
    QCOMPARE(l[103], QStringLiteral("21:00:00"));
    // The zoom steps still run on the restored start: the zoom end follows the range end.
    QCOMPARE(b.picker(GraphBounds::zoom_end), QDate(2006, 12, 31));
    // The refusal did not reset the range times, so the zoom end takes the old range end time
    // 21:00:00.
    QCOMPARE(l[105], QStringLiteral("21:00:00"));
    QCOMPARE(b.picker(GraphBounds::zoom_start), QDate(2006, 2, 1));
}

void TestGraphBounds::refused_range_end() {
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    // A range end before the range start is refused the same way; the zoom start then follows the
    // untouched range start with its time 07:00:00.
    QVERIFY(!b.range_end_changed(QDate(2005, 12, 31)));
    QCOMPARE(b.picker(GraphBounds::range_end), QDate(2006, 12, 31));
    QCOMPARE(l[2], QStringLiteral("2006/12/31"));
    QCOMPARE(b.picker(GraphBounds::zoom_start), QDate(2006, 1, 1));
    QCOMPARE(l[104], QStringLiteral("07:00:00"));
}

void TestGraphBounds::equal_bounds_accepted() {
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    // Equal ends are allowed: a zoom end on the zoom start's day and a range start on the range
    // end's day are both accepted and written day first.
    QVERIFY(b.zoom_end_changed(QDate(2006, 2, 1)));
    QCOMPARE(l[4], QStringLiteral("01/02/2006"));
    QVERIFY(b.range_start_changed(QDate(2006, 12, 31)));
    QCOMPARE(l[1], QStringLiteral("31/12/2006"));
}

void TestGraphBounds::zoom_outside_range_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDate>("typed");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("line");
    QTest::newRow("zoom start before range")
        << true << QDate(2005, 6, 1) << QDate(2006, 1, 1) << "2006/01/01";
    QTest::newRow("zoom end after range")
        << false << QDate(2007, 6, 1) << QDate(2006, 12, 31) << "2006/12/31";
}

void TestGraphBounds::zoom_outside_range() {
    QFETCH(bool, start);
    QFETCH(QDate, typed);
    QFETCH(QDate, shown);
    QFETCH(QString, line);
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    // A zoom bound typed outside the range is still accepted but clamped. The picker shows the
    // range bound, and the line copies the range line's year-first text.
    QVERIFY(start ? b.zoom_start_changed(typed) : b.zoom_end_changed(typed));
    const GraphBounds::Bound bound = start ? GraphBounds::zoom_start : GraphBounds::zoom_end;
    QCOMPARE(b.picker(bound), shown);
    QCOMPARE(l[b.date_line(bound)], line);
    // Any typed zoom change gives the zoom pair whole days, even though only one bound moved.
    QCOMPARE(l[104], QStringLiteral("00:00:00"));
    QCOMPARE(l[105], QStringLiteral("23:59:59"));
}

void TestGraphBounds::zoom_click_resets_point_times() {
    QStringList l = year_lines(1);
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    // A point click writes the exact clicked time to the zoom start time line instead of 00:00:00.
    QVERIFY(b.zoom_start_from_point(QDate(2006, 2, 10), QStringLiteral("14:30:00")));
    QCOMPARE(l[3], QStringLiteral("10/02/2006"));
    QCOMPARE(l[104], QStringLiteral("14:30:00"));
    // A click on the zoom end picker (an unchanged date) gives the pair whole days again.
    QVERIFY(b.zoom_end_changed(b.picker(GraphBounds::zoom_end)));
    QCOMPARE(l[104], QStringLiteral("00:00:00"));
    QCOMPARE(l[105], QStringLiteral("23:59:59"));
    QCOMPARE(l[4], QStringLiteral("01/03/2006"));
}

void TestGraphBounds::zoom_from_point_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("accepted");
    // Zoom 1 February 08:00:00 to 1 March 20:00:00.
    QTest::newRow("start earlier") << true << QDate(2006, 2, 20) << "23:00:00" << true;
    // A zoom start taken from a point must come strictly before the zoom end. So 2 March is
    // refused, 20:00:00 on 1 March is refused, and 19:59:59 that day is accepted.
    QTest::newRow("start later") << true << QDate(2006, 3, 2) << "00:00:00" << false;
    QTest::newRow("start same day, earlier time") << true << QDate(2006, 3, 1) << "19:59:59" << true;
    QTest::newRow("start same day, same time") << true << QDate(2006, 3, 1) << "20:00:00" << false;
    // A zoom end taken from a point must come strictly after the zoom start, 1 February 08:00:00.
    // So 08:00:01 that day passes and 08:00:00 does not.
    QTest::newRow("end later") << false << QDate(2006, 2, 2) << "00:00:00" << true;
    QTest::newRow("end earlier") << false << QDate(2006, 1, 31) << "23:59:59" << false;
    QTest::newRow("end same day, later time") << false << QDate(2006, 2, 1) << "08:00:01" << true;
    QTest::newRow("end same day, same time") << false << QDate(2006, 2, 1) << "08:00:00" << false;
}

void TestGraphBounds::zoom_from_point() {
    QFETCH(bool, start);
    QFETCH(QDate, date);
    QFETCH(QString, time);
    QFETCH(bool, accepted);
    QStringList l = year_lines(1);
    // The refused rows must leave every line exactly as it is in this snapshot.
    const QStringList before = l;
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    const GraphBounds::Bound bound = start ? GraphBounds::zoom_start : GraphBounds::zoom_end;
    QCOMPARE(start ? b.zoom_start_from_point(date, time) : b.zoom_end_from_point(date, time), accepted);
    if (!accepted) {
        QCOMPARE(l, before);
        // After a refusal the picker shows the date read back from the untouched line, with today
        // as the fallback.
        QCOMPARE(b.picker(bound), GraphBounds::date_of_line(before[b.date_line(bound)], today));
        return;
    }
    QCOMPARE(b.picker(bound), date);
    // An accepted point writes its date day first and its time as given.
    QCOMPARE(l[b.date_line(bound)], date.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(l[b.time_line(bound)], time);
}

void TestGraphBounds::graph_2_lines() {
    QStringList l = year_lines(2);
    // Graph 1's first line gets a date of its own, so the check below shows that graph 2's
    // handlers leave it alone.
    l[1] = QStringLiteral("2001/01/01");
    const QString graph1_line = l[1];
    GraphBounds b(l, 2);
    b.set_pickers_from_lines(today);
    QCOMPARE(b.date_line(GraphBounds::zoom_end), 10);
    QCOMPARE(b.time_line(GraphBounds::range_start), 106);
    QVERIFY(b.range_start_changed(QDate(2006, 1, 15)));
    QCOMPARE(l[7], QStringLiteral("15/01/2006"));
    QCOMPARE(l[106], QStringLiteral("00:00:00"));
    QCOMPARE(l[107], QStringLiteral("23:59:59"));
    QCOMPARE(l[10], QStringLiteral("2006/12/31"));
    QCOMPARE(l[1], graph1_line);
    QCOMPARE(l[102], QStringLiteral("00:00:00"));
}

void TestGraphBounds::unreadable_line_shows_today() {
    QStringList l = year_lines(1);
    // An empty line and a non-date text both count as unreadable.
    l[2] = QString();
    l[4] = QStringLiteral("n'importe");
    GraphBounds b(l, 1);
    b.set_pickers_from_lines(today);
    QCOMPARE(b.picker(GraphBounds::range_end), today);
    QCOMPARE(b.picker(GraphBounds::zoom_end), today);
    // The text stays until a handler writes the line.
    QCOMPARE(l[2], QString());
    QCOMPARE(l[4], QStringLiteral("n'importe"));
}

QTEST_GUILESS_MAIN(TestGraphBounds)
#include "tst_graph_bounds.moc"
