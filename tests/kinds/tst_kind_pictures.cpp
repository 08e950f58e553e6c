// The kind buttons show the pictures drawn in code, pixel for pixel: the pixels the program
// keeps from its build are held against the same drawing made now on a pixmap, as the buttons'
// pictures were once made at every start, and each kind button of the started window shows its
// own kind's picture.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QtTest>

#include "kinds/kind_picture_drawing.h"
#include "kinds/kind_pictures.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using kind_pictures::Picture;
Q_DECLARE_METATYPE(Picture)

namespace {

// The picture drawn now, on a transparent pixmap of the buttons' picture size.
QImage drawn_now(Picture picture) {
    QPixmap pixmap(kind_pictures::width, kind_pictures::height);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        kind_pictures::paint(painter, picture);
    }
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

int painted_pixels(const QImage &image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

} // namespace

class TestKindPictures : public QObject {
    Q_OBJECT

private slots:
    void kept_pixels_are_the_drawing_data();
    void kept_pixels_are_the_drawing();
    void buttons_show_their_kind_data() { kept_pixels_are_the_drawing_data(); }
    void buttons_show_their_kind();
};

void TestKindPictures::kept_pixels_are_the_drawing_data() {
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QString>("button");
    QTest::newRow("fish") << Picture::fish << QStringLiteral("cmd_poisson");
    QTest::newRow("plant") << Picture::plant << QStringLiteral("cmd_plante");
    QTest::newRow("pump") << Picture::pump << QStringLiteral("cmd_matériel");
    QTest::newRow("analysis") << Picture::analysis << QStringLiteral("cmd_analyse");
    QTest::newRow("logbook") << Picture::logbook << QStringLiteral("cmd_logbook");
    QTest::newRow("pond") << Picture::pond << QStringLiteral("cmd_étang");
    QTest::newRow("disease") << Picture::disease << QStringLiteral("cmd_maladie");
}

void TestKindPictures::kept_pixels_are_the_drawing() {
    QFETCH(Picture, picture);
    const QImage kept = kind_pictures::draw(picture).toImage();
    const QImage now = drawn_now(picture);
    QCOMPARE(kept.size(), QSize(48, 30));
    // A picture, not an empty ground: a good part of the 1,440 pixels is painted.
    QVERIFY2(painted_pixels(now) > 150, qPrintable(QString::number(painted_pixels(now))));
    const QString found = picture_difference(kept, now);
    QVERIFY2(found.isEmpty(), qPrintable(found));
    // Transparent where nothing is drawn, so the button's face shows through.
    QCOMPARE(qAlpha(kept.pixel(0, 0)), 0);
}

void TestKindPictures::buttons_show_their_kind() {
    QFETCH(Picture, picture);
    QFETCH(QString, button);
    StartedProgram p;
    const QPushButton *b = control<QPushButton>(p.window(), button);
    QCOMPARE(b->iconSize(), QSize(48, 30));
    const QImage shown = b->icon().pixmap(b->iconSize()).toImage();
    const QString found = picture_difference(shown, drawn_now(picture));
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

QTEST_MAIN(TestKindPictures)
#include "tst_kind_pictures.moc"
