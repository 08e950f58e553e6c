// The photo of the fish shown, as the keeper goes through the fish list with the keys faster
// than photos decode: the frame shows the photo of the fish shown or nothing yet, never the
// photo of another fish, and ends on the right one; a photo file changed or removed since the
// fish was last shown is read as it is now; a missing file is said while the key shows its fish.
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "platform/core/own_thread.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/photo_fit.h"
#include "records/core/photo_list.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString nord = QStringLiteral("Bassin Nord");

struct Fish {
    QString name;
    QColor colour;
};

// Colours far from each other and from the frame's own.
const QList<Fish> school = {
    {"Aiko", QColor(220, 30, 30)},   {"Benji", QColor(30, 200, 40)}, {"Chika", QColor(30, 40, 220)},
    {"Daiki", QColor(230, 220, 20)}, {"Emi", QColor(20, 210, 220)},  {"Fumio", QColor(210, 30, 200)},
    {"Goro", QColor(240, 140, 20)},  {"Hana", QColor(120, 40, 160)}, {"Isamu", QColor(20, 100, 40)},
    {"Jun", QColor(130, 70, 20)},
};

// A photo of one colour as a JPEG file, large enough that decoding it takes a while.
bool write_photo(const QString &path, QColor colour, QSize size = QSize(2400, 1800)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path, "JPG", 95);
}

bool near(QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) < 24 && std::abs(qGreen(pixel) - colour.green()) < 24 &&
           std::abs(qBlue(pixel) - colour.blue()) < 24;
}

QStringList fish_record(const QString &name, const QString &photo) {
    return record(record_layout::fish,
                  {{1, "Kohaku"},
                   {3, name},
                   {7, photo_list::format(
                           {PhotoEntry{photo, name, guid_a, QStringLiteral("00"), QStringLiteral("00")}})},
                   {18, header()},
                   {19, nord}});
}

// The window started on a pond of fish, each with its photo in the photo folder, the fish page
// open.
struct Pond {
    ProgramFolder photos;
    std::unique_ptr<StartedProgram> p;

    explicit Pond(const QList<Fish> &fish) {
        QStringList lines =
            record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}});
        for (const Fish &f : fish) {
            if (!write_photo(photo(f.name), f.colour)) qFatal("no photo written");
            lines += fish_record(f.name, photo(f.name));
        }
        p = std::make_unique<StartedProgram>(lines);
        QTest::mouseClick(control<QPushButton>(window(), "cmd_poisson"), Qt::LeftButton);
        prompts::record().clear();
    }
    frm_merovandilstek &window() const { return p->window(); }
    QString photo(const QString &name) const { return photos.file(name + QStringLiteral(".jpg")); }
    QTreeView *view() const { return control<QTreeView>(window(), "ListView1"); }
    QLabel *frame() const { return control<QLabel>(window(), "pct_image"); }
    QString shown_name() const { return control<QComboBox>(window(), "cbo_tab1_3")->currentText(); }
    QRgb centre() const {
        const QImage shown = frame()->pixmap().toImage();
        return shown.pixel(shown.width() / 2, shown.height() / 2);
    }
    void click_row(const QString &name) {
        for (int r = 0; r < view()->model()->rowCount(); ++r)
            if (view()->model()->index(r, 0).data().toString() == name) {
                QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                                  view()->visualRect(view()->model()->index(r, 0)).center());
                return;
            }
        QFAIL("no such row");
    }
    QStringList messages() const {
        QStringList out;
        for (const prompts::Shown &s : prompts::record())
            if (s.kind == QStringLiteral("message")) out << s.text;
        return out;
    }
    // Every decoding the window started is over and its end delivered.
    static void decodings_over() {
        own_thread::wait_for_all();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

QColor colour_of(const QString &name) {
    for (const Fish &f : school)
        if (f.name == name) return f.colour;
    return QColor();
}

} // namespace

