#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/core/large_pages.h"
#include "platform/core/text_file.h"
#include "platform/core/text_file_decode.h"

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void every_byte_round_trips();
    void known_characters_data();
    void known_characters();
    void long_texts_decode_as_their_bytes_data();
    void long_texts_decode_as_their_bytes();
    void unmappable_is_refused();
    void split_lines_data();
    void split_lines();
    void write_is_crlf_and_private();
    void failed_write_keeps_old_file();
    void chain_of_links_writes_its_end_data();
    void chain_of_links_writes_its_end();
    void loop_of_links_is_refused();
    void missing_file_is_reported();
    void only_regular_files_within_the_limit_are_read_data();
    void only_regular_files_within_the_limit_are_read();
    void start_of_a_file();
    void stamps_tell_the_same_file();
    void large_reads_give_every_byte_data();
    void large_reads_give_every_byte();
    void file_bytes_keep_their_bytes_data();
    void file_bytes_keep_their_bytes();
    void large_arrays_keep_their_elements();
    void copies_never_replace_a_file();
};

namespace {
constexpr qint64 limit = 1000;
}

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

// A text decodes as its bytes one by one, whatever its length and wherever its bytes past ASCII
// lie: at either end of a longer text, at every place of it, many of them together.
void TestTextFile::long_texts_decode_as_their_bytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray ascii = QByteArrayLiteral("Bassin du jardin, 12 m3; pompe 4000 l/h - filtre UV 11 W.");
    for (int length : {15, 16, 17, 31, 32, 33, 47, 48, 58}) {
        const QByteArray text = ascii.left(length);
        QTest::newRow(qPrintable(QStringLiteral("ASCII, %1 bytes").arg(length))) << text;
        for (int at : {0, 7, 8, 15, 16, 17, length - 1}) {
            // The last place is one of the others for some lengths: each place once.
            if (at >= length ||
                (at == length - 1 && (at == 0 || at == 7 || at == 8 || at == 15 || at == 16 || at == 17)))
                continue;
            for (int byte : {0x80, 0x81, 0x9F, 0xA0, 0xE9, 0xFF}) {
                QByteArray b = text;
                b[at] = char(byte);
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 bytes, 0x%2 at %3").arg(length).arg(byte, 0, 16).arg(at)))
                    << b;
            }
        }
    }
    QByteArray all;
    for (int round = 0; round < 3; ++round)
        for (int b = 255; b >= 0; --b)
            all.append(char(b));
    QTest::newRow("every byte, three times") << all;
}

void TestTextFile::long_texts_decode_as_their_bytes() {
    QFETCH(QByteArray, bytes);
    QString one_by_one;
    for (char b : bytes)
        one_by_one += text_file::decode(QByteArray(1, b));
    QCOMPARE(text_file::decode(bytes), one_by_one);
    // Into a text that held something longer before.
    QString reused = QString(200, QChar('x'));
    text_file::decode_into(bytes, reused);
    QCOMPARE(reused, one_by_one);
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
    // A file of these bytes reads as the same lines, and as its first line alone when a reader
    // keeps only one.
    const QByteArray bytes = text.toLatin1();
    QCOMPARE(text_file::lines_of(bytes), lines);
    QCOMPARE(text_file::lines_of(bytes, 1), lines.mid(0, 1));
}

void TestTextFile::write_is_crlf_and_private() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.ini"));
    own_messages::Message error;
    QVERIFY(
        text_file::write_lines(path, {QStringLiteral("Réservé Status"), QStringLiteral("x")}, &error, true));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("R\xE9serv\xE9 Status\r\nx\r\n"));
    QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    const auto r = text_file::read_lines(path, limit);
    QVERIFY(r.ok);
    QCOMPARE(r.lines, (QStringList{QStringLiteral("Réservé Status"), QStringLiteral("x")}));
}

void TestTextFile::failed_write_keeps_old_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.qvr"));
    QVERIFY(text_file::write_lines(path, {QStringLiteral("old")}));
    own_messages::Message error;
    // A character the format cannot hold: nothing is written and the old file stays.
    QVERIFY(!text_file::write_lines(path, {QStringLiteral("new \u4E2D")}, &error));
    QVERIFY(error.english().contains(path));
    QCOMPARE(text_file::read_lines(path, limit).lines, QStringList{QStringLiteral("old")});
    // A folder that does not exist: reported with the file's name.
    const QString bad = dir.filePath(QStringLiteral("nowhere/x.ini"));
    QVERIFY(!text_file::write_lines(bad, {QStringLiteral("a")}, &error));
    QVERIFY(error.english().contains(bad));
}

namespace {

bool make_link(const QString &name, const QString &target) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
}

QString link_text(const QString &name) {
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(name).constData(), buf, sizeof buf);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buf, n));
}

