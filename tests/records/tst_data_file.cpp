#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>

#include "platform/core/text_file.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_index.h"
#include "records/core/record_layout.h"
#include "support/address_sanitizer.h"
#include "support/child_process.h"

using namespace record_codecs;
using namespace fixtures;

namespace {
QString write_file(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    fixtures::write_file(path, bytes);
    return path;
}
} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void line_splitting_follows_the_text_rules_data();
    void line_splitting_follows_the_text_rules();
    void data_lines_end_only_at_cr_data();
    void data_lines_end_only_at_cr();
    void earlier_file_comes_back_byte_for_byte();
    void written_values_read_back_data();
    void written_values_read_back();
    void backup_and_import_forms();
    void count_line_data();
    void count_line();
    void short_and_long_files_data();
    void short_and_long_files();
    void stray_line_ends_data();
    void stray_line_ends();
    void entries_holding_line_ends_data();
    void entries_holding_line_ends();
    void more_than_1638_records();
    void line_ends_across_read_pieces_data();
    void line_ends_across_read_pieces();
    void large_file_cut_as_it_is_read_data();
    void large_file_cut_as_it_is_read();
    void records_as_the_lines_give_them_data();
    void records_as_the_lines_give_them();
    void large_file_read_under_a_tight_limit();
    void unreadable_files_data();
    void unreadable_files();
    void unstorable_character_is_refused();
    void derived_names_data();
    void derived_names();
    void import_photos_data();
    void import_photos();
    void table_editing();
    void passes_over_records();
    void passes_over_a_loaded_file_data();
    void passes_over_a_loaded_file();
    void ponds_without_region_data();
    void ponds_without_region();
    void import_photo_lines_of_a_table();
};

void TestDataFile::line_splitting_follows_the_text_rules_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("one line, no end") << QByteArray("a");
    QTest::newRow("one line") << QByteArray("a\r\n");
    QTest::newRow("lone carriage return") << QByteArray("a\rb\r");
    QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\r\nb\r\n");
    QTest::newRow("line feed inside a line") << QByteArray("a#\nb\r\nc\r\n");
    QTest::newRow("line feeds only") << QByteArray("a\nb\n\nc");
    QTest::newRow("line feed at the very end") << QByteArray("x\r\ny\n");
    QTest::newRow("CR LF across a 64-byte edge")
        << QByteArray(63, 'a') + "\r\n" + QByteArray(70, 'b') + "\r\n";
    QTest::newRow("CR on a 64-byte edge") << QByteArray(64, 'a') + "\r\n" + QByteArray(63, 'b') + "\rc";
    QTest::newRow("more lines than bytes of a block") << QByteArray("\r\n").repeated(150) + "end";
    QByteArray mixed;
    for (int k = 0; k < 500; ++k)
        mixed += QByteArray(k % 97, char('a' + k % 26)) + (k % 3 ? "\r\n" : "\r");
    QTest::newRow("many lengths") << mixed;
}

void TestDataFile::line_splitting_follows_the_text_rules() {
    QFETCH(QByteArray, bytes);
    QStringList found;
    text_file::for_each_line(bytes, [&](qsizetype start, qsizetype length) {
        found << text_file::decode(QByteArrayView(bytes.constData() + start, length));
    });
    QCOMPARE(found, text_file::split_lines(text_file::decode(bytes)));
}

void TestDataFile::data_lines_end_only_at_cr_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("line feeds only") << QByteArray("a\nb\n\nc") << QList<QByteArray>{"a\nb\n\nc"};
    QTest::newRow("carriage returns") << QByteArray("a#\nb\r\nc\rd") << QList<QByteArray>{"a#\nb", "c", "d"};
    QTest::newRow("line feed first") << QByteArray("\nx\r\n") << QList<QByteArray>{"\nx"};
    QTest::newRow("across a 64-byte edge")
        << QByteArray(63, 'a') + "\n" + QByteArray(70, 'b') + "\r\n"
        << QList<QByteArray>{QByteArray(63, 'a') + "\n" + QByteArray(70, 'b')};
}

void TestDataFile::data_lines_end_only_at_cr() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QList<QByteArray> found;
    text_file::for_each_cr_line(
        bytes, [&](qsizetype start, qsizetype length) { found << bytes.mid(start, length); });
    QCOMPARE(found, lines);
}

void TestDataFile::earlier_file_comes_back_byte_for_byte() {
    QTemporaryDir dir;
    const QStringList records = earlier_records();
    const QByteArray bytes = file_bytes(QStringList{"<torvalemnistro>", "2"} + records);
    const QString path = write_file(dir, "jardin.qvr", bytes);

    const data_file::Contents c = data_file::read(path, 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, 2);
    QVERIFY(!c.short_file && !c.long_file);
    QCOMPARE(c.table.last(), 40);
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(c.table.text(i + 1), records[i]);
    // The line feed inside the remarks stayed inside its line.
    QVERIFY(c.table.text(19).contains(QStringLiteral("€#\nfiltre")));
    QVERIFY(c.table.value(19).is_text());

    QByteArray out;
    QVERIFY(data_file::encode(c.table, c.nb_fiches, 20, data_file::Form::data, out, path, nullptr));
    QCOMPARE(out, bytes);
    // Nothing is held as a number after a load: the backup differs only by its count line.
    QVERIFY(data_file::encode(c.table, c.nb_fiches, 20, data_file::Form::backup, out, path, nullptr));
    QCOMPARE(out, QByteArray(bytes).replace("<torvalemnistro>\r\n2\r\n", "<torvalemnistro>\r\n 2 \r\n"));
}

void TestDataFile::written_values_read_back_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << 0 << "Shubunkin";
    QTest::newRow("number with fraction") << 1 << "12.5";
    QTest::newRow("whole number") << 1 << "100";
    QTest::newRow("negative number") << 1 << "-0.25";
    QTest::newRow("date") << 2 << "25/03/2024";
    QTest::newRow("time") << 3 << "09:05:00";
    QTest::newRow("empty") << 0 << "";
}

void TestDataFile::written_values_read_back() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    RecordValue v(text);
    if (kind == 1)
        v = RecordValue::from_number(text.toDouble());
    else if (kind == 2)
        v = RecordValue::from_date(QDate::fromString(text, "dd/MM/yyyy"));
    else if (kind == 3)
        v = RecordValue::from_time(QTime::fromString(text, "HH:mm:ss"));
    QCOMPARE(v.text(), text);

    QTemporaryDir dir;
    const QString path = dir.filePath("values.qvr");
    RecordTable table;
    table.dimension(20);
    table.set(1, QStringLiteral("LOGBOOK"));
    table.set(5, v);
    own_messages::Message error;
    QVERIFY2(data_file::write(path, table, 1, 20, data_file::Form::data, &error),
             qPrintable(error.english()));
    const data_file::Contents back = data_file::read(path, 20);
    QCOMPARE(back.status, data_file::Status::ok);
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(back.table.text(i), table.text(i));
    // After a load every entry is text, and reads back as the value it was.
    QVERIFY(back.table.value(5).is_text());
    QCOMPARE(back.table.value(5).to_number(), v.to_number());
    if (kind == 2) QCOMPARE(back.table.value(5).to_date(), v.to_date());
    if (kind == 3) QCOMPARE(back.table.value(5).to_time(), v.to_time());
}

