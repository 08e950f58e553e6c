// The language-file reader and the six language files the program ships.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "language/core/language_file.h"

#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "support/fixture.h"

namespace {

// Writes the bytes to a file in the temporary folder and returns its path. If the file cannot be
// opened it returns an empty path, and the caller goes on to read that empty path.
QString write_file(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

// The exact first line a language file must carry. The refused_files rows show that a change of
// letter case, or a blank before or after it, makes the reader refuse the file.
const QByteArray marker_line = "<torvalemnistro language file>\r\n";

} // namespace

// Checks language_file::read on hand-made files and the reasons it gives, then checks the language
// files looked up with paths::find_resource.
class TestLanguageFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void refused_files_data();
    void refused_files();
    void reasons_name_the_file();
    void default_parameter_names();
    void shipped_files_data();
    void shipped_files();
    void shipped_files_found_by_either_spelling_data();
    void shipped_files_found_by_either_spelling();
};

void TestLanguageFile::initTestCase() {
    // Runs once before any test function. It sets the resources variable to the source tree's
    // resource folder, ahead of the shipped-file tests that look their files up by name.
    qputenv("MEROVANDILSTEK_RESOURCES", source_resources().toLocal8Bit());
}

void TestLanguageFile::texts_data() {
    QTest::addColumn<QByteArray>("body"); // everything after the marker line
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("short_lines");

    // "0001 Qapla" has nine characters. The first five, the number and its blank, are dropped, so
    // "Qapla" is left.
    QTest::newRow("nine characters keep their last four")
        << QByteArray("klingon\r\n0001 Qapla\r\n") << "klingon" << QStringList{"Qapla"} << QList<int>{};
    QTest::newRow("five characters give an empty text")
        << QByteArray("key\r\n0001 \r\n0002 two\r\n") << "key" << QStringList{"", "two"} << QList<int>{};
    // The five leading characters are skipped whatever they hold, so neither the number nor the
    // blank is checked.
    QTest::newRow("the five characters are not read") << QByteArray("key\r\nXXXXXone\r\n12345two\r\n")
                                                      << "key" << QStringList{"one", "two"} << QList<int>{};
    // A line ending made of a CR alone separates lines just as CR LF does.
    QTest::newRow("a lone CR ends a line")
        << QByteArray("key\r0001 one\r0002 two\r") << "key" << QStringList{"one", "two"} << QList<int>{};
    // The line "12" is shorter than five characters, and the next line is empty. Both become empty
    // texts 2 and 3 and are listed in short_lines, while still counting toward the numbering.
    QTest::newRow("short lines are noted") << QByteArray("key\r\n0001 one\r\n12\r\n\r\n0004 four\r\n")
                                           << "key" << QStringList{"one", "", "", "four"} << QList<int>{2, 3};
    // The key and the text are decoded as Windows-1252, as the expected strings with ç, é and €
    // show.
    QTest::newRow("Windows-1252 letters")
        << QByteArray("Fran\xe7"
                      "ais\r\n0001 \xe9tang \x80\r\n")
        << QString::fromUtf8("Français") << QStringList{QString::fromUtf8("étang €")} << QList<int>{};
    // A file holding only the marker and the key still reads as ok, with zero texts.
    QTest::newRow("marker and key only") << QByteArray("key\r\n") << "key" << QStringList{} << QList<int>{};
}

void TestLanguageFile::texts() {
    QFETCH(QByteArray, body);
    QFETCH(QString, key);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, short_lines);
    QTemporaryDir dir;
    const QString path = write_file(dir, "x.lng", marker_line + body);
    const language_file::Contents c = language_file::read(path);
    QVERIFY(c.ok);
    QCOMPARE(c.key, key);
    QCOMPARE(c.number_of_texts(), texts.size());
    // Texts are numbered from 1, so row entry i is compared with c.texts[i + 1].
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(c.texts[i + 1], texts[i]);
    QCOMPARE(QList<int>(c.short_lines.begin(), c.short_lines.end()), short_lines);
    // None of these bodies holds the full set of texts, so complete() stays false even though ok
    // is true.
    QVERIFY(!c.complete());
    QVERIFY(language_file::has_marker(path));
}

void TestLanguageFile::refused_files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("wrong_marker");
    QTest::newRow("marker with another case")
        << QByteArray("<Torvalemnistro language file>\r\nk\r\n") << false << true;
    QTest::newRow("marker with a trailing blank")
        << QByteArray("<torvalemnistro language file> \r\nk\r\n") << false << true;
    QTest::newRow("marker with a leading blank")
        << QByteArray(" <torvalemnistro language file>\r\nk\r\n") << false << true;
    QTest::newRow("a data file") << QByteArray("<torvalemnistro>\r\n1\r\n") << false << true;
    QTest::newRow("an empty file") << QByteArray() << false << true;
    QTest::newRow("no file") << QByteArray() << true << false;
}

