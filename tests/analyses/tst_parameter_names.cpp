/*
 * Checks the parameter_names helpers: where the pH and KH markers sit among the twelve parameter
 * names, which record line each parameter takes, its language text numbers, and the names a reset
 * gives. Cases are built from the default names with a few of them replaced.
 */
#include <QtTest>

#include "analyses/core/parameter_names.h"

class TestParameterNames : public QObject {
    Q_OBJECT
private slots:
    void markers_data();
    void markers();
    void record_lines();
    void reset_names();
};

namespace {
// The keys of changed are 1-based positions in the twelve default names.
QStringList names_with(const QMap<int, QString> &changed) {
    QStringList n = {"t\u00B0", "ph",      "Gh", "kH",    "no2", "no3",
                     "nh4",     "\u00B5S", "O2", "Redox", "PO4", "CO2"};
    for (auto it = changed.begin(); it != changed.end(); ++it)
        n[it.key() - 1] = it.value();
    return n;
}
} // namespace

void TestParameterNames::markers_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("ph");
    QTest::addColumn<int>("kh");
    QTest::newRow("defaults carry no marker") << names_with({}) << 0 << 0;
    QTest::newRow("pH* and KH*") << names_with({{2, "pH*"}, {4, "KH*"}}) << 2 << 4;
    QTest::newRow("PH* and Kh*") << names_with({{2, "PH*"}, {4, "Kh*"}}) << 2 << 4;
    QTest::newRow("kH* in lower case") << names_with({{2, "ph*"}, {4, "kH*"}}) << 2 << 4;
    QTest::newRow("letters before and after") << names_with({{3, "xpH*y"}, {6, "dKH*"}}) << 3 << 6;
    // When two names carry a marker, the later position is reported; 0 means no marker was found,
    // and complete() needs both.
    QTest::newRow("two pH names: the last") << names_with({{2, "pH*"}, {5, "pH*2"}, {4, "kh*"}}) << 5 << 4;
    QTest::newRow("both in one name") << names_with({{3, "ph*kh*"}}) << 3 << 3;
    // Only names 1 to 11 are searched, case does not matter, letters may stand around the marker,
    // and a blank before the star breaks it.
    QTest::newRow("the twelfth is not searched") << names_with({{12, "ph*"}, {4, "kh*"}}) << 0 << 4;
    QTest::newRow("eleventh is searched") << names_with({{11, "pH*"}, {1, "kh*"}}) << 11 << 1;
    QTest::newRow("star missing") << names_with({{2, "pH"}, {4, "KH *"}}) << 0 << 0;
}

void TestParameterNames::markers() {
    QFETCH(QStringList, names);
    QFETCH(int, ph);
    QFETCH(int, kh);
    const parameter_names::Markers m = parameter_names::find_markers(names);
    QCOMPARE(m.ph, ph);
    QCOMPARE(m.kh, kh);
    QCOMPARE(m.complete(), ph != 0 && kh != 0);
}

void TestParameterNames::record_lines() {
    for (int k = 1; k <= 11; ++k)
        QCOMPARE(parameter_names::record_line(k), k);
    QCOMPARE(parameter_names::record_line(12), 13);
    QCOMPARE(parameter_names::language_texts.front(), 86);
    QCOMPARE(parameter_names::language_texts[8], 95);
    QCOMPARE(parameter_names::language_texts.back(), 150);
}

void TestParameterNames::reset_names() {
    // The reset gives the default names with *** as the twelfth.
    QCOMPARE(parameter_names::reset_names().join('\t'),
             QStringLiteral("t\u00B0\tph\tGh\tkH\tno2\tno3\tnh4\t\u00B5S\tO2\tRedox\tPO4\t***"));
}

QTEST_APPLESS_MAIN(TestParameterNames)
#include "tst_parameter_names.moc"