class TestPhotoKeys : public QObject {
    Q_OBJECT
private slots:
    void fast_keys_show_the_photo_of_the_fish_shown_data();
    void fast_keys_show_the_photo_of_the_fish_shown();
    void a_photo_changed_between_two_visits_is_read_as_it_is_data();
    void a_photo_changed_between_two_visits_is_read_as_it_is();
    void a_missing_photo_is_said_while_its_fish_is_shown();
    void keys_find_the_photos_read_ahead_and_those_shown_data();
    void keys_find_the_photos_read_ahead_and_those_shown();
};

void TestPhotoKeys::fast_keys_show_the_photo_of_the_fish_shown_data() {
    QTest::addColumn<QList<int>>("keys");
    const QList<int> downs(school.size() - 1, Qt::Key_Down);
    QTest::newRow("Down to the last fish") << downs;
    QTest::newRow("Down to the last fish and Up to the first")
        << downs + QList<int>(school.size() - 1, Qt::Key_Up);
    QTest::newRow("Down, Up, Down in turn")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,   Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Up,   Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};
    QTest::newRow("End, then Home") << QList<int>{Qt::Key_End, Qt::Key_Home};
}

// The keys come back to back, each as soon as the one before has shown its fish; after each the
// frame holds the photo of the fish shown or is still empty, never another fish's photo, and
// once the decodings are over it shows the photo of the fish the keys stopped on.
void TestPhotoKeys::fast_keys_show_the_photo_of_the_fish_shown() {
    QFETCH(QList<int>, keys);
    Pond x(school);
    x.click_row(school.first().name);
    QTRY_VERIFY(near(x.centre(), school.first().colour));
    const QColor empty = x.frame()->palette().color(QPalette::Window);
    for (const int key : keys) {
        QTest::keyClick(x.view(), Qt::Key(key));
        const QString name = x.shown_name();
        QCOMPARE(x.frame()->toolTip(), x.photo(name));
        QVERIFY2(near(x.centre(), colour_of(name)) || x.centre() == empty.rgb(), qPrintable(name));
        // What was decoded meanwhile lands between two keys.
        QCoreApplication::processEvents();
        QVERIFY2(near(x.centre(), colour_of(name)) || x.centre() == empty.rgb(), qPrintable(name));
    }
    const QString last = x.shown_name();
    QTRY_VERIFY(near(x.centre(), colour_of(last)));
    x.decodings_over();
    QVERIFY(near(x.centre(), colour_of(last)));
    QCOMPARE(x.frame()->toolTip(), x.photo(last));
    QCOMPARE(x.frame()->size(), photo_fit::landscape_frame);
    QCOMPARE(x.messages(), QStringList());
}

void TestPhotoKeys::a_photo_changed_between_two_visits_is_read_as_it_is_data() {
    QTest::addColumn<bool>("removed");
    QTest::newRow("replaced by another picture") << false;
    QTest::newRow("removed") << true;
}

// The first fish is shown, then the second, and while the second is shown the first fish's
// file is replaced or removed; Up shows the first fish with its file as it is now.
void TestPhotoKeys::a_photo_changed_between_two_visits_is_read_as_it_is() {
    QFETCH(bool, removed);
    const QList<Fish> two = school.mid(0, 2);
    Pond x(two);
    const QString first = x.photo(two[0].name);
    x.click_row(two[0].name);
    QTRY_VERIFY(near(x.centre(), two[0].colour));
    QTest::keyClick(x.view(), Qt::Key_Down);
    QTRY_VERIFY(near(x.centre(), two[1].colour));
    x.decodings_over();
    const QDateTime before = QFileInfo(first).lastModified();
    QVERIFY(QFile::remove(first));
    const QColor now(30, 40, 220);
    if (!removed) {
        // Another picture, another size, written later.
        QVERIFY(write_photo(first, now, QSize(1600, 1200)));
        QFile f(first);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(before.addSecs(2), QFileDevice::FileModificationTime));
    }
    QTest::keyClick(x.view(), Qt::Key_Up);
    QCOMPARE(x.shown_name(), two[0].name);
    if (removed) {
        // Said while the key shows the fish, with the default picture in the empty frame's place.
        QCOMPARE(x.messages().size(), 1);
        QVERIFY(x.messages().first().contains(first));
        QCOMPARE(x.frame()->toolTip(), QString());
        QCOMPARE(x.frame()->geometry().top(), photo_fit::empty_frame_top);
        QVERIFY(!near(x.centre(), two[0].colour));
        x.decodings_over();
        QVERIFY(!near(x.centre(), two[0].colour));
        return;
    }
    QCOMPARE(x.frame()->toolTip(), first);
    QVERIFY(!near(x.centre(), two[0].colour));
    QTRY_VERIFY(near(x.centre(), now));
    x.decodings_over();
    QVERIFY(near(x.centre(), now));
    QCOMPARE(x.messages(), QStringList());
}