void TestLanguageFile::refused_files() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, missing);
    QFETCH(bool, wrong_marker);
    QTemporaryDir dir;
    // A missing file sets only missing, while a present file with a bad or empty first line sets
    // only wrong_marker. In both cases ok is false and the error message names the path.
    const QString path = missing ? dir.filePath("none.lng") : write_file(dir, "x.lng", bytes);
    const language_file::Contents c = language_file::read(path);
    QVERIFY(!c.ok);
    QCOMPARE(c.missing, missing);
    QCOMPARE(c.wrong_marker, wrong_marker);
    QVERIFY(c.error.contains(path));
    QVERIFY(!language_file::has_marker(path));
    // Without the marker test the same file reads, unless it is not there at all.
    QCOMPARE(language_file::read(path, false).ok, !missing);
}

void TestLanguageFile::reasons_name_the_file() {
    QTemporaryDir dir;
    // The file has two texts: "one" and the short line "12".
    const QString path = write_file(dir, "short.lng", marker_line + "key\r\n0001 one\r\n12\r\n");
    const language_file::Contents c = language_file::read(path);
    const QString incomplete = language_file::incomplete_reason(c, path).english();
    QVERIFY(incomplete.contains(path));
    // The incomplete reason reports 2 texts out of the 323 required.
    QVERIFY(incomplete.contains(QStringLiteral(" 2 of the 323 ")));
    const QString short_lines = language_file::short_lines_reason(c, path).english();
    QVERIFY(short_lines.contains(path));
    // The short-lines reason names text 2, the one read from "12".
    QVERIFY(short_lines.contains(QStringLiteral("texts 2 ")));

    // The shipped French file is full and has no short lines, so both reasons come back empty.
    const language_file::Contents french = language_file::read(paths::find_resource("Français.lng"));
    QVERIFY(language_file::incomplete_reason(french, "f").isEmpty());
    QVERIFY(language_file::short_lines_reason(french, "f").isEmpty());
}

void TestLanguageFile::default_parameter_names() {
    // 324 slots, so that indexes 1 to 323 match the text numbers and slot 0 stays unused.
    QVector<QString> texts(324);
    for (int i = 1; i <= 323; ++i)
        texts[i] = QStringLiteral("t%1").arg(i);
    // The expected value joins, with tabs and in this order, twelve texts: 86 to 93, 95, and 148
    // to 150.
    QCOMPARE(language_file::default_parameter_names(texts),
             QStringLiteral("t86\tt87\tt88\tt89\tt90\tt91\tt92\tt93\tt95\tt148\tt149\tt150"));
}

void TestLanguageFile::shipped_files_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text_26");
    QTest::addColumn<QString>("text_70");
    QTest::addColumn<QString>("text_71");
    // Texts 70 and 71 match the pump names the equipment classification knows; it knows no
    // Italian ones.
    QTest::newRow("French") << 1 << "Tous les étangs"
                            << "Pompe"
                            << "Pompe à air";
    QTest::newRow("English") << 2 << "All ponds"
                             << "Pump"
                             << "Air pump";
    QTest::newRow("German") << 3 << "Alle Teiche"
                            << "Pumpe"
                            << "Luftpumpe";
    QTest::newRow("Dutch") << 4 << "Alle vijvers"
                           << "Pomp"
                           << "Luchtpomp";
    QTest::newRow("Spanish") << 5 << "Todos los estanques"
                             << "Bomba"
                             << "Bomba a aire";
    // The Italian row leaves texts 70 and 71 empty, and shipped_files then skips comparing them.
    QTest::newRow("Italian") << 6 << "Tutti gli stagni"
                             << ""
                             << "";
}

