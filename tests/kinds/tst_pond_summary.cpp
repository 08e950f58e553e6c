/*
 * Tests the pond summary: reading a fish count from a name and a weight from a size class, the
 * stocking, turnover and filter share formulas, and summarise over records loaded through
 * kind_fixtures or set straight into a RecordTable. garden() builds one set of records, and
 * summary_of() loads it and summarises it for one pond or for all ponds. Most expected figures can
 * be traced by hand from garden(). Records whose key 9 starts with 1, and records of another pond
 * when one pond is asked for, drop out. The rest add up as the comments below work out.
 */
#include <QtTest>

#include "kind_fixtures.h"
#include "kinds/core/pond_summary.h"
#include "records/core/record_table.h"

using namespace pond_summary;

namespace {

using fixtures::record;
namespace rl = record_layout;

// A garden pond of 10000 litres with fish, plants and equipment, a second pond with a fish and
// a pump, and things gone or out of service that count nowhere.
QStringList garden() {
    QStringList l;
    // The 10000 in key 2 is not what the figures divide by: summary_of takes the volume as its own
    // argument, and a_pond_of_no_volume_divides_nothing passes 0 over this same record and loses
    // every division.
    l += record(rl::pond, {{1, "Jardin"}, {2, "10000"}, {19, "Jardin"}});
    // 10 fish of 0.15 kg make 1.5 kg. In the chart, 12 times 10 fish makes 120, and in the price,
    // 2 times 10 makes 20.
    l += record(rl::fish, {{1, "Shubunkin"},
                           {3, "10 Shubunkin"},
                           {5, "2"},
                           {9, "0"},
                           {15, "15-20 cm"},
                           {17, "12"},
                           {19, "Jardin"}});
    // "2.5" rounds to the even 2 fish: 2 kg at 1.0 kg each, 80 in the chart and 200 in the price.
    l += record(
        rl::fish,
        {{1, "Koi"}, {3, "2.5 Koi"}, {5, "100"}, {9, "0"}, {15, "30-40 cm"}, {17, "40"}, {19, "Jardin"}});
    // "3.5" rounds to the even 4 fish: 1.2 kg, 120 in the chart and 200 in the price, so the
    // Jardin fish total 16, 4.7 kg and 420 €.
    l += record(rl::fish, {{1, "Koi Kohaku"},
                           {3, "3.5 Koi Kohaku"},
                           {5, "50"},
                           {9, "0"},
                           {15, "20-25 cm"},
                           {17, "30"},
                           {19, "Jardin"}});
    // The 1 in key 9 drops this Koi, so its 900 never reaches the price.
    l += record(rl::fish,
                {{1, "Koi"}, {3, "Koi"}, {5, "900"}, {9, "1"}, {15, "70-80 cm"}, {17, "70"}, {19, "Jardin"}});
    // This fish lives in the other pond, so it counts only with all ponds: 17 fish and 430 €. Its
    // 80-90 cm class weighs 0, so the 4.7 kg stays.
    l += record(
        rl::fish,
        {{1, "Orfe"}, {3, "Orfe"}, {5, "10"}, {9, "0"}, {15, "80-90 cm"}, {17, "25"}, {19, "Terrasse"}});
    // 2 times 19.5 gives the 39 € of plants, the same for one pond and for all.
    l += record(rl::plant, {{3, "Nénuphar"}, {5, "19.5"}, {9, "0"}, {17, "2"}, {19, "Jardin"}});
    // Dropped by the 1 in key 9, so only the Nénuphar line is shown.
    l += record(rl::plant, {{3, "Iris"}, {5, "4"}, {9, "1"}, {17, "5"}, {19, "Jardin"}});
    // With P2, this makes the pump block: 3000 + 1000 = 4000 of flow, and 10000 / 4000 × 60 = 150
    // minutes. Its 484 kWh with A1's 16 make the 500 kWh. P2, whose key 9 ends in 0, adds nothing
    // to the kWh.
    l += record(rl::equipment, {{1, "Pompe"},
                                {3, "P1"},
                                {5, "150"},
                                {8, "Filtration"},
                                {9, "0 1"},
                                {14, "484"},
                                {15, "3000"},
                                {19, "Jardin"}});
    l += record(rl::equipment, {{1, "Pompa"},
                                {3, "P2"},
                                {5, "80"},
                                {8, "Filtrazione"},
                                {9, "0 0"},
                                {14, "100"},
                                {15, "1000"},
                                {19, "Jardin"}});
    // Dropped by "1 1", even though its 900 in key 17 would change the filter share.
    l += record(rl::equipment, {{1, "Pompe"},
                                {3, "P3"},
                                {5, "60"},
                                {8, "Filtration"},
                                {9, "1 1"},
                                {14, "50"},
                                {15, "2000"},
                                {17, "900"},
                                {19, "Jardin"}});
    // F1's 500 and V1's 250 give 750 over 10000 l, which is 7.5 and goes to the even 8.
    l += record(
        rl::equipment,
        {{1, "Filtre"}, {3, "F1"}, {5, "300"}, {8, "Filtration"}, {9, "0 0"}, {17, "500"}, {19, "Jardin"}});
    // V1 has no key 8, yet it is still listed among the filters and priced at 0.
    l += record(rl::equipment, {{1, "Vortex"}, {3, "V1"}, {5, "0"}, {9, "0 0"}, {17, "250"}, {19, "Jardin"}});
    // Dropped by the 1 at the front of key 9, so neither its 999 nor its price counts.
    l += record(rl::equipment, {{1, "Filtre"}, {3, "F2"}, {5, "0"}, {9, "1 0"}, {17, "999"}, {19, "Jardin"}});
    // This pump belongs to the other pond: with all ponds it brings the price to 590 € and the
    // energy to 510 kWh.
    l += record(rl::equipment, {{1, "Pompe"},
                                {3, "PT"},
                                {5, "40"},
                                {8, "Filtration"},
                                {9, "0 1"},
                                {14, "10"},
                                {15, "500"},
                                {19, "Terrasse"}});
    // A1 stays out of the pump list, yet its 20 € and 16 kWh count. The Jardin equipment price is
    // 150 + 80 + 300 + 0 + 20 = 550 €.
    l += record(rl::equipment, {{1, "Pompe à air"},
                                {3, "A1"},
                                {5, "20"},
                                {8, "Aération"},
                                {9, "0 1"},
                                {14, "16"},
                                {15, "600"},
                                {19, "Jardin"}});
    return l;
}

// Loads the record texts as a file would be loaded and summarises the table up to the fixtures'
// end. The last Input value, 0.15, prices the energy: 500 kWh gives 75 €.
Summary summary_of(const QStringList &records, const QString &pond, bool all, double volume) {
    const data_file::Contents c = kind_fixtures::load(records);
    return summarise(c.table, kind_fixtures::end_of(c), Input{pond, all, volume, 0.15},
                     kind_fixtures::numbered_texts());
}

} // namespace

