// The files of the controller import window, read and written without a window: controller
// export files (".iks") with their year and import check, "iks.ini", the data file (".da1") and
// the CSV export. Fixtures are written byte for byte as the files are laid out.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <malloc.h>

#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/core/iks_ini.h"
#include "iks/core/iks_rows.h"
#include "support/files.h"

using iks_rows::Row;

namespace {

// Builds a row of 11 fields from up to 11 texts; QStringList::value gives an empty QString for
// each missing index, so row({date, time}) leaves fields 2 to 10 empty.
Row row(const QStringList &f) {
    std::array<QString, 11> a;
    for (int i = 0; i < 11; ++i)
        a[i] = f.value(i);
    return Row(a);
}

// The 11 fields as the tests lay them out: 0 the date, 1 the time, 2 to 9 the eight channel
// values, 10 the name of the source file.
QStringList texts_of(const Row &r) {
    QStringList l;
    for (int i = 0; i < 11; ++i)
        l << r.field(i);
    return l;
}

// A controller export: first line, header, third line, then the measurement lines.
QByteArray iks_bytes(const QList<QByteArray> &measurements, const QByteArray &eol = "\r\n") {
    QByteArray b = "IKS-Aquastar export" + eol;
    b += "Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8" + eol;
    b += "-----" + eol;
    for (const QByteArray &m : measurements)
        b += m + eol;
    return b;
}

// v1 is channel 1, row field 2; the other seven values are fixed, channel 8's always "0", which
// last_value_at_the_end relies on.
QByteArray measurement(const QByteArray &date, const QByteArray &time, const QByteArray &v1 = "25.1") {
    return date + " " + time + "\t" + v1 + "\t7.1\t350\t600\t8\t0\t0\t0";
}

// Every channel entry is value-initialised, so no channel has a parameter; as the "no parameter"
// rows show, such a channel never marks a row.
iks_file::Channels no_channels() {
    return {};
}

} // namespace

// Many cases run the same input through several ways of splitting the work (pieces for parse and
// import_in_pieces, piece sizes for parse_in_pieces), each expected to give exactly what one pass
// gives.
class TestIksFiles : public QObject {
    Q_OBJECT
private slots:
    void year_rollover();
    void proposed_year_data();
    void proposed_year();
    void year_accepted_data();
    void year_accepted();
    void empty_lines_do_not_count();
    void fields_data();
    void fields();
    void header_names();
    void refused_files_data();
    void refused_files();
    void line_ends_data();
    void line_ends();
    void last_value_at_the_end_data();
    void last_value_at_the_end();
    void cut_last_line_data();
    void cut_last_line();
    void limits_data();
    void limits();
    void duplicates_data();
    void duplicates();
    // import_fields_data reuses the rows of fields_data, so the file import is held to the same
    // expected fields as split.
    void import_fields_data() { fields_data(); }
    void import_fields();
    void import_fields_among_many_data();
    void import_fields_among_many();
    void import_source_names_data();
    void import_source_names();
    void import_limits_data();
    void import_limits();
    void import_limits_values_met_again_data();
    void import_limits_values_met_again();
    // import_duplicates_data reuses the rows of duplicates_data, so the import must find the same
    // duplicates as check.
    void import_duplicates_data() { duplicates_data(); }
    void import_duplicates();
    void import_duplicates_among_many_data();
    void import_duplicates_among_many();
    void ticked_once();
    void import_order_data();
    void import_order();
    void time_seconds_data();
    void time_seconds();
    void accepted_order_data();
    void accepted_order();
    void accepted_order_of_files_after_a_row_typed_in();
    void ini_new_file();
    void ini_kept_lines();
    void ini_short_file();
    void ini_parameter_index_data();
    void ini_parameter_index();
    void da1_three_rows_byte_for_byte();
    void da1_reading_data();
    void da1_reading();
    void da1_fields_never_shift();
    void da1_refused_data();
    void da1_refused();
    void da1_round_trip();
    void da1_long_rows_data();
    void da1_long_rows();
    void da1_short_row_in_a_long_file_data();
    void da1_short_row_in_a_long_file();
    void da1_loaded_rows_written_back_data();
    void da1_loaded_rows_written_back();
    void da1_read_in_pieces_data();
    void da1_read_in_pieces();
    void da1_large_file_read_as_a_whole_data();
    void da1_large_file_read_as_a_whole();
    void da1_large_set_saved();
    void csv_data();
    void csv();
    void display_name_data();
    void display_name();
};

// The months run November, December, January, February. The year entered, 2005, holds until the
// month falls from 12 to 1, after which 2006 is used, so "03.01." becomes "2006/01/03" and
// "28.02." becomes "2006/02/28".
void TestIksFiles::year_rollover() {
    const QByteArray b = iks_bytes({measurement("05.11.", "10:00"), measurement("20.12.", "10:00"),
                                    measurement("03.01.", "10:00"), measurement("28.02.", "10:00")});
    const iks_file::ReadResult r = iks_file::parse(b, QStringLiteral("log.iks"));
    QVERIFY(r.ok);
    const iks_file::Imported im =
        iks_file::import(r.lines, 2005, no_channels(), {}, QStringLiteral("log.iks"));
    QCOMPARE(im.rows.size(), std::size_t(4));
    QCOMPARE(im.rows[0].field(0), QStringLiteral("2005/11/05"));
    QCOMPARE(im.rows[1].field(0), QStringLiteral("2005/12/20"));
    QCOMPARE(im.rows[2].field(0), QStringLiteral("2006/01/03"));
    QCOMPARE(im.rows[3].field(0), QStringLiteral("2006/02/28"));
    // Every pass starts again from the year entered: a re-check gives the same dates.
    const iks_file::Imported again =
        iks_file::import(r.lines, 2005, no_channels(), {}, QStringLiteral("log.iks"));
    QCOMPARE(again.rows[3].field(0), QStringLiteral("2006/02/28"));
    QCOMPARE(iks_file::month_of(r.lines.line(4)), 11);
    // A large file is imported in pieces side by side: the year counts on over every cut, a cut
    // falling before each line in turn.
    for (int pieces = 2; pieces <= 4; ++pieces) {
        // Each cut must carry the year over, so a piece starting at the January line still gives
        // 2006.
        const iks_file::Imported cut =
            iks_file::import_in_pieces(r.lines, 2005, no_channels(), {}, QStringLiteral("log.iks"), pieces);
        QStringList dates;
        for (const Row &x : cut.rows)
            dates << x.field(0);
        QCOMPARE(dates, (QStringList{"2005/11/05", "2005/12/20", "2006/01/03", "2006/02/28"}));
    }
}

// The year proposed is today's year unless the file's month lies after today's month, then the
// year before: November or April seen in March 2007 give 2006, while January or March give 2007.
void TestIksFiles::proposed_year_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("year");
    QTest::newRow("November in March") << 11 << QDate(2007, 3, 10) << 2006;
    QTest::newRow("March in March") << 3 << QDate(2007, 3, 10) << 2007;
    QTest::newRow("January in March") << 1 << QDate(2007, 3, 10) << 2007;
    QTest::newRow("April in March") << 4 << QDate(2007, 3, 31) << 2006;
}

void TestIksFiles::proposed_year() {
    QFETCH(int, month);
    QFETCH(QDate, today);
    QFETCH(int, year);
    QCOMPARE(iks_file::proposed_year(month, today), year);
}

// With today set to 2026-06-01, every year from 2000 to 2026 passes; 1999, 2027 and 0 are refused.
void TestIksFiles::year_accepted_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1999") << 1999 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("this year") << 2026 << true;
    QTest::newRow("next year") << 2027 << false;
    QTest::newRow("0") << 0 << false;
}

void TestIksFiles::year_accepted() {
    QFETCH(int, year);
    QFETCH(bool, accepted);
    QCOMPARE(iks_file::year_accepted(year, QDate(2026, 6, 1)), accepted);
}

// b holds empty lines among its heading and measurements. count() gives 5 (the first line, the
// header, the third line and two measurements), the header is still found as the second non-empty
// line, and the second measurement still reads as 2006/02/02.
void TestIksFiles::empty_lines_do_not_count() {
    QByteArray b = "first\r\n\r\n\r\nDatum Zeit\tA\tB\tC\tD\tE\tF\tG\tH\r\n\r\nthird\r\n" +
                   measurement("01.02.", "08:00") + "\r\n\r\n" + measurement("02.02.", "09:00") + "\r\n\r\n";
    const iks_file::ReadResult r = iks_file::parse(b, QStringLiteral("x.iks"));
    QVERIFY(r.ok);
    QCOMPARE(r.lines.count(), qsizetype(5));
    QCOMPARE(iks_file::header(r.lines).channels[0], QStringLiteral("A"));
    const iks_file::Imported im = iks_file::import(r.lines, 2006, no_channels(), {}, QStringLiteral("x.iks"));
    QCOMPARE(im.rows.size(), std::size_t(2));
    QCOMPARE(im.rows[1].field(0), QStringLiteral("2006/02/02"));
}

// From the rows: "DD.MM." becomes "2006/MM/DD"; the time runs from the blanks after the date to
// the first TAB and keeps its trailing blanks; commas in the eight values become points while a
// comma in the time stays; the eighth value takes all that follows the eighth TAB; bytes past
// ASCII read as Latin-1 and control bytes become blanks.
void TestIksFiles::fields_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QByteArray("05.03. 12:30\t25.1\t7,25\t350\t600\t8\t0\t1\t2")
                           << QStringList{"2006/03/05", "12:30", "25.1", "7.25", "350",  "600",
                                          "8",          "0",     "1",    "2",    "f.iks"};
    QTest::newRow("several blanks") << QByteArray("05.03.   12:30:10 \t1\t2\t3\t4\t5\t6\t7\t8")
                                    << QStringList{"2006/03/05", "12:30:10 ", "1", "2", "3",    "4",
                                                   "5",          "6",         "7", "8", "f.iks"};
    QTest::newRow("eighth keeps its TAB")
        << QByteArray("05.03. 12:30\t1\t2\t3\t4\t5\t6\t7\t8\tmore text")
        << QStringList{"2006/03/05", "12:30", "1", "2", "3", "4", "5", "6", "7", "8\tmore text", "f.iks"};
    QTest::newRow("no point in the date")
        << QByteArray("2006-03-05 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006-03-05", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("signs and commas")
        << QByteArray("05.03. 12:30\t-1,5\t+2\t-,5\t3\t4\t5\t6\t-7,25")
        << QStringList{"2006/03/05", "12:30", "-1.5", "+2", "-.5", "3", "4", "5", "6", "-7.25", "f.iks"};
    QTest::newRow("a comma in the time stays")
        << QByteArray("05.03. 12,30\t1,5\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006/03/05", "12,30", "1.5", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("empty values") << QByteArray("05.03. 12:30\t\t\t3\t4\t5\t6\t7\t")
                                  << QStringList{"2006/03/05", "12:30", "",  "", "3",    "4",
                                                 "5",          "6",     "7", "", "f.iks"};
    QTest::newRow("bytes past ASCII")
        << QByteArray("05.03. 12:30\xb0\t25\xe9\t2\t3\t4\t5\t6\t7\t8,\xe0")
        << QStringList{"2006/03/05", "12:30\u00b0", "25\u00e9", "2",        "3",    "4",
                       "5",          "6",           "7",        "8.\u00e0", "f.iks"};
    // The day is copied as text, not checked: its two bytes past ASCII become the day of
    // 2006/03/éé.
    QTest::newRow("bytes past ASCII in the day")
        << QByteArray("\xe9\xe9.03. 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006/03/\u00e9\u00e9", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("controls become blanks")
        << QByteArray("05.03. 12\x01:30\t1\x0b\t2\t3\t4\t5\t6\t7\t8\x02")
        << QStringList{"2006/03/05", "12 :30", "1 ", "2", "3", "4", "5", "6", "7", "8 ", "f.iks"};
}

// Each split gets a fresh counter starting from 2006 and 3, so the first call cannot change what
// the second sees; every date here is in March and stays in 2006.
void TestIksFiles::fields() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);
    iks_file::YearCounter c{2006, 3};
    QCOMPARE(texts_of(iks_file::split(QString::fromLatin1(line), c, QStringLiteral("f.iks"))), expected);
    // A control character in the file name becomes a blank too.
    iks_file::YearCounter c2{2006, 3};
    // Only field 10 is compared: the "\n" in the name comes back as a blank.
    QCOMPARE(iks_file::split(QString::fromLatin1(line), c2, QStringLiteral("a\nb.iks")).field(10),
             QStringLiteral("a b.iks"));
}

