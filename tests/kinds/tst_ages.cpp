/*
 * Tests the ages functions: month_difference and day_difference on date pairs, information_text on
 * hand-built Input values for each record kind, and input_for on records read back from a data
 * file. information_text gets kind_fixtures::numbered_texts(), so expected strings show language
 * text numbers in brackets, and the digits between them are the computed counts. The rows pin down
 * that elapsed time is split into 30-day months, that 12 months make a year, and that the closing
 * text depends on the kind.
 */
#include <QtTest>

#include "kind_fixtures.h"
#include "kinds/core/ages.h"

using namespace ages;

// Lets RecordKind serve as a column of the table-driven tests.
Q_DECLARE_METATYPE(RecordKind)

class TestAges : public QObject {
    Q_OBJECT
private slots:
    void differences_data();
    void differences();
    void elapsed_times_data();
    void elapsed_times();
    void fish_ages_data();
    void fish_ages();
    void warranty_data();
    void warranty();
    void logbook_heading_carries_the_sum();
    void headings_of_gone_records_data();
    void headings_of_gone_records();
    void dates_come_from_the_record_data();
    void dates_come_from_the_record();
    void a_record_without_a_date_shows_its_heading_only();
};

// Months count changes of calendar month, not full months, so 31 Jan to 1 Feb is 1 month and 1
// day. An end before the start gives a negative day count (-5) while months stay 0. 31 Dec 2022 to
// 1 Jan 2024 is 13 months and 366 days.
void TestAges::differences_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("months");
    QTest::addColumn<qint64>("days");
    QTest::newRow("10 Jan to 25 Mar") << QDate(2023, 1, 10) << QDate(2023, 3, 25) << 2 << qint64(74);
    QTest::newRow("month boundary, one day") << QDate(2023, 1, 31) << QDate(2023, 2, 1) << 1 << qint64(1);
    QTest::newRow("same day") << QDate(2023, 6, 5) << QDate(2023, 6, 5) << 0 << qint64(0);
    QTest::newRow("future") << QDate(2023, 6, 10) << QDate(2023, 6, 5) << 0 << qint64(-5);
    QTest::newRow("over a year end") << QDate(2022, 12, 31) << QDate(2024, 1, 1) << 13 << qint64(366);
}

void TestAges::differences() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, months);
    QFETCH(qint64, days);
    QCOMPARE(month_difference(start, end), months);
    QCOMPARE(day_difference(start, end), days);
}

// 10 Jan to 25 Mar is 74 days, read as 2 months of 30 and 14 days. 1 Jan to 31 Jan is 30 days,
// read as 1 month although month_difference gives 0. From 12 months on, years take over and days
// are dropped: 395 days is 13 months, shown as 1 year 1 month. A zero span shows [154], and a
// start five days ahead is expected to read 25 days. Pond and plant close with [223]; analysis and
// disease close with [224].
void TestAges::elapsed_times_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("text");
    QTest::newRow("pond, 2 months 14 days")
        << RecordKind::pond << QDate(2023, 1, 10) << QDate(2023, 3, 25) << "[145]\n2[142] 14[153][223]";
    QTest::newRow("today") << RecordKind::plant << QDate(2023, 3, 25) << QDate(2023, 3, 25)
                           << "[54]\n[154][223]";
    QTest::newRow("30 days") << RecordKind::analysis << QDate(2023, 1, 1) << QDate(2023, 1, 31)
                             << "[143]\n1[142] [224]";
    QTest::newRow("395 days, 13 months")
        << RecordKind::disease << QDate(2022, 1, 15) << QDate(2023, 2, 13) << "[225]\n1[40] 1[142][224]";
    QTest::newRow("24 months") << RecordKind::pond << QDate(2021, 3, 1) << QDate(2023, 3, 1)
                               << "[145]\n2[40] [223]";
    QTest::newRow("5 days ahead") << RecordKind::analysis << QDate(2023, 6, 10) << QDate(2023, 6, 5)
                                  << "[143]\n25[153][224]";
    QTest::newRow("12 days") << RecordKind::disease << QDate(2023, 5, 3) << QDate(2023, 5, 15)
                             << "[225]\n12[153][224]";
}

void TestAges::elapsed_times() {
    QFETCH(RecordKind, kind);
    QFETCH(QDate, start);
    QFETCH(QDate, today);
    QFETCH(QString, text);
    // The time runs from start to end; today is set to the same date as end.
    Input in;
    in.kind = kind;
    in.start = start;
    in.end = today;
    in.today = today;
    QCOMPARE(information_text(in, kind_fixtures::numbered_texts()), text);
}

