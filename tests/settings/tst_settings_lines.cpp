// The reading of the settings file's lines, without a window: what each repair gives, which
// repairs are saved, and numbers too large for their line.
#include <QtTest>

#include "platform/core/hosts.h"
#include "settings/core/settings_lines.h"

using Lines = QMap<int, QString>;

namespace {

const QString unset = QStringLiteral("Réservé Status");
const QString guid = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const QString new_guid = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString own_counter = QStringLiteral("http://example.org/pds-download/x.php");
// Stands for the built-in counter address in the expected lines.
const QString counter = QStringLiteral("{counter}");

// A file as a set-up program leaves it: the new-file lines of the format, with a language, a
// country, a GUID and the parameter names filled in.
QStringList set_up_file() {
    QStringList l = {"20",
                     "/res/Français.lng",
                     "0.15",
                     "",
                     "1",
                     "360",
                     "0",
                     "000010" + own_counter,
                     "France",
                     "0A0A0A0A0A0A0A0A0A0A",
                     unset,
                     "0",
                     "0-icUseDefault",
                     "",
                     "1-icDefault",
                     "",
                     "80",
                     "",
                     "11111111111",
                     "0",
                     "0",
                     "1*",
                     "1*",
                     "1*",
                     "1*",
                     "1*",
                     guid,
                     "t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2",
                     "73",
                     "1",
                     "",
                     "",
                     "",
                     "",
                     "0",
                     "0",
                     "0",
                     "&HEADFD7",
                     "0",
                     ""};
    // Pads to the fifty lines that repair always returns, so a row's "before" value exists for
    // every line of a full-length file.
    while (l.size() < 50)
        l.append(unset);
    return l;
}

// Taking s by value lets replace work on a copy; expected lines name the built-in address through
// the placeholder because its full text comes from hosts.
QString expand(QString s) {
    return s.replace(counter, hosts::counter_address());
}

} // namespace

// Checks the pure functions of settings_lines, with no Settings object and no window.
class TestSettingsLines : public QObject {
    Q_OBJECT
private slots:
    void built_in_counter_address();
    void repair_data();
    // Qt Test runs this once for each row that repair_data adds, fetching the columns by name.
    void repair();
    // Covers the split of the reading into read and complete, which repair alone would hide.
    void country_index_is_reset_before_the_first_start_test();
    void reset_note_names_file_and_lines();
};

void TestSettingsLines::built_in_counter_address() {
    // Only the tail of the address is checked, which is all the expected lines rely on through
    // expand.
    QVERIFY(hosts::counter_address().endsWith(QStringLiteral("/pds-download/out.php?id_lien=17")));
}