// The header line splits like a measurement: "Datum" and "Zeit" come from before the first TAB, a
// comma in a channel title becomes a point, "--" stays as it is, and the eighth title keeps the
// TAB and the ninth name, "H\tI".
void TestIksFiles::header_names() {
    QByteArray b =
        "x\r\nDatum Zeit\tTemp,1\t--\tC\tD\tE\tF\tG\tH\tI\r\nz\r\n" + measurement("01.02.", "08:00") + "\r\n";
    const iks_file::ReadResult r = iks_file::parse(b, QStringLiteral("x.iks"));
    QVERIFY(r.ok);
    const iks_file::Header h = iks_file::header(r.lines);
    QCOMPARE(h.date_title, QStringLiteral("Datum"));
    QCOMPARE(h.time_title, QStringLiteral("Zeit"));
    QCOMPARE(h.channels[0], QStringLiteral("Temp.1"));
    QCOMPARE(h.channels[1], QStringLiteral("--"));
    QCOMPARE(h.channels[7], QStringLiteral("H\tI"));
}

// message is the own_messages number expected; line is the line number expected as the message's
// second argument, or empty where only the path is checked.
void TestIksFiles::refused_files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("line");
    // Fewer than four lines are refused as too few, even three lines with a proper header; an
    // empty file gives the same message.
    QTest::newRow("three lines") << QByteArray("a\r\nDatum Zeit\t1\t2\t3\t4\t5\t6\t7\t8\r\nc\r\n")
                                 << int(own_messages::iks_too_few_lines) << QString();
    QTest::newRow("empty") << QByteArray() << int(own_messages::iks_too_few_lines) << QString();
    QTest::newRow("seven TABs") << iks_bytes(
                                       {measurement("01.02.", "08:00"), "02.02. 09:00\t1\t2\t3\t4\t5\t6\t7"})
                                << int(own_messages::iks_line_unsplittable) << QStringLiteral("5");
    QTest::newRow("no blank") << iks_bytes({"02.02.\t09:00\t1\t2\t3\t4\t5\t6\t7\t8"})
                              << int(own_messages::iks_line_unsplittable) << QStringLiteral("4");
    QTest::newRow("header without TABs")
        << QByteArray("a\r\nDatum Zeit\r\nc\r\n" + measurement("01.02.", "1") + "\r\n")
        << int(own_messages::iks_line_unsplittable) << QStringLiteral("2");
    // The same faults in a line with many lines after it, as in a controller's log.
    auto among_many = [](const QByteArray &bad) {
        QList<QByteArray> lines{measurement("01.02.", "08:00"), bad};
        for (int i = 0; i < 10; ++i)
            lines << measurement("02.02.", "09:00");
        return iks_bytes(lines);
    };
    QTest::newRow("seven TABs, lines after")
        << among_many("02.02. 09:00\t1\t2\t3\t4\t5\t6\t7") << int(own_messages::iks_line_unsplittable)
        << QStringLiteral("5");
    QTest::newRow("no blank, lines after") << among_many("02.02.\t09:00\t1\t2\t3\t4\t5\t6\t7\t8")
                                           << int(own_messages::iks_line_unsplittable) << QStringLiteral("5");
    // Here the first TAB comes before the only blank, which refuses the line although it holds
    // eight TABs.
    QTest::newRow("one of eight TABs before the blank")
        << among_many("02.02.\t09:00 1\t2\t3\t4\t5\t6\t7\t8") << int(own_messages::iks_line_unsplittable)
        << QStringLiteral("5");
    QTest::newRow("the blank last") << among_many("02.02.\t09:00\t1\t2\t3\t4\t5\t6\t7\t8 ")
                                    << int(own_messages::iks_line_unsplittable) << QStringLiteral("5");
    // 12 bytes of date and time plus seven TAB-led values of 8, 8, 8, 7, 7, 7 and 7 bytes make 64
    // bytes; a line of that length, one TAB short, is still refused.
    QTest::newRow("64 bytes, seven TABs")
        << among_many("05.03. 12:30\t1111111\t2222222\t3333333\t444444\t555555\t666666\t777777")
        << int(own_messages::iks_line_unsplittable) << QStringLiteral("5");
    // Lines counted past empty lines, the first of two faulty lines named, far from the start.
    QList<QByteArray> late;
    for (int i = 0; i < 40; ++i)
        late << measurement("02.02.", "09:00")
             << (i % 7 == 3 ? QByteArray() : QByteArray(measurement("03.02.", "10:00")));
    late[60] = "02.02. 09:00\t1\t2";
    late[70] = "02.02.\t09:00\t1\t2\t3\t4\t5\t6\t7\t8";
    QTest::newRow("a short line late, another after it")
        << iks_bytes(late) << int(own_messages::iks_line_unsplittable) << QStringLiteral("64");
    QTest::newRow("the same with LF")
        << iks_bytes(late, "\n") << int(own_messages::iks_line_unsplittable) << QStringLiteral("64");
}

// For every piece count from 1 to 8 the file must be refused with the same message number, the
// path as first argument and, where a line is given, that line as the second.
void TestIksFiles::refused_files() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    QFETCH(QString, line);
    // A large file is checked in pieces side by side, a cut falling anywhere: the same line is
    // named.
    for (int pieces = 1; pieces <= 8; ++pieces) {
        const iks_file::ReadResult r = iks_file::parse(bytes, QStringLiteral("/data/log.iks"), pieces);
        QVERIFY(!r.ok);
        QCOMPARE(r.message.number, message);
        QCOMPARE(r.message.args.value(0), QStringLiteral("/data/log.iks"));
        if (!line.isEmpty()) QCOMPARE(r.message.args.value(1), line);
    }
}

// A controller that loses its power mid-line leaves a last line without its end and fields.
void TestIksFiles::cut_last_line_data() {
    // ok and measurements are what parse and import must give; cut_line is the number of the
    // unended last line, empty lines counted, or 0 when the file ends on a whole measurement.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("measurements");
    QTest::addColumn<int>("cut_line");
    const QByteArray whole = iks_bytes({measurement("01.02.", "08:00"), measurement("02.02.", "09:00")});
    QTest::newRow("cut after whole lines") << whole + "03.02. 10:00\t25.3\t7" << true << 2 << 6;
    QTest::newRow("cut after an empty line") << whole + "\r\n03.02. 10" << true << 2 << 7;
    QTest::newRow("cut in its date") << whole + "03.0" << true << 2 << 6;
    QTest::newRow("LF file") << iks_bytes({measurement("01.02.", "08:00")}, "\n") + "02.02. 09:00\t1" << true
                             << 1 << 5;
    QTest::newRow("last line whole, no line end") << whole + measurement("03.02.", "10:00") << true << 3 << 0;
    // A short line that keeps its line end is a fault, not a cut; a cut with no whole measurement
    // before it, or with an earlier short line, is refused as well.
    QTest::newRow("short line with its line end") << whole + "03.02. 10:00\t25.3\t7\r\n" << false << 0 << 0;
    QTest::newRow("no whole measurement before it")
        << iks_bytes({}) + "03.02. 10:00\t25.3\t7" << false << 0 << 0;
    QTest::newRow("a short line earlier too")
        << iks_bytes({"01.02. 08:00\t1\t2", measurement("02.02.", "09:00")}) + "03.02. 10:00\t25" << false
        << 0 << 0;
}

void TestIksFiles::cut_last_line() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, measurements);
    QFETCH(int, cut_line);
    // For each piece count from 1 to 6: a refusal only needs a non-zero message; otherwise the cut
    // line gives no row, so the rows equal the whole measurements and the first is still
    // 2006/02/01.
    for (int pieces = 1; pieces <= 6; ++pieces) {
        const iks_file::ReadResult r = iks_file::parse(bytes, QStringLiteral("log.iks"), pieces);
        QCOMPARE(r.ok, ok);
        if (!ok) {
            QVERIFY(r.message.number != 0);
            continue;
        }
        QCOMPARE(r.cut_line, cut_line);
        const iks_file::Imported im =
            iks_file::import(r.lines, 2006, no_channels(), {}, QStringLiteral("log.iks"));
        QCOMPARE(int(im.rows.size()), measurements);
        QCOMPARE(im.rows[0].field(0), QStringLiteral("2006/02/01"));
    }
}

void TestIksFiles::line_ends_data() {
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
    QTest::newRow("LF only") << QByteArray("\n");
}

void TestIksFiles::line_ends() {
    QFETCH(QByteArray, eol);
    const QList<QByteArray> lines{measurement("01.02.", "08:00"), measurement("02.02.", "09:00"),
                                  QByteArray(), measurement("03.02.", "10:00"),
                                  measurement("04.02.", "11:00")};
    // Checked in pieces too, a cut falling in every line and between the two bytes of a CR LF.
    for (int pieces = 1; pieces <= 12; ++pieces) {
        // Up to 12 pieces put a cut inside every line and, with CR LF, between the CR and its LF;
        // the count and lines must stay the same.
        const iks_file::ReadResult r = iks_file::parse(iks_bytes(lines, eol), "f", pieces);
        QVERIFY(r.ok);
        QCOMPARE(r.lines.count(), qsizetype(7));
        QCOMPARE(r.lines.line(5), QString::fromLatin1(lines[1]));
        QCOMPARE(r.lines.line(6), QString::fromLatin1(lines[3]));
        QCOMPARE(r.lines.line(7), QString::fromLatin1(lines[4]));
    }
}

// ended says whether the last line of the file keeps its line end.
void TestIksFiles::last_value_at_the_end_data() {
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<bool>("ended");
    QTest::newRow("CR LF, ended") << QByteArray("\r\n") << true;
    QTest::newRow("CR LF, without its end") << QByteArray("\r\n") << false;
    QTest::newRow("CR, ended") << QByteArray("\r") << true;
    QTest::newRow("CR, without its end") << QByteArray("\r") << false;
    QTest::newRow("LF, ended") << QByteArray("\n") << true;
    QTest::newRow("LF, without its end") << QByteArray("\n") << false;
}

void TestIksFiles::last_value_at_the_end() {
    // The last line of the file, of every length from 20 to 90 bytes, its eighth value the last
    // bytes of the file or of its line: read whole and checked against its limits.
    QFETCH(QByteArray, eol);
    QFETCH(bool, ended);
    // ch[7] is channel 8, row field 9, with a maximum of 30 and a minimum of 20 (the brace order
    // is has_parameter, maximum, minimum, as limits() builds it). The red bit for ch[i] is 1 << i,
    // so channel 8 gives 0x80.
    iks_file::Channels ch{};
    ch[7] = {true, 30, 20};
    // Channel 1's value grows a byte at a time, moving the eighth value, the last bytes of the
    // file or of its line, to every position.
    for (int width = 1; width <= 70; ++width) {
        const QByteArray first = QByteArray(width, '1');
        for (const QByteArray &last : {QByteArray("31"), QByteArray("25"), QByteArray("2")}) {
            QByteArray bytes = iks_bytes({measurement("01.02.", "08:00"),
                                          "02.02. 09:00\t" + first + "\t7.1\t350\t600\t8\t0\t0\t" + last},
                                         eol);
            if (!ended) bytes.chop(eol.size());
            const iks_file::ReadResult r = iks_file::parse(bytes, QStringLiteral("f"));
            QVERIFY(r.ok);
            QCOMPARE(r.cut_line, 0);
            const iks_file::Imported im = iks_file::import(r.lines, 2006, ch, {}, QStringLiteral("f"));
            QCOMPARE(im.rows.size(), std::size_t(2));
            QCOMPARE(texts_of(im.rows[1]),
                     (QStringList{"2006/02/02", "09:00", QString::fromLatin1(first), "7.1", "350", "600", "8",
                                  "0", "0", QString::fromLatin1(last), "f"}));
            // "31" and "2" lie outside 20 to 30 and "25" inside; the first line's channel 8 value
            // "0" is always marked, so nb_cochées is 2 or 1.
            const bool outside = last != "25";
            QCOMPARE(im.marks[1].red, quint8(outside ? 0x80 : 0));
            QCOMPARE(im.marks[0].red, quint8(0x80)); // "0" is below 20
            QCOMPARE(im.nb_cochées, qsizetype(outside ? 2 : 1));
        }
    }
}

