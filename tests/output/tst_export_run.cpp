// The export run over a small data file with photos: which records go out and how, the export
// file byte for byte, the photo copies, and every way a run can be refused or fail.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "output/core/export_run.h"
#include "output_fixtures.h"
#include "records/core/photo_list.h"
#include "records/core/record_table.h"
#include "support/full_disk.h"

using fixtures::guid_a;
using fixtures::guid_b;
using fixtures::s251;
using fixtures::s252;
using fixtures::s253;
using fixtures::s254;
using fixtures::s255;

namespace {

// Builds one photo-list entry: the number in brackets, then the path, caption and GUID, each
// closed by its own separator, then two "00" fields. Concatenating two calls gives a two-photo
// line, as the Koi record uses.
QString entry(const QString &number, const QString &path, const QString &caption, const QString &guid) {
    return "[" + number + "]" + path + s254 + caption + s255 + guid + s253 + "00" + s252 + "00" + s251;
}

// Parent folders are made first, so nested sources such as src + "/a/koi.jpg" can be written. For
// dir + "/D:\\Bilder\\Hana.jpg" the last '/' comes before "D:", so only dir is made and the
// backslashes stay inside the file name.
void write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as "<missing>", so a comparison with expected bytes fails and
// shows that text instead of matching an empty file.
QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A pond, a fish with two photos of one name, a gone fish, equipment out of service and in
// service, an analysis whose line 7 is a parameter, and a plant whose photo is gone.
struct Data {
    QTemporaryDir dir;
    QString src = dir.path() + "/src";
    QStringList lines;
    RecordTable table;
    Data() {
        write(src + "/a/koi.jpg", "koi a");
        write(src + "/b/koi.jpg", "koi b");
        write(src + "/a/mare.jpg", "mare");
        using fixtures::record;
        lines = record("ETANG", {{1, "Mare"},
                                 {5, "01/03/2010"},
                                 {7, entry("001", src + "/a/mare.jpg", "Vue", guid_a)},
                                 {19, "Mare"}});
        lines += record("POISSON", {{1, "Koi"},
                                    {5, "120"},
                                    {6, "Koi Center"},
                                    {7, entry("003", src + "/a/koi.jpg", "Taro", guid_a) +
                                            entry("007", src + "/b/koi.jpg", "Jiro û", guid_b)},
                                    {9, "0"},
                                    {19, "Mare"}});
        lines += record("POISSON", {{1, "Parti"}, {9, "1"}, {19, "Mare"}});
        lines += record("MATERIEL", {{1, "Filtre"}, {9, "1 0"}, {19, "Mare"}});
        lines += record("MATERIEL", {{1, "Pompe"}, {5, "250"}, {6, "Jardiland"}, {9, "0 1"}, {19, "Mare"}});
        lines += record("ANALYSE", {{5, "0.1"}, {7, "0.1"}, {15, "01/05/2013"}, {19, "Mare"}});
        lines += record(
            "PLANTE",
            {{1, "Iris"}, {7, entry("001", src + "/a/absent.jpg", "", guid_a)}, {9, "0"}, {19, "Mare"}});
        lines += record("LOGBOOK", {{1, "01/06/2012"}, {5, "35"}, {19, "Mare"}});
        // The table is built from the same lines that are kept in lines, so tests can compare the
        // table after a run with the lines as they were written.
        table = output_fixtures::table_of(lines);
    }
    // The run scans records up to this line count; here it is 8 records × 20 = 160.
    qsizetype end() const { return lines.size(); }
};

QByteArray crlf_lines(const QStringList &lines) {
    return fixtures::file_bytes(lines);
}

} // namespace

class tst_export_run : public QObject {
    Q_OBJECT
private slots:
    void default_selection_file_and_photos();
    void selection_data();
    void selection();
    void counts_match_the_copies();
    void no_record_taken();
    void refused_names_data();
    void refused_names();
    void existing_folder_writes_nothing();
    void missing_target_folder();
    void unique_names();
    void not_a_regular_file();
    void windows_paths();
    void larger_than_any_photo();
    void failed_run_removes_its_folder_data();
    void failed_run_removes_its_folder();
};