// Bought 1 Mar and shown on 1 May is 61 days, 2 months 1 day, so the age is 11 + 2 = 13 months, 1
// year 1 month. A gone fish gets the gone heading and only the age line. A fish bought today at
// age 0 shows [154] for both lines, with no closing text on the age line.
void TestAges::fish_ages_data() {
    QTest::addColumn<QDate>("bought");
    QTest::addColumn<double>("age");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("text");
    QTest::newRow("11 months old when bought") << QDate(2023, 3, 1) << 11.0 << QDate(2023, 5, 1) << false
                                               << "[39]\n2[142] 1[153][224]\n[217]\n1[40] 1[142][223]";
    QTest::newRow("bought today, newborn")
        << QDate(2023, 5, 1) << 0.0 << QDate(2023, 5, 1) << false << "[39]\n[154][224]\n[217]\n[154]";
    QTest::newRow("gone: its age then")
        << QDate(2023, 3, 1) << 11.0 << QDate(2023, 5, 1) << true << "[56]\n1[40] 1[142][223]";
}

void TestAges::fish_ages() {
    QFETCH(QDate, bought);
    QFETCH(double, age);
    QFETCH(QDate, end);
    QFETCH(bool, gone);
    QFETCH(QString, text);
    Input in;
    in.kind = RecordKind::fish;
    in.start = bought;
    in.end = end;
    in.gone = gone;
    in.age_when_bought = age;
    // Today lies well after end, so the expected texts show that end, not today, fixes the times.
    in.today = QDate(2024, 1, 1);
    QCOMPARE(information_text(in, kind_fixtures::numbered_texts()), text);
}

// The warranty runs from 1 Mar 2021. Exactly 24 months later still gives [130], and one month more
// gives [131]. With no warranty, nothing follows the line break after [223].
void TestAges::warranty_data() {
    QTest::addColumn<double>("months");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("ending");
    QTest::newRow("no warranty") << 0.0 << QDate(2023, 3, 1) << "";
    QTest::newRow("24 months, 24 past") << 24.0 << QDate(2023, 3, 1) << "[130]";
    QTest::newRow("24 months, 25 past") << 24.0 << QDate(2023, 4, 1) << "[131]";
}

void TestAges::warranty() {
    QFETCH(double, months);
    QFETCH(QDate, today);
    QFETCH(QString, ending);
    Input in;
    in.kind = RecordKind::equipment;
    in.start = QDate(2021, 3, 1);
    in.end = today;
    in.today = today;
    in.warranty_months = months;
    in.warranty_start = in.start;
    const QString text = information_text(in, kind_fixtures::numbered_texts());
    // Only the heading and the ending are checked, because the elapsed part differs between rows.
    QVERIFY2(text.startsWith("[119]\n") && text.endsWith("[223]\n" + ending), qPrintable(text));
}

void TestAges::logbook_heading_carries_the_sum() {
    Input in;
    in.kind = RecordKind::logbook;
    in.start = QDate(2023, 5, 1);
    in.end = in.today = QDate(2023, 5, 1);
    in.amount_sum = 12.5;
    // The heading carries the amount sum after two spaces, followed by a euro sign, and a [144]
    // line comes before the elapsed time.
    QCOMPARE(information_text(in, kind_fixtures::numbered_texts()), "[194]  12.5 €\n[144]\n[154][224]");
}

// Each of the three kinds with a gone state swaps its heading when gone is set; only the heading
// line is checked.
void TestAges::headings_of_gone_records_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("heading");
    QTest::newRow("plant") << RecordKind::plant << false << "[54]";
    QTest::newRow("plant gone") << RecordKind::plant << true << "[55]";
    QTest::newRow("equipment") << RecordKind::equipment << false << "[119]";
    QTest::newRow("equipment out of service") << RecordKind::equipment << true << "[120]";
    QTest::newRow("fish") << RecordKind::fish << false << "[39]";
    QTest::newRow("fish gone") << RecordKind::fish << true << "[56]";
}

void TestAges::headings_of_gone_records() {
    QFETCH(RecordKind, kind);
    QFETCH(bool, gone);
    QFETCH(QString, heading);
    Input in;
    in.kind = kind;
    in.gone = gone;
    in.start = in.end = in.today = QDate(2023, 5, 1);
    QVERIFY(information_text(in, kind_fixtures::numbered_texts()).startsWith(heading + "\n"));
}