void TestLanguageFile::shipped_files() {
    QFETCH(int, number);
    QFETCH(QString, text_26);
    QFETCH(QString, text_70);
    QFETCH(QString, text_71);
    // The file name comes from standard_file_name(number), and a failed lookup prints that name.
    const QString path = paths::find_resource(language_file::standard_file_name(number) + ".lng");
    QVERIFY2(!path.isEmpty(), qPrintable(language_file::standard_file_name(number)));

    // Windows-1252 with CR LF: every line ends in CR LF, no stray CR or LF, and the bytes come
    // back unchanged through the program's own encoding.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // The number of CRs and the number of LFs must each equal the number of CR LF pairs, so
    // neither appears alone.
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QByteArray again;
    // Decoding the bytes and encoding them again must give back the identical bytes.
    QVERIFY(text_file::encode(text_file::decode(bytes), again));
    QCOMPARE(again, bytes);
    // Every byte must be at least 0x20, apart from CR and LF, so tabs and other control characters
    // are refused.
    for (char b : bytes)
        QVERIFY2(static_cast<unsigned char>(b) >= 0x20 || b == '\r' || b == '\n', "control character");

    const language_file::Contents c = language_file::read(path);
    QVERIFY(c.ok);
    QVERIFY(!c.key.isEmpty());
    // A shipped file must hold exactly text_count texts and no short lines.
    QCOMPARE(c.number_of_texts(), language_file::text_count);
    QVERIFY(c.short_lines.isEmpty());
    auto t = [&](int n) { return c.texts[n]; };
    // lines[0] is the marker and lines[1] the key, so text n sits in lines[n + 1]. Text 7, for
    // example, is lines[8], which must begin "0007 ".
    const QStringList lines = text_file::split_lines(text_file::decode(bytes));
    for (int n = 1; n <= 323; ++n) {
        // Each line carries its own number in its first five characters, so a text is easy to find.
        QCOMPARE(lines[n + 1].left(5), QStringLiteral("%1 ").arg(n, 4, 10, QChar('0')));
        QVERIFY2(!t(n).trimmed().isEmpty(), qPrintable(QString::number(n)));
    }

    QCOMPARE(t(26), text_26);
    // Text 277 must read "--" in every language.
    QCOMPARE(t(277), QStringLiteral("--"));
    if (!text_70.isEmpty()) {
        QCOMPARE(t(70), text_70);
        QCOMPARE(t(71), text_71);
    }
    // Texts 57 and 62 must be identical in each file.
    QCOMPARE(t(57), t(62));

    // These texts must fit within 20 characters; the failure message shows the number and the
    // text.
    for (int n :
         {20, 21, 22, 25, 103, 104, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150, 110, 135})
        QVERIFY2(t(n).size() <= 20, qPrintable(QStringLiteral("%1: %2").arg(n).arg(t(n))));
    // These texts must fit within 30 characters.
    for (int n : {50, 51, 111, 122, 132, 133, 134, 203, 204, 210, 211, 212, 218, 219, 220, 136, 63, 214})
        QVERIFY2(t(n).size() <= 30, qPrintable(QStringLiteral("%1: %2").arg(n).arg(t(n))));
    QStringList categories;
    // Seven category texts are checked. Each must fit within 20 characters, except text 201, which
    // has no limit here.
    for (int n : {114, 115, 116, 94, 118, 117, 201}) {
        if (n != 201) QVERIFY2(t(n).size() <= 20, qPrintable(QString::number(n)));
        categories.append(t(n));
    }
    categories.removeDuplicates();
    // After duplicates are removed seven remain, so no two category texts may be equal.
    QCOMPARE(categories.size(), 7);
    QVERIFY(t(35).size() <= 77);
    // None of the parameter texts may be the "--" that text 277 holds.
    for (int n : language_file::parameter_texts)
        QVERIFY(t(n) != QStringLiteral("--"));
    // Words that follow a number directly bring their own blank.
    for (int n : {40, 142, 153})
        QVERIFY2(t(n).startsWith(' '), qPrintable(QString::number(n)));
}

void TestLanguageFile::shipped_files_found_by_either_spelling_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // The language menus and the first-start dialog spell two names differently.
    QTest::newRow("deutsche") << "deutsche" << 3;
    // Each row pairs a spelling with the number of the file it must resolve to.
    QTest::newRow("Deutsche") << "Deutsche" << 3;
    QTest::newRow("espanol") << "espanol" << 5;
    QTest::newRow("Espanol") << "Espanol" << 5;
    QTest::newRow("nederlands") << "nederlands" << 4;
    QTest::newRow("FRANÇAIS") << "FRANÇAIS" << 1;
    QTest::newRow("english") << "english" << 2;
    QTest::newRow("italiano") << "italiano" << 6;
}

void TestLanguageFile::shipped_files_found_by_either_spelling() {
    QFETCH(QString, name);
    QFETCH(int, number);
    // Each spelling must be found and must resolve to the same path as the standard name. The rows
    // differ from the standard names in letter case, down to the Ç in FRANÇAIS.
    const QString found = paths::find_resource(name + ".lng");
    QVERIFY(!found.isEmpty());
    QCOMPARE(found, paths::find_resource(language_file::standard_file_name(number) + ".lng"));
}

// Runs without a widget application, since these tests create no windows.
QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_language_file.moc"
