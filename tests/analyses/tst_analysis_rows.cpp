/*
 * Tests the functions in analysis_rows that turn a loaded table of records into analysis list
 * rows, and the header helper in list_rows. The list rows are filtered by pond, period and
 * sampling point, sorted newest first, and come with the dates that need trimming. The tests also
 * cover single cell texts, the CO2 column, chart series for the newest rows and header text
 * numbers. Each test loads fixture records and compares results by each record's first line, where
 * records are numbered from 1 in load order.
 */
#include <QtTest>

#include "analyses/core/analysis_rows.h"
#include "analyses/core/list_rows.h"
#include "analysis_fixtures.h"

using namespace analysis_fixtures;
using Rows = std::vector<qsizetype>;
using PointList = QList<QPair<QString, bool>>;

// Lets QTest::addColumn and QFETCH carry Rows as a column type.
Q_DECLARE_METATYPE(Rows)

namespace {
const QString pond = QStringLiteral("Bassin du jardin");
const QString mare = QStringLiteral("Mare");

// Keys each name and ticked pair by its position from 0, so an empty list gives no entries at all.
sampling_points::Entries points(const PointList &named) {
    sampling_points::Entries e;
    for (int k = 0; k < named.size(); ++k)
        e[k] = {named[k].first, named[k].second};
    return e;
}

// With all set, the pond name becomes "All ponds" rather than pond. The year is fixed at 2024, so
// with period 1 record 3 (31/12/2023) drops out and with period 2 it stays. Period 0 applies no
// period filter.
analysis_rows::Options options(int period = 0, bool all = false, const sampling_points::Entries &p = {}) {
    analysis_rows::Options o;
    o.pond = all ? QStringLiteral("All ponds") : pond;
    o.all_ponds = all;
    o.period_years = period;
    o.current_year = 2024;
    o.points = p;
    return o;
}

// Order matters: build's rows are compared as ordered vectors, so the expected record numbers must
// be given newest first.
Rows firsts(std::initializer_list<int> records) {
    Rows r;
    for (int n : records)
        r.push_back(first_line(n));
    return r;
}

// Records 1 to 7: two ponds, two years, three sampling points, one date that cannot be read.
QStringList sample() {
    // Record 6 is a logbook entry and is never listed. Record 4 belongs to the other pond, so it
    // shows only with all ponds.
    return analysis("15/03/2024", "08:00:00", "Skimmer", pond, {{1, "12"}, {2, "7.5"}, {3, "8"}}) //
           + analysis("15/03/2024", "18:00:00", "Filtre", pond, {{1, "14"}, {2, "7"}, {3, "9"}}) +
           analysis("31/12/2023", "9:05:00", "Skimmer", pond) //
           + analysis("02/01/2024", "10:00:00", "IKS", mare)  //
           + analysis("01/01/2024", "9:05:00", "IKS", pond)   //
           + logbook("20/03/2024", "Autre", "Sujet", pond)    //
           + analysis("sans date", "07:00:00", "Skimmer", pond);
}
} // namespace

class TestAnalysisRows : public QObject {
    Q_OBJECT
private slots:
    void filters_data();
    void filters();
    void newest_first_by_date_and_time();
    void trailing_blank_of_a_date();
    void cells_data();
    void cells();
    void co2_column_data();
    void co2_column();
    void chart_of_the_newest_twenty();
    void chart_of_few_rows();
    void headers();
};

void TestAnalysisRows::filters_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("all");
    QTest::addColumn<PointList>("entries");
    QTest::addColumn<Rows>("rows");
    // Newest first: 15/03 18:00, 15/03 08:00, 01/01/2024, 31/12/2023, then the unreadable date.
    QTest::newRow("one pond, no filter") << 0 << false << PointList{} << firsts({2, 1, 5, 3, 7});
    // Record 4 (02/01/2024, Mare) falls between records 1 and 5 by date.
    QTest::newRow("all ponds") << 0 << true << PointList{} << firsts({2, 1, 4, 5, 3, 7});
    // A period excludes the 2023 record but keeps record 7, whose date cannot be read.
    QTest::newRow("period 1 leaves out last year") << 1 << false << PointList{} << firsts({2, 1, 5, 7});
    QTest::newRow("period 2 keeps last year") << 2 << false << PointList{} << firsts({2, 1, 5, 3, 7});
    // Records 1, 3 and 7 are all Skimmer, so unticking it leaves only record 2 (Filtre) and record
    // 5 (IKS).
    QTest::newRow("unticked point hidden")
        << 0 << false << PointList{{"Skimmer", false}, {"Filtre", true}, {"IKS", true}} << firsts({2, 5});
    // Points left out of the entries stay shown; only record 2, sampled at Filtre, is hidden.
    QTest::newRow("point on no entry is listed")
        << 0 << false << PointList{{"Filtre", false}} << firsts({1, 5, 3, 7});
    QTest::newRow("IKS filtered like any point")
        << 0 << true << PointList{{"IKS", false}} << firsts({2, 1, 3, 7});
    // Entries named "*" match no record's point, so unticking them hides nothing.
    QTest::newRow("unticked * entries hide nothing named")
        << 0 << true << PointList{{"*", false}, {"*", false}} << firsts({2, 1, 4, 5, 3, 7});
}