void TestSettingsLines::repair_data() {
    QTest::addColumn<int>("length");    // lines in the file
    QTest::addColumn<Lines>("changes"); // lines of the file that differ from a set-up one
    QTest::addColumn<Lines>("memory");  // lines the program holds afterwards, where they differ
    QTest::addColumn<Lines>("file");    // lines a save writes, where they differ from memory
    // Whether the repair asks for the file to be written back.
    QTest::addColumn<bool>("save");
    QTest::addColumn<QList<int>>("reset");

    // The untouched set-up file is the baseline: every other row differs from it only in its
    // changes column.
    QTest::newRow("nothing to repair") << 50 << Lines{} << Lines{} << Lines{} << false << QList<int>{};

    // Numbers that do not fit the integer their reader takes.
    for (const char *big : {"2147483648", "&H100000000", "1e308", "1e309", "-2147483649", "4294967295"})
        QTest::addRow("list colour %s", big)
            << 50 << Lines{{38, big}} << Lines{{38, "&HEADFD7"}} << Lines{} << true << QList<int>{38};
    // Hex is read as a 32-bit pattern, so eight F digits give -1 and fit, while the nine digits of
    // &H100000000 do not.
    QTest::newRow("list colour -1 in hex fits")
        << 50 << Lines{{38, "&HFFFFFFFF"}} << Lines{} << Lines{} << false << QList<int>{};
    // -2147483633 lies above the lowest int, -2147483648, so it stays, unlike -2147483649 in the
    // loop above.
    QTest::newRow("list colour button face fits")
        << 50 << Lines{{38, "-2147483633"}} << Lines{} << Lines{} << false << QList<int>{};
    QTest::newRow("list colour highest fits")
        << 50 << Lines{{38, "2147483647"}} << Lines{} << Lines{} << false << QList<int>{};
    QTest::newRow("list colour text reads as black")
        << 50 << Lines{{38, "bleu"}} << Lines{} << Lines{} << false << QList<int>{};
    // The colour is repaired only in memory: the file column keeps the marker, so a save writes it
    // back and save stays false.
    QTest::newRow("list colour unset: repaired in memory")
        << 50 << Lines{{38, unset}} << Lines{{38, "&HEADFD7"}} << Lines{{38, unset}} << false << QList<int>{};
    QTest::newRow("country index too large")
        << 50 << Lines{{29, "1e308"}} << Lines{{29, ""}} << Lines{} << true << QList<int>{29};
    QTest::newRow("country index 40000")
        << 50 << Lines{{29, "40000"}} << Lines{{29, ""}} << Lines{} << true << QList<int>{29};
    QTest::newRow("language code too large")
        << 50 << Lines{{30, "&H100000000"}} << Lines{{30, ""}} << Lines{} << true << QList<int>{30};
    QTest::newRow("language code highest 16-bit fits")
        << 50 << Lines{{30, "32767"}} << Lines{} << Lines{} << false << QList<int>{};
    QTest::newRow("lines per record too large")
        << 50 << Lines{{1, "2147483648"}} << Lines{{1, "20"}} << Lines{} << true << QList<int>{1};
    QTest::newRow("logbook period too large")
        << 50 << Lines{{6, "99999"}} << Lines{{6, "360"}} << Lines{} << true << QList<int>{6};
    // A negative overflow is handled like a positive one, here back to 0.
    QTest::newRow("logbook category hugely negative")
        << 50 << Lines{{7, "-1e308"}} << Lines{{7, "0"}} << Lines{} << true << QList<int>{7};
    // Both lines are reset in one pass, and both are listed in reset.
    QTest::newRow("two lines too large")
        << 50 << Lines{{38, "1e308"}, {6, "1e10"}} << Lines{{38, "&HEADFD7"}, {6, "360"}} << Lines{} << true
        << QList<int>{6, 38};

    // Whole-number lines that hold no number are repaired without a word.
    QTest::newRow("lines per record not a number")
        << 50 << Lines{{1, "vingt"}} << Lines{{1, "20"}} << Lines{} << true << QList<int>{};
    // Zero counts as no usable number: it is repaired to 20 and saved, but not reported.
    QTest::newRow("lines per record zero")
        << 50 << Lines{{1, "0"}} << Lines{{1, "20"}} << Lines{} << true << QList<int>{};
    // An empty period is repaired to 360 and saved without being reported.
    QTest::newRow("logbook period empty")
        << 50 << Lines{{6, ""}} << Lines{{6, "360"}} << Lines{} << true << QList<int>{};

    // The advertisement line: mode, refresh minutes, counter address.
    QTest::newRow("advertisement 12.5E9: refresh too large, no address")
        << 50 << Lines{{8, "12.5E9"}} << Lines{{8, "012010" + counter}} << Lines{} << true << QList<int>{8};
    // The line is read as a three-digit mode, three digits of refresh minutes, then the address;
    // in the row above, "12.5E9" keeps mode 12, takes refresh 10 and gains the built-in address,
    // while here a mode of 9E9 becomes 000 and refresh 005 and the address stay.
    QTest::newRow("advertisement mode too large")
        << 50 << Lines{{8, "9E9005" + own_counter}} << Lines{{8, "000005" + own_counter}} << Lines{} << true
        << QList<int>{8};
    // A refresh of 000 becomes 010 silently: mode 128 and the address are kept, and nothing is
    // reported.
    QTest::newRow("advertisement refresh 0 becomes 10")
        << 50 << Lines{{8, "128000" + own_counter}} << Lines{{8, "128010" + own_counter}} << Lines{} << true
        << QList<int>{};
    // Only the address is swapped for the built-in counter; mode 255 and refresh 005 stay, with no
    // report.
    QTest::newRow("advertisement foreign address")
        << 50 << Lines{{8, "255005http://elsewhere.org/a"}} << Lines{{8, "255005" + counter}} << Lines{}
        << true << QList<int>{};

    // Unset lines.
    QTest::newRow("proxy password unset: saved")
        << 50 << Lines{{14, unset}} << Lines{{14, "Password"}} << Lines{} << true << QList<int>{};
    // An unset sampling point becomes unticked "0*" and is saved, unlike the new-file value "1*".
    QTest::newRow("sampling point unset: saved")
        << 50 << Lines{{24, unset}} << Lines{{24, "0*"}} << Lines{} << true << QList<int>{};
    QTest::newRow("CO2 unset: in memory")
        << 50 << Lines{{37, unset}} << Lines{{37, "0"}} << Lines{{37, unset}} << false << QList<int>{};
    // An empty and an unset GUID are both replaced by the GUID passed to repair, and the file is
    // saved.
    QTest::newRow("GUID empty") << 50 << Lines{{27, ""}} << Lines{{27, new_guid}} << Lines{} << true
                                << QList<int>{};
    QTest::newRow("GUID unset") << 50 << Lines{{27, unset}} << Lines{{27, new_guid}} << Lines{} << true
                                << QList<int>{};
    // Trimming is kept in memory and would be written by a later save, but on its own it does not
    // ask for one.
    QTest::newRow("show-all trimmed")
        << 50 << Lines{{5, " 1 "}} << Lines{{5, "1"}} << Lines{} << false << QList<int>{};

    // Files of another length.
    Lines padded_memory, padded_file;
    for (int i = 31; i <= 50; ++i)
        padded_memory[i] = unset;
    padded_memory[32] = padded_memory[33] = padded_memory[40] = "";
    padded_memory[34] = padded_memory[37] = "0";
    padded_memory[38] = "&HEADFD7";
    // These six repairs stay in memory only: the file writes the marker back for each.
    for (int i : {32, 33, 34, 37, 38, 40})
        padded_file[i] = unset;
    // Missing lines alone make save true, though none is reported.
    QTest::newRow("30 lines") << 30 << Lines{} << padded_memory << padded_file << true << QList<int>{};
    // Lines past 50 are dropped from both outputs without asking for a save.
    QTest::newRow("60 lines") << 60 << Lines{} << Lines{} << Lines{} << false << QList<int>{};
    // A file cut before line 30 lost lines of its own: they take their new-file values (no data
    // file, no country), not the unset marker, which line 4 would take for a path.
    Lines cut_memory = padded_memory;
    const Lines new_file_lines = {{4, ""},
                                  {5, "1"},
                                  {6, "360"},
                                  {7, "0"},
                                  {8, "000010" + counter},
                                  {9, "Non défini"},
                                  {10, "0A0A0A0A0A0A0A0A0A0A"},
                                  {12, "0"},
                                  {13, "0-icUseDefault"},
                                  {14, ""},
                                  {15, "1-icDefault"},
                                  {16, ""},
                                  {17, "80"},
                                  {18, ""},
                                  {19, "11111111111"},
                                  {20, "0"},
                                  {21, "0"},
                                  {22, "1*"},
                                  {23, "1*"},
                                  {24, "1*"},
                                  {25, "1*"},
                                  {26, "1*"},
                                  {27, new_guid},
                                  {29, ""},
                                  {30, ""}};
    for (auto it = new_file_lines.begin(); it != new_file_lines.end(); ++it)
        cut_memory[it.key()] = it.value();
    QTest::newRow("3 lines") << 3 << Lines{} << cut_memory << padded_file << true << QList<int>{};
    Lines one_short = padded_memory;
    one_short[30] = "";
    QTest::newRow("29 lines") << 29 << Lines{} << one_short << padded_file << true << QList<int>{};
}