// Each 8-byte word holds its own offset, so a byte out of place or missing shows.
QByteArray numbered_bytes(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i / 8) >> (8 * (i % 8)));
    return bytes;
}

bool write_whole(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray read_whole(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestTextFile::chain_of_links_writes_its_end_data() {
    QTest::addColumn<QStringList>("links"); // "name>target", the first one written to
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("end_exists");
    QTest::newRow("two links") << QStringList{"a.ini>b.ini", "b.ini>end.ini"} << "end.ini" << true;
    QTest::newRow("two links into other folders, relative")
        << QStringList{"a.ini>sub/b.ini", "sub/b.ini>../deep/er/end.ini"} << "deep/er/end.ini" << true;
    QTest::newRow("four links") << QStringList{"a.ini>b.ini", "b.ini>c.ini", "c.ini>d.ini", "d.ini>end.ini"}
                                << "end.ini" << true;
    // The file at the end does not exist yet: it is made there, the links kept.
    QTest::newRow("two links to no file yet")
        << QStringList{"a.ini>b.ini", "b.ini>new.ini"} << "new.ini" << false;
}

void TestTextFile::chain_of_links_writes_its_end() {
    QFETCH(QStringList, links);
    QFETCH(QString, end);
    QFETCH(bool, end_exists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("deep/er")));
    if (end_exists) QVERIFY(text_file::write_lines(dir.filePath(end), {QStringLiteral("old")}));
    for (const QString &l : links) {
        const QStringList parts = l.split(QChar('>'));
        QVERIFY(make_link(dir.filePath(parts[0]), parts[1]));
    }
    const QString first = dir.filePath(links.first().section(QChar('>'), 0, 0));
    own_messages::Message error;
    QVERIFY2(text_file::write_lines(first, {QStringLiteral("new")}, &error), qPrintable(error.english()));
    QCOMPARE(text_file::read_lines(dir.filePath(end), limit).lines, QStringList{QStringLiteral("new")});
    QVERIFY(!QFileInfo(dir.filePath(end)).isSymLink());
    for (const QString &l : links) {
        const QStringList parts = l.split(QChar('>'));
        QVERIFY2(QFileInfo(dir.filePath(parts[0])).isSymLink(), qPrintable(parts[0]));
        QCOMPARE(link_text(dir.filePath(parts[0])), parts[1]);
    }
    // Nothing but the links, the file and the folders: no temporary file left.
    const QStringList names =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &n : names)
        QVERIFY2(!n.startsWith(QChar('.')), qPrintable(n));
}

// Links naming each other lead to no file: the save is refused and every link stays.
void TestTextFile::loop_of_links_is_refused() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.qvr")), b = dir.filePath(QStringLiteral("b.qvr"));
    QVERIFY(make_link(a, QStringLiteral("b.qvr")));
    QVERIFY(make_link(b, QStringLiteral("a.qvr")));
    own_messages::Message error;
    QVERIFY(!text_file::write_lines(a, {QStringLiteral("new")}, &error));
    QVERIFY(error.english().contains(a));
    QCOMPARE(link_text(a), QStringLiteral("b.qvr"));
    QCOMPARE(link_text(b), QStringLiteral("a.qvr"));
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("a.qvr"), QStringLiteral("b.qvr")}));
}

void TestTextFile::missing_file_is_reported() {
    const auto r = text_file::read_lines(QStringLiteral("/nonexistent/dir/file.lng"), limit);
    QVERIFY(!r.ok);
    QVERIFY(r.missing);
    QVERIFY(r.error.contains(QStringLiteral("file.lng")));
}

void TestTextFile::only_regular_files_within_the_limit_are_read_data() {
    QTest::addColumn<QString>("kind"); // "bytes", "folder", "fifo" or a device path
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");
    QTest::newRow("at the limit") << "bytes" << QByteArray(limit - 2, 'a') + "\r\n" << true << "";
    QTest::newRow("one byte over the limit") << "bytes" << QByteArray(limit - 1, 'a') + "\r\n"
                                             << false << "at most 1000";
    QTest::newRow("folder") << "folder" << QByteArray() << false << "folder";
    QTest::newRow("fifo") << "fifo" << QByteArray() << false << "pipe";
    QTest::newRow("endless device") << "/dev/zero" << QByteArray() << false << "device";
    QTest::newRow("random device") << "/dev/urandom" << QByteArray() << false << "device";
}