// From the rows: limits are inclusive; a value is read by its leading number (sign, digits, one
// point) and text with no number reads as 0, so "", "--" and "-" are marked against 20 to 30,
// while "xxxx" is the one text never marked; a channel without a parameter marks nothing.
void TestIksFiles::limits_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("has_parameter");
    QTest::addColumn<bool>("marked");
    QTest::newRow("20 at min") << "20"
                               << "20"
                               << "30" << true << false;
    QTest::newRow("30 at max") << "30"
                               << "20"
                               << "30" << true << false;
    QTest::newRow("19.9") << "19.9"
                          << "20"
                          << "30" << true << true;
    QTest::newRow("30.1") << "30.1"
                          << "20"
                          << "30" << true << true;
    QTest::newRow("xxxx") << "xxxx"
                          << "20"
                          << "30" << true << false;
    QTest::newRow("empty reads 0") << ""
                                   << "20"
                                   << "30" << true << true;
    QTest::newRow("-- reads 0") << "--"
                                << "20"
                                << "30" << true << true;
    QTest::newRow("no parameter") << "99"
                                  << "20"
                                  << "30" << false << false;
    // Both limits empty read as 0, so only 0 passes and 1 is marked.
    QTest::newRow("empty limits, 0") << "0"
                                     << ""
                                     << "" << true << false;
    QTest::newRow("empty limits, 1") << "1"
                                     << ""
                                     << "" << true << true;
    QTest::newRow("leading number") << "25abc"
                                    << "20"
                                    << "30" << true << false;
    QTest::newRow("twenty digits") << QStringLiteral("44444444444444444444") << QStringLiteral("20")
                                   << QStringLiteral("30") << true << true;
    QTest::newRow("at a decimal limit")
        << QStringLiteral("25.5") << QStringLiteral("20") << QStringLiteral("25.5") << true << false;
    QTest::newRow("negative below the minimum")
        << QStringLiteral("-1") << QStringLiteral("0") << QStringLiteral("30") << true << true;
    QTest::newRow("negative inside") << QStringLiteral("-2.5") << QStringLiteral("-3") << QStringLiteral("0")
                                     << true << false;
    QTest::newRow("negative at its limit")
        << QStringLiteral("-3.25") << QStringLiteral("-3.25") << QStringLiteral("0") << true << false;
    QTest::newRow("plus sign") << QStringLiteral("+25") << QStringLiteral("20") << QStringLiteral("30")
                               << true << false;
    QTest::newRow("plus sign above") << QStringLiteral("+31") << QStringLiteral("20") << QStringLiteral("30")
                                     << true << true;
    QTest::newRow("sign alone reads 0")
        << QStringLiteral("-") << QStringLiteral("20") << QStringLiteral("30") << true << true;
    QTest::newRow("point first") << QStringLiteral(".5") << QStringLiteral("0.4") << QStringLiteral("0.6")
                                 << true << false;
    QTest::newRow("point first, above")
        << QStringLiteral(".7") << QStringLiteral("0.4") << QStringLiteral("0.6") << true << true;
    QTest::newRow("point last") << QStringLiteral("31.") << QStringLiteral("20") << QStringLiteral("30")
                                << true << true;
    // Only the leading number "1.2" of "1.2.9" counts, which lies between 1.1 and 1.25.
    QTest::newRow("two points: the leading number")
        << QStringLiteral("1.2.9") << QStringLiteral("1.1") << QStringLiteral("1.25") << true << false;
    QTest::newRow("blank before the number")
        << QStringLiteral(" 25") << QStringLiteral("20") << QStringLiteral("30") << true << false;
    // A value 10^-13 over 30 is marked, while "29.99999999999999999" is within double precision of
    // 30 and counts as at the limit.
    QTest::newRow("fifteen digits above")
        << QStringLiteral("30.0000000000001") << QStringLiteral("20") << QStringLiteral("30") << true << true;
    QTest::newRow("sixteen digits at the limit")
        << QStringLiteral("29.99999999999999999") << QStringLiteral("20") << QStringLiteral("30") << true
        << false;
}

// The maximum comes before the minimum in the braces. The value goes in row field 4, channel 3,
// whose entry ch[2] may set bit 4 of red and no other bit; ticked follows marked, and with no
// accepted rows duplicate stays false.
void TestIksFiles::limits() {
    QFETCH(QString, value);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, has_parameter);
    QFETCH(bool, marked);
    iks_file::Channels ch{};
    ch[2] = {has_parameter, iks_file::number(max), iks_file::number(min)};
    const Row r = row({"2006/01/01", "10:00", "0", "0", value, "0", "0", "0", "0", "0", "f"});
    const iks_file::Marks m = iks_file::check(r, ch, {});
    QCOMPARE(bool(m.red & 4), marked);
    QCOMPARE(m.red & ~4, 0);
    QCOMPARE(m.ticked, marked);
    QVERIFY(!m.duplicate);
}

// A duplicate needs both the date text and the time text of an accepted row; "12:30" does not
// match "12:30:00". The first and last of the four accepted rows are found as well as those
// between.
void TestIksFiles::duplicates_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("same date and time") << "2006/01/15"
                                        << "12:30:00" << true;
    QTest::newRow("12:30 against 12:30:00") << "2006/01/15"
                                            << "12:30" << false;
    QTest::newRow("same time, other date") << "2006/01/16"
                                           << "12:30:00" << false;
    QTest::newRow("after the span") << "2006/02/01"
                                    << "08:00:00" << false;
    QTest::newRow("first row") << "2006/01/01"
                               << "08:00:00" << true;
    QTest::newRow("last row") << "2006/01/31"
                              << "23:00:00" << true;
}

void TestIksFiles::duplicates() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, duplicate);
    // The accepted rows are already in date and time order.
    std::vector<Row> accepted = {row({"2006/01/01", "08:00:00"}), row({"2006/01/15", "09:00:00"}),
                                 row({"2006/01/15", "12:30:00"}), row({"2006/01/31", "23:00:00"})};
    const iks_file::Marks m = iks_file::check(row({date, time, "1", "1", "1", "1", "1", "1", "1", "1", "f"}),
                                              no_channels(), accepted);
    QCOMPARE(m.duplicate, duplicate);
    QCOMPARE(m.ticked, duplicate);
    // No accepted rows: never a duplicate.
    QVERIFY(!iks_file::check(row({date, time}), no_channels(), {}).duplicate);
}

// The import makes the same rows and marks from a file's lines as the splitter and the check
// make from one line, whatever form the line has.
void TestIksFiles::import_fields() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);
    const iks_file::ReadResult r = iks_file::parse(iks_bytes({line, line}), QStringLiteral("f.iks"));
    QVERIFY(r.ok);
    const iks_file::Imported im = iks_file::import(r.lines, 2006, no_channels(), {}, QStringLiteral("f.iks"));
    QCOMPARE(im.rows.size(), std::size_t(2));
    QCOMPARE(texts_of(im.rows[0]), expected);
    QCOMPARE(texts_of(im.rows[1]), expected);
}