void TestDataFile::backup_and_import_forms() {
    RecordTable table;
    table.dimension(20);
    table.set(1, QStringLiteral("MATERIEL"));
    table.set(6, RecordValue::from_number(12.5));
    table.set(11, RecordValue::from_number(-3));
    table.set(5, RecordValue::from_date(QDate(2019, 4, 1)));
    table.set(2, QStringLiteral("12.5"));
    QByteArray data, backup, imported;
    QVERIFY(data_file::encode(table, 1, 20, data_file::Form::data, data, {}, nullptr));
    QVERIFY(data_file::encode(table, 1, 20, data_file::Form::backup, backup, {}, nullptr));
    QVERIFY(data_file::encode(table, 1, 20, data_file::Form::imported, imported, {}, nullptr));
    const QStringList d = text_file::split_lines(text_file::decode(data));
    const QStringList b = text_file::split_lines(text_file::decode(backup));
    const QStringList i = text_file::split_lines(text_file::decode(imported));
    QCOMPARE(d.size(), 22);
    QCOMPARE(d[1], QStringLiteral("1"));
    QCOMPARE(b[1], QStringLiteral(" 1 "));
    QCOMPARE(i[1], QStringLiteral(" 1 "));
    QCOMPARE(d[2 + 5], QStringLiteral("12.5"));
    QCOMPARE(b[2 + 5], QStringLiteral(" 12.5 "));
    QCOMPARE(i[2 + 5], QStringLiteral("12.5"));
    QCOMPARE(d[2 + 10], QStringLiteral("-3"));
    QCOMPARE(b[2 + 10], QStringLiteral("-3 "));
    // A number held as text and a date are not numbers: the same in every form.
    QCOMPARE(b[2 + 1], QStringLiteral("12.5"));
    QCOMPARE(b[2 + 4], QStringLiteral("01/04/2019"));
    QCOMPARE(d[2 + 4], QStringLiteral("01/04/2019"));
    QVERIFY(data.endsWith("\r\n"));
}

void TestDataFile::count_line_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("records");
    QTest::newRow("plain") << "2" << 2;
    QTest::newRow("print form") << " 2 " << 2;
    QTest::newRow("half rounds to even") << "2.5" << 2;
    QTest::newRow("half rounds to even, up") << "1.5" << 2;
    QTest::newRow("not a number: the lines decide") << "abc" << 2;
    QTest::newRow("negative: the lines decide") << "-4" << 2;
}

void TestDataFile::count_line() {
    QFETCH(QString, count);
    QFETCH(int, records);
    QTemporaryDir dir;
    const QString path =
        write_file(dir, "c.qvr", file_bytes(QStringList{"<torvalemnistro>", count} + earlier_records()));
    const data_file::Contents c = data_file::read(path, 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, records);
    QCOMPARE(c.table.text(21), record_layout::fish);
}

void TestDataFile::short_and_long_files_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("extra_lines");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("short_file");
    QTest::addColumn<bool>("long_file");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<bool>("past_the_count"); // lines past the announced records
    QTest::newRow("exact") << "2" << 0 << 2 << false << false << qint64(40) << false;
    // A count larger than the lines is damaged: the lines decide, so that a save writes back
    // only what was there.
    QTest::newRow("fewer lines than the count") << "3" << 0 << 2 << true << false << qint64(40) << false;
    QTest::newRow("damaged count") << "999999" << 0 << 2 << true << false << qint64(40) << false;
    QTest::newRow("count past a part record") << "5" << 5 << 3 << true << false << qint64(45) << false;
    QTest::newRow("more lines than the count") << "1" << 0 << 2 << false << true << qint64(40) << true;
    QTest::newRow("a part record more") << "2" << 5 << 3 << false << true << qint64(45) << true;
    // Read as ever, but never written so: a save may not take them for the file's records.
    QTest::newRow("empty lines after the records") << "2" << -3 << 2 << false << false << qint64(40) << true;
    QTest::newRow("empty file of records") << "0" << -40 << 0 << false << false << qint64(0) << false;
}

void TestDataFile::short_and_long_files() {
    QFETCH(QString, count);
    QFETCH(int, extra_lines);
    QFETCH(int, records);
    QFETCH(bool, short_file);
    QFETCH(bool, long_file);
    QFETCH(qint64, lines);
    QFETCH(bool, past_the_count);
    QStringList body = earlier_records();
    if (extra_lines == -40)
        body.clear();
    else if (extra_lines < 0)
        body += QStringList(-extra_lines, QString());
    for (int k = 0; k < extra_lines; ++k)
        body += QStringLiteral("extra %1").arg(k);
    QTemporaryDir dir;
    const QString path = write_file(dir, "s.qvr", file_bytes(QStringList{"<torvalemnistro>", count} + body));
    const data_file::Contents c = data_file::read(path, 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, records);
    QCOMPARE(c.short_file, short_file);
    QCOMPARE(c.long_file, long_file);
    QCOMPARE(c.lines, lines);
    QCOMPARE(c.stray_line_ends, past_the_count);
    QCOMPARE(c.as_announced(), !short_file && !long_file && !past_the_count);
    QCOMPARE(c.table.last(), qsizetype(records) * 20);
    // Every line that was there is kept in order; the missing ones are empty.
    for (int i = 0; i < std::min<int>(body.size(), records * 20); ++i)
        QCOMPARE(c.table.text(i + 1), body[i]);
    for (qsizetype i = body.size() + 1; i <= c.table.last(); ++i)
        QVERIFY(c.table.is_empty(i));
    // Written back: the count the table holds, and every line of it.
    QByteArray out;
    QVERIFY(data_file::encode(c.table, c.nb_fiches, 20, data_file::Form::data, out, path, nullptr));
    const QStringList written = text_file::split_lines(text_file::decode(out));
    QCOMPARE(written.size(), 2 + records * 20);
    QCOMPARE(written[1], QString::number(records));
}

