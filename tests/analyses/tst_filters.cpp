/*
 * Checks the list_filters rules with fixed dates, so the results never depend on the clock.
 * analysis_period_keeps takes the current year, logbook_period_keeps takes today's date, and
 * indicator_on and indicator_text read an AnalysisFilters value. A period of 0 keeps everything,
 * and an invalid QDate is kept.
 */
#include <QtTest>

#include "analyses/core/filters.h"

class TestFilters : public QObject {
    Q_OBJECT
private slots:
    void analysis_period_data();
    void analysis_period();
    void logbook_period_data();
    void logbook_period();
    void indicator_data();
    void indicator();
};

// Period n keeps dates from 1 January of year 2024 − (n − 1) on. For example, period 2 keeps
// 2023-01-01 but not 2022-12-31. Later years and unreadable dates are kept.
void TestFilters::analysis_period_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("kept");
    QTest::newRow("no period") << 0 << QDate(1990, 1, 1) << true;
    QTest::newRow("1: 31 December of last year") << 1 << QDate(2023, 12, 31) << false;
    QTest::newRow("1: 1 January of this year") << 1 << QDate(2024, 1, 1) << true;
    QTest::newRow("2: last year") << 2 << QDate(2023, 1, 1) << true;
    QTest::newRow("2: two years ago") << 2 << QDate(2022, 12, 31) << false;
    QTest::newRow("3: two years ago") << 3 << QDate(2022, 1, 1) << true;
    QTest::newRow("3: three years ago") << 3 << QDate(2021, 12, 31) << false;
    QTest::newRow("next year") << 1 << QDate(2025, 3, 1) << true;
    QTest::newRow("unreadable date") << 1 << QDate() << true;
}

void TestFilters::analysis_period() {
    QFETCH(int, period);
    QFETCH(QDate, date);
    QFETCH(bool, kept);
    QCOMPARE(list_filters::analysis_period_keeps(period, 2024, date), kept);
}

// A date is kept when it lies at most period days before today, so the boundary day itself is
// kept. Dates in the future are kept too.
void TestFilters::logbook_period_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("days_ago");
    QTest::addColumn<bool>("kept");
    QTest::newRow("30: exactly 30 days ago") << 30 << 30 << true;
    QTest::newRow("30: 31 days ago") << 30 << 31 << false;
    QTest::newRow("30: in the future") << 30 << -400 << true;
    QTest::newRow("180: 180 days") << 180 << 180 << true;
    QTest::newRow("360: 361 days") << 360 << 361 << false;
    QTest::newRow("1800: 1800 days") << 1800 << 1800 << true;
    QTest::newRow("no period: ten years") << 0 << 3650 << true;
}

void TestFilters::logbook_period() {
    QFETCH(int, period);
    QFETCH(int, days_ago);
    QFETCH(bool, kept);
    const QDate today(2024, 3, 1);
    QCOMPARE(list_filters::logbook_period_keeps(period, today, today.addDays(-days_ago)), kept);
    // This is checked for every row, so an invalid date passes whatever the period.
    QVERIFY(list_filters::logbook_period_keeps(period, today, QDate()));
}

// The indicator is expected on when any filter narrows the list: show all off, a logbook period, a
// category, an analysis period, or a named point left unticked. An unticked "*" entry alone leaves
// it off.
void TestFilters::indicator_data() {
    QTest::addColumn<bool>("show_all");
    QTest::addColumn<int>("logbook_period");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("analysis_period");
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("point_ticked");
    QTest::addColumn<bool>("on");
    QTest::newRow("nothing on") << true << 0 << 0 << 0 << "*" << false << false;
    QTest::newRow("a new settings file: 360 days") << true << 360 << 0 << 0 << "*" << true << true;
    QTest::newRow("show all off") << false << 0 << 0 << 0 << "*" << true << true;
    QTest::newRow("category filter") << true << 0 << 1 << 0 << "*" << true << true;
    QTest::newRow("analysis period") << true << 0 << 0 << 2 << "*" << true << true;
    QTest::newRow("named point unticked") << true << 0 << 0 << 0 << "Skimmer" << false << true;
    QTest::newRow("named point ticked") << true << 0 << 0 << 0 << "Skimmer" << true << false;
    QTest::newRow("unticked entry without a point") << true << 0 << 0 << 0 << "*" << false << false;
}

void TestFilters::indicator() {
    QFETCH(bool, show_all);
    QFETCH(int, logbook_period);
    QFETCH(int, category);
    QFETCH(int, analysis_period);
    QFETCH(QString, point);
    QFETCH(bool, point_ticked);
    QFETCH(bool, on);
    AnalysisFilters s;
    s.show_all = show_all;
    s.logbook_period = logbook_period;
    s.logbook_category = category;
    s.analysis_period = analysis_period;
    // The point stands on the fifth entry; the others carry no point and are ticked.
    s.points[4] = {point, point_ticked};
    QCOMPARE(list_filters::indicator_on(s), on);
    // indicator_text must return the given label when the indicator is on and a null QString
    // otherwise.
    QCOMPARE(list_filters::indicator_text(s, QStringLiteral("Filtre actif")),
             on ? QStringLiteral("Filtre actif") : QString());
}

QTEST_APPLESS_MAIN(TestFilters)
#include "tst_filters.moc"
