#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "records/core/photo_list.h"
#include "records/photo_image.h"
#include "support/fixture.h"

Q_DECLARE_METATYPE(QImageIOHandler::Transformations)

namespace {

// A photo file made here: the left half of the stored picture `left`, the right half `right`,
// and the EXIF orientation `turn`.
QString write_photo(const QString &path, QSize size, const QColor &left, const QColor &right,
                    QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(right);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            img.setPixelColor(x, y, left);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    writer.setTransformation(turn);
    if (!writer.write(img)) qFatal("cannot write the test photo");
    return path;
}

// A photo of `size` whose every pixel differs from its neighbours, in all three colours, so that
// any difference in the decoding (the transform, the upsampling of the colours, the order of
// the bytes) shows; written as `kind` says.
QString write_pattern(const QString &path, QSize size, const QString &kind) {
    QImage img(size, kind == QStringLiteral("grey") ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixelColor(x, y, QColor((x * 7 + y * 3) % 256, (x * x + y * 11) % 256, (x ^ y) * 5 % 256));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kind == QStringLiteral("quality 50") ? 50 : 90);
    writer.setProgressiveScanWrite(kind == QStringLiteral("progressive"));
    writer.setOptimizedWrite(kind == QStringLiteral("optimized"));
    if (kind == QStringLiteral("half turn"))
        writer.setTransformation(QImageIOHandler::TransformationRotate180);
    if (kind == QStringLiteral("quarter turn"))
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
    if (!writer.write(img)) qFatal("cannot write the test photo");
    if (kind == QStringLiteral("EXIF quarter turn")) {
        // An EXIF block right after the start marker, as cameras write it: orientation 6, a
        // quarter turn to the right.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the test photo");
        QByteArray bytes = f.readAll();
        f.close();
        const QByteArray exif("\xFF\xE1\x00\x22"
                              "Exif\0\0"
                              "MM\x00\x2A\x00\x00\x00\x08"
                              "\x00\x01"
                              "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                              "\x00\x00\x00\x00",
                              36);
        bytes.insert(2, exif);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test photo");
    }
    return path;
}

bool near(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

class TestPhotoImage : public QObject {
    Q_OBJECT
private slots:
    void failures_data();
    void failures();
    void pipe_is_never_opened();
    void header_after_orientation_data();
    void header_after_orientation();
    void decoded_upright_at_the_target_size();
    void larger_than_the_reader_limit();
    void unscaled_as_the_reader_reads_data();
    void unscaled_as_the_reader_reads();

private:
    QTemporaryDir dir_;
};

void TestPhotoImage::failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description");
    QTest::newRow("no path") << QString() << 53 << "File not found";
    QTest::newRow("missing file") << "missing.jpg" << 53 << "File not found";
    QTest::newRow("missing folder") << "no such folder/a.jpg" << 76 << "Path not found";
    QTest::newRow("a folder") << "folder.jpg" << 75 << "Path/File access error";
    QTest::newRow("not a picture") << "text.jpg" << 481 << "Invalid picture";
    QTest::newRow("empty file") << "empty.jpg" << 481 << "Invalid picture";
    // A real photo followed by more bytes than any camera writes: refused before it is read.
    QTest::newRow("larger than any photo") << "huge.jpg" << 481 << "Invalid picture";
}

void TestPhotoImage::failures() {
    QFETCH(QString, name);
    QFETCH(int, error);
    QFETCH(QString, description);
    QDir(dir_.path()).mkpath(QStringLiteral("folder.jpg"));
    QFile text(dir_.filePath(QStringLiteral("text.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a photo at all\n");
    text.close();
    QFile empty(dir_.filePath(QStringLiteral("empty.jpg")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString huge =
        write_photo(dir_.filePath(QStringLiteral("huge.jpg")), QSize(64, 48), Qt::red, Qt::blue);
    QVERIFY(QFile::resize(huge, photo_list::max_file_bytes + 1)); // sparse: no room taken

    const QString path = name.isEmpty() ? QString() : dir_.filePath(name);
    const photo_image::Header h = photo_image::read_header(path);
    QCOMPARE(h.error, error);
    QCOMPARE(h.description, description);
    QVERIFY(!h.ok());
    const photo_image::Decoded d = photo_image::decode(path, QSize(320, 240));
    QCOMPARE(d.header.error, error);
    QVERIFY(d.image.isNull());
    const photo_image::Decoded unscaled = photo_image::decode_unscaled(path, QSize(320, 240));
    QCOMPARE(unscaled.header.error, error);
    QCOMPARE(unscaled.header.description, description);
    QVERIFY(unscaled.image.isNull());
}

// Opening a pipe for reading waits for a writer that never comes: the window would hang.
void TestPhotoImage::pipe_is_never_opened() {
    const QString fifo = dir_.filePath(QStringLiteral("pipe.jpg"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(photo_image::read_header(fifo).error, photo_image::file_access);
    QCOMPARE(photo_image::decode(fifo, QSize(320, 240)).header.error, photo_image::file_access);
    QVERIFY(clock.elapsed() < 5000);
}

void TestPhotoImage::header_after_orientation_data() {
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QImageIOHandler::Transformations>("turn");
    QTest::addColumn<QSize>("seen");
    using T = QImageIOHandler;
    QTest::newRow("upright") << QSize(600, 400) << T::Transformations(T::TransformationNone)
                             << QSize(600, 400);
    QTest::newRow("half turn") << QSize(600, 400) << T::Transformations(T::TransformationRotate180)
                               << QSize(600, 400);
    QTest::newRow("mirrored") << QSize(600, 400) << T::Transformations(T::TransformationMirror)
                              << QSize(600, 400);
    QTest::newRow("quarter turn right")
        << QSize(600, 400) << T::Transformations(T::TransformationRotate90) << QSize(400, 600);
    QTest::newRow("quarter turn left")
        << QSize(600, 400) << T::Transformations(T::TransformationRotate270) << QSize(400, 600);
}

void TestPhotoImage::header_after_orientation() {
    QFETCH(QSize, stored);
    QFETCH(QImageIOHandler::Transformations, turn);
    QFETCH(QSize, seen);
    const QString path =
        write_photo(dir_.filePath(QStringLiteral("turned.jpg")), stored, Qt::red, Qt::blue, turn);
    const photo_image::Header h = photo_image::read_header(path);
    QVERIFY(h.ok());
    QCOMPARE(h.size, seen);
    QCOMPARE(h.bytes, QFileInfo(path).size());
}

// A photo stored on its side (left half red, right half blue) and marked as turned a quarter to
// the right is seen with the red half on top; it is decoded straight at the size it is shown.
void TestPhotoImage::decoded_upright_at_the_target_size() {
    const QString path = write_photo(dir_.filePath(QStringLiteral("side.jpg")), QSize(600, 400), Qt::red,
                                     Qt::blue, QImageIOHandler::TransformationRotate90);
    const photo_image::Decoded d = photo_image::decode(path, QSize(240, 320));
    QVERIFY(d.header.ok());
    // 400 x 600 seen, in 240 x 320: the height fills, the width is 320 × 400 / 600.
    QCOMPARE(d.image.size(), QSize(213, 320));
    QVERIFY(near(d.image.pixelColor(106, 40), Qt::red));
    QVERIFY(near(d.image.pixelColor(106, 280), Qt::blue));
}

// 6000 × 6000 pixels decode to 144 MB, above the reader's limit of 128 MB: read whole, the photo
// is refused; shown at the frame's size, it is not.
void TestPhotoImage::larger_than_the_reader_limit() {
    const QString path = dir_.filePath(QStringLiteral("huge.jpg"));
    QImage huge(6000, 6000, QImage::Format_Indexed8);
    huge.setColorTable({qRgb(20, 90, 160)});
    huge.fill(0);
    QVERIFY(huge.save(path, "JPG", 80));
    huge = QImage();
    QVERIFY(QImageReader::allocationLimit() > 0 && QImageReader::allocationLimit() < 144);
    QVERIFY(QImageReader(path).read().isNull());

    const photo_image::Decoded d = photo_image::decode(path, QSize(320, 240));
    QVERIFY(d.header.ok());
    QCOMPARE(d.header.size, QSize(6000, 6000));
    QCOMPARE(d.image.size(), QSize(240, 240));
    QVERIFY(near(d.image.pixelColor(120, 120), QColor(20, 90, 160)));
}

void TestPhotoImage::unscaled_as_the_reader_reads_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("target");
    const QSize frame(320, 240);
    QTest::newRow("the default picture") << QStringLiteral("default") << frame << frame;
    for (const char *kind : {"plain", "quality 50", "progressive", "optimized"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << frame << frame;
    QTest::newRow("odd sides") << QStringLiteral("plain") << QSize(317, 239) << QSize(317, 239);
    // What the image reader reads otherwise than as stored: shades of grey, a turn marked in
    // the photo (on a square one, whose size the turn keeps), a size that is scaled.
    QTest::newRow("grey") << QStringLiteral("grey") << frame << frame;
    QTest::newRow("square, marked a quarter turn")
        << QStringLiteral("EXIF quarter turn") << QSize(240, 240) << QSize(240, 240);
    QTest::newRow("a quarter turn") << QStringLiteral("quarter turn") << frame << frame;
    QTest::newRow("larger") << QStringLiteral("plain") << QSize(640, 480) << frame;
    QTest::newRow("smaller") << QStringLiteral("plain") << QSize(200, 150) << frame;
}

// A picture shown at its own size comes out pixel for pixel as the image reader reads it, turned
// upright; one shown at another size as decode shows it.
void TestPhotoImage::unscaled_as_the_reader_reads() {
    QFETCH(QString, kind);
    QFETCH(QSize, stored);
    QFETCH(QSize, target);
    const QString path = kind == QStringLiteral("default")
                             ? source_resources() + QStringLiteral("/@qv.jpg")
                             : write_pattern(dir_.filePath(QStringLiteral("pattern.jpg")), stored, kind);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage expected = reader.read();
    QVERIFY(!expected.isNull());
    if (expected.size() != target) expected = photo_image::decode(path, target).image;
    QVERIFY(!expected.isNull());

    const photo_image::Decoded d = photo_image::decode_unscaled(path, target);
    QVERIFY(d.header.ok());
    QCOMPARE(d.header.bytes, QFileInfo(path).size());
    QCOMPARE(d.header.size, photo_image::read_header(path).size);
    QCOMPARE(d.image.format(), expected.format());
    QCOMPARE(d.image.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        const QByteArray got(reinterpret_cast<const char *>(d.image.constScanLine(y)),
                             expected.width() * expected.depth() / 8);
        const QByteArray want(reinterpret_cast<const char *>(expected.constScanLine(y)), got.size());
        if (got != want) QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(y)));
    }
}

QTEST_MAIN(TestPhotoImage)
#include "tst_photo_image.moc"