// The program and earlier versions end every line with CR LF, and write as many lines as the
// count announces. A CR without its LF, or a line past the count, is a line end they never made:
// the reading stays as the format defines it, but the file is not taken as read as it announces,
// even where the count still matches the lines read.
void TestDataFile::stray_line_ends_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("stray");
    QTest::addColumn<bool>("as_announced");
    QTest::addColumn<int>("found"); // the message telling what was found; 0 for none
    using namespace own_messages;
    const QStringList body = earlier_records();
    const QByteArray sound = data_file_bytes(body);
    QTest::newRow("CR LF, sound") << sound << 2 << false << true << 0;
    QByteArray open_end = sound;
    open_end.chop(2);
    QTest::newRow("CR LF, sound, the last line without its end") << open_end << 2 << false << true << 0;
    // The first record's name line split in two, and the last record's empty owner line then
    // read past the count: the records count as announced, the fish one line off.
    QStringList last_empty = body;
    last_empty[39] = QString();
    QByteArray mid = data_file_bytes(last_empty);
    mid.replace("Bassin du jardin\r\n12000", "Bassin du\rjardin\r\n12000");
    QTest::newRow("a lone CR mid-file, the last line empty")
        << mid << 2 << true << false << data_file_found_mixed_ends_and_empty_lines;
    QByteArray at_end = sound;
    at_end.chop(1);
    QTest::newRow("a lone CR at the very end") << at_end << 2 << true << false << data_file_found_mixed_ends;
    QTest::newRow("an empty line past the count") << sound + "\r\n"
                                                  << 2 << true << false << data_file_found_empty_lines;
    QTest::newRow("empty lines past the count, the last without its end")
        << sound + "\r\n\r\n\r" << 2 << true << false << data_file_found_mixed_ends_and_empty_lines;
    QByteArray marker = sound;
    marker.replace("<torvalemnistro>\r\n", "<torvalemnistro>\r");
    QTest::newRow("a lone CR after the marker") << marker << 2 << true << false << data_file_found_mixed_ends;
    QByteArray count = sound;
    count.replace("\r\n2\r\n", "\r\n2\r");
    QTest::newRow("a lone CR after the count") << count << 2 << true << false << data_file_found_mixed_ends;
    // An LF alone is part of its line (the remarks hold one): nothing stray.
    QTest::newRow("an LF inside a line")
        << QByteArray(sound).replace("12000", "12\n000") << 2 << false << true << 0;
    // The head is 21 bytes: a first record line of 63 bytes ends on the last byte of the record
    // lines' first 64, and its LF, or the byte that is none, comes in the next 64.
    QTest::newRow("CR LF across a 64-byte edge")
        << data_file_bytes(QStringList{QString(63, QChar('a'))} + body.mid(1)) << 2 << false << true << 0;
    QTest::newRow("a lone CR last of 64 bytes")
        << data_file_bytes(QStringList{QString(63, QChar('a')) + QChar('\r')} + body.mid(1)) << 3 << true
        << false << data_file_found_count;
    QTest::newRow("a lone CR inside 64 bytes")
        << data_file_bytes(QStringList{QString(40, QChar('a')) + QChar('\r')} + body.mid(1)) << 3 << true
        << false << data_file_found_count;

    // A line ends at CR LF or at a lone CR: a file of 2 + 20 x N lines, each ended by a lone CR,
    // reads exactly as it announces.
    auto cr_only = [](QByteArray b) { return b.replace("\r\n", "\r"); };
    const QByteArray cr = cr_only(sound);
    QTest::newRow("lone CRs throughout") << cr << 2 << false << true << 0;
    QByteArray cr_open_end = cr;
    cr_open_end.chop(1);
    QTest::newRow("lone CRs throughout, the last line without its end")
        << cr_open_end << 2 << false << true << 0;
    QTest::newRow("lone CRs throughout, an LF inside a line")
        << QByteArray(cr).replace("12000", "12\n000") << 2 << false << true << 0;
    QTest::newRow("lone CRs throughout, one last of 64 bytes")
        << cr_only(data_file_bytes(QStringList{QString(63, QChar('a'))} + body.mid(1))) << 2 << false << true
        << 0;
    QTest::newRow("lone CRs throughout, an empty line past the count")
        << cr + "\r" << 2 << true << false << data_file_found_empty_lines;
    // One CR LF among lone CRs is a mix no writer makes, as one lone CR among CR LF is.
    QTest::newRow("lone CRs throughout but one CR LF")
        << QByteArray(cr).replace("Bassin du jardin\r", "Bassin du jardin\r\n") << 2 << true << false
        << data_file_found_mixed_ends;
    QTest::newRow("lone CRs throughout but the marker's CR LF")
        << QByteArray(cr).replace("<torvalemnistro>\r", "<torvalemnistro>\r\n") << 2 << true << false
        << data_file_found_mixed_ends;
}

void TestDataFile::stray_line_ends() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(bool, stray);
    QFETCH(bool, as_announced);
    QFETCH(int, found);
    QTemporaryDir dir;
    const QString path = write_file(dir, "jardin.qvr", bytes);
    for (const bool read : {true, false}) {
        const data_file::Contents c = read ? data_file::read(path, 20) : data_file::parse(bytes, path, 20);
        QCOMPARE(c.status, data_file::Status::ok);
        QCOMPARE(c.stray_line_ends, stray);
        QCOMPARE(c.as_announced(), as_announced);
        QCOMPARE(data_file::finding(c).number, found);
        // The reading itself is the format's: every line after the count line, ended by CR (an
        // LF after it belonging to the line end), in whole records.
        QStringList lines;
        text_file::for_each_cr_line(bytes, [&](qsizetype start, qsizetype length) {
            lines << text_file::decode(QByteArrayView(bytes.constData() + start, length));
        });
        lines = lines.mid(2);
        if (lines.size() > 40 && lines.mid(40).join(QString()).isEmpty()) lines = lines.mid(0, 40);
        QCOMPARE(c.nb_fiches, records);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(c.table.text(i + 1), lines[i]);
        // A file read as it announces is saved with the same lines, each ended by CR LF; an LF
        // inside an entry stays as it was read.
        if (as_announced) {
            QByteArray out, crlf = QByteArray(bytes).replace("\r\n", "\r").replace("\r", "\r\n");
            if (!crlf.endsWith("\r\n")) crlf += "\r\n";
            QVERIFY(data_file::encode(c.table, c.nb_fiches, 20, data_file::Form::data, out, path, nullptr));
            QCOMPARE(out, crlf);
        }
    }
}

void TestDataFile::entries_holding_line_ends_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    using namespace record_layout;
    // Copied from a web page or a spreadsheet cell into a name, through an import or a page.
    QTest::newRow("a name, CR LF") << fish << 3 << "Goldie\r\nBis"
                                   << "Goldie Bis";
    QTest::newRow("a name, a lone CR") << fish << 3 << "Goldie\rBis"
                                       << "Goldie Bis";
    QTest::newRow("a name, a lone LF") << fish << 3 << "Goldie\nBis"
                                       << "Goldie Bis";
    QTest::newRow("a name, two line ends") << fish << 3 << "Goldie\r\n\nBis"
                                           << "Goldie  Bis";
    QTest::newRow("a name ended by CR LF") << fish << 3 << "Goldie\r\n"
                                           << "Goldie ";
    QTest::newRow("a lone CR first") << plant << 1 << "\rIris"
                                     << " Iris";
    QTest::newRow("the web link") << pond << 12 << "https://vijver.example/\r\n#Mijn\rvijver"
                                  << "https://vijver.example/ #Mijn vijver";
    // An owner names its pond whole, as the pond's line 19 holds it: an LF reads back within its
    // line; a CR would end it.
    QTest::newRow("the owning pond, an LF") << logbook << 19 << "Bassin\nNord"
                                            << "Bassin\nNord";
    QTest::newRow("the owning pond, CR LF") << logbook << 19 << "Bassin\r\nNord"
                                            << "Bassin Nord";
    QTest::newRow("an equipment's usage, the line a disease's treatment has")
        << equipment << 13 << "24\r\n7 12"
        << "24 7 12";
    // The remarks and a disease's treatment keep each line break in their "#" form: "#" for the
    // CR, the LF after it kept.
    const QString h = header();
    QTest::newRow("remarks as the remarks box stores them")
        << fish << 18 << h + "Eerste regel#\nTweede regel" << h + "Eerste regel#\nTweede regel";
    QTest::newRow("remarks, CR LF") << fish << 18 << h + "Eerste regel\r\nTweede regel"
                                    << h + "Eerste regel#\nTweede regel";
    QTest::newRow("remarks, a lone CR") << analysis << 18 << h + "Eerste\rTweede" << h + "Eerste#Tweede";
    QTest::newRow("remarks, a lone LF") << pond << 18 << h + "Eerste\nTweede" << h + "Eerste#\nTweede";
    QTest::newRow("a treatment, CR LF") << disease << 13 << "Zoutbad\r\ndrie dagen"
                                        << "Zoutbad#\ndrie dagen";
    QTest::newRow("a treatment as the box stores it") << disease << 13 << "Zoutbad#\ndrie dagen"
                                                      << "Zoutbad#\ndrie dagen";
}