class TestPondSummary : public QObject {
    Q_OBJECT
private slots:
    void number_of_fish_in_a_name_data();
    void number_of_fish_in_a_name();
    void weight_of_one_fish_by_size_data();
    void weight_of_one_fish_by_size();
    void formulas_data();
    void formulas();
    void whole_summary_data();
    void whole_summary();
    void varieties_group_by_exact_name();
    void fish_chart_shares();
    void stocking_line_data();
    void stocking_line();
    void pumps_without_flow_give_no_block();
    void a_pond_of_no_volume_divides_nothing();
    void a_pie_of_fish_without_lengths_divides_nothing();
    void totals_are_not_16_bit();
    void records_just_written_count_like_loaded_ones();
};

// A leading number gives the count and rounds half to even. No number, or 0, still gives one fish,
// and leading blanks are skipped.
void TestPondSummary::number_of_fish_in_a_name_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("fish");
    QTest::newRow("10 Shubunkin") << "10 Shubunkin" << qint64(10);
    QTest::newRow("3 Koi") << "3 Koi" << qint64(3);
    QTest::newRow("no number") << "Koi" << qint64(1);
    QTest::newRow("zero counts as one") << "0 Koi" << qint64(1);
    QTest::newRow("2.5 to even") << "2.5 Koi" << qint64(2);
    QTest::newRow("3.5 to even") << "3.5 Koi" << qint64(4);
    QTest::newRow("blanks before") << "  7 Orfes" << qint64(7);
    QTest::newRow("beyond 16 bits") << "40000 Vairons" << qint64(40000);
}