// The same lines among many others, as in a controller's log: each row as the splitter makes it,
// whatever comes after its line in the file.
void TestIksFiles::import_fields_among_many_data() {
    // Besides the rows of fields_data, lines of 64 and 65 bytes and odd dates are checked among
    // many lines.
    fields_data();
    // A line of 64 bytes, and one of 65.
    QTest::newRow("64 bytes")
        << QByteArray("05.03. 12:30\t11111\t22222\t33333\t44444\t555555\t666666\t777777\t888888")
        << QStringList{"2006/03/05", "12:30",  "11111",  "22222",  "33333", "44444",
                       "555555",     "666666", "777777", "888888", "f.iks"};
    QTest::newRow("64 bytes with commas in the time and every value")
        << QByteArray("05.03. 12,30\t1,111\t2,222\t3,333\t4,444\t5,5555\t6,6666\t7,7777\t8,8888")
        << QStringList{"2006/03/05", "12,30",  "1.111",  "2.222",  "3.333", "4.444",
                       "5.5555",     "6.6666", "7.7777", "8.8888", "f.iks"};
    QTest::newRow("65 bytes")
        << QByteArray("05.03. 12:30\t11111\t22222\t33333\t44444\t555555\t666666\t777777\t8888888")
        << QStringList{"2006/03/05", "12:30",  "11111",  "22222",   "33333", "44444",
                       "555555",     "666666", "777777", "8888888", "f.iks"};
    // A TAB inside the date: the "\tx" is dropped from it, the date becomes 2006/03/05, and the
    // values after the time read as usual.
    QTest::newRow("a TAB in the date")
        << QByteArray("05.03.\tx 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006/03/05", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    // Blanks after the last value are dropped, unlike those after the time, so "8,5   " becomes
    // "8.5".
    QTest::newRow("blanks after the last value")
        << QByteArray("05.03. 12:30\t1\t2\t3\t4\t5\t6\t7\t8,5   ")
        << QStringList{"2006/03/05", "12:30", "1", "2", "3", "4", "5", "6", "7", "8.5", "f.iks"};
    QTest::newRow("a point in the values only")
        << QByteArray("05-03 12:30\t1.5\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"05-03", "12:30", "1.5", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("nine values") << QByteArray("05.03. 12:30\t1\t2\t3\t4\t5\t6\t7\t8\t9")
                                 << QStringList{"2006/03/05", "12:30", "1", "2",    "3",    "4",
                                                "5",          "6",     "7", "8\t9", "f.iks"};
    // A point anywhere in the date makes it a day and a month, wherever it lies.
    QTest::newRow("a point as the date's eighth byte")
        << QByteArray("05-03-0. 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006/03/05", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("a point past the date's eighth byte")
        << QByteArray("05-03-200. 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006/03/05", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    // Without a point the date stays as written, whatever its length.
    QTest::newRow("an eight-byte date without a point")
        << QByteArray("05-03-06 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"05-03-06", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("a point in the time only")
        << QByteArray("05-03 12.30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"05-03", "12.30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
    QTest::newRow("a one-byte date with a point")
        << QByteArray(". 12:30\t1\t2\t3\t4\t5\t6\t7\t8")
        << QStringList{"2006//.", "12:30", "1", "2", "3", "4", "5", "6", "7", "8", "f.iks"};
}

// 20 identical lines: every row must match the expected fields, whatever its place in the file.
void TestIksFiles::import_fields_among_many() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);
    const QList<QByteArray> lines(20, line);
    const iks_file::ReadResult r = iks_file::parse(iks_bytes(lines), QStringLiteral("f.iks"));
    QVERIFY(r.ok);
    const iks_file::Imported im = iks_file::import(r.lines, 2006, no_channels(), {}, QStringLiteral("f.iks"));
    QCOMPARE(im.rows.size(), std::size_t(20));
    for (const Row &row : im.rows)
        QCOMPARE(texts_of(row), expected);
}

// Names of 0, 1, 16 and 17 bytes, a long path with blanks and one past ASCII.
void TestIksFiles::import_source_names_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("one byte") << QStringLiteral("f");
    QTest::newRow("16 bytes") << QStringLiteral("aquarium_log.iks");
    QTest::newRow("17 bytes") << QStringLiteral("aquarium_logs.iks");
    QTest::newRow("a long path") << QStringLiteral("/home/someone/controller exports/2006/march/log.iks");
    QTest::newRow("past ASCII") << QStringLiteral("\u00e9t\u00e9.iks");
}

// Every row names the file it came from, whatever the name's length, the lines in the middle of
// the file as well as the last.
void TestIksFiles::import_source_names() {
    // Field 10 of every row must be exactly the name passed to import, path included.
    QFETCH(QString, name);
    const QList<QByteArray> lines(20, QByteArray("05.03. 12:30\t1,5\t2\t3\t4\t5\t6\t7\t8"));
    const iks_file::ReadResult r = iks_file::parse(iks_bytes(lines), name);
    QVERIFY(r.ok);
    const iks_file::Imported im = iks_file::import(r.lines, 2006, no_channels(), {}, name);
    QCOMPARE(im.rows.size(), std::size_t(20));
    for (const Row &row : im.rows)
        QCOMPARE(texts_of(row),
                 (QStringList{"2006/03/05", "12:30", "1.5", "2", "3", "4", "5", "6", "7", "8", name}));
}

// The file import takes commas where check took points, and characters past ASCII: "25°" reads as
// 25 and "é" alone as 0.
void TestIksFiles::import_limits_data() {
    limits_data();
    // The file's decimal comma is read as a point.
    QTest::newRow("comma above") << QStringLiteral("30,5") << QStringLiteral("20") << QStringLiteral("30")
                                 << true << true;
    QTest::newRow("comma inside") << QStringLiteral("29,5") << QStringLiteral("20") << QStringLiteral("30")
                                  << true << false;
    QTest::newRow("comma at the limit")
        << QStringLiteral("25,5") << QStringLiteral("20") << QStringLiteral("25.5") << true << false;
    QTest::newRow("negative comma below")
        << QStringLiteral("-0,5") << QStringLiteral("0") << QStringLiteral("30") << true << true;
    QTest::newRow("character past ASCII after the number")
        << QStringLiteral("25\u00b0") << QStringLiteral("20") << QStringLiteral("30") << true << false;
    QTest::newRow("character past ASCII alone reads 0")
        << QStringLiteral("\u00e9") << QStringLiteral("20") << QStringLiteral("30") << true << true;
}

// The value goes into channel 3 of a file with one measurement and must be marked exactly as check
// marks it; nb_cochées is then 1 when marked, else 0.
void TestIksFiles::import_limits() {
    QFETCH(QString, value);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, has_parameter);
    QFETCH(bool, marked);
    iks_file::Channels ch{};
    ch[2] = {has_parameter, iks_file::number(max), iks_file::number(min)};
    const QByteArray line = "01.01. 10:00\t0\t0\t" + value.toLatin1() + "\t0\t0\t0\t0\t0";
    const iks_file::ReadResult r = iks_file::parse(iks_bytes({line}), QStringLiteral("f"));
    QVERIFY(r.ok);
    const iks_file::Imported im = iks_file::import(r.lines, 2006, ch, {}, QStringLiteral("f"));
    QCOMPARE(bool(im.marks[0].red & 4), marked);
    QCOMPARE(im.marks[0].red & ~4, 0);
    QCOMPARE(im.marks[0].ticked, marked);
    QCOMPARE(im.nb_cochées, qsizetype(marked));
}

// Channel 3's values, one line each, met again further on in the file: each line is marked by
// its own value, against the limits, whether it is checked at the import or again later.
void TestIksFiles::import_limits_values_met_again_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("marked"); // "1" for each line marked
    // Against 20 to 30, "2", "250" and "2,5" lie outside and "25" and "25." inside, giving
    // 0110111010 whichever value came first.
    QTest::newRow("values that begin alike")
        << QStringList{"25", "2", "250", "25", "2", "250", "2,5", "25.", "2", "25"} << "20"
        << "30"
        << "0110111010";
    // Against -0.5 to 30, each "-1" and the "+31" lie outside.
    QTest::newRow("signs") << QStringList{"-1", "+25", "-1", "+25", "+31", "-1"} << "-0.5"
                           << "30"
                           << "101011";
    QTest::newRow("seven and eight bytes")
        << QStringList{"25.0001", "25.00001", "30.0001", "30.00001", "25.0001", "30.0001", "30.00001"} << "20"
        << "30"
        << "0011011";
    QTest::newRow("xxxx and the empty value") << QStringList{"xxxx", "", "xxxx", "31", "", "xxxx"} << "20"
                                              << "30"
                                              << "010110";
    QTest::newRow("zeros") << QStringList{"0", "00", "0.0", "0,", "0", ".0", "00"} << "0"
                           << "0"
                           << "0000000";
    // 0,0 to 9,9 twice: marked below `min` and above `max`.
    auto hundred_twice = [](const char *name, double min, double max) {
        QStringList values;
        QString marks;
        for (int round = 0; round < 2; ++round)
            for (int v = 0; v < 100; ++v) {
                values << QStringLiteral("%1,%2").arg(v / 10).arg(v % 10);
                marks += (v < min * 10 || v > max * 10) ? u'1' : u'0';
            }
        QTest::newRow(name) << values << QString::number(min) << QString::number(max) << marks;
    };
    hundred_twice("a hundred values twice", 0.5, 9.4);
    hundred_twice("a hundred values twice, half of them marked", 0, 4.95);
    hundred_twice("a hundred values twice, a third marked", 3.35, 9.95);
}

void TestIksFiles::import_limits_values_met_again() {
    QFETCH(QStringList, values);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, marked);
    iks_file::Channels ch{};
    ch[2] = {true, iks_file::number(max), iks_file::number(min)};
    QList<QByteArray> lines;
    for (int i = 0; i < values.size(); ++i)
        lines << QStringLiteral("01.01. %1:%2\t0\t0\t%3\t0\t0\t0\t0\t0")
                     .arg(10 + i / 60)
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .arg(values[i])
                     .toLatin1();
    const iks_file::ReadResult r = iks_file::parse(iks_bytes(lines), QStringLiteral("f"));
    QVERIFY(r.ok);
    const iks_file::Imported im = iks_file::import(r.lines, 2006, ch, {}, QStringLiteral("f"));
    QCOMPARE(im.rows.size(), std::size_t(values.size()));
    qsizetype ticked = 0;
    // check_again checks the imported rows once more and returns the number ticked through its
    // pointer; both its marks and its count must match the import's.
    const std::vector<iks_file::Marks> again = iks_file::check_again(im.rows, ch, {}, &ticked);
    QString got, got_again;
    for (std::size_t i = 0; i < im.rows.size(); ++i) {
        got += (im.marks[i].red & 4) ? u'1' : u'0';
        got_again += (again[i].red & 4) ? u'1' : u'0';
    }
    QCOMPARE(got, marked);
    QCOMPARE(got_again, marked);
    QCOMPARE(im.nb_cochées, qsizetype(marked.count(u'1')));
    QCOMPARE(ticked, qsizetype(marked.count(u'1')));
}

// The same date and time cases as duplicates, read from a file with the year entered.
void TestIksFiles::import_duplicates() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, duplicate);
    const std::vector<Row> accepted = {row({"2006/01/01", "08:00:00"}), row({"2006/01/15", "09:00:00"}),
                                       row({"2006/01/15", "12:30:00"}), row({"2006/01/31", "23:00:00"})};
    // The file's date "DD.MM." with the year entered, 2006.
    const QByteArray day = (date.mid(8, 2) + u'.' + date.mid(5, 2) + u'.').toLatin1();
    const QByteArray line = day + " " + time.toLatin1() + "\t1\t1\t1\t1\t1\t1\t1\t1";
    // A line of another date before it: the import looks up the accepted rows of each date.
    const QByteArray before = measurement("01.01.", "07:00:00");
    // The line is there twice: both copies must be duplicates, not only the first, and nb_cochées
    // counts both.
    const iks_file::ReadResult r = iks_file::parse(iks_bytes({before, line, line}), QStringLiteral("f"));
    QVERIFY(r.ok);
    const iks_file::Imported im =
        iks_file::import(r.lines, 2006, no_channels(), accepted, QStringLiteral("f"));
    QCOMPARE(im.rows[1].field(0), date);
    QVERIFY(!im.marks[0].duplicate);
    QCOMPARE(im.marks[1].duplicate, duplicate);
    QCOMPARE(im.marks[2].duplicate, duplicate);
    QCOMPARE(im.nb_cochées, qsizetype(duplicate ? 2 : 0));
}

void TestIksFiles::import_duplicates_among_many_data() {
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("the day's first accepted time") << QByteArray("08:00:00") << true;
    QTest::newRow("one in the middle") << QByteArray("10:05:00") << true;
    QTest::newRow("the day's last accepted time") << QByteArray("12:00:00") << true;
    QTest::newRow("between two") << QByteArray("10:07:00") << false;
    QTest::newRow("before the first") << QByteArray("07:55:00") << false;
    QTest::newRow("after the last") << QByteArray("12:05:00") << false;
    QTest::newRow("the same time written shorter") << QByteArray("10:05") << false;
    QTest::newRow("a time of another form accepted too") << QByteArray("noon") << true;
}

// A day with many accepted measurements (every five minutes from 08:00:00 to 12:00:00, and one
// whose time is "noon"): a line of that day is a duplicate when its time text is one of theirs.
void TestIksFiles::import_duplicates_among_many() {
    QFETCH(QByteArray, time);
    QFETCH(bool, duplicate);
    std::vector<Row> accepted;
    // 08:00 to 12:00 every five minutes gives 49 rows, then "noon"; sort puts "noon" after them,
    // as a time it cannot read.
    for (int minute = 8 * 60; minute <= 12 * 60; minute += 5)
        accepted.push_back(row({"2006/01/15", QTime(minute / 60, minute % 60).toString(u"HH:mm:ss")}));
    accepted.push_back(row({"2006/01/15", "noon"}));
    iks_rows::sort(accepted);
    const QByteArray line = "15.01. " + time + "\t1\t1\t1\t1\t1\t1\t1\t1";
    const iks_file::ReadResult r =
        iks_file::parse(iks_bytes({measurement("14.01.", "08:00:00"), line, line}), QStringLiteral("f"));
    QVERIFY(r.ok);
    // Imported in 1, 2 and 3 pieces; the result must not depend on where a cut falls next to the
    // 14.01. line.
    for (int pieces = 1; pieces <= 3; ++pieces) {
        const iks_file::Imported im =
            iks_file::import_in_pieces(r.lines, 2006, no_channels(), accepted, QStringLiteral("f"), pieces);
        QVERIFY(!im.marks[0].duplicate);
        QCOMPARE(im.marks[1].duplicate, duplicate);
        QCOMPARE(im.marks[2].duplicate, duplicate);
        QCOMPARE(im.nb_cochées, qsizetype(duplicate ? 2 : 0));
    }
}

// The first line is an accepted duplicate and also lies outside two channels: 99 is above channel
// 2's maximum 50 (bit 2) and below channel 3's minimum 100 (bit 4). It is still counted once. The
// second line's 7.1 and 350 lie inside, so it is not ticked.
void TestIksFiles::ticked_once() {
    const QByteArray b =
        iks_bytes({"15.01. 12:30:00\t5\t99\t99\t1\t1\t1\t1\t1", measurement("16.01.", "10:00", "1")});
    const iks_file::ReadResult r = iks_file::parse(b, "f");
    QVERIFY(r.ok);
    iks_file::Channels ch{};
    ch[1] = {true, 50, 0};
    ch[2] = {true, 400, 100};
    const iks_file::Imported im =
        iks_file::import(r.lines, 2006, ch, {row({"2006/01/15", "12:30:00"})}, QStringLiteral("f"));
    QCOMPARE(im.nb_cochées, qsizetype(1));
    QVERIFY(im.marks[0].duplicate);
    QCOMPARE(im.marks[0].red, quint8(2 | 4));
    QVERIFY(!im.marks[1].ticked);
}