// Whatever brought a line end into an entry, the data file and its backup copy hold none but the
// remarks' own, and read back as they announce, every other entry in its place.
void TestDataFile::entries_holding_line_ends() {
    QFETCH(QString, kind);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QStringList records = fixtures::record(kind, {{1, "Eerste"}, {18, header()}, {19, "Bassin Nord"}}) +
                          fixtures::record(record_layout::fish, {{1, "Tweede"}, {19, "Bassin Nord"}});
    const data_file::Contents loaded = data_file::parse(data_file_bytes(records), {}, 20);
    RecordTable table = loaded.table;
    table.set(1 + line, text);
    records[line] = written;
    QTemporaryDir dir;
    const QString path = dir.filePath("jardin.qvr");
    const data_file::Saved saved = data_file::write_with_backup(path, table, 2, 20);
    QVERIFY(saved.data && saved.backup);
    QByteArray encoded;
    QVERIFY(data_file::encode(table, 2, 20, data_file::Form::imported, encoded, path, nullptr));
    for (const QString &file : {path, data_file::backup_path(path), dir.filePath("imported.qvr")}) {
        if (file.endsWith("imported.qvr")) fixtures::write_file(file, encoded);
        const data_file::Contents c = data_file::read(file, 20);
        QCOMPARE(c.status, data_file::Status::ok);
        QVERIFY2(c.as_announced(), qPrintable(file));
        QCOMPARE(c.nb_fiches, 2);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(c.table.text(i + 1), records[i]);
    }
}

void TestDataFile::more_than_1638_records() {
    // Earlier versions counted in 16 bits and stopped at 1638 records of 20 lines; the file
    // format itself has no such limit.
    QStringList lines{"<torvalemnistro>", "1700"};
    for (int k = 1; k <= 1700; ++k)
        lines += record(record_layout::logbook, {{1, "01/01/2020"}, {3, QStringLiteral("Entry %1").arg(k)}});
    const QByteArray bytes = file_bytes(lines);
    QTemporaryDir dir;
    const QString path = write_file(dir, "big.qvr", bytes);
    data_file::Contents c = data_file::read(path, 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, 1700);
    QCOMPARE(c.table.text(1699 * 20 + 4), QStringLiteral("Entry 1700"));
    c.table.set(1639 * 20 + 4, QStringLiteral("Changed 1640"));
    own_messages::Message error;
    const QString saved = dir.filePath("saved.qvr");
    QVERIFY2(data_file::write(saved, c.table, c.nb_fiches, 20, data_file::Form::data, &error),
             qPrintable(error.english()));
    QCOMPARE(read_file(saved), QByteArray(bytes).replace("Entry 1640\r\n", "Changed 1640\r\n"));
}

// A large file is read and cut a piece at a time: a line end that falls on the edge between two
// pieces reads as one anywhere else.
void TestDataFile::line_ends_across_read_pieces_data() {
    QTest::addColumn<qint64>("cr_at");
    QTest::addColumn<bool>("lone_cr");
    QTest::addColumn<int>("line"); // of its record, 0 to 19, the line whose CR lies there
    constexpr qint64 piece = 256 * 1024;
    for (int line : {19, 7}) {
        const QByteArray of = " (line " + QByteArray::number(line) + ")";
        QTest::newRow("CR LF across two pieces" + of) << piece - 1 << false << line;
        QTest::newRow("lone CR last of a piece" + of) << piece - 1 << true << line;
        QTest::newRow("CR first of a piece" + of) << piece << false << line;
        QTest::newRow("LF last of a piece" + of) << piece - 2 << false << line;
        QTest::newRow("CR LF across the second edge" + of) << 2 * piece - 1 << false << line;
    }
}

void TestDataFile::line_ends_across_read_pieces() {
    QFETCH(qint64, cr_at);
    QFETCH(bool, lone_cr);
    QFETCH(int, line);
    constexpr int records = 1200;
    // The count, blanks before it, fills the head to 64 bytes: the record lines' 64-byte looks
    // then end where the pieces do.
    QByteArray bytes = "<torvalemnistro>\r\n" + QByteArray::number(records).rightJustified(44, ' ') + "\r\n";
    QCOMPARE(bytes.size(), 64);
    QStringList model;
    bool placed = false;
    for (int k = 0; k < records * 20; ++k) {
        qsizetype length = 20 + k % 17;
        // A record is at most 20 lines of 38 bytes.
        const bool pad = !placed && k % 20 == line && bytes.size() + 800 > cr_at;
        if (pad) length = cr_at - bytes.size();
        const QString line = QString(length, QChar('a' + k % 26));
        model << line;
        bytes += line.toLatin1() + (pad && lone_cr ? "\r" : "\r\n");
        placed = placed || pad;
    }
    QVERIFY(placed);
    QCOMPARE(bytes.at(cr_at), '\r');
    QTemporaryDir dir;
    const data_file::Contents c = data_file::read(write_file(dir, "pieces.qvr", bytes), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, records);
    QVERIFY(!c.short_file && !c.long_file);
    QCOMPARE(c.stray_line_ends, lone_cr);
    for (int i = 1; i <= records * 20; ++i) {
        if (c.table.text(i) != model.at(i - 1))
            QFAIL(qPrintable(QStringLiteral("entry %1 reads \"%2\"").arg(i).arg(c.table.text(i))));
    }
    // The owner lines, each looked at alone.
    for (int first = 1; first <= records * 20; first += 20)
        QCOMPARE(c.table.text(first + 19), model.at(first + 18));
}

// A file of more than 8 MiB is cut on a second thread as it is read, and the same bytes all there
// at once are cut on one: either way every entry, the count, a short last record and the empty
// lines at the end come out as for any file.
void TestDataFile::large_file_cut_as_it_is_read_data() {
    QTest::addColumn<int>("records");   // the records the file holds
    QTest::addColumn<int>("missing");   // lines missing from the last record
    QTest::addColumn<bool>("lone_cr");  // every third line ended by a lone CR
    QTest::addColumn<bool>("open_end"); // the last line without its end
    QTest::newRow("whole records, CR LF") << 20000 << 0 << false << false;
    QTest::newRow("lone CRs among them") << 20001 << 0 << true << false;
    QTest::newRow("a short last record without its last line end") << 20002 << 7 << true << true;
    QTest::newRow("the last record's last lines empty") << 20003 << -3 << false << false;
    QTest::newRow("over 16 MiB, whole records") << 42000 << 0 << false << false;
    QTest::newRow("over 16 MiB, a short last record without its last line end") << 42001 << 7 << true << true;
    QTest::newRow("over 16 MiB, the last record's last lines empty") << 42002 << -3 << true << false;
}

void TestDataFile::large_file_cut_as_it_is_read() {
    QFETCH(int, records);
    QFETCH(int, missing);
    QFETCH(bool, lone_cr);
    QFETCH(bool, open_end);
    QByteArray bytes = "<torvalemnistro>\r\n" + QByteArray::number(records) + "\r\n";
    QStringList model;
    const int lines = records * 20 - std::max(missing, 0);
    for (int k = 0; k < lines; ++k) {
        QString line;
        if (k % 20 == 0)
            line = k % 60 == 0 ? QStringLiteral("ETANG") : QStringLiteral("POISSON");
        else if (k % 20 == 19)
            line = QStringLiteral("Bassin %1").arg(k / 20 % 37);
        else if (k % 5 != 3)
            line = QString(10 + k % 53, QChar('a' + k % 26));
        // Empty last lines: the records count them all the same.
        if (missing < 0 && k >= lines + missing) line.clear();
        model << line;
        bytes += line.toLatin1();
        if (k + 1 == lines && open_end) break;
        bytes += lone_cr && k % 3 == 0 ? "\r" : "\r\n";
    }
    QVERIFY(bytes.size() > (records < 40000 ? 8 : 16) * 1024 * 1024);
    QTemporaryDir dir;
    const QString path = write_file(dir, "grand.qvr", bytes);
    for (const bool read : {true, false}) {
        const data_file::Contents c = read ? data_file::read(path, 20) : data_file::parse(bytes, path, 20);
        QCOMPARE(c.status, data_file::Status::ok);
        QCOMPARE(c.nb_fiches, records);
        QCOMPARE(c.short_file, missing > 0);
        QCOMPARE(c.stray_line_ends, lone_cr);
        for (int i = 1; i <= lines; ++i) {
            if (c.table.text(i) != model.at(i - 1))
                QFAIL(qPrintable(QStringLiteral("entry %1 reads \"%2\"").arg(i).arg(c.table.text(i))));
        }
        // Each whole record's kind and owner as the load noted them.
        for (int first = 1; first + 19 <= lines; first += 20) {
            RecordTable::Noted n;
            if (!c.table.noted(first, n))
                QFAIL(qPrintable(QStringLiteral("record at %1 not noted").arg(first)));
            QCOMPARE(c.table.first_texts().value(n.first), model.at(first - 1));
            QCOMPARE(c.table.last_texts().value(n.last), model.at(first + 18));
        }
    }
}