void TestPondSummary::number_of_fish_in_a_name() {
    QFETCH(QString, name);
    QFETCH(qint64, fish);
    QCOMPARE(number_of_fish(name), fish);
}

// Only an exact class text has a weight: a trailing blank, an unknown class or an empty text gives
// 0.
void TestPondSummary::weight_of_one_fish_by_size_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("kg");
    QTest::newRow("0-0") << "0-0 cm" << 0.0;
    QTest::newRow("0-10") << "0-10 cm" << 0.06;
    QTest::newRow("10-15") << "10-15 cm" << 0.08;
    QTest::newRow("15-20") << "15-20 cm" << 0.15;
    QTest::newRow("20-25") << "20-25 cm" << 0.3;
    QTest::newRow("25-30") << "25-30 cm" << 0.5;
    QTest::newRow("30-40") << "30-40 cm" << 1.0;
    QTest::newRow("40-50") << "40-50 cm" << 2.0;
    QTest::newRow("50-60") << "50-60 cm" << 4.0;
    QTest::newRow("60-70") << "60-70 cm" << 7.0;
    QTest::newRow("70-80") << "70-80 cm" << 10.0;
    QTest::newRow("no class") << "80-90 cm" << 0.0;
    QTest::newRow("blank after") << "15-20 cm " << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestPondSummary::weight_of_one_fish_by_size() {
    QFETCH(QString, size);
    QFETCH(double, kg);
    QCOMPARE(weight_of_one_fish(size), kg);
}

// From these rows, stocking is (a − b) / b in percent (12000 over 10000 gives 20), turnover is a /
// b × 60 minutes (10000 over 4000 gives 150) and the share is a / b × 100 (500 over 10000 gives
// 5). A zero divisor gives no value.
void TestPondSummary::formulas_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("result"); // -1000: none
    QTest::newRow("stocking 20 above") << "stocking" << 12000.0 << 10000.0 << qint64(20);
    QTest::newRow("stocking 1 above") << "stocking" << 10100.0 << 10000.0 << qint64(1);
    QTest::newRow("stocking below") << "stocking" << 3000.0 << 10000.0 << qint64(-70);
    QTest::newRow("stocking, no volume") << "stocking" << 3000.0 << 0.0 << qint64(-1000);
    QTest::newRow("turnover 150 min") << "turnover" << 10000.0 << 4000.0 << qint64(150);
    QTest::newRow("turnover rounded") << "turnover" << 1000.0 << 7000.0 << qint64(9);
    QTest::newRow("turnover, no flow") << "turnover" << 1000.0 << 0.0 << qint64(-1000);
    QTest::newRow("filter share") << "share" << 500.0 << 10000.0 << qint64(5);
    QTest::newRow("filter share half to even") << "share" << 750.0 << 10000.0 << qint64(8);
    QTest::newRow("filter share 2.5 to even") << "share" << 250.0 << 10000.0 << qint64(2);
    QTest::newRow("filter share, no volume") << "share" << 500.0 << 0.0 << qint64(-1000);
    // Beyond every count (huge figures from a file over a tiny pond or flow): no figure at all.
    QTest::newRow("stocking beyond any count") << "stocking" << 1e300 << 0.001 << qint64(-1000);
    QTest::newRow("stocking beyond a double") << "stocking" << 1e308 << 1.0 << qint64(-1000);
    QTest::newRow("turnover beyond any count") << "turnover" << 1e20 << 1.0 << qint64(-1000);
    QTest::newRow("filter share beyond any count") << "share" << 1e17 << 10.0 << qint64(-1000);
    // 5e14 over 100 gives 5e14 and is still returned, while 1e17 over 10 gives 1e18 and is not, so
    // the bound lies between the two.
    QTest::newRow("filter share within every count") << "share" << 5e14 << 100.0 << qint64(500000000000000);
}