void TestSettingsLines::repair() {
    QFETCH(int, length);
    QFETCH(Lines, changes);
    QFETCH(Lines, memory);
    QFETCH(Lines, file);
    QFETCH(bool, save);
    QFETCH(QList<int>, reset);

    // Changes are applied before the cut, so a change to a line past length is dropped along with
    // the line.
    QStringList input = set_up_file();
    // Row keys are 1-based line numbers, while the list is 0-based.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        input[it.key() - 1] = it.value();
    while (input.size() > length)
        input.removeLast();
    // Runs only when length is over 50: the 60-line row gains "extra 51" to "extra 60".
    for (int i = 51; i <= length; ++i)
        input.append(QStringLiteral("extra %1").arg(i));

    const settings_lines::Repaired r = settings_lines::repair(input, new_guid);
    QCOMPARE(r.lines.size(), 50);
    QCOMPARE(r.file.size(), 50);
    for (int i = 1; i <= 50; ++i) {
        // A line past the cut input is expected to be the marker unless the memory column says
        // otherwise.
        const QString before = i <= input.size() ? input[i - 1] : unset;
        const QString in_memory = memory.contains(i) ? expand(memory[i]) : before;
        // Each column falls back to the one before it: file to memory, memory to the input line.
        const QString saved = file.contains(i) ? expand(file[i]) : in_memory;
        // The message shows the line number and the actual text, so a failing row points at its
        // line.
        QVERIFY2(r.lines[i - 1] == in_memory,
                 qPrintable(QStringLiteral("line %1: %2").arg(i).arg(r.lines[i - 1])));
        QVERIFY2(r.file[i - 1] == saved,
                 qPrintable(QStringLiteral("file line %1: %2").arg(i).arg(r.file[i - 1])));
    }
    QCOMPARE(r.save, save);
    QCOMPARE(r.reset, reset);
}