void tst_export_run::default_selection_file_and_photos() {
    Data d;
    QTemporaryDir out;
    QList<int> progress;
    const export_run::Result r =
        export_run::run(d.table, d.end(), 20, export_run::Request{}, out.path(),
                        QStringLiteral("QVR_16122006_143005"), [&](int n) { progress.append(n); });
    QVERIFY(r.ok);
    QCOMPARE(r.records, 4);
    QCOMPARE(r.copies, 3);
    QCOMPARE(progress, (QList<int>{1, 2, 3}));
    QCOMPARE(r.missing_photos, QStringList{d.src + "/a/absent.jpg"});
    const QString folder = out.path() + "/QVR_16122006_143005";
    // Koi's entries 003 and 007 become 001 and 002. The second koi.jpg is renamed koi_2.jpg so
    // that it does not overwrite the first, and the non-ASCII caption passes through unchanged.
    QStringList expected = {"<torvalemnistro>", " 4 "};
    // Fish, then plants, equipment and ponds; prices 0, retailers emptied, photos renumbered and
    // named by their copies.
    expected += fixtures::record("POISSON", {{1, "Koi"},
                                             {5, " 0 "},
                                             {7, entry("001", "koi.jpg", "Taro", guid_a) +
                                                     entry("002", "koi_2.jpg", "Jiro û", guid_b)},
                                             {9, "0"},
                                             {19, "Mare"}});
    // The missing photo keeps its entry, under its bare name, even though no copy exists.
    expected += fixtures::record(
        "PLANTE",
        {{1, "Iris"}, {5, " 0 "}, {7, entry("001", "absent.jpg", "", guid_a)}, {9, "0"}, {19, "Mare"}});
    expected += fixtures::record("MATERIEL", {{1, "Pompe"}, {5, " 0 "}, {9, "0 1"}, {19, "Mare"}});
    expected += fixtures::record(
        "ETANG",
        {{1, "Mare"}, {5, "01/03/2010"}, {7, entry("001", "mare.jpg", "Vue", guid_a)}, {19, "Mare"}});
    // The export file must match byte for byte: the two header lines, then each record as
    // CRLF-ended lines.
    QCOMPARE(read(folder + "/QVR_16122006_143005.exp"), crlf_lines(expected));
    QCOMPARE(read(folder + "/photo/koi.jpg"), QByteArray("koi a"));
    QCOMPARE(read(folder + "/photo/koi_2.jpg"), QByteArray("koi b"));
    QCOMPARE(read(folder + "/photo/mare.jpg"), QByteArray("mare"));
    // Exactly three files, so neither the absent photo nor any extra copy is left in the folder.
    QCOMPARE(QDir(folder + "/photo").entryList(QDir::Files).size(), 3);
    // The records themselves are untouched.
    QCOMPARE(d.table.text(21 + 7), d.lines[21 + 7 - 1]);
}

// Each "changed" item gives a record's first line, a line within that record, and the value
// expected in the collected output; the item's value is the text after '='.
void tst_export_run::selection_data() {
    QTest::addColumn<QList<bool>>("kinds"); // fish, plant, equipment, analysis, logbook, disease
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<bool>("prices");
    QTest::addColumn<bool>("retailers");
    QTest::addColumn<QList<qsizetype>>("firsts");
    QTest::addColumn<QStringList>("changed"); // "first:line=value" of the exported lines
    // Ponds are exported even with no kind ticked.
    QTest::newRow("nothing ticked: ponds only")
        << QList<bool>{false, false, false, false, false, false} << false << true << false << false
        << QList<qsizetype>{1} << QStringList{};
    // With removed ticked, Parti (41) and Filtre (61) join the fish and equipment. With prices and
    // retailers ticked, Koi keeps 120 and Koi Center and Pompe keeps Jardiland. The order is fish,
    // equipment, then pond.
    QTest::newRow("removed: gone fish and equipment out of service")
        << QList<bool>{true, false, true, false, false, false} << true << true << true << true
        << QList<qsizetype>{21, 41, 61, 81, 1}
        << QStringList{"21:5=120", "21:6=Koi Center", "81:6=Jardiland"};
    QTest::newRow("everything, pictures off")
        << QList<bool>{true, true, true, true, true, true} << false << false << false << false
        << QList<qsizetype>{21, 121, 81, 101, 141, 1}
        << QStringList{"21:7=", "101:7=0.1", "101:5=0.1", "141:5= 0 ", "1:7=", "1:5=01/03/2010"};
}

