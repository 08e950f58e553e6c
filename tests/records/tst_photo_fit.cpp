#include <QTest>

#include "records/core/photo_fit.h"

using namespace photo_fit;

namespace {
// The caption box under the frame, as the window places it.
const QPoint caption(16, 500);
} // namespace

class TestPhotoFit : public QObject {
    Q_OBJECT
private slots:
    void frame_data();
    void frame();
    void empty_frame();
    void picture_in_frame_data();
    void picture_in_frame();
    void zoom_data();
    void zoom();
    void orientation_data();
    void orientation();
    void enlargement_data();
    void enlargement();
    void nothing_to_fit();
};

void TestPhotoFit::frame_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QRect>("frame");
    // Upright: 240 x 320, 40 pixels in from the caption box, ending at its top.
    QTest::newRow("600 x 800") << QSize(600, 800) << true << QRect(56, 180, 240, 320);
    QTest::newRow("3000 x 4000") << QSize(3000, 4000) << true << QRect(56, 180, 240, 320);
    QTest::newRow("just below 0.9") << QSize(899, 1000) << true << QRect(56, 180, 240, 320);
    // Wide or square: 320 x 240 at the caption box's left, ending at its top.
    QTest::newRow("ratio 0.9") << QSize(900, 1000) << false << QRect(16, 260, 320, 240);
    QTest::newRow("640 x 640") << QSize(640, 640) << false << QRect(16, 260, 320, 240);
    QTest::newRow("800 x 600") << QSize(800, 600) << false << QRect(16, 260, 320, 240);
    QTest::newRow("panorama") << QSize(6000, 1000) << false << QRect(16, 260, 320, 240);
}

void TestPhotoFit::frame() {
    QFETCH(QSize, photo);
    QFETCH(bool, portrait);
    QFETCH(QRect, frame);
    QCOMPARE(is_portrait(photo), portrait);
    const QRect r = frame_rect(caption, photo);
    QCOMPARE(r, frame);
    QCOMPARE(r.y() + r.height(), caption.y());
}

void TestPhotoFit::empty_frame() {
    QCOMPARE(empty_frame_rect(16), QRect(16, 90, 320, 240));
    QCOMPARE(empty_frame_rect(0), QRect(0, 90, 320, 240));
}

void TestPhotoFit::picture_in_frame_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("drawn");
    // 3:4 and 4:3 fill their frames.
    QTest::newRow("600 x 800") << QSize(600, 800) << QRect(0, 0, 240, 320);
    QTest::newRow("4000 x 3000") << QSize(4000, 3000) << QRect(0, 0, 320, 240);
    // Other proportions keep them, centred in the frame.
    QTest::newRow("640 x 640") << QSize(640, 640) << QRect(40, 0, 240, 240);
    QTest::newRow("1600 x 900") << QSize(1600, 900) << QRect(0, 30, 320, 180);
    QTest::newRow("1000 x 2000") << QSize(1000, 2000) << QRect(40, 0, 160, 320);
    // A small photo is brought up to the frame.
    QTest::newRow("100 x 80") << QSize(100, 80) << QRect(10, 0, 300, 240);
    QTest::newRow("320 x 240") << QSize(320, 240) << QRect(0, 0, 320, 240);
}

void TestPhotoFit::picture_in_frame() {
    QFETCH(QSize, photo);
    QFETCH(QRect, drawn);
    const QRect r = photo_fit::picture_in_frame(photo);
    QCOMPARE(r, drawn);
    QVERIFY(QRect(QPoint(0, 0), frame_rect(caption, photo).size()).contains(r));
}

void TestPhotoFit::zoom_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("zoom");
    QTest::newRow("480 x 480") << QSize(480, 480) << true;
    QTest::newRow("479 x 480") << QSize(479, 480) << false;
    QTest::newRow("480 x 100") << QSize(480, 100) << true;
    QTest::newRow("100 x 481") << QSize(100, 481) << true;
    QTest::newRow("100 x 480") << QSize(100, 480) << false;
    QTest::newRow("600 x 800") << QSize(600, 800) << true;
    QTest::newRow("640 x 640") << QSize(640, 640) << true;
    QTest::newRow("320 x 240") << QSize(320, 240) << false;
}

void TestPhotoFit::zoom() {
    QFETCH(QSize, photo);
    QFETCH(bool, zoom);
    QCOMPARE(can_enlarge(photo), zoom);
}

void TestPhotoFit::orientation_data() {
    QTest::addColumn<int>("exif");
    QTest::addColumn<QSize>("seen");
    const QSize stored(479, 600);
    QTest::newRow("none") << 0 << stored;
    for (int o = 1; o <= 4; ++o)
        QTest::addRow("%d", o) << o << stored;
    for (int o = 5; o <= 8; ++o)
        QTest::addRow("%d", o) << o << QSize(600, 479);
    QTest::newRow("out of range") << 9 << stored;
}

void TestPhotoFit::orientation() {
    QFETCH(int, exif);
    QFETCH(QSize, seen);
    const QSize oriented = oriented_size(QSize(479, 600), exif);
    QCOMPARE(oriented, seen);
    // "Zoom" follows the photo as seen: 479 wide and 600 high counts by its height either way.
    QVERIFY(can_enlarge(oriented));
    // A photo stored wide but turned upright gets the upright frame.
    QCOMPARE(is_portrait(oriented_size(QSize(800, 600), exif)), exif >= 5 && exif <= 8);
}

void TestPhotoFit::enlargement_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("upright in 1000 x 700") << QSize(600, 800) << QSize(1000, 700) << QRect(238, 0, 525, 700);
    QTest::newRow("square in 1000 x 700") << QSize(640, 640) << QSize(1000, 700) << QRect(150, 0, 700, 700);
    // A wide photo keeps its proportions instead of filling the window: 700 x 4 / 3 = 933.3
    // wide, and 33.5 pixels on the left go to the even 34.
    QTest::newRow("wide in 1000 x 700") << QSize(800, 600) << QSize(1000, 700) << QRect(34, 0, 933, 700);
    QTest::newRow("wide in its proportions") << QSize(800, 600) << QSize(1000, 750) << QRect(0, 0, 1000, 750);
    QTest::newRow("panorama") << QSize(4000, 1000) << QSize(1000, 700) << QRect(0, 225, 1000, 250);
    // An upright photo in a narrow window fits its width instead of running past it.
    QTest::newRow("upright in 300 x 700") << QSize(600, 800) << QSize(300, 700) << QRect(0, 150, 300, 400);
}

void TestPhotoFit::enlargement() {
    QFETCH(QSize, photo);
    QFETCH(QSize, window);
    QFETCH(QRect, drawn);
    QCOMPARE(enlargement_rect(photo, window), drawn);
}

void TestPhotoFit::nothing_to_fit() {
    QVERIFY(fit_centred(QSize(0, 0), QSize(320, 240)).isNull());
    QVERIFY(fit_centred(QSize(640, 0), QSize(320, 240)).isNull());
    QVERIFY(enlargement_rect(QSize(600, 800), QSize(0, 700)).isNull());
    QVERIFY(!is_portrait(QSize(100, 0)));
    QCOMPARE(frame_rect(caption, QSize()), QRect(16, 260, 320, 240));
    // A photo a thousand times wider than high still shows as a line of the frame's width.
    QCOMPARE(photo_fit::picture_in_frame(QSize(100000, 10)), QRect(0, 120, 320, 1));
}

QTEST_APPLESS_MAIN(TestPhotoFit)
#include "tst_photo_fit.moc"