void TestTextFile::only_regular_files_within_the_limit_are_read() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("f.lng"));
    if (kind == QStringLiteral("bytes")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QStringLiteral("fifo")) {
        // No writer ever opens it: a reader that waited for one would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        path = kind;
    }
    const text_file::ReadResult lines = text_file::read_lines(path, limit);
    QCOMPARE(lines.ok, ok);
    QVERIFY(!lines.missing);
    const text_file::BytesResult raw = text_file::read_bytes(path, limit);
    QCOMPARE(raw.ok, ok);
    if (ok) {
        QCOMPARE(raw.bytes, bytes);
        QCOMPARE(lines.lines, QStringList{QString(limit - 2, QChar('a'))});
        return;
    }
    QVERIFY(raw.bytes.isEmpty());
    for (const QString &error : {lines.error, raw.error}) {
        QVERIFY2(error.contains(QStringLiteral("\"%1\" cannot be read").arg(path)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }
}

void TestTextFile::start_of_a_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.qvr"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("0123456789") == 10);
    f.close();
    QCOMPARE(text_file::read_start(path, 4, limit).bytes, QByteArray("0123"));
    QCOMPARE(text_file::read_start(path, 40, limit).bytes, QByteArray("0123456789"));
    QVERIFY(text_file::read_start(dir.filePath(QStringLiteral("none")), 4, limit).missing);
    // The size limit holds even when only the start is wanted.
    QVERIFY(!text_file::read_start(path, 4, 9).ok);
    QVERIFY(!text_file::read_start(QStringLiteral("/dev/zero"), 4, limit).ok);
}

void TestTextFile::stamps_tell_the_same_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jardin.qvr"));
    text_file::AtomicFile f(path);
    QVERIFY(!f.stamp().exists);
    QVERIFY(f.open() && f.write(QByteArrayView("<torvalemnistro>\r\n0\r\n")) && f.commit());
    // What the save wrote is what lies there, and what a read sees.
    QVERIFY(f.stamp().same_file(FileStamp::of(path)));
    QVERIFY(text_file::read_bytes(path, limit).stamp.same_file(f.stamp()));
    // Written again, even with the same bytes, it is another file.
    QVERIFY(text_file::write_bytes(path, QByteArray("<torvalemnistro>\r\n0\r\n")));
    QVERIFY(!f.stamp().same_file(FileStamp::of(path)));
    // Grown in place by another program.
    const FileStamp before = FileStamp::of(path);
    QFile grow(path);
    QVERIFY(grow.open(QIODevice::Append) && grow.write("x") == 1);
    grow.close();
    QVERIFY(!before.same_file(FileStamp::of(path)));

    const FileStamp missing = FileStamp::of(dir.filePath(QStringLiteral("absent.qvr")));
    QVERIFY(!missing.exists && !missing.regular);
    const QString pipe = dir.filePath(QStringLiteral("tube.qvr"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const FileStamp node = FileStamp::of(pipe);
    QVERIFY(node.exists && !node.regular && !node.same_file(node));
}

void TestTextFile::large_reads_give_every_byte_data() {
    QTest::addColumn<qint64>("size");
    constexpr qint64 mib = 1024 * 1024;
    QTest::newRow("8 MiB") << 8 * mib;
    QTest::newRow("just above 8 MiB, ending inside a page") << 8 * mib + 4097;
    QTest::newRow("21 MiB and a byte") << 21 * mib + 1;
}

// Every byte of a large file lands where it lies in the file, told to the reader in order.
void TestTextFile::large_reads_give_every_byte() {
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grand.qvr"));
    const QByteArray bytes = numbered_bytes(size);
    QVERIFY(write_whole(path, bytes));
    // The bytes told of are each in place when they are told of.
    struct Told {
        const QByteArray *read = nullptr, *file = nullptr;
        QList<qsizetype> counts;
        qsizetype checked = 0;
        bool in_place = true;
        static void call(void *context, qsizetype got) {
            Told &t = *static_cast<Told *>(context);
            t.counts.append(got);
            if (got < 0) return;
            t.in_place = t.in_place && got >= t.checked &&
                         std::memcmp(t.read->constData() + t.checked, t.file->constData() + t.checked,
                                     size_t(got - t.checked)) == 0;
            t.checked = std::max(t.checked, got);
        }
    } told;
    QByteArray read;
    told.read = &read;
    told.file = &bytes;
    const text_file::ReadResult r = text_file::read_bytes_into(path, size, read, {&Told::call, &told});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(read.size(), bytes.size());
    QVERIFY(read == bytes);
    QVERIFY(told.in_place);
    QVERIFY(!told.counts.isEmpty());
    QCOMPARE(told.counts.last(), qsizetype(-1));
    told.counts.removeLast();
    QVERIFY(std::is_sorted(told.counts.begin(), told.counts.end()));
    QCOMPARE(told.counts.last(), qsizetype(size));
    // Read without a reader told of the bytes.
    const text_file::BytesResult whole = text_file::read_bytes(path, size);
    QVERIFY2(whole.ok, qPrintable(whole.error));
    QVERIFY(whole.bytes == bytes);
    // One byte less allowed than the file has: refused, and nothing kept.
    QByteArray refused;
    QVERIFY(!text_file::read_bytes_into(path, size - 1, refused, {}).ok);
    QVERIFY(refused.isEmpty());
    // Into memory of its own, as the data file is read: the same bytes.
    FileBytes own;
    const text_file::ReadResult o = text_file::read_bytes_into(path, size, own, {});
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(own.size(), bytes.size());
    QVERIFY(own.view() == QByteArrayView(bytes));
    FileBytes own_refused;
    QVERIFY(!text_file::read_bytes_into(path, size - 1, own_refused, {}).ok);
    QVERIFY(own_refused.isEmpty());
}

// A file's bytes in memory of their own: copies share them, and growing (a file that grew while
// it was read) or cutting keeps every byte there.
void TestTextFile::file_bytes_keep_their_bytes_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("small") << qint64(100);
    QTest::newRow("on large pages, ending inside one") << qint64(5 * 1024 * 1024 + 3);
}

