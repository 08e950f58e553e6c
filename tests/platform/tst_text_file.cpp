#include <QTemporaryDir>
#include <QtTest>

#include "platform/core/text_file.h"

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void every_byte_round_trips();
    void known_characters_data();
    void known_characters();
    void unmappable_is_refused();
    void split_lines_data();
    void split_lines();
    void write_is_crlf_and_private();
    void failed_write_keeps_old_file();
    void missing_file_is_reported();
};

void TestTextFile::every_byte_round_trips() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = text_file::decode(all);
    QCOMPARE(text.size(), 256);
    QByteArray back;
    QVERIFY(text_file::encode(text, back));
    QCOMPARE(back, all);
}

void TestTextFile::known_characters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("low quote") << 0x84 << 0x201E;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("OE") << 0x8C << 0x0152;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("undefined 81 kept") << 0x81 << 0x81;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("separator 251") << 0xFB << 0xFB;
    QTest::newRow("separator 255") << 0xFF << 0xFF;
}

void TestTextFile::known_characters() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QString s = text_file::decode(QByteArray(1, static_cast<char>(byte)));
    QCOMPARE(s.at(0).unicode(), unicode);
}

void TestTextFile::unmappable_is_refused() {
    QByteArray out;
    QVERIFY(!text_file::encode(QStringLiteral("abc\u4E2D"), out));
    QVERIFY(!text_file::representable(QStringLiteral("\u0141")));
    QVERIFY(text_file::representable(QStringLiteral("Très bien € œ")));
}

void TestTextFile::split_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("no final terminator") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lone cr ends a line") << "a\rb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf inside a line survives") << "re#\nmark\r\nx\r\n" << QStringList{"re#\nmark", "x"};
    QTest::newRow("empty lines") << "\r\n\r\nz\r\n" << QStringList{"", "", "z"};
    QTest::newRow("lf only file") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestTextFile::split_lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(text_file::split_lines(text), lines);
}

void TestTextFile::write_is_crlf_and_private() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.ini"));
    QString error;
    QVERIFY(
        text_file::write_lines(path, {QStringLiteral("Réservé Status"), QStringLiteral("x")}, &error, true));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("R\xE9serv\xE9 Status\r\nx\r\n"));
    QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    const auto r = text_file::read_lines(path);
    QVERIFY(r.ok);
    QCOMPARE(r.lines, (QStringList{QStringLiteral("Réservé Status"), QStringLiteral("x")}));
}

void TestTextFile::failed_write_keeps_old_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.qvr"));
    QVERIFY(text_file::write_lines(path, {QStringLiteral("old")}));
    QString error;
    // A character the format cannot hold: nothing is written and the old file stays.
    QVERIFY(!text_file::write_lines(path, {QStringLiteral("new \u4E2D")}, &error));
    QVERIFY(error.contains(path));
    QCOMPARE(text_file::read_lines(path).lines, QStringList{QStringLiteral("old")});
    // A folder that does not exist: reported with the file's name.
    const QString bad = dir.filePath(QStringLiteral("nowhere/x.ini"));
    QVERIFY(!text_file::write_lines(bad, {QStringLiteral("a")}, &error));
    QVERIFY(error.contains(bad));
}

void TestTextFile::missing_file_is_reported() {
    const auto r = text_file::read_lines(QStringLiteral("/nonexistent/dir/file.lng"));
    QVERIFY(!r.ok);
    QVERIFY(r.missing);
    QVERIFY(r.error.contains(QStringLiteral("file.lng")));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