void TestAges::dates_come_from_the_record_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines"); // "line=text"
    QTest::addColumn<QString>("text");
    // Shown on 15 May 2023. Dates read day first: 05/03/2023 is the 5th of March, whatever the
    // machine's order.
    QTest::newRow("pond") << record_layout::pond << QStringList{"5=05/03/2023"}
                          << "[145]\n2[142] 11[153][223]";
    // Field 8 is ignored while field 9 is 0. The time runs to 15 May, 75 days, which is 2 months
    // 15 days, and the age is 11 + 2 = 13 months.
    QTest::newRow("fish present") << record_layout::fish
                                  << QStringList{"4=01/03/2023", "8=01/04/2023", "9=0", "11=11"}
                                  << "[39]\n2[142] 15[153][224]\n[217]\n1[40] 1[142][223]";
    // With field 9 at 1, the time ends at the field 8 date of 1 May: 61 days, so 2 months, and
    // again 13 months of age.
    QTest::newRow("fish gone at its gone date")
        << record_layout::fish << QStringList{"4=01/03/2023", "8=01/05/2023", "9=1", "11=11"}
        << "[56]\n1[40] 1[142][223]";
    // A gone plant stops at its field 8 date: 1 to 11 March is 10 days.
    QTest::newRow("plant gone") << record_layout::plant << QStringList{"4=01/03/2023", "8=11/03/2023", "9=1"}
                                << "[55]\n10[153][223]";
    // A first flag of 1 in field 9 ends the time at the second date of field 4, 10 days in. The
    // 24-month warranty in field 11 has run out by 15 May 2023.
    QTest::newRow("equipment out of service, warranty run out")
        << record_layout::equipment << QStringList{"4=01/03/2020 11/03/2020", "9=1 0", "11=24"}
        << "[120]\n10[153][223]\n[131]";
    // In service, the time runs to 15 May: 30 days, read as 1 month, still inside the 12-month
    // warranty.
    QTest::newRow("equipment in service, under warranty")
        << record_layout::equipment << QStringList{"4=15/04/2023 15/04/2023", "9=0 1", "11=12"}
        << "[119]\n1[142] [223]\n[130]";
    // Analysis takes its date from field 15, logbook and disease from field 1; the logbook row has
    // no amounts, so its sum shows 0.
    QTest::newRow("analysis") << record_layout::analysis << QStringList{"15=14/05/2023"}
                              << "[143]\n1[153][224]";
    QTest::newRow("logbook") << record_layout::logbook << QStringList{"1=15/05/2023"}
                             << "[194]  0 €\n[144]\n[154][224]";
    QTest::newRow("disease") << record_layout::disease << QStringList{"1=13/05/2023"} << "[225]\n2[153][224]";
}

void TestAges::dates_come_from_the_record() {
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QMap<int, QString> m;
    // Splits at the first '=', so the rest of the line, including any further '=', becomes the
    // field text.
    for (const QString &l : lines)
        m.insert(l.section('=', 0, 0).toInt(), l.section('=', 1));
    // A record before the one looked at, so its index is not 1.
    const data_file::Contents c = kind_fixtures::load(
        fixtures::record(record_layout::pond, {{5, "01/01/2000"}}) + fixtures::record(kind, m));
    // Maps the layout names used in the rows to the kinds input_for takes; a name missing here
    // would give a default-constructed RecordKind.
    static const QMap<QString, RecordKind> kinds{
        {record_layout::pond, RecordKind::pond},         {record_layout::fish, RecordKind::fish},
        {record_layout::plant, RecordKind::plant},       {record_layout::equipment, RecordKind::equipment},
        {record_layout::analysis, RecordKind::analysis}, {record_layout::logbook, RecordKind::logbook},
        {record_layout::disease, RecordKind::disease}};
    // Index 21 is the first line of the second record, since each record takes 20 lines.
    const Input in = input_for(c.table, 21, kinds.value(kind), QDate(2023, 5, 15));
    QCOMPARE(information_text(in, kind_fixtures::numbered_texts()), text);
}

// A start text that does not read as a date leaves only the heading and its line break, with no
// elapsed time.
void TestAges::a_record_without_a_date_shows_its_heading_only() {
    const data_file::Contents c = kind_fixtures::load(fixtures::record(record_layout::pond, {{5, "soon"}}));
    const Input in = input_for(c.table, 1, RecordKind::pond, QDate(2023, 5, 15));
    QCOMPARE(information_text(in, kind_fixtures::numbered_texts()), "[145]\n");
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestAges)
#include "tst_ages.moc"
