// The readers of files whose size decides how much memory they take, run where that memory cannot
// be had: each in a child process whose address space may grow only a little beyond its size
// when the reading starts. A reader then refuses the file with the program's message naming it,
// ends normally (no abort), and reads the next file as before.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <thread>

#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "platform/core/text_file.h"
#include "records/photo_ahead.h"
#include "records/photo_image.h"
#include "support/address_sanitizer.h"
#include "support/refusable_new.h"
#include "support/short_memory.h"
#include "window/application.h"

namespace {

// While set, every allocation through operator new on a thread other than the one that set it
// fails, as on a system whose memory ran out while this thread's own allocations were done.
std::atomic<bool> refused_elsewhere{false};
std::thread::id refusing_thread;

// Refuses allocations on every other thread while it lives.
struct NoMemoryElsewhere {
    NoMemoryElsewhere() {
        refusing_thread = std::this_thread::get_id();
        refused_elsewhere = true;
    }
    ~NoMemoryElsewhere() { refused_elsewhere = false; }
};

} // namespace

bool allocation_refused() {
    return refused_elsewhere.load(std::memory_order_relaxed) && std::this_thread::get_id() != refusing_thread;
}

namespace {

constexpr qint64 mb = 1024 * 1024;

// A controller export of about `bytes` bytes at `path`: its three first lines, then
// measurement lines.
void write_controller_file(const QString &path, qint64 bytes) {
    const QByteArray line = "05.11. 10:00:00\t25.1\t7.1\t350\t600\t8\t0\t0\t0\r\n";
    write_large_file(path, "IKS Aquastar\r\nDatum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\r\n---\r\n",
                     line, std::max<qint64>(bytes / line.size(), 4));
}

// A data file of accepted measurements of about `bytes` bytes at `path`, its count right; `empty`
// rows hold their TABs only, so that the rows take more memory than the file.
void write_accepted_file(const QString &path, qint64 bytes, bool empty = false) {
    const QByteArray line =
        empty ? QByteArray("\t\t\t\t\t\t\t\t\t\t\r\n")
              : QByteArray("2005/11/05\t10:00:00\t25.1\t7.1\t350\t600\t8\t0\t0\t0\tlog.iks\t\r\n");
    const qint64 rows = std::max<qint64>(bytes / line.size(), 1);
    write_large_file(path, " " + QByteArray::number(rows) + " \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n",
                     line, rows);
}

// The forms of the files read: a controller export, accepted measurements, accepted rows
// without values.
constexpr int controller = 0, accepted = 1, accepted_empty = 2;

enum class Reader { bytes, lines, text, controller_export, accepted_data };

// The message the reader gave, or "read" when it read the file.
QString read_with(Reader reader, const QString &path) {
    own_messages::Message m;
    bool ok = false;
    switch (reader) {
    case Reader::bytes: {
        const text_file::BytesResult r = text_file::read_bytes(path, 1024 * mb);
        ok = r.ok && !r.bytes.isEmpty();
        m = r.message;
        break;
    }
    case Reader::lines: {
        const text_file::ReadResult r = text_file::read_lines(path, 1024 * mb);
        ok = r.ok && !r.lines.isEmpty();
        m = r.message;
        break;
    }
    case Reader::text: {
        const text_file::ReadResult r = text_file::read_text(path, 1024 * mb);
        ok = r.ok && r.lines.size() == 1;
        m = r.message;
        break;
    }
    case Reader::controller_export: {
        const iks_file::ReadResult r = iks_file::read(path);
        ok = r.ok && r.lines.count() >= 4;
        m = r.message;
        break;
    }
    case Reader::accepted_data: {
        const iks_data_file::ReadResult r = iks_data_file::read(path);
        ok = r.status == iks_data_file::Status::ok && !r.contents.rows.empty();
        m = r.message;
        break;
    }
    }
    return ok ? QStringLiteral("read") : m.english();
}

// A blue JPEG photo of `size`.
void write_photo(const QString &path, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    QImageWriter writer(path, "jpeg");
    if (!writer.write(picture)) qFatal("cannot write the test photo");
}

// "WxH blue" for a decoded picture, the error number otherwise.
QString seen_picture(const photo_image::Decoded &d) {
    if (d.image.isNull()) return QStringLiteral("error %1").arg(d.header.error);
    const QColor centre = d.image.pixelColor(d.image.width() / 2, d.image.height() / 2);
    return QStringLiteral("%1x%2 %3")
        .arg(d.image.width())
        .arg(d.image.height())
        .arg(centre.blue() > 200 && centre.red() < 50 ? QStringLiteral("blue") : QStringLiteral("other"));
}

} // namespace

class TestShortMemory : public QObject {
    Q_OBJECT
private slots:
    // As the program sets its application up when it starts.
    void initTestCase() { set_up_application(); }
    void reader_refuses_the_file_and_goes_on_data();
    void reader_refuses_the_file_and_goes_on();
    void large_photo_decoded_with_little_memory_left();
    void photo_decoded_without_a_thread();
    void measurements_encoded_without_memory_leave_the_file();

private:
    QTemporaryDir dir_;
};

