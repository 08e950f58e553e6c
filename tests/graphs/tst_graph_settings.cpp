// The graph settings files: the bytes of a new file, what a short or long file reads as, the
// colour lines' print form kept across a close, and a failed write keeping the old file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "graphs/core/graph_settings.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/full_disk.h"

// Each private slot is one QtTest case; a slot named X_data fills the rows that the slot X then
// runs once per row, reading them through QFETCH.
class TestGraphSettings : public QObject {
    Q_OBJECT
private slots:
    void new_file_bytes();
    void read_back_unchanged();
    void short_file_completed_data();
    void short_file_completed();
    void long_file_cut_to_150();
    void colour_lines_data();
    void colour_lines();
    void series_lines_data();
    void series_lines();
    void failed_write_keeps_old_file();
    void windows_1252_line();
};

namespace {
// Replaces any earlier file with exactly these bytes. A failed QVERIFY here only returns from put,
// so the calling test goes on and fails at its next check.
void put(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// The new file as earlier versions wrote it, spelled out line by line.
QByteArray expected_new_file() {
    QByteArray b;
    auto line = [&](const QByteArray &l) { b += l + "\r\n"; };
    for (int k = 0; k < 4; ++k)
        line("");
    line("1");
    line("1");
    for (int k = 0; k < 4; ++k)
        line("");
    for (int s = 0; s < 16; ++s) {
        line("0");
        line("1000");
        line("1");
        line("1");
    }
    for (const char *c :
         {" 255 ", " 65280 ", " 65535 ", " 16711680 ", " 16711935 ", " 16776960 ", " 16777215 ", " 8421504 "})
        line(c);
    for (int k = 0; k < 19; ++k)
        line("0");
    for (int k = 0; k < 8; ++k)
        line("00:00:00");
    // The 0xE9 bytes are é in Windows-1252, which is how lines[150] reads them back in
    // new_file_bytes.
    for (int k = 0; k < 41; ++k)
        line("R\xE9serv\xE9 Status");
    return b;
}
} // namespace

// Reading a file that does not exist yet creates it with the default bytes, reports created and
// leaves the message empty.
void TestGraphSettings::new_file_bytes() {
    ProgramFolder home;
    const QString path = home.file(graph_settings::analyses_file);
    const graph_settings::Loaded l = graph_settings::read(path);
    QVERIFY(l.created);
    QVERIFY(l.message.isEmpty());
    QCOMPARE(file_bytes(path), expected_new_file());
    // lines is counted from 1: index 0 holds an empty QString, so lines[k] is the file's line k.
    // Here 5 is the first "1" line, 75 the first colour line and 150 the last status line.
    QCOMPARE(l.lines.size(), 151);
    QCOMPARE(l.lines[0], QString());
    QCOMPARE(l.lines[5], QStringLiteral("1"));
    QCOMPARE(l.lines[75], QStringLiteral(" 255 "));
    QCOMPARE(l.lines[150], QStringLiteral("Réservé Status"));
    // The other mode's file is not touched.
    QVERIFY(!QFileInfo::exists(home.file(graph_settings::iks_file)));
}

void TestGraphSettings::read_back_unchanged() {
    ProgramFolder home;
    const QString path = home.file(graph_settings::iks_file);
    graph_settings::Loaded l = graph_settings::read(path);
    l.lines[1] = QStringLiteral("2006/01/05");
    l.lines[3] = QStringLiteral("05/01/2006");
    l.lines[12] = QStringLiteral("8.5");
    QVERIFY(graph_settings::write(path, l.lines));
    const graph_settings::Loaded again = graph_settings::read(path);
    // A file that already holds all 150 lines is neither created nor completed when it is read.
    QVERIFY(!again.created);
    QVERIFY(!again.completed);
    QCOMPARE(again.lines, l.lines);
    QVERIFY(file_bytes(path).startsWith("2006/01/05\r\n\r\n05/01/2006\r\n\r\n1\r\n"));
    QVERIFY(file_bytes(path).contains("\r\n0\r\n8.5\r\n1\r\n1\r\n0\r\n1000\r\n"));
    QCOMPARE(file_bytes(path).size(), expected_new_file().size() + 10 + 10 - 1);
}

// kept is the number of lines the file holds, from none up to one short of the full 150.
void TestGraphSettings::short_file_completed_data() {
    QTest::addColumn<int>("kept");
    QTest::newRow("empty file") << 0;
    QTest::newRow("ranges only") << 10;
    QTest::newRow("colours cut") << 78;
    QTest::newRow("one short") << 149;
}

void TestGraphSettings::short_file_completed() {
    QFETCH(int, kept);
    ProgramFolder home;
    const QString path = home.file(graph_settings::analyses_file);
    QByteArray b;
    for (int k = 1; k <= kept; ++k)
        b += "mine" + QByteArray::number(k) + "\r\n";
    put(path, b);
    const graph_settings::Loaded l = graph_settings::read(path);
    QVERIFY(l.completed);
    QVERIFY(!l.created);
    QCOMPARE(l.lines.size(), 151);
    const QStringList defaults = graph_settings::default_lines();
    // default_lines() is counted from 0, so the default for line k is defaults[k - 1].
    for (int k = 1; k <= 150; ++k) {
        const QString expected = k <= kept ? QStringLiteral("mine%1").arg(k) : defaults[k - 1];
        QCOMPARE(l.lines[k], expected);
    }
    // The file itself is left alone until the window closes.
    QCOMPARE(file_bytes(path), b);
}

// A 151st line is dropped on reading, and the write puts back only the first 150, so the file
// loses exactly its last line and nothing else.
void TestGraphSettings::long_file_cut_to_150() {
    ProgramFolder home;
    const QString path = home.file(graph_settings::analyses_file);
    QByteArray b;
    for (int k = 1; k <= 151; ++k)
        b += "L" + QByteArray::number(k) + "\r\n";
    put(path, b);
    const graph_settings::Loaded l = graph_settings::read(path);
    QCOMPARE(l.lines.size(), 151);
    QCOMPARE(l.lines[150], QStringLiteral("L150"));
    QVERIFY(graph_settings::write(path, l.lines));
    b.chop(QByteArray("L151\r\n").size());
    QCOMPARE(file_bytes(path), b);
}

// The colour reader accepts blanks around the number and a "&H" hex form, and gives 0 for text
// that is no number and for an empty line.
void TestGraphSettings::colour_lines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("print form") << " 255 " << quint32(255);
    QTest::newRow("no blanks") << "65280" << quint32(65280);
    QTest::newRow("grey") << " 8421504 " << quint32(8421504);
    QTest::newRow("hex") << "&HFF" << quint32(255);
    QTest::newRow("not a number") << "rouge" << quint32(0);
    QTest::newRow("empty") << "" << quint32(0);
}