void TestPondSummary::formulas() {
    QFETCH(QString, formula);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, result);
    std::optional<qint64> r;
    if (formula == "stocking") r = stocking_figure(a, b);
    if (formula == "turnover") r = turnover_minutes(a, b);
    if (formula == "share") r = filter_share(a, b);
    // value_or folds "no value" into -1000, so one result column covers both outcomes.
    QCOMPARE(r.value_or(-1000), result);
}

void TestPondSummary::whole_summary_data() {
    QTest::addColumn<QString>("pond");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("text");
    // The 94 of food is 20 times the 4.7 kg. The pump and filter lines list each name followed by
    // ", ", the last one too.
    QTest::newRow("one pond") << "Jardin" << false
                              << "[37] 2[53]\n2 Nénuphar\n"
                                 "[180] 39 €\n\n"
                                 "[37] 16[38]\n[197] 4.7[198]\n"
                                 " 10 Shubunkin - 15-20 cm\n 2 Koi - 30-40 cm\n 4 Koi Kohaku - 20-25 cm\n"
                                 "[199] 94[200]\n"
                                 "[181] 420 €\n\n"
                                 "[37] 2[165] : P1, P2, \n[166] 4000[167]\n[168] 150[169]\n"
                                 "[182] 550 €\n[184] 500 kWh =  75 €\n"
                                 "[37] 2[170]: F1, V1, \n[171] 8[172]\n";
    // Every pond's plants, fish and equipment price; the pumps, filters and fish lines belong
    // to one pond and show nothing. 510 kWh at 0.15 is 76.5, sent to the even 76.
    QTest::newRow("all ponds") << "Tous les étangs" << true
                               << "[37] 2[53]\n2 Nénuphar\n"
                                  "[180] 39 €\n\n"
                                  "[37] 17[38]\n[197] 4.7[198]\n[199] 94[200]\n"
                                  "[181] 430 €\n\n"
                                  "[182] 590 €\n[184] 510 kWh =  76 €\n"
                                  "[187]\n";
    // A pond with no records gets only three fixed lines and none of the blocks.
    QTest::newRow("a pond with nothing") << "Mare" << false << "[185]\n[186]\n[187]\n";
}

void TestPondSummary::whole_summary() {
    QFETCH(QString, pond);
    QFETCH(bool, all);
    QFETCH(QString, text);
    QCOMPARE(summary_of(garden(), pond, all, 10000).text, text);
}

void TestPondSummary::varieties_group_by_exact_name() {
    // Grouping is by the exact name, so this pond has three varieties.
    const Summary s = summary_of(garden(), "Jardin", false, 10000);
    // "Koi Kohaku" contains "Koi" but is a variety of its own: its line comes once.
    QCOMPARE(s.fish_block.count("Koi Kohaku - "), 1);
    QCOMPARE(s.fish_block.count(" 2 Koi - 30-40 cm"), 1);
}

void TestPondSummary::fish_chart_shares() {
    Summary s = summary_of(garden(), "Jardin", false, 10000);
    // 320 = 120 + 80 + 120, from the chart lengths traced in garden().
    QCOMPARE(s.chart_total_length, qint64(320));
    QCOMPARE(s.varieties.size(), 3);
    const QStringList names{"Shubunkin", "Koi", "Koi Kohaku"};
    const QList<double> lengths{120, 80, 120};
    // 37.5 % goes to the even 38 both times; the shares need not add up to 100.
    const QList<qint64> percents{38, 25, 38};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(s.varieties[k].variety, names[k]);
        QCOMPARE(s.varieties[k].length, lengths[k]);
        QCOMPARE(s.varieties[k].percent, percents[k]);
    }
    s = summary_of(garden(), "Tous les étangs", true, 10000);
    // With all ponds the chart has no varieties, although the fish still count in the text.
    QVERIFY(s.varieties.isEmpty());
}