void TestTextFile::file_bytes_keep_their_bytes() {
    QFETCH(qint64, size);
    const QByteArray start = numbered_bytes(size);
    FileBytes bytes(start);
    const FileBytes copy = bytes;
    QCOMPARE(copy.constData(), bytes.constData());
    // Grown past its room a few kilobytes at a time, as the reader appends a grown file's end.
    QByteArray expected = start;
    for (int k = 0; k < 3; ++k) {
        const QByteArray more = numbered_bytes(4096 + k).mid(k);
        bytes.append(more.constData(), more.size());
        expected += more;
    }
    QVERIFY(bytes.view() == QByteArrayView(expected));
    // The copy made before still holds what it held.
    QVERIFY(copy.view() == QByteArrayView(start));
    bytes.truncate(10);
    QVERIFY(bytes.view() == QByteArrayView(start).first(10));
    bytes.clear();
    QVERIFY(bytes.isEmpty());
    QVERIFY(copy.view() == QByteArrayView(start));
}

// An array of megabytes starts on a large page and keeps its elements as it grows past its room
// and shrinks to a few kilobytes, where its memory is the usual kind again.
void TestTextFile::large_arrays_keep_their_elements() {
    std::vector<quint32, large_pages::Allocator<quint32>> v;
    v.reserve(600 * 1024);
    for (quint32 k = 0; k < 600 * 1024; ++k)
        v.push_back(k * 7);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(v.data()) % large_pages::size, std::uintptr_t(0));
    for (quint32 k = 0; k < 200 * 1024; ++k)
        v.push_back(k);
    v.resize(1000);
    v.shrink_to_fit();
    bool kept = true;
    for (quint32 k = 0; k < 1000; ++k)
        kept = kept && v[k] == k * 7;
    QVERIFY(kept);
}

// A copy goes only where nothing lies, even when something appears there while it is written;
// whatever lay there keeps its bytes, and nothing of the copy stays behind.
void TestTextFile::copies_never_replace_a_file() {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("jardin.qvr")),
                  to = dir.filePath(QStringLiteral("copie.qvr"));
    // Several pieces of the copying, and a part piece.
    const QByteArray bytes = numbered_bytes(3 * 1024 * 1024 + 17);
    QVERIFY(write_whole(from, bytes));
    own_messages::Message error;
    FileStamp stamp;
    QVERIFY(text_file::copy_to_new(from, to, &error, &stamp));
    QCOMPARE(read_whole(to), bytes);
    QVERIFY(stamp.same_file(FileStamp::of(to)));

    // The name is taken now: the copy is refused, naming it, and the file there stays.
    const QByteArray other("<torvalemnistro>\r\n0\r\n");
    QVERIFY(write_whole(to, other));
    QVERIFY(!text_file::copy_to_new(from, to, &error));
    QVERIFY(error.english().contains(to));
    QCOMPARE(read_whole(to), other);

    // A file that appears at the name while the new one is being written.
    const QString late = dir.filePath(QStringLiteral("tard.qvr"));
    text_file::AtomicFile f(late);
    QVERIFY(f.open());
    QVERIFY(f.write(bytes));
    QVERIFY(write_whole(late, other));
    QVERIFY(!f.commit_new());
    QVERIFY(f.message().english().contains(late));
    QCOMPARE(read_whole(late), other);

    // Nothing to copy: the source is named, and nothing is made.
    const QString missing = dir.filePath(QStringLiteral("absent.qvr")),
                  nowhere = dir.filePath(QStringLiteral("rien.qvr"));
    QVERIFY(!text_file::copy_to_new(missing, nowhere, &error));
    QCOMPARE(error.number, own_messages::file_missing);
    QVERIFY(error.english().contains(missing));
    QVERIFY(!QFileInfo::exists(nowhere));

    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(left, (QStringList{QStringLiteral("copie.qvr"), QStringLiteral("jardin.qvr"),
                                QStringLiteral("tard.qvr")}));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