// A time as the order of the accepted set reads it: seconds since midnight for H:MM or H:MM:SS
// (hours 0 to 23, minutes and seconds 0 to 59), -1 for any other text; the same from its bytes.
void TestIksFiles::time_seconds_data() {
    // For example "12:30:05" gives 12*3600 + 30*60 + 5 = 45005 and "9:05" gives 9*3600 + 5*60 =
    // 32700.
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<int>("seconds");
    QTest::newRow("midnight") << QByteArray("00:00:00") << 0;
    QTest::newRow("last second") << QByteArray("23:59:59") << 86399;
    QTest::newRow("afternoon") << QByteArray("12:30:05") << 45005;
    QTest::newRow("each digit") << QByteArray("19:48:37") << 19 * 3600 + 48 * 60 + 37;
    QTest::newRow("hour 24") << QByteArray("24:00:00") << -1;
    QTest::newRow("minute 60") << QByteArray("12:60:00") << -1;
    QTest::newRow("second 60") << QByteArray("12:00:60") << -1;
    QTest::newRow("a letter") << QByteArray("1a:00:00") << -1;
    QTest::newRow("a letter last") << QByteArray("12:30:0x") << -1;
    QTest::newRow("a point for a colon") << QByteArray("12.30:00") << -1;
    QTest::newRow("a colon for a digit") << QByteArray("12:3::00") << -1;
    // "/" and ":" sit next to the digits, one below and one above, and each is refused in a
    // digit's place.
    QTest::newRow("below 0") << QByteArray("/2:30:00") << -1;
    QTest::newRow("above 9") << QByteArray("1:::30:0") << -1;
    QTest::newRow("a byte past ASCII") << QByteArray("12:30:\xb5"
                                                     "5")
                                       << -1;
    QTest::newRow("a byte past ASCII first") << QByteArray("\xff"
                                                           "2:30:00")
                                             << -1;
    // A leading blank is refused, as is an eight-byte text with a one-digit hour.
    QTest::newRow("blanks") << QByteArray(" 2:30:00") << -1;
    QTest::newRow("one hour digit, seconds") << QByteArray("9:05:00") << 32700;
    QTest::newRow("one hour digit") << QByteArray("9:05") << 32700;
    QTest::newRow("no seconds") << QByteArray("12:30") << 45000;
    QTest::newRow("eight bytes, one hour digit") << QByteArray("9:05:001") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

// The byte view and the view of the same bytes decoded as Latin-1 must give the same number.
void TestIksFiles::time_seconds() {
    QFETCH(QByteArray, time);
    QFETCH(int, seconds);
    QCOMPARE(iks_rows::time_seconds(QByteArrayView(time)), seconds);
    QCOMPARE(iks_rows::time_seconds(QStringView(QString::fromLatin1(time))), seconds);
}

// The import puts its rows in the order of the accepted set, each row keeping its marks.
void TestIksFiles::import_order_data() {
    // in_order is what import reports before any sorting.
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<bool>("in_order");
    QTest::addColumn<QStringList>("rows"); // date|time|channel 1, in the list's order
    // The third part goes into channel 1; import_order sets channel 1's maximum to 50.
    auto line = [](const QByteArray &date, const QByteArray &time, const QByteArray &v1) {
        return date + " " + time + "\t" + v1 + "\t1\t1\t1\t1\t1\t1\t1";
    };
    QTest::newRow("in order") << QList<QByteArray>{line("01.02.", "08:00", "1"),
                                                   line("01.02.", "09:00", "99"),
                                                   line("02.02.", "07:00", "2")}
                              << true
                              << QStringList{"2006/02/01|08:00|1", "2006/02/01|09:00|99",
                                             "2006/02/02|07:00|2"};
    QTest::newRow("an earlier time later")
        << QList<QByteArray>{line("01.02.", "09:00", "99"), line("01.02.", "08:00", "1")} << false
        << QStringList{"2006/02/01|08:00|1", "2006/02/01|09:00|99"};
    QTest::newRow("an earlier day later")
        << QList<QByteArray>{line("02.02.", "07:00", "2"), line("01.02.", "09:00", "99"),
                             line("03.02.", "07:00", "3")}
        << false << QStringList{"2006/02/01|09:00|99", "2006/02/02|07:00|2", "2006/02/03|07:00|3"};
    // "9:05" comes before "10:05" by seconds although it comes after it as text.
    QTest::newRow("9:05 before 10:05")
        << QList<QByteArray>{line("01.02.", "10:05", "99"), line("01.02.", "9:05", "1")} << false
        << QStringList{"2006/02/01|9:05|1", "2006/02/01|10:05|99"};
    QTest::newRow("10:05 after 9:05, in order")
        << QList<QByteArray>{line("01.02.", "9:05", "1"), line("01.02.", "10:05", "99")} << true
        << QStringList{"2006/02/01|9:05|1", "2006/02/01|10:05|99"};
    // "noon" is no readable time, so it goes after every readable time of its day.
    QTest::newRow("a time past the day after one of the day")
        << QList<QByteArray>{line("01.02.", "noon", "99"), line("01.02.", "08:00", "1")} << false
        << QStringList{"2006/02/01|08:00|1", "2006/02/01|noon|99"};
    // The year counter gives December 2006 and then January 2007, so the file's order already
    // holds.
    QTest::newRow("over the turn of the year")
        << QList<QByteArray>{line("20.12.", "08:00", "1"), line("03.01.", "07:00", "99")} << true
        << QStringList{"2006/12/20|08:00|1", "2007/01/03|07:00|99"};
    // Equal keys keep the file's order, so the sort must be stable.
    QTest::newRow("equal keys keep their order")
        << QList<QByteArray>{line("01.02.", "08:00", "99"), line("01.02.", "08:00", "1")} << true
        << QStringList{"2006/02/01|08:00|99", "2006/02/01|08:00|1"};
    // "99\xe9" reads as 99 against the limit, so it is marked and must keep its mark when moved.
    QTest::newRow("a line past ASCII out of order")
        << QList<QByteArray>{line("01.02.", "09:00", "99\xe9"), line("01.02.", "08:00", "1")} << false
        << QStringList{"2006/02/01|08:00|1", "2006/02/01|09:00|99\u00e9"};
    QTest::newRow("a line past ASCII in order")
        << QList<QByteArray>{line("01.02.", "08:00", "1"), line("01.02.", "09:00", "99\xe9"),
                             line("01.02.", "10:00", "2")}
        << true << QStringList{"2006/02/01|08:00|1", "2006/02/01|09:00|99\u00e9", "2006/02/01|10:00|2"};
    QTest::newRow("after a line past ASCII, out of order")
        << QList<QByteArray>{line("01.02.", "08:00", "1"), line("01.02.", "09:00", "\xe9"),
                             line("01.02.", "08:30", "99")}
        << false << QStringList{"2006/02/01|08:00|1", "2006/02/01|08:30|99", "2006/02/01|09:00|\u00e9"};
    // Times of the form HH:MM:SS against each other and against other forms.
    QTest::newRow("09:59:59 before 10:00:00")
        << QList<QByteArray>{line("01.02.", "09:59:59", "1"), line("01.02.", "10:00:00", "99")} << true
        << QStringList{"2006/02/01|09:59:59|1", "2006/02/01|10:00:00|99"};
    QTest::newRow("10:00:00 after 09:59:59, out of order")
        << QList<QByteArray>{line("01.02.", "10:00:00", "99"), line("01.02.", "09:59:59", "1")} << false
        << QStringList{"2006/02/01|09:59:59|1", "2006/02/01|10:00:00|99"};
    QTest::newRow("24:00:00 is no time of the day")
        << QList<QByteArray>{line("01.02.", "23:59:59", "1"), line("01.02.", "24:00:00", "99")} << true
        << QStringList{"2006/02/01|23:59:59|1", "2006/02/01|24:00:00|99"};
    // "24:00:00" is unreadable and sorts after every time of the day, even 00:00:01.
    QTest::newRow("a time of the day after 24:00:00")
        << QList<QByteArray>{line("01.02.", "24:00:00", "99"), line("01.02.", "00:00:01", "1")} << false
        << QStringList{"2006/02/01|00:00:01|1", "2006/02/01|24:00:00|99"};
    QTest::newRow("sixty seconds go after the day's times")
        << QList<QByteArray>{line("01.02.", "12:00:60", "99"), line("01.02.", "12:00:59", "1")} << false
        << QStringList{"2006/02/01|12:00:59|1", "2006/02/01|12:00:60|99"};
    QTest::newRow("sixty minutes go after the day's times")
        << QList<QByteArray>{line("01.02.", "23:59:00", "1"), line("01.02.", "12:60:00", "99")} << true
        << QStringList{"2006/02/01|23:59:00|1", "2006/02/01|12:60:00|99"};
    // "00:00:60" is unreadable, so it goes after "00:01:00" although it comes first as text.
    QTest::newRow("sixty seconds after a later minute")
        << QList<QByteArray>{line("01.02.", "00:01:00", "1"), line("01.02.", "00:00:60", "99")} << true
        << QStringList{"2006/02/01|00:01:00|1", "2006/02/01|00:00:60|99"};
    // A one-digit hour reads the same as two digits: "8:00:01" is 28801 seconds, after "08:00:00"
    // at 28800.
    QTest::newRow("8:00:01 after 08:00:00")
        << QList<QByteArray>{line("01.02.", "08:00:00", "1"), line("01.02.", "8:00:01", "99")} << true
        << QStringList{"2006/02/01|08:00:00|1", "2006/02/01|8:00:01|99"};
    QTest::newRow("8:00:00 after 08:00:01")
        << QList<QByteArray>{line("01.02.", "08:00:01", "99"), line("01.02.", "8:00:00", "1")} << false
        << QStringList{"2006/02/01|8:00:00|1", "2006/02/01|08:00:01|99"};
    // Two unreadable times keep text order: "12:00:60" before "12:00:61".
    QTest::newRow("two unreadable times in text order")
        << QList<QByteArray>{line("01.02.", "12:00:61", "99"), line("01.02.", "12:00:60", "1")} << false
        << QStringList{"2006/02/01|12:00:60|1", "2006/02/01|12:00:61|99"};
    // The second entry holds three lines joined by CR LF; once import_order chops the last line
    // end, "06:00" is the unended last line of four measurements in reverse order.
    QTest::newRow("CR LF and a last line without its end")
        << QList<QByteArray>{line("01.02.", "09:00", "99"), line("01.02.", "08:00", "1") + "\r\n" +
                                                                line("01.02.", "07:00", "2") + "\r\n" +
                                                                line("01.02.", "06:00", "3")}
        << false
        << QStringList{"2006/02/01|06:00|3", "2006/02/01|07:00|2", "2006/02/01|08:00|1",
                       "2006/02/01|09:00|99"};
}

void TestIksFiles::import_order() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(bool, in_order);
    QFETCH(QStringList, rows);
    QByteArray bytes = iks_bytes(lines);
    bytes.chop(2); // the last line without its end
    const iks_file::ReadResult r = iks_file::parse(bytes, QStringLiteral("f"));
    QVERIFY(r.ok);
    iks_file::Channels ch{};
    ch[0] = {true, 50, 0}; // 99 is marked, the other values are not
    iks_file::Imported im = iks_file::import(r.lines, 2006, ch, {}, QStringLiteral("f"));
    QCOMPARE(im.in_order, in_order);
    // put_in_order moves rows and marks together; the loop checks that every row starting with
    // "99", and only those, still carries bit 1.
    iks_file::put_in_order(im);
    QVERIFY(im.in_order);
    QStringList got;
    for (std::size_t i = 0; i < im.rows.size(); ++i) {
        const Row &x = im.rows[i];
        got << x.field(0) + u'|' + x.field(1) + u'|' + x.field(2);
        QCOMPARE(bool(im.marks[i].red & 1), x.field(2).startsWith(QStringLiteral("99")));
    }
    QCOMPARE(got, rows);
    // The same rows as the order of the accepted set gives them.
    std::vector<Row> sorted = iks_file::import(r.lines, 2006, ch, {}, QStringLiteral("f")).rows;
    iks_rows::sort(sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        QCOMPARE(texts_of(sorted[i]), texts_of(im.rows[i]));
    // Imported in pieces side by side, a cut between every two rows in turn: the order is found
    // over the cuts too.
    for (int pieces = 2; pieces <= int(lines.size()) + 2; ++pieces) {
        // pieces runs from 2 to two more than the number of lines, so each gap between rows in
        // turn holds a cut.
        iks_file::Imported cut =
            iks_file::import_in_pieces(r.lines, 2006, ch, {}, QStringLiteral("f"), pieces);
        QCOMPARE(cut.in_order, in_order);
        iks_file::put_in_order(cut);
        QStringList cut_rows;
        for (const Row &x : cut.rows)
            cut_rows << x.field(0) + u'|' + x.field(1) + u'|' + x.field(2);
        QCOMPARE(cut_rows, rows);
    }
}

void TestIksFiles::accepted_order_data() {
    // Each entry is date|time, with a third field after a further "|"; out is the order the sort
    // must give.
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("by date, then time")
        << QStringList{"2006/03/01|20:00", "2006/03/02|14:00", "2006/03/01|18:00", "2006/03/02|08:00"}
        << QStringList{"2006/03/01|18:00", "2006/03/01|20:00", "2006/03/02|08:00", "2006/03/02|14:00"};
    QTest::newRow("9:05 before 10:05") << QStringList{"2006/03/01|10:05", "2006/03/01|9:05"}
                                       << QStringList{"2006/03/01|9:05", "2006/03/01|10:05"};
    QTest::newRow("unreadable times last, in text order")
        << QStringList{"2006/03/01|noon", "2006/03/01|abc", "2006/03/01|23:59:59"}
        << QStringList{"2006/03/01|23:59:59", "2006/03/01|abc", "2006/03/01|noon"};
    // Dates compare by character: "01", then é (U+00E9), then € (U+20AC); in Windows-1252 bytes €
    // (0x80) would come before é (0xE9).
    QTest::newRow("dates by character, not by byte")
        << QStringList{"2006/03/\u20ac|10:00", "2006/03/\u00e9|10:00", "2006/03/01|10:00"}
        << QStringList{"2006/03/01|10:00", "2006/03/\u00e9|10:00", "2006/03/\u20ac|10:00"};
    const QString x = QStringLiteral("|a third field long enough");
    QTest::newRow("times past the day go last, in text order")
        << QStringList{"2006/03/01|24:00:00" + x, "2006/03/01|12:60:00" + x, "2006/03/01|23:59:59" + x,
                       "2006/03/01|00:00:00" + x, "2006/03/01|12:00:60" + x}
        << QStringList{"2006/03/01|00:00:00" + x, "2006/03/01|23:59:59" + x, "2006/03/01|12:00:60" + x,
                       "2006/03/01|12:60:00" + x, "2006/03/01|24:00:00" + x};
    QTest::newRow("a time of day before a time past the day")
        << QStringList{"2006/03/01|12:60:00" + x, "2006/03/01|23:59:59" + x}
        << QStringList{"2006/03/01|23:59:59" + x, "2006/03/01|12:60:00" + x};
    QTest::newRow("long rows: dates by character, times in time order")
        << QStringList{"2006/03/\u00e9|10:00:00" + x, "2006/03/01|10:00:00" + x, "2006/03/01|9:00:00" + x,
                       "2006/03/01|09:30" + x}
        << QStringList{"2006/03/01|9:00:00" + x, "2006/03/01|09:30" + x, "2006/03/01|10:00:00" + x,
                       "2006/03/\u00e9|10:00:00" + x};
    // "12:30" and "12:30:00" are both 45000 seconds, so the three rows have equal keys and keep
    // their order.
    QTest::newRow("equal keys keep their order")
        << QStringList{"2006/03/01|12:30|b", "2006/03/01|12:30:00|a", "2006/03/01|12:30|c"}
        << QStringList{"2006/03/01|12:30|b", "2006/03/01|12:30:00|a", "2006/03/01|12:30|c"};
}

void TestIksFiles::accepted_order() {
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    std::vector<Row> rows;
    for (const QString &s : in) {
        const QStringList p = s.split(u'|');
        // The third part becomes field 2; when missing it stays empty and texts() leaves it out.
        rows.push_back(row({p[0], p[1], p.value(2)}));
    }
    auto texts = [](const std::vector<Row> &sorted) {
        QStringList got;
        for (const Row &r : sorted)
            got << r.field(0) + u'|' + r.field(1) + (r.field(2).isEmpty() ? QString() : u'|' + r.field(2));
        return got;
    };
    // The same rows as a data file loads them, before any of their fields is looked at.
    QByteArray file;
    // The rows go through bytes and parse with empty titles, so loaded holds the same rows as read
    // from a file; both sorts must give out.
    QVERIFY(iks_data_file::bytes({}, rows, file, nullptr, "f"));
    std::vector<Row> loaded = iks_data_file::parse(file, "f").contents.rows;
    iks_rows::sort(rows);
    QCOMPARE(texts(rows), out);
    iks_rows::sort(loaded);
    QCOMPARE(texts(loaded), out);
}

// A row typed in, then the one row of a loaded file, then a row of another file: checking
// whether they are in order reads the first file's row, whose file's bytes then go with it. Freed
// memory is filled with low bytes meanwhile (the C library's M_PERTURB), so an order still read
// from those bytes puts that file's date first.
void TestIksFiles::accepted_order_of_files_after_a_row_typed_in() {
    auto loaded = [](const QString &date, const QString &third) {
        QByteArray file;
        iks_data_file::bytes({}, {row({date, QStringLiteral("10:00:00"), third})}, file, nullptr, "f");
        std::vector<Row> rows = iks_data_file::parse(file, "f").contents.rows;
        return rows.at(0);
    };
    // rows[0] is typed in; rows[1] and rows[2] come from parsed files, and line() must be set for
    // both before the sort.
    std::vector<Row> rows;
    rows.push_back(row({QStringLiteral("2006/03/01"), QStringLiteral("10:00:00")}));
    // Longer than the C library keeps aside unfilled when it is freed.
    rows.push_back(loaded(QStringLiteral("2006/03/03"), QString(2000, u'7')));
    rows.push_back(loaded(QStringLiteral("2006/03/02"), QStringLiteral("7")));
    QVERIFY(rows[1].line() && rows[2].line());
    ::mallopt(M_PERTURB, 0x01);
    iks_rows::sort(rows);
    ::mallopt(M_PERTURB, 0);
    QStringList dates;
    for (const Row &r : rows)
        dates << r.field(0);
    // The rows must end in date order, whatever bytes freed memory holds.
    QCOMPARE(dates, QStringList({"2006/03/01", "2006/03/02", "2006/03/03"}));
}

void TestIksFiles::ini_new_file() {
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("iks.ini"));
    const iks_ini::ReadResult r = iks_ini::read(path);
    QVERIFY(r.created);
    QVERIFY(r.message.isEmpty());
    QByteArray expected = "\r\n";
    for (int k = 0; k < 8; ++k)
        expected += "1000\r\n-1000\r\n0\r\n0\r\n";
    for (int k = 34; k <= 50; ++k)
        expected += "R\xe9serv\xe9 Status\r\n";
    QCOMPARE(file_bytes(path), expected);
    QCOMPARE(r.lines.size(), 50);
    QCOMPARE(r.lines[1], QStringLiteral("1000"));
    QCOMPARE(r.lines[49], QStringLiteral("Réservé Status"));
}

