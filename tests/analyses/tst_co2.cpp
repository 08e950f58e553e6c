/*
 * Drives co2::cell, co2::format and co2::switch_on through QTest data tables: each *_data slot
 * adds named rows of inputs and expected results, and its matching slot fetches one row at a time
 * and compares. The cell rows expect "-" whenever pH or KH is missing, zero or not numeric, or
 * when nothing can be shown, and they expect a dot as the decimal point whichever separator the
 * input used. The expected numbers match 3 × KH × 10^(7 − pH), rounded by the rules that the
 * format rows pin down.
 */
#include <QLocale>
#include <QtTest>

#include "analyses/core/co2.h"

class TestCo2 : public QObject {
    Q_OBJECT
private slots:
    void cell_data();
    void cell();
    void cell_whatever_the_locale();
    void row_by_markers_data();
    void row_by_markers();
    void format_data();
    void format();
    void switch_on_data();
    void switch_on();
};

// Inputs stay strings, as read from the records. For example, pH 6.5 and KH 5 give 15 × 10^0.5 ≈
// 47.43, which is shown with one decimal as 47.4.
void TestCo2::cell_data() {
    QTest::addColumn<QString>("ph");
    QTest::addColumn<QString>("kh");
    QTest::addColumn<QString>("shown");
    QTest::newRow("pH 7, KH 1") << "7"
                                << "1"
                                << "3";
    QTest::newRow("pH 6.5, KH 5: one decimal") << "6.5"
                                               << "5"
                                               << "47.4";
    QTest::newRow("pH shown as -") << "-"
                                   << "5"
                                   << "-";
    QTest::newRow("KH shown as -") << "7"
                                   << "-"
                                   << "-";
    QTest::newRow("KH 0") << "7"
                          << "0"
                          << "-";
    QTest::newRow("pH 0") << "0"
                          << "4"
                          << "-";
    QTest::newRow("not numeric") << "abc"
                                 << "4"
                                 << "-";
    // At pH 7 the factor is 1, so KH 4115 gives 3 × 4115 = 12345, and the expected output has five
    // digits with no grouping.
    QTest::newRow("above 9999 in full") << "7"
                                        << "4115"
                                        << "12345";
    QTest::newRow("a million, no exponent") << "1"
                                            << "1"
                                            << "3000000";
    // A comma as input: 10^(−0.5) ≈ 0.316, times 3 is 0.949, which is shown as 0.95.
    QTest::newRow("comma as the decimal point: pH 7,5, KH 1") << "7,5"
                                                              << "1"
                                                              << "0.95";
    QTest::newRow("pH 7,8, KH 7") << "7,8"
                                  << "7"
                                  << "3.33";
    QTest::newRow("pH 7,2, KH 6,5") << "7,2"
                                    << "6,5"
                                    << "12.3";
    QTest::newRow("blanks before a value") << " 7"
                                           << " 1"
                                           << "3";
    QTest::newRow("pH 8, KH 10") << "8"
                                 << "10"
                                 << "3";
    QTest::newRow("pH 6, KH 2") << "6"
                                << "2"
                                << "60";
    QTest::newRow("pH 7.2, KH 4: two decimals fit") << "7.2"
                                                    << "4"
                                                    << "7.57";
    QTest::newRow("pH 9, KH 1.054: below a twentieth") << "9"
                                                       << "1.054"
                                                       << "0.03";
    // pH 12 and KH 2 give 6 × 10^−5, which format turns into "0", but the cell must show "-"
    // instead of a zero.
    QTest::newRow("too small to show reads as none") << "12"
                                                     << "2"
                                                     << "-";
    // pH −400 makes the power 10^407, which is beyond the range of a double, so the result is not
    // finite and must read as none.
    QTest::newRow("no finite result") << "-400"
                                      << "1"
                                      << "-";
}

void TestCo2::cell() {
    QFETCH(QString, ph);
    QFETCH(QString, kh);
    QFETCH(QString, shown);
    QCOMPARE(co2::cell(ph, kh), shown);
}

// German uses a decimal comma and dot grouping, so the expected strings prove that the output
// ignores the default locale. The old default is restored before comparing, because a failing
// QCOMPARE returns at once and would leave German in place for later slots.
void TestCo2::cell_whatever_the_locale() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString shown = co2::cell(QStringLiteral("6.5"), QStringLiteral("5"));
    const QString thousands = co2::cell(QStringLiteral("7"), QStringLiteral("4115"));
    QLocale::setDefault(before);
    QCOMPARE(shown, QStringLiteral("47.4"));
    QCOMPARE(thousands, QStringLiteral("12345"));
}

void TestCo2::row_by_markers_data() {
    QTest::addColumn<int>("ph");
    QTest::addColumn<int>("kh");
    QTest::addColumn<QString>("shown");
    QTest::newRow("pH in 2, KH in 4") << 2 << 4 << "47.4";
    QTest::newRow("pH in 4, KH in 2") << 4 << 2 << "1950";
    QTest::newRow("no pH marker") << 0 << 4 << "-";
    QTest::newRow("no KH marker") << 2 << 0 << "-";
    QTest::newRow("neither") << 0 << 0 << "-";
    QTest::newRow("pH column shows -") << 3 << 4 << "-";
}

void TestCo2::row_by_markers() {
    QFETCH(int, ph);
    QFETCH(int, kh);
    QFETCH(QString, shown);
    // Markers count from 1, and 0 means no marker. Marker 2 reads values[1] ("6.5") and marker 4
    // reads values[3] ("5"). When they are swapped, pH 5 and KH 6.5 give 19.5 × 100 = 1950. Marker
    // 3 hits the "-" entry.
    const QStringList values = {"18", "6.5", "-", "5", "0.1", "10", "0", "400", "8", "250", "0.5", "12"};
    QCOMPARE(co2::cell(values, parameter_names::Markers{ph, kh}), shown);
}

// Decimals shrink as the integer part grows: two below 10, one below 100, none from 100 on.
// Rounding comes before trailing zeros are dropped, so 9.996 reads "10".
void TestCo2::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("below a twentieth: two decimals") << 0.0316 << "0.03";
    QTest::newRow("one digit: two decimals") << 3.162 << "3.16";
    QTest::newRow("two digits: one decimal") << 47.434 << "47.4";
    QTest::newRow("three digits: no decimal") << 123.4 << "123";
    QTest::newRow("four digits") << 1234.4 << "1234";
    QTest::newRow("five digits, never cut") << 12345.0 << "12345";
    QTest::newRow("trailing zeros dropped") << 2.5004 << "2.5";
    QTest::newRow("rounded up to a whole number") << 9.996 << "10";
    QTest::newRow("rounded up past three digits") << 999.7 << "1000";
    QTest::newRow("rounds to 0") << 0.004 << "0";
    QTest::newRow("twenty digits, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("tiny, no exponent") << 6e-5 << "0";
    QTest::newRow("small negative") << -0.04 << "0";
}

void TestCo2::format() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(co2::format(value), text);
}

void TestCo2::switch_on_data() {
    QTest::addColumn<QString>("line37");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("reserved") << "R\u00E9serv\u00E9 Status" << false;
    QTest::newRow("leading blank") << " 1" << true;
}

void TestCo2::switch_on() {
    QFETCH(QString, line37);
    QFETCH(bool, on);
    QCOMPARE(co2::switch_on(line37), on);
}

// The slots run without an application object. The .moc include builds the meta-object for the
// Q_OBJECT class declared in this .cpp file.
QTEST_APPLESS_MAIN(TestCo2)
#include "tst_co2.moc"
