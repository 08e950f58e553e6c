/*
 * Checks the equipment rules against fixed tables: how figures show and read numbers, rounding
 * halves to even, the exact names taken for pumps, air pumps, filters and filtration, the
 * efficiency and electricity texts, and where the yearly energy is stored. Each *_data slot fills
 * rows that QtTest hands one at a time to the slot of the same name. That slot compares the
 * equipment, figures and value_text functions with the row. One test reads every shipped language
 * file and runs its suggested names through the recognisers. The last test loads two equipment
 * records through kind_fixtures and writes into their table.
 */
#include <QDir>
#include <QtTest>

#include "kind_fixtures.h"
#include "kinds/core/equipment.h"
#include "kinds/core/figures.h"
#include "language/core/language_file.h"
#include "platform/core/value_text.h"
#include "records/core/record_table.h"

using namespace equipment;

// Each slot builds its own values and tables; no state is shared between slots.
class TestEquipment : public QObject {
    Q_OBJECT
private slots:
    void number_forms_data();
    void number_forms();
    void number_rule_data();
    void number_rule();
    void rounding_sends_halves_to_even_data();
    void rounding_sends_halves_to_even();
    void types_are_recognised_by_exact_name_data();
    void types_are_recognised_by_exact_name();
    void usage_filtration_data();
    void usage_filtration();
    void every_language_file_suggests_recognised_names_data();
    void every_language_file_suggests_recognised_names();
    void efficiency_data();
    void efficiency();
    void electricity_figures_data();
    void electricity_figures();
    void yearly_energy_goes_into_the_current_record_only();
};

// A positive number or zero gets a leading blank where a minus would stand, and no zero is written
// before the point: 0.5 shows " .5", -0.5 shows "-.5", and 483.84 keeps both decimals.
void TestEquipment::number_forms_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("whole") << 75.0 << " 75";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("fraction") << 483.84 << " 483.84";
    QTest::newRow("half") << 0.5 << " .5";
    QTest::newRow("minus half") << -0.5 << "-.5";
}

void TestEquipment::number_forms() {
    QFETCH(double, value);
    QFETCH(QString, shown);
    // The exact text is checked first, then the round trip: value_text::val must read the shown
    // text back to the same double, leading blank and missing zero included.
    QCOMPARE(figures::blank_signed(value), shown);
    // What is shown reads back as the same number.
    QCOMPARE(value_text::val(shown), value);
}

// The reading rules: leading blanks are skipped and the number stops at the first character that
// cannot continue it, so units and names after it are ignored. A comma counts as the decimal
// point, and a second point or comma ends the number ("1,5,3" gives 1.5). An E with no digits
// after it is dropped ("12E" gives 12), "&H" reads hexadecimal, and text with no number, a lone
// point or an empty text gives 0.
void TestEquipment::number_rule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "3000" << 3000.0;
    QTest::newRow("decimals kept") << "12.50" << 12.5;
    QTest::newRow("fraction") << "19.9" << 19.9;
    QTest::newRow("tenth") << "0.1" << 0.1;
    QTest::newRow("no digit before the point") << " .5" << 0.5;
    QTest::newRow("negative") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("unit after") << "1500 l/h" << 1500.0;
    QTest::newRow("blanks before") << "  7 Orfes" << 7.0;
    QTest::newRow("comma is the decimal point") << "2,5" << 2.5;
    QTest::newRow("comma, no digit before") << ",5" << 0.5;
    QTest::newRow("second comma") << "1,5,3" << 1.5;
    QTest::newRow("second point") << "1.5.3" << 1.5;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("exponent without digits") << "12E" << 12.0;
    QTest::newRow("hexadecimal") << "&HFF" << 255.0;
    QTest::newRow("no number") << "Koi" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Long digit strings; the 18-digit row is beyond 2^53, where a double no longer holds every
    // whole number, so the readers must round it as the C++ literal is rounded.
    QTest::newRow("15 digits") << "3.14159265358979" << 3.14159265358979;
    QTest::newRow("more digits") << "123456789012345678" << 123456789012345678.0;
}