void TestAnalysisRows::filters() {
    QFETCH(int, period);
    QFETCH(bool, all);
    QFETCH(PointList, entries);
    QFETCH(Rows, rows);
    const Loaded l = load(sample());
    QCOMPARE(analysis_rows::build(l.table, l.end, options(period, all, points(entries))).rows, rows);
}

void TestAnalysisRows::newest_first_by_date_and_time() {
    const Loaded l = load(analysis("05/05/2024", "9:05:00", "A", pond)      // 1
                          + analysis("05/05/2024", "10:00:00", "A", pond)   // 2
                          + analysis("04/05/2024", "23:59:59", "A", pond)   // 3
                          + analysis("05/05/2024", "9:05:00", "A", pond)    // 4: same instant as 1
                          + analysis("06/05/2024", "", "A", pond)           // 5: no time
                          + analysis("06/05/2024", "00:00:00", "A", pond)   // 6
                          + analysis("12/11/2023", "12:00:00", "A", pond)); // 7: day before month
    // 6 comes before 5, so on the same day a missing time sorts after 00:00:00. Records 1 and 4
    // tie and keep load order. 2 comes before 1, so "10:00:00" is later than "9:05:00", unlike
    // plain text order. Record 7 reads day first, making it November 2023.
    QCOMPARE(analysis_rows::build(l.table, l.end, options()).rows, firsts({6, 5, 2, 1, 4, 3, 7}));
}

void TestAnalysisRows::trailing_blank_of_a_date() {
    Loaded l =
        load(analysis("31/12/2023 ", "08:00:00", "A", pond) + analysis("01/01/2024 ", "08:00:00", "A", pond) +
             analysis("02/01/2024", "08:00:00", "A", pond));
    // Without a period filter, no date is marked for trimming even when it has a trailing blank.
    QVERIFY(analysis_rows::build(l.table, l.end, options()).dates_to_trim.empty());
    const analysis_rows::Rows r = analysis_rows::build(l.table, l.end, options(1));
    QCOMPARE(r.rows, firsts({3, 2}));
    // Record 1 leaves the rows through the period filter yet is still marked for trimming. Record
    // 3 has no blank, so it is not marked.
    QCOMPARE(r.dates_to_trim, firsts({1, 2}));
    analysis_rows::trim_dates(l.table, r.dates_to_trim);
    // Offset 15 from a record's first line is where these expected date texts sit; trim_dates
    // drops the trailing blank there and leaves record 3 as it was.
    QCOMPARE(l.table.text(first_line(1) + 15), QStringLiteral("31/12/2023"));
    QCOMPARE(l.table.text(first_line(2) + 15), QStringLiteral("01/01/2024"));
    QCOMPARE(l.table.text(first_line(3) + 15), QStringLiteral("02/01/2024"));
}

void TestAnalysisRows::cells_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Column 1 shows the date as yyyy/MM/dd, and a date that cannot be read gives an empty cell.
    // Column 2 pads a seven-character time to eight characters.
    QTest::newRow("date") << 1 << false << 1 << "2024/03/15";
    QTest::newRow("unreadable date: empty") << 7 << false << 1 << "";
    QTest::newRow("time of seven characters") << 3 << false << 2 << "09:05:00";
    QTest::newRow("time as stored") << 2 << false << 2 << "18:00:00";
    QTest::newRow("sampling point") << 2 << false << 3 << "Filtre";
    QTest::newRow("free field for one pond") << 1 << false << 4 << "Kit";
    // Column 4 holds the free field for one pond, and the pond name when all ponds are listed.
    QTest::newRow("pond for all ponds") << 4 << true << 4 << "Mare";
    QTest::newRow("parameter 1") << 1 << false << 5 << "12";
    // Record 9 is the last analysis added in cells(). Values keep their decimal comma, while an
    // empty value or a single blank shows "-".
    QTest::newRow("parameter 2 as stored") << 9 << false << 6 << "7,5";
    QTest::newRow("empty parameter") << 9 << false << 7 << "-";
    QTest::newRow("single blank") << 9 << false << 8 << "-";
    QTest::newRow("parameter 11 from line 11") << 9 << false << 15 << "0.3";
    QTest::newRow("parameter 12 from line 13") << 9 << false << 16 << "22";
    QTest::newRow("index: blank and digits") << 3 << false << 17 << " 41";
    QTest::newRow("remarks as stored") << 1 << false << 18 << fixtures::header() + "Eau claire";
}

void TestAnalysisRows::cells() {
    QFETCH(int, record);
    QFETCH(bool, all);
    QFETCH(int, column);
    QFETCH(QString, text);
    const Loaded l =
        load(sample() + logbook("01/01/2024", "", "", pond) +
             analysis("01/02/2024", "08:00:00", "A", pond,
                      {{2, "7,5"}, {3, ""}, {4, " "}, {11, "0.3"}, {12, "http://x#y"}, {13, "22"}}));
    analysis_rows::CellOptions o;
    o.all_ponds = all;
    QCOMPARE(analysis_rows::cell(l.table, first_line(record), column, o), text);
}