namespace {

QByteArray head_lines(const QByteArray &count) {
    return "<torvalemnistro>\r\n" + count + "\r\n";
}

// `lines` record lines: a kind word first in each record, its pond last, lines of many lengths
// between. `every` of the lines between are empty and `lone` of them end with a lone CR (0: none);
// `long_every` of them run to 300 bytes. Record r lies in pond r × `step` modulo `ponds`.
QByteArray record_lines(int lines, int every = 0, int lone = 0, int long_every = 0, bool open_end = false,
                        int ponds = 7, int step = 1) {
    QByteArray bytes;
    for (int k = 0; k < lines; ++k) {
        QByteArray line;
        if (k % 20 == 0)
            line = k % 60 == 0 ? "ETANG" : "POISSON";
        else if (k % 20 == 19)
            line = "Bassin " + QByteArray::number(qint64(k / 20) * step % ponds);
        else if (!(every > 0 && k % every == 0))
            line =
                QByteArray(long_every > 0 && k % long_every == 0 ? 300 : 1 + k * 7 % 41, char('a' + k % 26));
        bytes += line;
        if (open_end && k + 1 == lines) break;
        bytes += lone > 0 && k % lone == 0 ? "\r" : "\r\n";
    }
    return bytes;
}

// Lines of `length` bytes with their CR LF (or lone CR), after a head of `head` bytes.
QByteArray even_lines(int records, int head, int length, bool lone) {
    const QByteArray start = "<torvalemnistro>\r\n";
    QByteArray bytes =
        start + QByteArray::number(records).rightJustified(head - start.size() - 2, ' ') + "\r\n";
    const int text = length - (lone ? 1 : 2);
    for (int k = 0; k < records * 20; ++k)
        bytes += QByteArray(text, char('a' + k % 26)) + (lone ? "\r" : "\r\n");
    return bytes;
}

} // namespace

// The record lines of a file as its rules give them: a line ends at CR, an LF right after the CR
// belonging to the line end, and a last line without its end counts.
QList<QByteArray> lines_after_head(const QByteArray &bytes) {
    qsizetype at = bytes.indexOf('\r') + 1;
    if (bytes.at(at) == '\n') ++at;
    at = bytes.indexOf('\r', at) + 1;
    if (at == 0) return {};
    if (at < bytes.size() && bytes.at(at) == '\n') ++at;
    QList<QByteArray> lines;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\r', at);
        if (end < 0) end = bytes.size();
        lines << bytes.mid(at, end - at);
        at = end + 1;
        if (at < bytes.size() && bytes.at(at) == '\n') ++at;
    }
    return lines;
}

// Whatever the lengths of the lines, their ends, the count and the lines after it, the records
// are the lines after the count line, 20 to a record; the count counts only where the lines
// agree with it, and empty lines past the announced records are dropped. The load notes each
// whole record's kind, owner and whether its time line is empty.
void TestDataFile::records_as_the_lines_give_them_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("records");
    const QByteArray plain = head_lines("60") + record_lines(1200);
    QTest::newRow("lines of many lengths") << plain << 60 << 60;
    QTest::newRow("CR LF lines of one length") << even_lines(40, 30, 30, false) << 40 << 40;
    QTest::newRow("lone CR lines of one length") << even_lines(40, 29, 29, true) << 40 << 40;
    QTest::newRow("short lines") << even_lines(40, 32, 16, false) << 40 << 40;
    QTest::newRow("empty lines and lone CRs") << head_lines("60") + record_lines(1200, 3, 7) << 60 << 60;
    QTest::newRow("whole empty records")
        << head_lines("60") + record_lines(600) + QByteArray(40 * 20, '\r') + record_lines(400) << 60 << 90;
    QTest::newRow("long lines") << head_lines("60") + record_lines(1200, 0, 0, 11) << 60 << 60;
    QTest::newRow("the last line without its end")
        << head_lines("60") + record_lines(1195, 0, 0, 0, true) << 60 << 60;
    QTest::newRow("fewer lines than the count") << head_lines("80") + record_lines(1210) << 80 << 61;
    QTest::newRow("more lines than the count") << head_lines("10") + record_lines(1200) << 10 << 60;
    QTest::newRow("empty lines past the count")
        << head_lines("60") + record_lines(1200) + QByteArray(30 * 2, '\r').replace("\r\r", "\r\n") << 60
        << 60;
    QTest::newRow("a long count line")
        << head_lines(QByteArray(300, ' ') + "60") + record_lines(1200) << 60 << 60;
    QByteArray kinds = head_lines("200");
    for (int r = 0; r < 200; ++r)
        kinds += "KIND" + QByteArray::number(r) + "\r\n" + record_lines(20).mid(7);
    QTest::newRow("more kinds than the notes number") << kinds << 200 << 200;
    QTest::newRow("no record line") << head_lines("0") << 0 << 0;
    QTest::newRow("many ponds") << head_lines("2000") + record_lines(40000, 0, 0, 0, false, 613, 389) << 2000
                                << 2000;
}

void TestDataFile::records_as_the_lines_give_them() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, announced);
    QFETCH(int, records);
    QTemporaryDir dir;
    const QString path = write_file(dir, "lines.qvr", bytes);
    const QList<QByteArray> lines = lines_after_head(bytes);
    const data_file::Contents c = data_file::read(path, 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.announced, announced);
    QCOMPARE(c.nb_fiches, records);
    QCOMPARE(c.short_file, qsizetype(lines.size()) < qsizetype(announced) * 20);
    QCOMPARE(c.table.last(), qsizetype(records) * 20);
    for (qsizetype i = 1; i <= c.table.last(); ++i) {
        const QString expected = i <= lines.size() ? QString::fromLatin1(lines.at(i - 1)) : QString();
        if (c.table.text(i) != expected)
            QFAIL(qPrintable(
                QStringLiteral("entry %1 reads \"%2\", not \"%3\"").arg(i).arg(c.table.text(i), expected)));
    }
    int noted = 0;
    for (qsizetype first = 1; first + 19 <= std::min<qsizetype>(c.table.last(), lines.size()); first += 20) {
        RecordTable::Noted n;
        if (!c.table.noted(first, n)) continue;
        ++noted;
        QCOMPARE(c.table.first_texts().value(n.first), QString::fromLatin1(lines.at(first - 1)));
        QCOMPARE(c.table.last_texts().value(n.last), QString::fromLatin1(lines.at(first + 18)));
        QCOMPARE(n.watched_empty, lines.at(first - 1 + record_layout::time_line).isEmpty());
    }
    // Only a file with more different kind words than the notes number leaves records un-noted.
    if (QByteArray(QTest::currentDataTag()) != "more kinds than the notes number")
        QCOMPARE(noted, int(std::min<qsizetype>(records, lines.size() / 20)));
}