// The quick reading of record lines gives what the reading of kept numbers gives.
void TestEquipment::number_rule() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(figures::read_number(text), value);
    // The second check ties read_number to value_text::kept_number row by row, so the two readers
    // keep one rule even where the expected value is 0.
    QCOMPARE(figures::read_number(text), value_text::kept_number(text));
}

// Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), and anything off a half rounds
// to the nearest. 483.84 is the kWh of a year at 24 h and 60 W, and 72.576 is its cost at 0.15;
// they round to 484 and 73 in the electricity text.
void TestEquipment::rounding_sends_halves_to_even_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("82.5") << 82.5 << 82.0;
    QTest::newRow("83.5") << 83.5 << 84.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("72.576") << 72.576 << 73.0;
    QTest::newRow("483.84") << 483.84 << 484.0;
}

void TestEquipment::rounding_sends_halves_to_even() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(figures::round_half_even(value), rounded);
}

// Recognition is by exact, case-sensitive equality with the listed names. A pump's flows are in "
// l/h", an air pump's in " l/min", and a filter has no flow unit. A lower-case, blank-padded or
// numbered name, another device or an empty type is none of the three.
void TestEquipment::types_are_recognised_by_exact_name_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("pump");
    QTest::addColumn<bool>("air_pump");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("unit"); // "-" for none

    const QStringList pumps{"Pompe", "Pump", "Pumpe", "Pomp", "Bomba", "Pompa"};
    for (const QString &p : pumps)
        QTest::addRow("pump %s", qPrintable(p)) << p << true << false << false << " l/h";
    const QStringList air{"Pompe à air", "Air pump",     "Luftpumpe",
                          "Luchtpomp",   "Bomba a aire", "Pompa ad aria"};
    for (const QString &a : air)
        QTest::addRow("air pump %s", qPrintable(a)) << a << false << true << false << " l/min";
    const QStringList filters{"Filtre",    "Pre-filtre", "Vortex",     "Lagunage", "Pre-filtration", "Filter",
                              "Vorfilter", "Wirbel",     "Voorfilter", "Filtro",   "Pre-filtro"};
    for (const QString &f : filters)
        QTest::addRow("filter %s", qPrintable(f)) << f << false << false << true << "-";
    QTest::newRow("lower case") << "pompe" << false << false << false << "-";
    QTest::newRow("trailing blank") << "Pompe " << false << false << false << "-";
    QTest::newRow("leading blank") << " Pump" << false << false << false << "-";
    QTest::newRow("numbered") << "Pompe 2" << false << false << false << "-";
    QTest::newRow("other device") << "Skimmer" << false << false << false << "-";
    QTest::newRow("empty") << "" << false << false << false << "-";
}

void TestEquipment::types_are_recognised_by_exact_name() {
    QFETCH(QString, type);
    QFETCH(bool, pump);
    QFETCH(bool, air_pump);
    QFETCH(bool, filter);
    QFETCH(QString, unit);
    QCOMPARE(is_pump(type), pump);
    QCOMPARE(is_air_pump(type), air_pump);
    QCOMPARE(is_filter(type), filter);
    // The expected tab follows from the flags: either kind of pump shows flows, a filter shows its
    // volume, and anything else shows nothing. No row sets more than one flag.
    const FlowTab tab =
        pump || air_pump ? FlowTab::flows : (filter ? FlowTab::filter_volume : FlowTab::nothing);
    QCOMPARE(flow_tab(type), tab);
    const std::optional<QString> u = flow_unit(type);
    // flow_unit has no value for filters and unrecognised names, which the "-" of the data marks;
    // a present unit starts with a blank.
    QCOMPARE(u.has_value(), unit != "-");
    if (u) QCOMPARE(*u, unit);
}