// A fish whose photo file is missing, between two fish with photos: the key that shows it says
// so before it returns, once, and the next key shows the next fish's photo.
void TestPhotoKeys::a_missing_photo_is_said_while_its_fish_is_shown() {
    const QList<Fish> three = school.mid(0, 3);
    Pond x(three);
    const QString missing = x.photo(three[1].name);
    x.click_row(three[0].name);
    QTRY_VERIFY(near(x.centre(), three[0].colour));
    x.decodings_over();
    QVERIFY(QFile::remove(missing));
    QTest::keyClick(x.view(), Qt::Key_Down);
    QCOMPARE(x.shown_name(), three[1].name);
    QCOMPARE(x.messages().size(), 1);
    QVERIFY(x.messages().first().contains(missing));
    QCOMPARE(x.frame()->geometry().top(), photo_fit::empty_frame_top);
    QTest::keyClick(x.view(), Qt::Key_Down);
    QCOMPARE(x.shown_name(), three[2].name);
    QCOMPARE(x.frame()->toolTip(), x.photo(three[2].name));
    QTRY_VERIFY(near(x.centre(), three[2].colour));
    QCOMPARE(x.messages().size(), 1);
}

void TestPhotoKeys::keys_find_the_photos_read_ahead_and_those_shown_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("keys");
    const int down = Qt::Key_Down, up = Qt::Key_Up;
    QTest::newRow("three Down keys") << "Aiko" << QList<int>{} << QList<int>{down, down, down};
    QTest::newRow("three Up keys, going up") << "Jun" << QList<int>{up} << QList<int>{up, up, up};
    QTest::newRow("Up to the fish just shown") << "Aiko" << QList<int>{down} << QList<int>{up};
    QTest::newRow("Up over five fish shown on the way down")
        << "Aiko" << QList<int>{down, down, down, down, down} << QList<int>{up, up, up, up, up};
}

// A keeper who stops on a fish leaves the window time to decode: the photos of the next three
// fish in the direction the keys go, and those of the fish shown on the way, are then ready, so
// each of the following keys shows its fish with its photo before it returns.
void TestPhotoKeys::keys_find_the_photos_read_ahead_and_those_shown() {
    QFETCH(QString, start);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, keys);
    Pond x(school);
    x.click_row(start);
    QTRY_VERIFY(near(x.centre(), colour_of(start)));
    for (const int key : before) {
        x.decodings_over();
        QTest::keyClick(x.view(), Qt::Key(key));
        QTRY_VERIFY(near(x.centre(), colour_of(x.shown_name())));
    }
    x.decodings_over();
    for (const int key : keys) {
        const QString was = x.shown_name();
        QTest::keyClick(x.view(), Qt::Key(key));
        QVERIFY(x.shown_name() != was);
        QVERIFY2(near(x.centre(), colour_of(x.shown_name())), qPrintable(x.shown_name()));
    }
}

QTEST_MAIN(TestPhotoKeys)
#include "tst_photo_keys.moc"