namespace {
// The address space this process holds now, in bytes.
qint64 address_space() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
} // namespace

// A file large enough to be cut on a second thread, read under an address-space limit that leaves
// room for its bytes but hardly for a thread's stack: whether the second thread can start or not,
// every record is there.
void TestDataFile::large_file_read_under_a_tight_limit() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    constexpr int records = 20000;
    QByteArray lines;
    for (int k = 0; k < records * 20; ++k)
        lines += (k % 20 == 0 ? QByteArray("POISSON") : QByteArray(20 + k % 17, char('a' + k % 26))) + "\r\n";
    const QByteArray bytes = "<torvalemnistro>\r\n" + QByteArray::number(records) + "\r\n" + lines;
    QVERIFY(bytes.size() > 8 * 1024 * 1024);
    QTemporaryDir dir;
    const QString path = write_file(dir, "grand.qvr", bytes);
    const QString seen = in_child_process(
        [&] {
            // Stacks of threads that ended before are kept by the C library for new threads: held
            // by threads that never end, they leave a new thread only a stack of its own to map.
            for (int k = 0; k < 8; ++k)
                std::thread([] {
                    static std::mutex lock;
                    static std::condition_variable never;
                    std::unique_lock<std::mutex> hold(lock);
                    never.wait(hold, [] { return false; });
                }).detach();
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = static_cast<rlim_t>(address_space() + bytes.size() + (qint64(6) << 20));
            return ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        [&] {
            const data_file::Contents c = data_file::read(path, 20);
            QString wrong;
            for (int i = 1; i <= records * 20 && wrong.isEmpty(); ++i) {
                const int k = i - 1;
                const QString expected =
                    k % 20 == 0 ? QStringLiteral("POISSON") : QString(20 + k % 17, QChar('a' + k % 26));
                if (c.table.text(i) != expected)
                    wrong = QStringLiteral("entry %1 reads %2").arg(i).arg(c.table.text(i));
            }
            return QStringLiteral("status %1, records %2, %3")
                .arg(int(c.status))
                .arg(c.nb_fiches)
                .arg(wrong.isEmpty() ? QStringLiteral("every entry as written") : wrong);
        });
    QCOMPARE(seen, QStringLiteral("status %1, records %2, every entry as written")
                       .arg(int(data_file::Status::ok))
                       .arg(records));
}

void TestDataFile::unreadable_files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("what"); // 0 bytes as given, 1 missing, 2 a folder, 3 a pipe, 4 over 2 GiB
                                   // (a hole, no disk used), or the path of a device
    QTest::addColumn<int>("status");
    QTest::newRow("wrong marker") << QByteArray("<data>\r\n0\r\n") << 0
                                  << int(data_file::Status::wrong_marker);
    QTest::newRow("marker in other case")
        << QByteArray("<Torvalemnistro>\r\n0\r\n") << 0 << int(data_file::Status::wrong_marker);
    QTest::newRow("marker with a blank")
        << QByteArray("<torvalemnistro> \r\n0\r\n") << 0 << int(data_file::Status::wrong_marker);
    QTest::newRow("empty") << QByteArray() << 0 << int(data_file::Status::empty);
    QTest::newRow("missing") << QByteArray() << 1 << int(data_file::Status::missing);
    QTest::newRow("a folder") << QByteArray() << 2 << int(data_file::Status::unreadable);
    QTest::newRow("pipe") << QByteArray() << 3 << int(data_file::Status::unreadable);
    QTest::newRow("endless device") << QByteArray("/dev/zero") << 5 << int(data_file::Status::unreadable);
    QTest::newRow("random device") << QByteArray("/dev/urandom") << 5 << int(data_file::Status::unreadable);
    QTest::newRow("over 2 GiB") << QByteArray() << 4 << int(data_file::Status::unreadable);
    QTest::newRow("marker only") << QByteArray("<torvalemnistro>") << 0 << int(data_file::Status::ok);
    // A data line ends only at CR: without one the whole file is its first line.
    QTest::newRow("line feeds only") << QByteArray("<torvalemnistro>\n1\nETANG\n") << 0
                                     << int(data_file::Status::wrong_marker);
    QTest::newRow("marker then a lone line feed")
        << QByteArray("<torvalemnistro>\n1\r\nETANG\r\n") << 0 << int(data_file::Status::wrong_marker);
    QTest::newRow("marker then a carriage return alone")
        << QByteArray("<torvalemnistro>\r0\r") << 0 << int(data_file::Status::ok);
}

void TestDataFile::unreadable_files() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, what);
    QFETCH(int, status);
    QTemporaryDir dir;
    QString path = dir.filePath("f.qvr");
    if (what == 0)
        write_file(dir, "f.qvr", bytes);
    else if (what == 2)
        QVERIFY(QDir().mkpath(path));
    else if (what == 3)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (what == 4) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<torvalemnistro>\r\n0\r\n") > 0 &&
                f.resize(data_file::max_file_size + 1));
    } else if (what == 5)
        path = QString::fromLatin1(bytes);
    const data_file::Contents c = data_file::read(path, 20);
    QCOMPARE(int(c.status), status);
    if (c.status != data_file::Status::ok && c.status != data_file::Status::wrong_marker)
        QVERIFY2(c.error.contains(path), qPrintable(c.error));
    // The quick check of a chosen file agrees with the full reading about the marker.
    const data_file::Status quick = data_file::check_marker(path);
    if (c.status == data_file::Status::too_large)
        QCOMPARE(quick, data_file::Status::ok);
    else
        QCOMPARE(int(quick), status);
}

void TestDataFile::unstorable_character_is_refused() {
    QTemporaryDir dir;
    const QString path = write_file(dir, "keep.qvr", "old bytes");
    RecordTable table;
    table.dimension(40);
    table.set(21, QStringLiteral("POISSON"));
    table.set(24, QStringLiteral("Karpfen \u4E2D"));
    own_messages::Message message;
    QVERIFY(!data_file::write(path, table, 2, 20, data_file::Form::data, &message));
    const QString error = message.english();
    QVERIFY2(error.contains(path) && error.contains(QStringLiteral("line 3 of record 2")), qPrintable(error));
    QCOMPARE(read_file(path), QByteArray("old bytes"));
}

void TestDataFile::derived_names_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("old_copy");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "/home/u/pond.qvr"
                           << "/home/u/pond.bak"
                           << "/home/u/pond_old.qvr"
                           << "/home/u/pond.qvr"
                           << "POND";
    QTest::newRow("export") << "/tmp/exp/garden.exp"
                            << "/tmp/exp/garden.bak"
                            << "/tmp/exp/garden_old.qvr"
                            << "/tmp/exp/garden.qvr"
                            << "GARDEN";
    QTest::newRow("no suffix") << "/data.d/étang"
                               << "/data.d/étang.bak"
                               << "/data.d/étang_old.qvr"
                               << "/data.d/étang.qvr"
                               << "ÉTANG";
    QTest::newRow("dots in the name") << "/u/my.pond.qvr"
                                      << "/u/my.pond.bak"
                                      << "/u/my.pond_old.qvr"
                                      << "/u/my.pond.qvr"
                                      << "MY.POND";
    QTest::newRow("long suffix") << "/u/pond.backup"
                                 << "/u/pond.bak"
                                 << "/u/pond_old.qvr"
                                 << "/u/pond.qvr"
                                 << "POND";
    QTest::newRow("stored from another system") << "C:\\Mes documents\\Bassin.qvr"
                                                << "C:\\Mes documents\\Bassin.bak"
                                                << "C:\\Mes documents\\Bassin_old.qvr"
                                                << "C:\\Mes documents\\Bassin.qvr"
                                                << "BASSIN";
}