void TestIksFiles::ini_kept_lines() {
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("iks.ini"));
    QByteArray b = "/data/a.da1\r\n";
    for (int n = 2; n <= 50; ++n)
        b += (n == 4   ? QByteArray(" 3 ")
              : n == 8 ? QByteArray("3")
                       : "line" + QByteArray::number(n)) +
             "\r\n";
    write_file(path, b);
    iks_ini::ReadResult r = iks_ini::read(path);
    QVERIFY(!r.created);
    QCOMPARE(r.lines[0], QStringLiteral("/data/a.da1"));
    QCOMPARE(iks_ini::parameter_index(r.lines[3]), 3);
    QCOMPARE(iks_ini::parameter_index(r.lines[7]), 3);
    QVERIFY(iks_ini::write(path, r.lines, nullptr));
    QCOMPARE(file_bytes(path), b);
}

void TestIksFiles::ini_short_file() {
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("iks.ini"));
    write_file(path, "/x.da1\r\n5\r\n-5\r\n 2 \r\n");
    const iks_ini::ReadResult r = iks_ini::read(path);
    QCOMPARE(r.lines.size(), 50);
    QCOMPARE(r.lines[3], QStringLiteral(" 2 "));
    QCOMPARE(r.lines[4], QStringLiteral("0"));
    QCOMPARE(r.lines[5], QStringLiteral("1000"));
    QCOMPARE(r.lines[6], QStringLiteral("-1000"));
    QCOMPARE(r.lines[33], QStringLiteral("Réservé Status"));
}

void TestIksFiles::ini_parameter_index_data() {
    // From the rows: 3 and 12 are read with or without blanks, 13, -1, text and empty give 0, and
    // "2.6" gives 3; index_text writes a number between blanks, 7 as " 7 ".
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::newRow(" 3 ") << " 3 " << 3;
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("13") << "13" << 0;
    QTest::newRow("-1") << "-1" << 0;
    QTest::newRow("reserved") << "Réservé Status" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("2.6") << "2.6" << 3;
}

void TestIksFiles::ini_parameter_index() {
    QFETCH(QString, line);
    QFETCH(int, index);
    QCOMPARE(iks_ini::parameter_index(line), index);
    QCOMPARE(iks_ini::index_text(7), QStringLiteral(" 7 "));
}

void TestIksFiles::da1_three_rows_byte_for_byte() {
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("set.da1"));
    // The file is a count line with blanks, " 3 ", then the titles and the rows, every field
    // followed by a TAB and every line ended by CR LF.
    const iks_data_file::Titles titles = {"Datum", "Zeit", "Temp", "pH", "--",     "D",
                                          "E",     "F",    "G",    "H",  "Fichier"};
    std::vector<Row> rows = {
        row({"2006/03/01", "18:00", "25.1", "7.25", "xxxx", "1", "2", "3", "4", "5", "a.iks"}),
        row({"2006/03/01", "20:00", "25.2", "7.3", "350", "1", "2", "3", "4", "5", "a.iks"}),
        row({"2006/03/02", "08:00", "24.9", "7.1", "351", "1", "2", "3", "4", "5", "b.iks"}),
    };
    QVERIFY(iks_data_file::write(path, titles, rows, nullptr));
    const QByteArray expected = " 3 \r\n"
                                "Datum\tZeit\tTemp\tpH\t--\tD\tE\tF\tG\tH\tFichier\t\r\n"
                                "2006/03/01\t18:00\t25.1\t7.25\txxxx\t1\t2\t3\t4\t5\ta.iks\t\r\n"
                                "2006/03/01\t20:00\t25.2\t7.3\t350\t1\t2\t3\t4\t5\ta.iks\t\r\n"
                                "2006/03/02\t08:00\t24.9\t7.1\t351\t1\t2\t3\t4\t5\tb.iks\t\r\n";
    QCOMPARE(file_bytes(path), expected);
}

void TestIksFiles::da1_reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("rows"); // fields joined by "|"
    QTest::addColumn<int>("warning");
    // The titles line ends in a TAB before CR LF, as the rows do.
    const QByteArray t = "D\tT\tTemp,1\tB\tC\tD\tE\tF\tG\tH\tsrc\t\r\n";
    const QByteArray r1 = "2006/01/01\t10:00\t12,5\t1\t1\t1\t1\t1\t1\t1\ta,b.iks\t\r\n";
    const QByteArray r2 = "2006/01/02\t1,5\t1\t1\t1\t1\t1\t1\t1\t1\tb.iks\t\r\n";
    const QStringList titles = {"D", "T", "Temp.1", "B", "C", "D", "E", "F", "G", "H", "src"};
    // Only fields 2 to 9 have their commas turned into points: "12,5" becomes 12.5, while the time
    // "1,5" and the source "a,b.iks" keep theirs; the title "Temp,1" becomes "Temp.1".
    QTest::newRow("commas only in fields 3 to 10")
        << " 2 \r\n" + t + r1 + r2 << titles
        << QStringList{"2006/01/01|10:00|12.5|1|1|1|1|1|1|1|a,b.iks", "2006/01/02|1,5|1|1|1|1|1|1|1|1|b.iks"}
        << 0;
    // A count of 1 with 2 rows loads one row and warns that rows are left out; "abc" as count
    // loads none; 5 with one row loads it and warns with 5 and 1.
    QTest::newRow("count 1 of 2") << " 1 \r\n" + t + r1 + r2 << titles
                                  << QStringList{"2006/01/01|10:00|12.5|1|1|1|1|1|1|1|a,b.iks"}
                                  << int(own_messages::iks_data_count_below);
    QTest::newRow("count of text") << "abc\r\n" + t + r1 << titles << QStringList{}
                                   << int(own_messages::iks_data_count_below);
    QTest::newRow("count above the rows")
        << " 5 \r\n" + t + r1 << titles << QStringList{"2006/01/01|10:00|12.5|1|1|1|1|1|1|1|a,b.iks"}
        << int(own_messages::iks_data_count_above);
    // A row without its last TAB, and a file with LF line ends, load the same fields.
    QTest::newRow("row without its last TAB")
        << " 1 \r\n" + t + "2006/01/01\t10:00\t1\t1\t1\t1\t1\t1\t1\t1\tname.iks\r\n"
        << titles << QStringList{"2006/01/01|10:00|1|1|1|1|1|1|1|1|name.iks"} << 0;
    QTest::newRow("LF only") << QByteArray(" 1 \n" + t.chopped(2) + "\n" + r1.chopped(2) + "\n") << titles
                             << QStringList{"2006/01/01|10:00|12.5|1|1|1|1|1|1|1|a,b.iks"} << 0;
}