void TestShortMemory::reader_refuses_the_file_and_goes_on_data() {
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("form");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("room");
    // A file larger than the room: its bytes find none.
    QTest::newRow("bytes of a file") << int(Reader::bytes) << controller << 48 * mb << 16 * mb;
    QTest::newRow("lines of a file") << int(Reader::lines) << controller << 48 * mb << 16 * mb;
    QTest::newRow("text of a file") << int(Reader::text) << controller << 48 * mb << 16 * mb;
    QTest::newRow("controller export") << int(Reader::controller_export) << controller << 48 * mb << 16 * mb;
    QTest::newRow("accepted measurements") << int(Reader::accepted_data) << accepted << 48 * mb << 16 * mb;
    // Room for the bytes, none for what is made of them: the lines decoded, the rows (gone over
    // beside the reading, on a thread of their own).
    QTest::newRow("lines decoded") << int(Reader::lines) << controller << 16 * mb << 24 * mb;
    QTest::newRow("text decoded") << int(Reader::text) << controller << 16 * mb << 24 * mb;
    QTest::newRow("accepted rows") << int(Reader::accepted_data) << accepted_empty << 48 * mb << 62 * mb;
}

void TestShortMemory::reader_refuses_the_file_and_goes_on() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    QFETCH(int, reader);
    QFETCH(int, form);
    QFETCH(qint64, size);
    QFETCH(qint64, room);
    const QString big = dir_.filePath(QStringLiteral("large file")),
                  small = dir_.filePath(QStringLiteral("small"));
    if (form == controller) {
        write_controller_file(big, size);
        write_controller_file(small, 1000);
    } else {
        write_accepted_file(big, size, form == accepted_empty);
        write_accepted_file(small, 1000);
    }
    // The small file reads as it does with memory enough.
    QCOMPARE(read_with(Reader(reader), small), QStringLiteral("read"));
    const QString seen = with_memory_short(
        [&] { return read_with(Reader(reader), big) + u'|' + read_with(Reader(reader), small); }, room);
    QCOMPARE(seen, QStringLiteral("The file \"%1\" is too large for the memory the program may use: it was "
                                  "not read, and the program goes on with what it had.|read")
                       .arg(big));
    QVERIFY(QFile::remove(big));
}

void TestShortMemory::large_photo_decoded_with_little_memory_left() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    // A camera's largest photo, shown in the photo frame's size with 30 MB to spare: the decoding
    // ends, with the picture, whatever threads the image library can have for its scaling.
    const QString path = dir_.filePath(QStringLiteral("large.jpg"));
    write_photo(path, QSize(4800, 3600));
    const QString seen = with_memory_short(
        [&] { return seen_picture(photo_image::decode(path, QSize(320, 240))); }, 30 * 1024 * 1024);
    QCOMPARE(seen, QStringLiteral("320x240 blue"));
}

void TestShortMemory::photo_decoded_without_a_thread() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    const QString path = dir_.filePath(QStringLiteral("photo.jpg"));
    write_photo(path, QSize(640, 480));
    // With memory enough the frame's photo is decoded beside the window and lands later.
    {
        int landed = 0;
        PhotoAhead ahead([&](const QString &, QSize) { ++landed; });
        QVERIFY(!ahead.ready_or_start(path, QSize(320, 240)));
        QTRY_COMPARE(landed, 1);
        QCOMPARE(seen_picture(*ahead.landed(path, QSize(320, 240))), QStringLiteral("320x240 blue"));
    }
    // Without room for a thread's stack the window does without the thread: the photo is decoded
    // at once, on the window's thread, instead of waiting for a worker that never starts.
    const QString seen = with_memory_short(
        [&] {
            const EveryThreadHeld held;
            int landed = 0;
            PhotoAhead ahead([&](const QString &, QSize) { ++landed; });
            const std::optional<photo_image::Decoded> d = ahead.ready_or_start(path, QSize(320, 240));
            return (d ? seen_picture(*d) : QStringLiteral("waiting")) +
                   QStringLiteral(" landed %1").arg(landed);
        },
        2 * 1024 * 1024);
    QCOMPARE(seen, QStringLiteral("320x240 blue landed 0"));
}

void TestShortMemory::measurements_encoded_without_memory_leave_the_file() {
    // Many accepted measurements are encoded on a thread of their own while the window's thread
    // writes: that thread finds no memory. The save fails with its reason, the file as it was.
    const QString path = dir_.filePath(QStringLiteral("kept.da1"));
    write_accepted_file(path, 4000);
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const iks_data_file::ReadResult small = iks_data_file::read(path);
    QCOMPARE(small.status, iks_data_file::Status::ok);
    std::vector<iks_rows::Row> rows;
    while (rows.size() < 60000)
        rows.insert(rows.end(), small.contents.rows.begin(), small.contents.rows.end());
    own_messages::Message error;
    bool written = true;
    {
        const NoMemoryElsewhere no_memory;
        written = iks_data_file::write(path, small.contents.titles, rows, &error);
    }
    QVERIFY(!written);
    QCOMPARE(error.number, own_messages::file_not_written_kept);
    QCOMPARE(error.args.value(0), path);
    QCOMPARE(error.args.value(1), QString::fromLocal8Bit(std::strerror(ENOMEM)));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // With memory again the same rows are written.
    QVERIFY(iks_data_file::write(path, small.contents.titles, rows, &error));
    QCOMPARE(iks_data_file::read(path).contents.rows.size(), rows.size());
}

QTEST_MAIN(TestShortMemory)
#include "tst_short_memory.moc"