void TestPondSummary::stocking_line_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("line"); // empty: no stocking line
    // 100 Koi at 120 make 12000 cm in 10000 l, which is 20 %. 101 at 100 make 10100 cm, a figure
    // of 1 that shows no line, while 102 gives 2 % and shows one.
    QTest::newRow("12000 cm in 10000 l") << "100 Koi"
                                         << "120"
                                         << "\n[173] 20 %";
    QTest::newRow("10100 cm in 10000 l") << "101 Koi"
                                         << "100"
                                         << "";
    QTest::newRow("2 above") << "102 Koi"
                             << "100"
                             << "\n[173] 2 %";
}

void TestPondSummary::stocking_line() {
    QFETCH(QString, name);
    QFETCH(QString, length);
    QFETCH(QString, line);
    const QStringList records =
        record(rl::pond, {{1, "Jardin"}, {2, "10000"}, {19, "Jardin"}}) +
        record(rl::fish, {{1, "Koi"}, {3, name}, {9, "0"}, {15, "0-0 cm"}, {17, length}, {19, "Jardin"}});
    const Summary s = summary_of(records, "Jardin", false, 10000);
    // The 0-0 cm class weighs 0, so the food line reads 0 and the stocking line, if any, comes
    // right after it.
    const QString food = "[199] 0[200]";
    QVERIFY2(s.fish_block.endsWith(food + line), qPrintable(s.fish_block));
}

void TestPondSummary::pumps_without_flow_give_no_block() {
    // Flow 0 in key 15: the pump is counted but makes no block, and the text equals the empty
    // pond's.
    const QStringList records =
        record(rl::pond, {{1, "Jardin"}, {2, "10000"}, {19, "Jardin"}}) +
        record(rl::equipment,
               {{1, "Pump"}, {3, "P"}, {8, "Filtration"}, {9, "0 0"}, {15, "0"}, {19, "Jardin"}});
    const Summary s = summary_of(records, "Jardin", false, 10000);
    QCOMPARE(s.pump_count, 1);
    QVERIFY(s.pump_block.isEmpty());
    QCOMPARE(s.text, "[185]\n[186]\n[187]\n");
}

void TestPondSummary::a_pond_of_no_volume_divides_nothing() {
    // Volume 0 removes the stocking figure and the filter share, and the filter block keeps only
    // its list line. The turnover becomes 0 × 60 / 4000 = 0 instead of vanishing.
    const Summary s = summary_of(garden(), "Jardin", false, 0);
    QVERIFY(!s.stocking);
    QVERIFY(!s.filter_share);
    QVERIFY(!s.fish_block.contains("[173]"));
    QCOMPARE(s.filter_block, "[37] 2[170]: F1, V1, ");
    QVERIFY(s.text.endsWith("[37] 2[170]: F1, V1, \n"));
    QCOMPARE(*s.turnover, qint64(0));
}

// Fish whose length line is empty or 0 make a pie of no total: each variety keeps a share of 0.
void TestPondSummary::a_pie_of_fish_without_lengths_divides_nothing() {
    // The first fish has no key 17 and the second has 0, yet their 3 + 2 fish still count.
    const QStringList records =
        record(rl::pond, {{1, "Jardin"}, {2, "10000"}, {19, "Jardin"}}) +
        record(rl::fish, {{1, "Koi"}, {3, "3 Koi"}, {9, "0"}, {15, "0-10 cm"}, {19, "Jardin"}}) +
        record(rl::fish, {{1, "Orfe"}, {3, "2 Orfe"}, {9, "0"}, {15, "0-10 cm"}, {17, "0"}, {19, "Jardin"}});
    const Summary s = summary_of(records, "Jardin", false, 10000);
    QCOMPARE(s.fish_count, qint64(5));
    QCOMPARE(s.chart_total_length, qint64(0));
    QCOMPARE(s.varieties.size(), 2);
    for (const VarietyShare &v : s.varieties) {
        QCOMPARE(v.length, 0.0);
        QCOMPARE(v.percent, qint64(0));
    }
}