void TestIksFiles::da1_reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, rows);
    QFETCH(int, warning);
    const iks_data_file::ReadResult r = iks_data_file::parse(bytes, QStringLiteral("f.da1"));
    QCOMPARE(r.status, iks_data_file::Status::ok);
    QCOMPARE(QStringList(r.contents.titles.begin(), r.contents.titles.end()), titles);
    QStringList got;
    for (const Row &x : r.contents.rows)
        got << texts_of(x).join(u'|');
    QCOMPARE(got, rows);
    QCOMPARE(r.message.number, warning);
    if (warning == own_messages::iks_data_count_above)
        QCOMPARE(r.message.args, (QStringList{"f.da1", "5", "1"}));
    // Rows left out after the announced ones: the file and the rows loaded are named.
    if (warning == own_messages::iks_data_count_below)
        QCOMPARE(r.message.args, (QStringList{"f.da1", QString::number(rows.size())}));
    // partly_read must be set exactly when rows after the announced count were left out.
    QCOMPARE(r.partly_read, warning == own_messages::iks_data_count_below);
}

void TestIksFiles::da1_fields_never_shift() {
    // The eighth value of an import may hold a TAB; a line break can come from a file name.
    std::vector<Row> rows = {
        row({"2006/01/01", "10:00", "1", "2", "3", "4", "5", "6", "7", "8\tmore", "a\r\nb.iks"})};
    const iks_data_file::Titles titles = {"D", "T", "1", "2", "3", "4", "5", "6", "7", "8", "S"};
    // bytes turns the TAB in field 9 and each of the CR and LF in field 10 into a blank, so the
    // row stays one line of 11 fields; entry 2 of the split on LF is that row, ending in its TAB
    // and the CR.
    QByteArray b;
    QVERIFY(iks_data_file::bytes(titles, rows, b, nullptr, "f"));
    QCOMPARE(b.split('\n').at(2), QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8 more\ta  b.iks\t\r"));
    const iks_data_file::ReadResult r = iks_data_file::parse(b, "f");
    QCOMPARE(r.status, iks_data_file::Status::ok);
    QCOMPARE(r.contents.rows[0].field(9), QStringLiteral("8 more"));
    QCOMPARE(r.contents.rows[0].field(10), QStringLiteral("a  b.iks"));
}

void TestIksFiles::da1_refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("message");
    // A lone count line has no titles; a titles line of two fields and a row of ten fields (nine
    // TABs) are both refused as short rows.
    QTest::newRow("one line") << QByteArray(" 0 \r\n") << int(own_messages::iks_data_no_titles);
    QTest::newRow("short titles") << QByteArray(" 0 \r\nA\tB\r\n") << int(own_messages::iks_data_row_short);
    QTest::newRow("row with nine TABs") << QByteArray(" 1 \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n"
                                                      "2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\r\n")
                                        << int(own_messages::iks_data_row_short);
}

void TestIksFiles::da1_refused() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    const iks_data_file::ReadResult r = iks_data_file::parse(bytes, QStringLiteral("f.da1"));
    QCOMPARE(r.status, iks_data_file::Status::refused);
    QCOMPARE(r.message.number, message);
    QCOMPARE(r.message.args.value(0), QStringLiteral("f.da1"));
}

void TestIksFiles::da1_round_trip() {
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("set.da1"));
    const iks_data_file::Titles titles = {"Datum", "Zeit", "Température", "pH", "C",  "D",
                                          "E",     "F",    "G",           "H",  "Src"};
    std::vector<Row> rows = {
        row({"2006/03/01", "18:00", "25.1", "7.25", "xxxx", "", "2", "3", "4", "5", "été.iks"})};
    // "Température", "été.iks" and an empty field fit Windows-1252 and come back unchanged; a path
    // that does not exist reads as Status::missing.
    QVERIFY(iks_data_file::write(path, titles, rows, nullptr));
    const iks_data_file::ReadResult r = iks_data_file::read(path);
    QCOMPARE(r.status, iks_data_file::Status::ok);
    QCOMPARE(r.contents.titles, titles);
    QCOMPARE(texts_of(r.contents.rows[0]), texts_of(rows[0]));
    QCOMPARE(iks_data_file::read(d.filePath(QStringLiteral("none.da1"))).status,
             iks_data_file::Status::missing);
    // A text Windows-1252 cannot hold is refused, and the file stays as it was.
    own_messages::Message m;
    // U+4E00 has no Windows-1252 byte, so write must fail with character_not_storable and the
    // one-row file stay as it was.
    std::vector<Row> bad = {row({"2006/03/01", "18:00", "\u4e00"})};
    QVERIFY(!iks_data_file::write(path, titles, bad, &m));
    QCOMPARE(m.number, own_messages::character_not_storable);
    QCOMPARE(iks_data_file::read(path).contents.rows.size(), std::size_t(1));
}

void TestIksFiles::da1_long_rows_data() {
    QTest::addColumn<QByteArray>("eol");
    // last_ended says whether the 140th row keeps its line end.
    QTest::addColumn<bool>("last_ended");
    QTest::newRow("CR LF") << QByteArray("\r\n") << true;
    QTest::newRow("CR alone") << QByteArray("\r") << true;
    QTest::newRow("LF alone") << QByteArray("\n") << true;
    QTest::newRow("last line without its end") << QByteArray("\r\n") << false;
}

void TestIksFiles::da1_long_rows() {
    // Rows of every length from 11 to 150 bytes put their TABs, commas and line ends at every place
    // a reader working through the bytes in blocks could cut.
    QFETCH(QByteArray, eol);
    QFETCH(bool, last_ended);
    // The count " 140 " matches the 140 rows, so no warning is expected.
    QByteArray file = " 140 " + eol + "D\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t" + eol;
    QStringList expected;
    for (int n = 0; n < 140; ++n) {
        QList<QByteArray> f(11);
        // f[i] has n*(i+3)%13 letters, so lengths vary row by row; f[3] is "1,2,3" when n%3 is 0,
        // else "7,n"; f[10] has n%17 x's and, for odd n, a TAB and a comma; a last TAB follows
        // when n%5 is not 0. For n = 0 every field is empty but f[3], read as "1.2.3".
        for (int i = 0; i < 11; ++i)
            f[i] = QByteArray(n * (i + 3) % 13, char('a' + i));
        f[3] = n % 3 ? "7," + QByteArray::number(n) : QByteArray("1,2,3");
        f[10] = QByteArray(n % 17, 'x') + (n % 2 ? "\tmore,x" : "");
        QByteArray line = f.join('\t');
        if (n % 5) line += '\t';
        file += line;
        if (n < 139 || last_ended) file += eol;
        QStringList texts;
        for (int i = 0; i < 11; ++i)
            texts << QString::fromLatin1(i >= 2 && i <= 9 ? QByteArray(f[i]).replace(',', '.') : f[i]);
        expected << texts.join(u'|');
    }
    const iks_data_file::ReadResult r = iks_data_file::parse(file, QStringLiteral("f.da1"));
    QCOMPARE(r.status, iks_data_file::Status::ok);
    QStringList got;
    for (const Row &x : r.contents.rows)
        got << texts_of(x).join(u'|');
    QCOMPARE(got, expected);
    QVERIFY(r.message.isEmpty());
}

void TestIksFiles::da1_short_row_in_a_long_file_data() {
    // short_row counts rows from 0.
    QTest::addColumn<int>("short_row"); // from 0, -1 for none
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("first row") << 0 << 90 << QByteArray("\r\n");
    QTest::newRow("a row deep in the file") << 57 << 90 << QByteArray("\r\n");
    QTest::newRow("a row deep in the file, LF alone") << 57 << 90 << QByteArray("\n");
    QTest::newRow("the last row") << 89 << 90 << QByteArray("\r");
    QTest::newRow("after the rows the count announces") << 57 << 40 << QByteArray("\r\n");
}

void TestIksFiles::da1_short_row_in_a_long_file() {
    // A row with nine TABs among long rows refuses the whole file and names its line, wherever the
    // row falls; a row after those the count announces is not looked at.
    QFETCH(int, short_row);
    QFETCH(int, count);
    QFETCH(QByteArray, eol);
    QByteArray file = " " + QByteArray::number(count) + " " + eol + "D\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t" + eol;
    for (int n = 0; n < 90; ++n) {
        QList<QByteArray> f(11);
        for (int i = 0; i < 11; ++i)
            f[i] = QByteArray(n * (i + 5) % 11 + 1, char('a' + i));
        QByteArray line = f.join('\t') + '\t';
        // The line ends with a TAB, field 10 and a TAB; searching from size - 2 finds the TAB
        // before field 10, so cutting there leaves ten fields and nine TABs.
        if (n == short_row) line.truncate(line.lastIndexOf('\t', line.size() - 2)); // nine TABs left
        file += line + eol;
    }
    const iks_data_file::ReadResult r = iks_data_file::parse(file, QStringLiteral("f.da1"));
    // A short row past the count is not read: the announced rows load, and the last, row count -
    // 1, has (count - 1)*15%11 + 1 letters 'k' in field 10; for 40 that is 585 % 11 + 1 = 3.
    if (short_row >= count) {
        QCOMPARE(r.status, iks_data_file::Status::ok);
        QCOMPARE(r.contents.rows.size(), std::size_t(count));
        QCOMPARE(r.contents.rows.back().field(10), QString(QByteArray((count - 1) * 15 % 11 + 1, 'k')));
        return;
    }
    QCOMPARE(r.status, iks_data_file::Status::refused);
    QCOMPARE(r.message.number, int(own_messages::iks_data_row_short));
    QCOMPARE(r.message.args.value(0), QStringLiteral("f.da1"));
    // The count line and the titles come first.
    QCOMPARE(r.message.args.value(1), QString::number(short_row + 3));
}

void TestIksFiles::da1_loaded_rows_written_back_data() {
    QTest::addColumn<QByteArray>("row");     // a row line as the file holds it, without its end
    QTest::addColumn<QByteArray>("written"); // the same row written back
    QTest::newRow("plain") << QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\ta.iks\t")
                           << QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\ta.iks\t");
    QTest::newRow("without its last TAB") << QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\ta.iks")
                                          << QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\ta.iks\t");
    // Of "a\tb\t\t" the last TAB ends the row, so field 10 is "a\tb\t"; written back its TABs are
    // blanks, "a b ", then the row's TAB.
    QTest::newRow("TABs in the last field")
        << QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\ta\tb\t\t")
        << QByteArray("2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\ta b \t");
    // The LFs inside the row's fields, in the time and in the source, are written back as blanks:
    // "10 00" and "a b.iks".
    QTest::newRow("LF inside a line ended by CR")
        << QByteArray("2006/01/01\t10\n00\t1\t2\t3\t4\t5\t6\t7\t8\ta\nb.iks\t")
        << QByteArray("2006/01/01\t10 00\t1\t2\t3\t4\t5\t6\t7\t8\ta b.iks\t");
    // The time "10,00" and the source "a,b" keep their commas; the channel values 1,5 and 8,5 come
    // back with points.
    QTest::newRow("commas of the values")
        << QByteArray("2006/01/01\t10,00\t1,5\t2\t3\t4\t5\t6\t7\t8,5\ta,b\t")
        << QByteArray("2006/01/01\t10,00\t1.5\t2\t3\t4\t5\t6\t7\t8.5\ta,b\t");
    // The bytes 0x80 and 0xE9 are written back as the same bytes.
    QTest::newRow("Windows-1252 letters")
        << QByteArray("2006/01/01\t10:00\t\x80\t2\t3\t4\t5\t6\t7\t8\t\xe9t\xe9\t")
        << QByteArray("2006/01/01\t10:00\t\x80\t2\t3\t4\t5\t6\t7\t8\t\xe9t\xe9\t");
    // Ten TABs make 11 empty fields with no last TAB; written back, every field gets its TAB,
    // eleven in all.
    QTest::newRow("empty fields") << QByteArray("\t\t\t\t\t\t\t\t\t\t")
                                  << QByteArray("\t\t\t\t\t\t\t\t\t\t\t");
}