void TestDataFile::derived_names() {
    QFETCH(QString, path);
    QFETCH(QString, backup);
    QFETCH(QString, old_copy);
    QFETCH(QString, imported);
    QFETCH(QString, shown);
    QCOMPARE(data_file::backup_path(path), backup);
    QCOMPARE(data_file::old_copy_path(path), old_copy);
    QCOMPARE(data_file::imported_path(path), imported);
    QCOMPARE(data_file::shown_name(path), shown);
}

void TestDataFile::import_photos_data() {
    const QString up = guid_a + s253 + "02" + s252 + "01" + s251;
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rebuilt");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("refused");
    QTest::newRow("bare name") << "[001]koi.jpg" + s254 + "Koi" + s255
                               << "[001]/exp/photo/koi.jpg" + s254 + "Koi" + s255 << 0 << 0;
    QTest::newRow("with upload part") << "[001]koi.jpg" + s254 + "Koi" + s255 + up
                                      << "[001]/exp/photo/koi.jpg" + s254 + "Koi" + s255 + up << 0 << 0;
    QTest::newRow("mixed, renumbered")
        << "[001]a.jpg" + s254 + "A" + s255 + "[002]../../etc/passwd" + s254 + "X" + s255 + "[003]c.jpg" +
               s254 + "C" + s255 + up
        << "[001]/exp/photo/a.jpg" + s254 + "A" + s255 + "[002]/exp/photo/c.jpg" + s254 + "C" + s255 + up << 0
        << 1;
    QTest::newRow("folder separators")
        << "[001]sub/a.jpg" + s254 + "A" + s255 + "[002]C:\\b.jpg" + s254 + "B" + s255 << "" << 0 << 2;
    QTest::newRow("dot dot") << "[001].." + s254 + "A" + s255 << "" << 0 << 1;
    QTest::newRow("separators missing") << "[001]a.jpg" + s254 + "A" + s255 + "[002]b.jpg"
                                        << "[001]/exp/photo/a.jpg" + s254 + "A" + s255 << 1 << 0;
    QString many, kept;
    for (int k = 1; k <= 101; ++k) {
        many += QStringLiteral("[%1]p%2.jpg").arg(k, 3, 10, QChar('0')).arg(k) + s254 + s255;
        if (k <= 100)
            kept += QStringLiteral("[%1]/exp/photo/p%2.jpg").arg(k, 3, 10, QChar('0')).arg(k) + s254 + s255;
    }
    QTest::newRow("101 photos") << many << kept << 1 << 0;
}

void TestDataFile::import_photos() {
    QFETCH(QString, line);
    QFETCH(QString, rebuilt);
    QFETCH(int, dropped);
    QFETCH(int, refused);
    const data_file::ImportedPhotos r =
        data_file::rebuild_imported_photos(line, QStringLiteral("/exp/photo"));
    QCOMPARE(r.line, rebuilt);
    QCOMPARE(r.dropped, dropped);
    QCOMPARE(r.refused, refused);
}

void TestDataFile::table_editing() {
    QTemporaryDir dir;
    const QStringList records = earlier_records();
    const QByteArray bytes = file_bytes(QStringList{"<torvalemnistro>", "2"} + records);
    const QString path = write_file(dir, "t.qvr", bytes);
    RecordTable t = data_file::read(path, 20).table;

    QVERIFY(t.text_is(1, QStringLiteral("ETANG")));
    QVERIFY(!t.text_is(1, QStringLiteral("ETANGS")));
    QVERIFY(t.text_is(2, QStringLiteral("Bassin du jardin")));
    QVERIFY(t.text_is(19, records[18]));
    QVERIFY(t.is_empty(4) && t.text_is(4, QString()));
    QVERIFY(t.is_empty(0) && t.is_empty(41) && t.is_empty(-1));

    // A changed entry between untouched ones: the rest of the file stays byte for byte.
    t.set(22, QStringLiteral("Kohaku"));
    t.set(26, RecordValue::from_number(47));
    QByteArray out;
    QVERIFY(data_file::encode(t, 2, 20, data_file::Form::data, out, path, nullptr));
    QCOMPARE(
        out,
        QByteArray(bytes).replace("\r\nKoi\r\n", "\r\nKohaku\r\n").replace("\r\n45.5\r\n", "\r\n47\r\n"));
    t.set(22, QString());
    QVERIFY(t.is_empty(22));

    // Removing the first record moves the second up; growing adds empty entries.
    t.remove(1, 20);
    QCOMPARE(t.last(), 20);
    QVERIFY(t.text_is(1, QStringLiteral("POISSON")));
    QCOMPARE(t.text(6), QStringLiteral("47"));
    t.resize(40);
    QCOMPARE(t.last(), 40);
    QVERIFY(t.is_empty(21));
    t.set(21, QStringLiteral("PLANTE"));
    QVERIFY(t.text_is(21, QStringLiteral("PLANTE")));
    t.set(60, QStringLiteral("outside"));
    QCOMPARE(t.last(), 40);
    t.dimension(1);
    QCOMPARE(t.last(), 1);
    QVERIFY(t.is_empty(1));
}

// A pond whose region is one of the two "unset" texts, or four characters or fewer, counts;
// other kinds never do.
void TestDataFile::ponds_without_region_data() {
    QTest::addColumn<QStringList>("regions"); // one pond per entry
    QTest::addColumn<QString>("other_kind_region");
    QTest::addColumn<int>("count");
    QTest::newRow("real regions") << QStringList{"Bretagne", "Normandie"} << "" << 0;
    QTest::newRow("first unset text") << QStringList{"Non défini", "Bretagne"} << "" << 1;
    QTest::newRow("second unset text") << QStringList{"Bretagne", "A choisir"} << "" << 1;
    QTest::newRow("four characters") << QStringList{"Nord"} << "" << 1;
    QTest::newRow("five characters") << QStringList{"Alpes"} << "" << 0;
    QTest::newRow("empty") << QStringList{"", "", "Bretagne"} << "" << 2;
    QTest::newRow("a fish with a short line 10") << QStringList{"Bretagne"} << "x" << 0;
}

void TestDataFile::ponds_without_region() {
    QFETCH(QStringList, regions);
    QFETCH(QString, other_kind_region);
    QFETCH(int, count);
    RecordTable t;
    const int records = int(regions.size()) + 1;
    t.dimension(qsizetype(records) * 20);
    for (int k = 0; k < regions.size(); ++k) {
        t.set(qsizetype(k) * 20 + 1, record_layout::pond);
        t.set(qsizetype(k) * 20 + 1 + 10, regions[k]);
    }
    t.set(qsizetype(regions.size()) * 20 + 1, record_layout::fish);
    t.set(qsizetype(regions.size()) * 20 + 1 + 10, other_kind_region);
    QCOMPARE(record_layout::ponds_without_region(t, qsizetype(records) * 20,
                                                 {QStringLiteral("Non défini"), QStringLiteral("A choisir")}),
             count);
}