void TestSettingsLines::country_index_is_reset_before_the_first_start_test() {
    // The first-start dialog runs between the two parts of the reading and depends on line 29:
    // the first part has already set a number it could not hold back to unset.
    QStringList input = set_up_file();
    input[28] = QStringLiteral("1e308");
    input[7] = QStringLiteral("12.5E9");
    const settings_lines::Repaired first = settings_lines::read(input);
    QCOMPARE(first.lines[28], QString());
    QCOMPARE(first.reset, QList<int>{29});
    QVERIFY(first.save);
    // The advertisement line is the second part's.
    QCOMPARE(first.lines[7], QStringLiteral("12.5E9"));
    const settings_lines::Repaired rest = settings_lines::complete(first.lines, new_guid);
    QCOMPARE(rest.reset, QList<int>{8});
}

void TestSettingsLines::reset_note_names_file_and_lines() {
    const QString one =
        settings_lines::reset_note(QStringLiteral("/home/u/merovandilstek.ini"), {38}).english();
    // The file path is quoted in full in the note.
    QVERIFY(one.contains(QStringLiteral("\"/home/u/merovandilstek.ini\"")));
    QVERIFY(one.contains(QStringLiteral("line 38")));
    const QString three = settings_lines::reset_note(QStringLiteral("/x.ini"), {6, 8, 38}).english();
    // Several lines are joined by commas, with "and" before the last.
    QVERIFY(three.contains(QStringLiteral("lines 6, 8 and 38")));
}

// Starts a QCoreApplication, not a GUI one, since no window is needed.
QTEST_GUILESS_MAIN(TestSettingsLines)
#include "tst_settings_lines.moc"