void tst_export_run::selection() {
    QFETCH(QList<bool>, kinds);
    QFETCH(bool, removed);
    QFETCH(bool, pictures);
    QFETCH(bool, prices);
    QFETCH(bool, retailers);
    QFETCH(QList<qsizetype>, firsts);
    QFETCH(QStringList, changed);
    Data d;
    export_run::Request r;
    // The six booleans fill the kinds in the column's order (fish, plant, equipment, analysis,
    // logbook, disease). This loop assumes every data row gives exactly six.
    for (int k = 0; k < 6; ++k)
        r.kinds[static_cast<std::size_t>(k)] = kinds[k];
    r.removed = removed;
    r.pictures = pictures;
    r.prices = prices;
    r.retailers = retailers;
    // collect gathers the selected records without writing anything, so the selection can be
    // checked apart from files.
    const export_run::Collected c = export_run::collect(d.table, d.end(), 20, r);
    // firsts gives the order of the collected records, which is also the order they take in the
    // export.
    QCOMPARE(QList<qsizetype>(c.firsts.begin(), c.firsts.end()), firsts);
    for (const QString &change : changed) {
        const qsizetype first = change.section(':', 0, 0).toLongLong();
        const int line = change.section(':', 1).section('=', 0, 0).toInt();
        const QString value = change.section('=', 1);
        const qsizetype n = c.firsts.indexOf(first);
        QVERIFY(n >= 0);
        // c.lines is flat with 20 lines per record. For "101:5=0.1", if 101 is at position 3, the
        // check reads c.lines[3 * 20 + 5].
        QCOMPARE(c.lines[n * 20 + line], value);
    }
}

void tst_export_run::counts_match_the_copies() {
    Data d;
    export_run::Request r;
    // The counts are the figures the dialog shows in its captions.
    export_run::Counts c = export_run::count(d.table, d.end(), 20, r);
    QCOMPARE(c.records[export_run::fish], 1);
    QCOMPARE(c.photos[export_run::fish], 2);
    QCOMPARE(c.records[export_run::equipment], 1);
    QCOMPARE(c.records[export_run::analysis], 1);
    QCOMPARE(c.photos[export_run::analysis], 0);
    QCOMPARE(c.records[export_run::pond], 1);
    // The total counts photo entries, not files found: it is 4 here while the run copies only 3.
    QCOMPARE(c.photo_total, 4); // two of the fish, the plant's and the pond's
    r.removed = true;
    // Ticking removed adds Parti and Filtre to the record counts.
    c = export_run::count(d.table, d.end(), 20, r);
    QCOMPARE(c.records[export_run::fish], 2);
    QCOMPARE(c.records[export_run::equipment], 2);
}

void tst_export_run::no_record_taken() {
    const RecordTable empty = output_fixtures::table_of({});
    QTemporaryDir out;
    // With an empty table and an end of 0, the run still succeeds and writes the header with a
    // record count of " 0 ".
    const export_run::Result r = export_run::run(empty, 0, 20, export_run::Request{}, out.path(), "vide");
    QVERIFY(r.ok);
    QCOMPARE(read(out.path() + "/vide/vide.exp"), QByteArray("<torvalemnistro>\r\n 0 \r\n"));
    // The photo folder is made even when there is nothing to copy.
    QVERIFY(QFileInfo(out.path() + "/vide/photo").isDir());
}

// Each name must be refused before anything is created. "../outside" and "/tmp/x" would leave the
// target folder, and "a\nb" holds a control character.
void tst_export_run::refused_names_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("a path") << "../outside";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("control") << QStringLiteral("a\nb");
}

void tst_export_run::refused_names() {
    QFETCH(QString, name);
    Data d;
    QTemporaryDir out;
    const export_run::Result r =
        export_run::run(d.table, d.end(), 20, export_run::Request{}, out.path(), name);
    QVERIFY(!r.ok);
    QCOMPARE(r.failure.number, own_messages::export_name_refused);
    QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    // Besides an empty target, this also checks that no "outside" was made beside it through "..".
    QCOMPARE(QDir(out.path() + "/..").entryList(QStringList{"outside"}), QStringList{});
}