void TestIksFiles::da1_loaded_rows_written_back() {
    // A loaded set saved again, whether its rows were looked at (as the list shows them) or not.
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, written);
    const QByteArray head = "D\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n";
    const iks_data_file::ReadResult r =
        iks_data_file::parse(" 2 \r\n" + head + row + "\r\n" + row + "\r\n", "f");
    QCOMPARE(r.status, iks_data_file::Status::ok);
    std::vector<Row> rows = r.contents.rows;
    QCOMPARE(rows.size(), std::size_t(2));
    // Only rows[1] is looked at before writing, so one row is written as loaded and the other
    // after its fields were read; both must give the same bytes.
    const QStringList fields = texts_of(rows[1]);
    QByteArray b;
    QVERIFY(iks_data_file::bytes(r.contents.titles, rows, b, nullptr, "f"));
    QCOMPARE(b, " 2 \r\n" + head + written + "\r\n" + written + "\r\n");
    // Read back, the fields are the ones the list showed, blanks for the line breaks and TABs.
    const iks_data_file::ReadResult back = iks_data_file::parse(b, "f");
    QStringList flat;
    for (QString t : fields)
        flat << t.replace(u'\t', u' ').replace(u'\n', u' ');
    QCOMPARE(texts_of(back.contents.rows[0]), flat);
    QCOMPARE(texts_of(back.contents.rows[1]), flat);
}

namespace {

// What a read gives, in one text to compare: status, message, titles and every row's fields.
QString outcome(const iks_data_file::ReadResult &r) {
    // Status, message number, arguments joined by "/", titles joined by "|" and one line per row,
    // so two reads compare with one QCOMPARE.
    QStringList l;
    l << QString::number(int(r.status)) << QString::number(r.message.number) << r.message.args.join(u'/');
    l << QStringList(r.contents.titles.begin(), r.contents.titles.end()).join(u'|');
    for (const Row &x : r.contents.rows)
        l << texts_of(x).join(u'|');
    return l.join(u'\n');
}

// Rows of varied lengths with commas in every field, so that line ends, TABs and commas fall at
// every place of a piece or a block.
QByteArray da1_rows(int count, const QByteArray &eol) {
    QByteArray out;
    for (int n = 0; n < count; ++n) {
        QList<QByteArray> f(11);
        for (int i = 0; i < 11; ++i)
            f[i] = QByteArray(n * (i + 3) % 9, char('a' + i)) + (n % 4 == i % 4 ? "," : "") +
                   QByteArray::number(n);
        out += f.join('\t') + (n % 3 ? "\t" : "") + eol;
    }
    return out;
}

} // namespace

void TestIksFiles::da1_read_in_pieces_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("rows");
    const int ok = int(iks_data_file::Status::ok), refused = int(iks_data_file::Status::refused);
    const QByteArray head = "D\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t";
    QTest::newRow("CR LF") << " 90 \r\n" + head + "\r\n" + da1_rows(90, "\r\n") << ok << 0 << 90;
    QTest::newRow("LF alone, commas") << " 90 \n" + head + "\n" + da1_rows(90, "\n") << ok << 0 << 90;
    QTest::newRow("CR alone") << " 90 \r" + head + "\r" + da1_rows(90, "\r") << ok << 0 << 90;
    QTest::newRow("count below the rows")
        << " 40 \n" + head + "\n" + da1_rows(90, "\n") << ok << int(own_messages::iks_data_count_below) << 40;
    // Three rows are announced and the second, "a\tb", has one TAB, so the file is refused.
    QTest::newRow("short row under LF")
        << " 3 \n" + head + "\n" + da1_rows(1, "\n") + "a\tb\n" + da1_rows(1, "\n") << refused
        << int(own_messages::iks_data_row_short) << 0;
    // One CR anywhere makes CR the line end of the whole file: the lines before it are one line,
    // the count's, and no title line follows.
    QByteArray late_cr = " 60 \n" + head + "\n" + da1_rows(60, "\n");
    // late_cr ends in LF; chopping it and adding CR LF puts the only CR at the very end, so the
    // count's line runs up to there and no title line follows.
    late_cr.chop(1);
    QTest::newRow("a CR after LF lines") << late_cr + "\r\n"
                                         << refused << int(own_messages::iks_data_no_titles) << 0;
    // A line too short as an LF line is part of the count's line once a CR ends the lines.
    QTest::newRow("short LF line, then CR lines")
        << " 1 \n" + head + "\na\tb\n" + da1_rows(1, "\n") + "\r" + head + "\r" + da1_rows(1, "\r") << ok << 0
        << 1;
}

void TestIksFiles::da1_read_in_pieces() {
    // A file arrives from the system in pieces, parsed as they come; the outcome never depends on
    // where the pieces end.
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(int, message);
    QFETCH(int, rows);
    const iks_data_file::ReadResult r = iks_data_file::parse(bytes, QStringLiteral("f.da1"));
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.message.number, message);
    QCOMPARE(r.contents.rows.size(), std::size_t(rows));
    const QString whole = outcome(r);
    // Pieces of 1, 7, 63, 64, 65, 130 and 1000 bytes must each give the same outcome text as one
    // parse; a differing size is named in the failure.
    for (const qsizetype piece : {1, 7, 63, 64, 65, 130, 1000}) {
        const QString pieces = outcome(iks_data_file::parse_in_pieces(bytes, QStringLiteral("f.da1"), piece));
        if (pieces != whole) QFAIL(qPrintable(QStringLiteral("pieces of %1 bytes").arg(piece)));
    }
}

void TestIksFiles::da1_large_file_read_as_a_whole_data() {
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<bool>("cr_at_the_end");
    QTest::newRow("CR LF") << QByteArray("\r\n") << false;
    QTest::newRow("LF alone") << QByteArray("\n") << false;
    QTest::newRow("LF lines, one CR at the end") << QByteArray("\n") << true;
}

void TestIksFiles::da1_large_file_read_as_a_whole() {
    // A file of some megabytes is gone over while it is read, on a second thread: it loads as the
    // same bytes parsed in one go, commas turned into points, the late CR heeded.
    QFETCH(QByteArray, eol);
    QFETCH(bool, cr_at_the_end);
    // 60000 rows from da1_rows exceed 4 MiB, as the next check requires.
    QByteArray file = " 60000 " + eol + "D\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t" + eol + da1_rows(60000, eol);
    QVERIFY(file.size() > 4 * 1024 * 1024);
    // "x\r" adds a single CR at the very end; as in da1_read_in_pieces, everything before it then
    // forms the count's line and the file is refused for lack of titles.
    if (cr_at_the_end) file += "x\r";
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("f.da1"));
    write_file(path, file);
    const iks_data_file::ReadResult r = iks_data_file::read(path);
    // Reading from disk must give exactly what parse gives for the same bytes, whatever the
    // status.
    QCOMPARE(outcome(r), outcome(iks_data_file::parse(file, path)));
    if (cr_at_the_end) {
        QCOMPARE(r.status, iks_data_file::Status::refused);
        QCOMPARE(r.message.number, int(own_messages::iks_data_no_titles));
    } else {
        QCOMPARE(r.status, iks_data_file::Status::ok);
        QCOMPARE(r.contents.rows.size(), std::size_t(60000));
        // Row 4 holds a comma in its date (kept) and in channel values (points).
        QCOMPARE(r.contents.rows[4].field(0), QStringLiteral("aaa,4"));
        QCOMPARE(r.contents.rows[4].field(4), QStringLiteral("e.4"));
        QCOMPARE(r.contents.rows[4].field(8), QStringLiteral("iiiiiiii.4"));
    }
}

void TestIksFiles::da1_large_set_saved() {
    // A set large enough to be encoded alongside the writing: the file holds every row in order,
    // decoded and undecoded rows alike, and replaces the old one. A character Windows-1252 has no
    // byte for, deep in the set, refuses the save and leaves the old file as it was.
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("set.da1"));
    // The old file holds 60000 rows; 30000 new rows follow in the loop, and the count must be
    // written as " 90000 ".
    const QByteArray old_file = " 60000 \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n" + da1_rows(60000, "\r\n");
    write_file(path, old_file);
    iks_data_file::ReadResult loaded = iks_data_file::read(path);
    QCOMPARE(loaded.status, iks_data_file::Status::ok);
    std::vector<Row> rows = loaded.contents.rows;
    QByteArray expected = " 90000 \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n";
    for (int n = 0; n < 90000; ++n) {
        if (n >= 60000)
            rows.push_back(
                row({"2006/01/01", QString::number(n), "1", "2", "3", "4", "5", "6", "7", "8", "été"}));
        QByteArray line;
        // Each field goes out in Latin-1 with its TAB, the line with CR LF; "été" is one byte per
        // character there.
        for (const QString &t : texts_of(rows[std::size_t(n)]))
            line += t.toLatin1() + '\t';
        expected += line + "\r\n";
    }
    // Some of the loaded rows looked at, as the list does when it shows them.
    for (std::size_t n = 0; n < rows.size(); n += 7)
        QVERIFY(!rows[n].field(0).isNull());
    QVERIFY(iks_data_file::write(path, loaded.contents.titles, rows, nullptr));
    QCOMPARE(file_bytes(path), expected);

    // Row 80000 is one of the appended rows; with U+4E00 in field 10 the save must fail, the file
    // keep its 90000 rows, and the folder hold one file, hidden files counted.
    rows[80000].set_field(10, QStringLiteral("\u4e00"));
    own_messages::Message m;
    QVERIFY(!iks_data_file::write(path, loaded.contents.titles, rows, &m));
    QCOMPARE(m.number, own_messages::character_not_storable);
    QCOMPARE(file_bytes(path), expected);
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestIksFiles::csv_data() {
    // Fields are joined by semicolons and channel values turn points into commas; a field holding
    // ";", a quote or a line break is quoted with its quotes doubled; the source is always quoted,
    // and the line ends in CR LF with no last semicolon.
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("decimal commas") << QStringList{"2006/03/01", "18:00", "7.25", "xxxx", "1",    "2",
                                                   "3",          "4",     "5",    "6",    "a.iks"}
                                    << QByteArray("2006/03/01;18:00;7,25;xxxx;1;2;3;4;5;6;\"a.iks\"\r\n");
    QTest::newRow("quoting")
        << QStringList{"2006/03/01", "18;00", "7\"5", "a\nb", "1", "2", "3", "4", "5", "6", "a\"b.iks"}
        << QByteArray("2006/03/01;\"18;00\";\"7\"\"5\";\"a\nb\";1;2;3;4;5;6;\"a\"\"b.iks\"\r\n");
}

void TestIksFiles::csv() {
    QFETCH(QStringList, row);
    QFETCH(QByteArray, line);
    // Every title is quoted, "T\"1" becoming "T""1", and each is followed by a semicolon.
    const iks_data_file::Titles titles = {"Datum", "Zeit", "T\"1", "pH", "C", "D", "E", "F", "G", "H", "Src"};
    const QByteArray head =
        "\"Datum\";\"Zeit\";\"T\"\"1\";\"pH\";\"C\";\"D\";\"E\";\"F\";\"G\";\"H\";\"Src\";\r\n";
    QByteArray b;
    QVERIFY(iks_data_file::csv_bytes(titles, {::row(row)}, b, nullptr, "f"));
    QCOMPARE(b, head + line);
    // Called again with no rows, b ends up holding only the head, so csv_bytes replaces what b
    // held before.
    QVERIFY(iks_data_file::csv_bytes(titles, {}, b, nullptr, "f"));
    QCOMPARE(b, head);
}

void TestIksFiles::display_name_data() {
    // The expected name is the file name without its last extension, between a blank with a quote
    // and a blank with a quote: "/data/a.b.da1" gives " \"a.b \"", and a name with no extension is
    // kept whole.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "/data/pond.da1"
                           << " \"pond \"";
    QTest::newRow("two points") << "/data/a.b.da1"
                                << " \"a.b \"";
    QTest::newRow("no extension") << "/data/pond"
                                  << " \"pond \"";
}

void TestIksFiles::display_name() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(iks_data_file::display_name(path), name);
}

QTEST_GUILESS_MAIN(TestIksFiles)
#include "tst_iks_files.moc"