void TestDataFile::import_photo_lines_of_a_table() {
    RecordTable t;
    t.dimension(80);
    t.set(1, record_layout::fish);
    t.set(8, "[001]koi.jpg" + s254 + "Koi" + s255 + "[002]../x.jpg" + s254 + "X" + s255);
    t.set(21, record_layout::analysis);
    t.set(28, QStringLiteral("7.2")); // a parameter value, never a photo line
    t.set(41, record_layout::plant);
    t.set(61, record_layout::pond);
    t.set(68, "[001]a.jpg" + s254 + "A" + s255 + "[002]b.jpg");
    const record_layout::ImportedPhotoTotals totals =
        record_layout::rebuild_imported_photo_lines(t, 80, QStringLiteral("/exp/photo"));
    QCOMPARE(totals.refused, 1);
    QCOMPARE(totals.dropped, 1);
    QCOMPARE(t.text(8), "[001]/exp/photo/koi.jpg" + s254 + "Koi" + s255);
    QCOMPARE(t.text(28), QStringLiteral("7.2"));
    QVERIFY(t.is_empty(48));
    QCOMPARE(t.text(68), "[001]/exp/photo/a.jpg" + s254 + "A" + s255);
}

void TestDataFile::passes_over_records() {
    RecordTable t;
    t.dimension(100);
    auto at = [](int record, int line) { return qsizetype((record - 1) * 20 + 1 + line); };
    t.set(at(1, 0), record_layout::analysis);
    t.set(at(1, 7), QStringLiteral("7.2")); // an analysis parameter, not photos
    t.set(at(2, 0), record_layout::fish);
    t.set(at(2, 7), QStringLiteral("C:\\a.jpg"));
    t.set(at(3, 0), record_layout::pond);
    t.set(at(3, 14), QString());
    t.set(at(4, 0), record_layout::plant);
    t.set(at(4, 7), "[001]b.jpg" + s254 + "B" + s255);
    t.set(at(5, 0), record_layout::fish);
    t.set(at(5, 7), QStringLiteral("C:\\c.jpg"));
    // The visit stops at the first record already converted.
    QCOMPARE(record_layout::first_generation_photo_records(t, 100), QVector<qsizetype>{at(2, 0)});
    QCOMPARE(record_layout::first_pond(t, 100), at(3, 0));
    QCOMPARE(record_layout::first_pond(t, 40), qsizetype(0));
    t.set(at(4, 0), record_layout::analysis);
    t.set(at(4, 14), QStringLiteral("08:00:00"));
    QCOMPARE(record_layout::fill_default_analysis_times(t, 100), 1);
    QCOMPARE(t.text(at(1, 14)), QStringLiteral("14:30:00"));
    QCOMPARE(t.text(at(4, 14)), QStringLiteral("08:00:00"));
    QVERIFY(t.is_empty(at(3, 14)));
}

// A loaded file's analyses without a time get the default one, and the record index lists
// every kind and owner, whether the file is cut on the reading thread (a small file) or on a
// second one (a large file), whatever ends its lines, and when it ends inside an analysis whose
// time line it does not reach. A time emptied after the load is filled too, however far the
// records noted with their time run before it.
void TestDataFile::passes_over_a_loaded_file_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("line_end");
    QTest::addColumn<int>("last_lines");    // the lines of the last record the file holds
    QTest::addColumn<int>("missing_every"); // the records whose time is missing: one in so many
    QTest::newRow("small file") << 60 << QByteArray("\r\n") << 20 << 2;
    QTest::newRow("small file, lone CR") << 60 << QByteArray("\r") << 20 << 2;
    QTest::newRow("ends inside an analysis") << 61 << QByteArray("\r\n") << 9 << 2;
    QTest::newRow("ends after an analysis's first line") << 61 << QByteArray("\r\n") << 1 << 2;
    QTest::newRow("large file") << 10000 << QByteArray("\r\n") << 20 << 2;
    QTest::newRow("large file ending inside an analysis") << 10001 << QByteArray("\r") << 15 << 2;
    QTest::newRow("large file, few times missing") << 10000 << QByteArray("\r\n") << 20 << 1234;
}

void TestDataFile::passes_over_a_loaded_file() {
    QFETCH(int, records);
    QFETCH(QByteArray, line_end);
    QFETCH(int, last_lines);
    QFETCH(int, missing_every);
    const QStringList kinds = {record_layout::analysis, record_layout::fish, record_layout::pond,
                               QStringLiteral("ANALYSES"), record_layout::analysis + QChar(0xc9)};
    QByteArray bytes = "<torvalemnistro>\r\n" + QByteArray::number(records) + "\r\n";
    QStringList model;
    for (int r = 0; r < records; ++r) {
        // The last record is an analysis, so that the file ends inside one.
        const QString kind = r + 1 == records ? record_layout::analysis : kinds.at(r % kinds.size());
        const QString owner = QStringLiteral("Bassin %1").arg(r / 7 % 5);
        for (int line = 0; line < 20; ++line) {
            QString text =
                QStringLiteral("ligne %1 de la fiche %2, %3").arg(line).arg(r).arg(QString(r % 90, 'x'));
            if (line == 0) text = kind;
            if (line == 19) text = owner;
            if (line == 14)
                text = r % missing_every == 0 ? QString()
                                              : QStringLiteral("07:%1:00").arg(r % 60, 2, 10, QChar('0'));
            model << text;
            if (r + 1 == records && line >= last_lines) continue;
            QByteArray b;
            QVERIFY(text_file::encode(text, b));
            bytes += b + line_end;
        }
    }
    // A large file is more than the reader cuts on its own thread.
    QVERIFY(records < 1000 || bytes.size() > 10 * 1024 * 1024);
    QTemporaryDir dir;
    data_file::Contents c = data_file::read(write_file(dir, "passes.qvr", bytes), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, records);
    const qsizetype end = qsizetype(records) * 20;
    // Lines past the file's end are empty entries.
    for (qsizetype i = qsizetype(records - 1) * 20 + last_lines; i < end; ++i)
        model[i] = QString();
    RecordIndex index;
    index.build(c.table, end);
    for (const QString &kind : kinds) {
        for (int pond = -1; pond < 5; ++pond) {
            const QString owner = pond < 0 ? QString() : QStringLiteral("Bassin %1").arg(pond);
            std::vector<qsizetype> expected;
            for (qsizetype first = 1; first <= end; first += 20)
                if (model.at(first - 1) == kind && (pond < 0 || model.at(first + 18) == owner))
                    expected.push_back(first);
            const RecordFirsts &listed = pond < 0 ? index.of_kind(kind) : index.of_pond(kind, owner);
            QCOMPARE(std::vector<qsizetype>(listed.begin(), listed.end()), expected);
        }
    }
    // An analysis past the middle whose time the file holds, then emptied.
    for (qsizetype first = (end / 40) * 20 + 1; first <= end; first += 20) {
        if (model.at(first - 1) == record_layout::analysis && !model.at(first + 13).isEmpty()) {
            c.table.set(first + 14, QString());
            model[first + 13] = QString();
            break;
        }
    }
    int missing = 0;
    for (qsizetype first = 1; first <= end; first += 20) {
        if (model.at(first - 1) == record_layout::analysis && model.at(first + 13).isEmpty()) {
            model[first + 13] = QStringLiteral("14:30:00");
            ++missing;
        }
    }
    QVERIFY(missing > 0);
    QCOMPARE(record_layout::fill_default_analysis_times(c.table, end), missing);
    for (qsizetype i = 1; i <= end; ++i)
        if (c.table.text(i) != model.at(i - 1))
            QFAIL(qPrintable(QStringLiteral("entry %1 reads \"%2\"").arg(i).arg(c.table.text(i))));
}

QTEST_APPLESS_MAIN(TestDataFile)

#include "tst_data_file.moc"