void tst_export_run::existing_folder_writes_nothing() {
    Data d;
    QTemporaryDir out;
    QDir(out.path()).mkdir("pris");
    const export_run::Result r =
        export_run::run(d.table, d.end(), 20, export_run::Request{}, out.path(), "pris");
    QVERIFY(!r.ok);
    // folder_exists tells a taken name apart from other failures, and the taken folder must stay
    // empty.
    QVERIFY(r.folder_exists);
    QCOMPARE(QDir(out.path() + "/pris").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

void tst_export_run::missing_target_folder() {
    Data d;
    QTemporaryDir out;
    const QString target = out.path() + "/absent";
    const export_run::Result r = export_run::run(d.table, d.end(), 20, export_run::Request{}, target, "x");
    QVERIFY(!r.ok);
    // A target that is absent is not reported as a taken name. Its message gets the target path as
    // its single argument.
    QVERIFY(!r.folder_exists);
    QCOMPARE(r.failure.number, own_messages::export_target_missing);
    QCOMPARE(r.failure.args, QStringList{target});
}

void tst_export_run::unique_names() {
    // Names get "_N" before the extension, starting at 2 and skipping any suffix already taken. A
    // name without an extension gets the suffix at its end, and so does one with only a leading
    // dot, giving ".hidden_2".
    QCOMPARE(export_run::unique_name("a.jpg", {}), QStringLiteral("a.jpg"));
    QCOMPARE(export_run::unique_name("a.jpg", QSet<QString>{"a.jpg", "a_2.jpg"}), QStringLiteral("a_3.jpg"));
    QCOMPARE(export_run::unique_name("README", QSet<QString>{"README"}), QStringLiteral("README_2"));
    QCOMPARE(export_run::unique_name(".hidden", QSet<QString>{".hidden"}), QStringLiteral(".hidden_2"));
}

void tst_export_run::not_a_regular_file() {
    // A photo path naming a folder is not copied and is reported with the missing ones.
    QTemporaryDir dir;
    // A folder named like a photo makes the path exist without being a regular file.
    QDir(dir.path()).mkdir("koi.jpg");
    const QStringList lines = fixtures::record(
        "ETANG", {{1, "Mare"}, {7, entry("001", dir.path() + "/koi.jpg", "Dossier", guid_a)}, {19, "Mare"}});
    const RecordTable t = output_fixtures::table_of(lines);
    QTemporaryDir out;
    // The table holds the pond record only, so end and the record size are both 20.
    const export_run::Result r = export_run::run(t, 20, 20, export_run::Request{}, out.path(), "x");
    QVERIFY(r.ok);
    QCOMPARE(r.copies, 0);
    QCOMPARE(r.missing_photos, QStringList{dir.path() + "/koi.jpg"});
    QCOMPARE(QDir(out.path() + "/x/photo").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

// Photo paths written by the earlier Windows version: the copy and the entry take the name after
// the last backslash, so the import finds the entry inside the photo folder.
void tst_export_run::windows_paths() {
    QTemporaryDir dir;
    // On this system a Windows path is one file name: a photo kept under it is there to copy.
    const QString kept = dir.path() + "/D:\\Bilder\\Hana.jpg";
    write(kept, "hana");
    const QStringList lines = fixtures::record(
        "ETANG",
        {{1, "Mare"},
         {7, entry("001", "C:\\Fotos\\Koi\\Taro.jpg", "Taro", guid_a) + entry("002", kept, "Hana", guid_b)},
         {19, "Mare"}});
    const RecordTable t = output_fixtures::table_of(lines);
    QTemporaryDir out;
    // The C: path does not exist on this system and is reported missing. The kept file is found
    // and copied under the part after its last backslash.
    const export_run::Result r = export_run::run(t, 20, 20, export_run::Request{}, out.path(), "x");
    QVERIFY(r.ok);
    QCOMPARE(r.copies, 1);
    QCOMPARE(r.missing_photos, QStringList{"C:\\Fotos\\Koi\\Taro.jpg"});
    QCOMPARE(read(out.path() + "/x/photo/Hana.jpg"), QByteArray("hana"));
    const QStringList expected = fixtures::record(
        "ETANG", {{1, "Mare"},
                  {7, entry("001", "Taro.jpg", "Taro", guid_a) + entry("002", "Hana.jpg", "Hana", guid_b)},
                  {19, "Mare"}});
    // Both entries go out by their bare names, whether or not the photo was copied.
    QCOMPARE(read(out.path() + "/x/x.exp"), crlf_lines(QStringList{"<torvalemnistro>", " 1 "} + expected));
}

// A file larger than any camera writes is not read: its entry stays, listed with the missing.
void tst_export_run::larger_than_any_photo() {
    QTemporaryDir dir;
    const QString huge = dir.path() + "/huge.jpg";
    {
        QFile f(huge);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only a few bytes are written; the resize then makes the file one byte larger than
        // photo_list::max_file_bytes.
        f.write(QByteArray::fromHex("ffd8ffe000104a464946"));
        QVERIFY(f.resize(photo_list::max_file_bytes + 1)); // sparse: no room taken
    }
    const QStringList lines =
        fixtures::record("ETANG", {{1, "Mare"}, {7, entry("001", huge, "Grande", guid_a)}, {19, "Mare"}});
    const RecordTable t = output_fixtures::table_of(lines);
    QTemporaryDir out;
    const export_run::Result r = export_run::run(t, 20, 20, export_run::Request{}, out.path(), "x");
    QVERIFY(r.ok);
    QCOMPARE(r.copies, 0);
    QCOMPARE(r.missing_photos, QStringList{huge});
    QCOMPARE(QDir(out.path() + "/x/photo").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    // The entry is still written under its bare name, although no copy was made.
    QVERIFY(read(out.path() + "/x/x.exp").contains(entry("001", "huge.jpg", "Grande", guid_a).toLatin1()));
}

void tst_export_run::failed_run_removes_its_folder_data() {
    // With pictures on, the full disk stops the run at its first photo copy; with pictures off, it
    // stops the run when the export file is written.
    QTest::addColumn<bool>("pictures"); // the run fails at the first photo copy, or at its file
    QTest::newRow("photo copy") << true;
    QTest::newRow("export file") << false;
}

// A run that fails on a full disk leaves nothing behind: the same name works once there is room.
void tst_export_run::failed_run_removes_its_folder() {
    QFETCH(bool, pictures);
    Data d;
    FullDisk disk;
    const QString target = QFileInfo(disk.file(QStringLiteral("x"))).absolutePath();
    const QString folder = target + "/Sortie";
    export_run::Request request;
    request.pictures = pictures;
    // The results are gathered into one string inside disk.run, while the disk is full. A mismatch
    // then shows every observed value at once.
    const QString seen = disk.run([&] {
        const export_run::Result r = export_run::run(d.table, d.end(), 20, request, target, "Sortie");
        return QStringLiteral("ok: %1; failure: %2; removed: %3; left: %4")
            .arg(r.ok ? "yes" : "no")
            .arg(r.failure.number)
            .arg(r.removed_folder)
            .arg(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(','));
    });
    // Where the disk is really full it is told as such, without the note of an old file kept;
    // under a file-size limit the write fails with another cause.
    const int failure = disk.mounted() ? own_messages::export_disk_full
                        : pictures     ? own_messages::export_photo_not_copied
                                       : own_messages::file_not_written;
    // The empty list after "left:" shows that the run took away the Sortie folder it had made, and
    // removed_folder names that folder.
    QCOMPARE(seen, QStringLiteral("ok: no; failure: %1; removed: %2; left: ").arg(failure).arg(folder));
    // Outside disk.run there is room again. The same name succeeds, which it could not do if the
    // folder had been left behind.
    const export_run::Result again = export_run::run(d.table, d.end(), 20, request, target, "Sortie");
    QVERIFY(again.ok);
    QVERIFY(QFileInfo(folder + "/Sortie.exp").isFile());
}

// No application object is made, since these tests only drive the export functions on tables and
// files.
QTEST_APPLESS_MAIN(tst_export_run)
#include "tst_export_run.moc"