void TestPondSummary::totals_are_not_16_bit() {
    // 30000 + 20000 = 50000 fish. 2 × 30000 + 3 × 20000 = 120000 cm, and 0.06 × 50000 = 3000 kg.
    // Each variety holds half of the chart.
    const QStringList records =
        record(rl::pond, {{1, "Jardin"}, {2, "100000"}, {19, "Jardin"}}) +
        record(rl::fish,
               {{1, "Vairon"}, {3, "30000 Vairons"}, {9, "0"}, {15, "0-10 cm"}, {17, "2"}, {19, "Jardin"}}) +
        record(rl::fish,
               {{1, "Gardon"}, {3, "20000 Gardons"}, {9, "0"}, {15, "0-10 cm"}, {17, "3"}, {19, "Jardin"}});
    const Summary s = summary_of(records, "Jardin", false, 100000);
    QCOMPARE(s.fish_count, qint64(50000));
    QCOMPARE(s.chart_total_length, qint64(120000));
    QCOMPARE(s.varieties[0].percent, qint64(50));
    QCOMPARE(s.varieties[1].percent, qint64(50));
    QVERIFY(s.fish_block.startsWith("[37] 50000[38]\n[197] 3000[198]"));
    // 120000 cm in 100000 l.
    QCOMPARE(*s.stocking, qint64(20));
}

// A record accepted on the sheets holds numbers as values: they count as a loaded file's texts
// do, and a quantity held as a number is shown with "." as its decimal point.
void TestPondSummary::records_just_written_count_like_loaded_ones() {
    // Forty slots hold two records that start at 1 and 21. The lambda adds the key to the record's
    // first slot, and key 0 holds the kind.
    RecordTable t;
    t.dimension(40);
    auto set = [&](qsizetype first, int line, const RecordValue &v) { t.set(first + line, v); };
    set(1, 0, QString(rl::fish));
    set(1, 1, QStringLiteral("Koi"));
    set(1, 3, QStringLiteral("4 Koi"));
    set(1, 5, RecordValue::from_number(12.5));
    set(1, 9, RecordValue::from_number(0));
    set(1, 15, QStringLiteral("25-30 cm"));
    set(1, 17, RecordValue::from_number(30));
    set(1, 19, QStringLiteral("Jardin"));
    set(21, 0, QString(rl::plant));
    set(21, 3, QStringLiteral("Lotus"));
    set(21, 5, RecordValue::from_number(3));
    set(21, 9, RecordValue::from_number(0));
    set(21, 17, RecordValue::from_number(1.5));
    set(21, 19, QStringLiteral("Jardin"));
    // End 40 and volume 100: 4 Koi at 30 make 120 cm in 100 l, which is 20 %. 4 × 12.5 = 50 €, 4 ×
    // 0.5 = 2 kg, and 1.5 × 3 = 4.5 € for the Lotus.
    const Summary s = summarise(t, 40, Input{"Jardin", false, 100, 0.15}, kind_fixtures::numbered_texts());
    QCOMPARE(s.text, "[37] 1.5[53]\n1.5 Lotus\n"
                     "[180] 4.5 €\n\n"
                     "[37] 4[38]\n[197] 2[198]\n 4 Koi - 25-30 cm\n[199] 40[200]\n[173] 20 %\n"
                     "[181] 50 €\n\n"
                     "[187]\n");
}

QTEST_APPLESS_MAIN(TestPondSummary)
#include "tst_pond_summary.moc"