// Filtration usage is matched exactly too. The Spanish word passes only in lower case, so
// "Filtración" with a capital fails. A trailing blank or another usage is not filtration either.
void TestEquipment::usage_filtration_data() {
    QTest::addColumn<QString>("usage");
    QTest::addColumn<bool>("filtration");
    QTest::newRow("fr en de") << "Filtration" << true;
    QTest::newRow("nl") << "Filtratie" << true;
    QTest::newRow("es") << "filtración" << true;
    QTest::newRow("it") << "Filtrazione" << true;
    QTest::newRow("lower case") << "filtration" << false;
    QTest::newRow("es capital") << "Filtración" << false;
    QTest::newRow("blank after") << "Filtration " << false;
    QTest::newRow("other") << "Aeration" << false;
}

void TestEquipment::usage_filtration() {
    QFETCH(QString, usage);
    QFETCH(bool, filtration);
    QCOMPARE(is_filtration(usage), filtration);
}

void TestEquipment::every_language_file_suggests_recognised_names_data() {
    QTest::addColumn<QString>("file");
    // One row per shipped language, numbered 1 to language_count; the row name and the data are
    // the standard file name without ".lng".
    for (int n = 1; n <= language_file::language_count; ++n)
        QTest::newRow(qPrintable(language_file::standard_file_name(n)))
            << language_file::standard_file_name(n);
}

// The type and usage suggestions of each shipped language (texts 70, 71 and 74) are what the
// recognisers take for a pump, an air pump and filtration, so a device picked from the
// suggestions counts in the pond summary.
void TestEquipment::every_language_file_suggests_recognised_names() {
    QFETCH(QString, file);
    const QDir resources(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES));
    QString path;
    // The name is compared without regard to case, so a file stored as "english.lng" or
    // "English.LNG" still matches its standard name. If several entries match, the last one listed
    // is read.
    for (const QString &entry : resources.entryList({QStringLiteral("*.lng")}, QDir::Files)) {
        if (entry.compare(file + QStringLiteral(".lng"), Qt::CaseInsensitive) == 0)
            path = resources.filePath(entry);
    }
    // When no file matches, the row fails with the standard name as its message.
    QVERIFY2(!path.isEmpty(), qPrintable(file));
    const language_file::Contents c = language_file::read(path);
    QVERIFY(c.ok);
    // Each text must pass its recogniser exactly, so a translation with a trailing blank or a
    // changed capital fails here.
    QVERIFY2(is_pump(c.texts.at(70)), qPrintable(c.texts.at(70)));
    QVERIFY2(is_air_pump(c.texts.at(71)), qPrintable(c.texts.at(71)));
    QVERIFY2(is_filtration(c.texts.at(74)), qPrintable(c.texts.at(74)));
}

// Efficiency is measured over nominal in percent, rounded half to even. 3000 of 4000 gives 75 and
// 5000 of 4000 gives 125. 165 of 200 is 82.5 and goes to 82, while 167 of 200 is 83.5 and goes to
// 84. A zero on either side gives no text and no percent. The fixture texts read "[n]" for text n,
// so each expectation shows text 68 before the figure.
void TestEquipment::efficiency_data() {
    QTest::addColumn<double>("nominal");
    QTest::addColumn<double>("measured");
    QTest::addColumn<QString>("text"); // empty: no efficiency
    QTest::newRow("75 %") << 4000.0 << 3000.0 << "[68] 75 %";
    QTest::newRow("above nominal") << 4000.0 << 5000.0 << "[68] 125 %";
    QTest::newRow("half down to even") << 200.0 << 165.0 << "[68] 82 %";
    QTest::newRow("half up to even") << 200.0 << 167.0 << "[68] 84 %";
    QTest::newRow("no nominal flow") << 0.0 << 3000.0 << "";
    QTest::newRow("no measured flow") << 4000.0 << 0.0 << "";
}