void TestGraphSettings::colour_lines() {
    QFETCH(QString, line);
    QFETCH(quint32, colour);
    QCOMPARE(graph_settings::colour(line), colour);
}

void TestGraphSettings::series_lines_data() {
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("visibility");
    QTest::addColumn<int>("colour");
    QTest::newRow("1") << 1 << 11 << 83 << 75;
    QTest::newRow("8") << 8 << 39 << 90 << 82;
    QTest::newRow("9") << 9 << 43 << 91 << 75;
    QTest::newRow("11") << 11 << 51 << 93 << 77;
    QTest::newRow("16") << 16 << 71 << 98 << 82;
}

void TestGraphSettings::series_lines() {
    QFETCH(int, s);
    QFETCH(int, parameter);
    QFETCH(int, visibility);
    QFETCH(int, colour);
    QCOMPARE(graph_settings::parameter_line(s), parameter);
    QCOMPARE(graph_settings::maximum_line(s), parameter + 1);
    QCOMPARE(graph_settings::minimum_line(s), parameter + 2);
    QCOMPARE(graph_settings::scale_line(s), parameter + 3);
    QCOMPARE(graph_settings::visibility_line(s), visibility);
    QCOMPARE(graph_settings::colour_line(s), colour);
}

// put writes the default file first. The write inside disk.run must fail, since "written" would
// not contain the name, and its message must name graph2_0.ini; afterwards the old bytes remain
// and the folder holds no file but analyses_file.
void TestGraphSettings::failed_write_keeps_old_file() {
    FullDisk disk;
    const QString path = disk.file(graph_settings::analyses_file);
    put(path, expected_new_file());
    QStringList lines = graph_settings::default_lines();
    // prepend gives the 1-based layout that write and encode take, index 0 unused.
    lines.prepend(QString());
    lines[1] = QStringLiteral("01/02/2007");
    const QString problem = disk.run([&] {
        own_messages::Message why;
        if (graph_settings::write(path, lines, &why)) return QStringLiteral("written");
        return why.english();
    });
    QVERIFY2(problem.contains(QStringLiteral("graph2_0.ini")), qPrintable(problem));
    QCOMPARE(file_bytes(path), expected_new_file());
    QCOMPARE(QDir(disk.file(QString())).entryList(QDir::Files), QStringList{graph_settings::analyses_file});
}

void TestGraphSettings::windows_1252_line() {
    QStringList lines = graph_settings::default_lines();
    lines.prepend(QString());
    lines[110] = QStringLiteral("€ é");
    QByteArray out;
    QVERIFY(graph_settings::encode(lines, out));
    QVERIFY(out.contains("\r\n\x80 \xE9\r\n"));
    lines[110] = QStringLiteral("Ł");
    QVERIFY(!graph_settings::encode(lines, out));
}

QTEST_GUILESS_MAIN(TestGraphSettings)
#include "tst_graph_settings.moc"