void TestAnalysisRows::co2_column_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("ph");
    QTest::addColumn<int>("kh");
    QTest::addColumn<QString>("shown");
    QTest::newRow("switch off: parameter 12") << false << 2 << 4 << "19";
    // The expected numbers match 3 × KH × 10^(7 − pH): 3 × 5 × 10^0.5 ≈ 47.4 here, and 3 × 1 ×
    // 10^0 = 3 for markers 5 and 6. When the switch is off, the column shows parameter 12 instead.
    QTest::newRow("pH 6.5, KH 5") << true << 2 << 4 << "47.4";
    QTest::newRow("markers elsewhere") << true << 5 << 6 << "3";
    // A marker of 0, or a marker pointing at an empty parameter, gives "-".
    QTest::newRow("no pH marker") << true << 0 << 4 << "-";
    QTest::newRow("pH column empty") << true << 3 << 4 << "-";
}

void TestAnalysisRows::co2_column() {
    QFETCH(bool, on);
    QFETCH(int, ph);
    QFETCH(int, kh);
    QFETCH(QString, shown);
    const Loaded l = load(analysis("01/02/2024", "08:00:00", "A", pond,
                                   {{2, "6.5"}, {4, "5"}, {5, "7"}, {6, "1"}, {13, "19"}}));
    analysis_rows::CellOptions o;
    o.co2 = on;
    o.markers = {ph, kh};
    QCOMPARE(analysis_rows::cell(l.table, first_line(1), analysis_rows::co2_column, o), shown);
    // parameter_cells is indexed from 0, so index 11 is parameter 12, whatever the CO2 settings.
    QCOMPARE(analysis_rows::parameter_cells(l.table, first_line(1)).at(11), QStringLiteral("19"));
}

void TestAnalysisRows::chart_of_the_newest_twenty() {
    QStringList records;
    for (int d = 1; d <= 25; ++d)
        records += analysis(QStringLiteral("%1/04/2024").arg(d, 2, 10, QChar('0')), "08:00:00", "A", pond,
                            {{1, QString::number(d)}, {2, d == 25 ? "-" : "7.5"}, {3, d == 24 ? "" : "8,5"}});
    const Loaded l = load(records);
    const Rows rows = analysis_rows::build(l.table, l.end, options()).rows;
    QCOMPARE(rows.size(), size_t(25));
    const analysis_rows::Chart c = analysis_rows::chart(l.table, rows, {"t\u00B0", "ph", "Gh"});
    QCOMPARE(c.series[0], QStringLiteral("t\u00B0"));
    QCOMPARE(c.series[2], QStringLiteral("Gh"));
    // Only the newest twenty of the 25 listed rows are charted, dates 25 down to 06.
    QCOMPARE(c.labels.size(), 20);
    QCOMPARE(c.labels.first(), QStringLiteral("2024/04/25"));
    QCOMPARE(c.labels.last(), QStringLiteral("2024/04/06"));
    QCOMPARE(c.values[0].size(), size_t(20));
    QCOMPARE(c.values[0][0], 25.0);
    QCOMPARE(c.values[0][19], 6.0);
    QCOMPARE(c.values[1][0], 0.0); // "-"
    QCOMPARE(c.values[1][1], 7.5);
    QCOMPARE(c.values[2][1], 0.0); // empty
    QCOMPARE(c.values[2][0], 8.5); // "8,5", a decimal comma
}

void TestAnalysisRows::chart_of_few_rows() {
    const Loaded l = load(sample());
    const Rows three = {first_line(1), first_line(2), first_line(5)};
    const analysis_rows::Chart c = analysis_rows::chart(l.table, three, {"a", "b", "c"});
    // chart keeps the given row order without sorting again. Record 5 has no stored parameters, so
    // it charts 0.0.
    QCOMPARE(c.labels, (QStringList{"2024/03/15", "2024/03/15", "2024/01/01"}));
    QCOMPARE(c.values[1], (std::vector<double>{7.5, 7.0, 0.0}));
    // No rows give no labels.
    QVERIFY(analysis_rows::chart(l.table, {}, {"a", "b", "c"}).labels.isEmpty());
}

void TestAnalysisRows::headers() {
    // Only the fourth text number changes when all ponds are listed.
    QCOMPARE(analysis_rows::header_texts(false), (std::array<int, 4>{83, 262, 84, 85}));
    QCOMPARE(analysis_rows::header_texts(true), (std::array<int, 4>{83, 262, 84, 121}));
    QCOMPARE(list_rows::count_header(QStringLiteral("Point"), 0, QStringLiteral("Records")),
             QStringLiteral("Point"));
    // A count of zero leaves the header bare. Otherwise ": (n records)" is appended, with the
    // count word in lower case.
    QCOMPARE(list_rows::count_header(QStringLiteral("Point"), 12, QStringLiteral("Records")),
             QStringLiteral("Point: (12 records)"));
}

// No application object is created, so none of these tests may use widgets.
QTEST_APPLESS_MAIN(TestAnalysisRows)
#include "tst_analysis_rows.moc"