void TestEquipment::efficiency() {
    QFETCH(double, nominal);
    QFETCH(double, measured);
    QFETCH(QString, text);
    const QStringList texts = kind_fixtures::numbered_texts();
    QCOMPARE(efficiency_text(texts, nominal, measured), text);
    // efficiency_percent has a value exactly when efficiency_text is not empty, so both zero cases
    // follow one rule.
    QCOMPARE(efficiency_percent(nominal, measured).has_value(), !text.isEmpty());
}

// Yearly kWh = hours a day × watts / 1000 × days × 4 × months. 24 × 60 / 1000 × 7 × 4 × 12 =
// 483.84, stored as "483.84" and shown as " 484". The cost is 483.84 × 0.15 = 72.576, shown as "
// 73", and the hours are 24 × 7 × 4 × 12 = 8064. With 2.5 h and 100 W: 0.25 × 336 = 84 kWh, 16.8 €
// shown as 17, and 840 h. The last row lands on halves, 2.5 kWh and 2.5 €, which both go down to
// 2.
void TestEquipment::electricity_figures_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("months");
    QTest::addColumn<double>("watts");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("stored"); // record line 14
    QTest::addColumn<QString>("kwh");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("hours_text");
    QTest::newRow("all year at 60 W") << 24.0 << 7.0 << 12.0 << 60.0 << 0.15 << "483.84"
                                      << " 484"
                                      << " 73"
                                      << " 8064";
    QTest::newRow("no power") << 24.0 << 7.0 << 12.0 << 0.0 << 0.15 << "0"
                              << " 0"
                              << " 0"
                              << " 8064";
    QTest::newRow("hours not rounded") << 2.5 << 7.0 << 12.0 << 100.0 << 0.2 << "84"
                                       << " 84"
                                       << " 17"
                                       << " 840";
    QTest::newRow("halves to even") << 1.0 << 1.0 << 1.0 << 625.0 << 1.0 << "2.5"
                                    << " 2"
                                    << " 2"
                                    << " 4";
}

void TestEquipment::electricity_figures() {
    QFETCH(double, hours);
    QFETCH(double, days);
    QFETCH(double, months);
    QFETCH(double, watts);
    QFETCH(double, price);
    QFETCH(QString, stored);
    QFETCH(QString, kwh);
    QFETCH(QString, cost);
    QFETCH(QString, hours_text);
    // electricity takes watts second and days after it, unlike the order of the data columns.
    // Swapping hours and watts would keep the kWh but change the hours figure.
    const Electricity e = electricity(hours, watts, days, months, price);
    // The stored figure is the unrounded kWh as value_text::number writes it ("2.5" in the last
    // row); only the shown text is rounded.
    QCOMPARE(value_text::number(e.kwh_per_year), stored);
    const QStringList texts = kind_fixtures::numbered_texts();
    // Three lines: text 188, the kWh and " kWh"; text 189, the cost and " €"; text 247, the hours
    // and text 191, with no line break at the end.
    QCOMPARE(electricity_text(texts, e),
             "[188]" + kwh + " kWh\n[189]" + cost + " €\n[247]" + hours_text + "[191]");
}

void TestEquipment::yearly_energy_goes_into_the_current_record_only() {
    const data_file::Contents c = kind_fixtures::load(
        fixtures::record(record_layout::equipment, {{1, "Pompe"}, {9, "0 1"}, {13, "24 712"}, {14, "12"}}) +
        fixtures::record(record_layout::equipment, {{1, "Pump"}, {9, "0 1"}, {14, "7"}}));
    RecordTable table = c.table;
    // The empty sheet of an add has no record: record 1 keeps its lines (entry 14 is its line 13).
    QVERIFY(!store_yearly_energy(table, 0, 483.84));
    QCOMPARE(table.text(14), "24 712");
    QCOMPARE(table.text(15), "12");
    QVERIFY(store_yearly_energy(table, 21, 483.84));
    QCOMPARE(table.text(21 + 14), "483.84");
    QCOMPARE(table.text(15), "12");
}

// No widget is made here, so QtTest's main runs the tests without an application object.
QTEST_APPLESS_MAIN(TestEquipment)
#include "tst_equipment.moc"
