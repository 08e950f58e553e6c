#include <QtTest>

#include "platform/core/guid.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"

class TestValueText : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void to_integer_data();
    void to_integer();
    void number_forms_data();
    void number_forms();
    void guid_form();
    void find_ignoring_case();
    void remove_tree_does_not_follow_links();
};

void TestValueText::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("blanks before") << "  7.5" << 7.5;
    QTest::newRow("leading part") << "20 cm" << 20.0;
    QTest::newRow("negative") << "-3.25x" << -3.25;
    QTest::newRow("not numeric") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("comma is not a decimal point") << "1,5" << 1.0;
    QTest::newRow("hex colour") << "&HEADFD7" << double(0xEADFD7);
    QTest::newRow("hex 16-bit") << "&HFFFF" << -1.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("lone dot") << "." << 0.0;
}

void TestValueText::val() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(value_text::val(text), value);
}

void TestValueText::to_integer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<long long>("value");
    QTest::newRow("plain") << "20" << true << 20LL;
    QTest::newRow("blanks") << " 180 " << true << 180LL;
    QTest::newRow("half to even") << "2.5" << true << 2LL;
    QTest::newRow("letters") << "abc" << false << 0LL;
    QTest::newRow("trailing letters") << "12abc" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("too big for 16 bits") << "40000" << false << 0LL;
}

void TestValueText::to_integer() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(long long, value);
    const auto r = value_text::to_integer(text);
    QCOMPARE(r.has_value(), ok);
    if (ok) QCOMPARE(*r, value);
}

void TestValueText::number_forms_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("print");
    QTest::newRow("integer") << 20.0 << "20"
                             << " 20 ";
    QTest::newRow("decimal") << 0.15 << "0.15"
                             << " 0.15 ";
    QTest::newRow("negative") << -2.5 << "-2.5"
                              << "-2.5 ";
    QTest::newRow("zero") << 0.0 << "0"
                          << " 0 ";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333"
                                    << " 0.333333333333333 ";
    QTest::newRow("big") << 1e16 << "1E+16"
                         << " 1E+16 ";
}

void TestValueText::number_forms() {
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, print);
    QCOMPARE(value_text::number(value), plain);
    QCOMPARE(value_text::print_form(value), print);
    QCOMPARE(value_text::val(plain), value_text::val(print));
}

void TestValueText::guid_form() {
    const QString a = guid::create(), b = guid::create();
    QCOMPARE(a.size(), 36);
    QVERIFY(guid::is_guid(a));
    QVERIFY(guid::is_guid(b));
    QVERIFY(a != b);
    QVERIFY(!a.contains('{'));
    QCOMPARE(a, a.toUpper());
}

void TestValueText::find_ignoring_case() {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Deutsche.lng")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(paths::find_ignoring_case(dir.path(), QStringLiteral("deutsche.lng")), f.fileName());
    QCOMPARE(paths::find_ignoring_case(dir.path(), QStringLiteral("DEUTSCHE.LNG")), f.fileName());
    QVERIFY(paths::find_ignoring_case(dir.path(), QStringLiteral("english.lng")).isEmpty());
    QVERIFY(paths::find_ignoring_case(dir.path(), QStringLiteral("../x")).isEmpty());
    QCOMPARE(paths::file_name_of(QStringLiteral("C:\\Prog\\QVR\\Deutsche.lng")),
             QStringLiteral("Deutsche.lng"));
    QCOMPARE(paths::file_name_of(QStringLiteral("/usr/share/x/English.lng")), QStringLiteral("English.lng"));
}

void TestValueText::remove_tree_does_not_follow_links() {
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("keep"));
    QVERIFY(QDir().mkpath(outside));
    QFile keep(outside + QStringLiteral("/precious.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString temp = dir.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/sub")));
    QVERIFY(QFile::link(outside, temp + QStringLiteral("/link")));
    QVERIFY(paths::remove_tree(temp));
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(QFileInfo::exists(keep.fileName()));
    // A missing folder is no failure.
    QVERIFY(paths::remove_tree(temp));
}

QTEST_GUILESS_MAIN(TestValueText)
#include "tst_value_text.moc"
