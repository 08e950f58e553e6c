/*
 * Checks the pure functions behind photo browsing: the step buttons' labels and states, the photo
 * each step reaches, when the selector shows and how its entries map to photos, when the slide
 * show may start, and how SlideShow counts ticks. Photos are numbered from 1, and current 0 means
 * no photo. Functions that may find nothing return an optional, which the tests fold to 0 with
 * value_or. A SlideShow's ticks move nothing until toggle starts it.
 */
#include <QList>
#include <QTest>

#include "records/core/photo_browsing.h"

using namespace photo_browsing;

class TestPhotoBrowsing : public QObject {
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void steps_data();
    void steps();
    void selector_data();
    void selector();
    void slide_show_button_data();
    void slide_show_button();
    void slide_show_ticks_data();
    void slide_show_ticks();
    void slide_show_stops();
};

// A step button names the photo it leads to, as 9 of 12 gives "<< 8 <<" and ">> 10 >>"; an end
// with nowhere to go shows "||" disabled.
void TestPhotoBrowsing::buttons_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("previous_enabled");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("next_enabled");
    QTest::newRow("no photo") << 0 << 0 << "||" << false << "||" << false;
    QTest::newRow("one photo") << 1 << 1 << "||" << false << "||" << false;
    QTest::newRow("first of four") << 1 << 4 << "||" << false << ">> 2 >>" << true;
    QTest::newRow("second of four") << 2 << 4 << "<< 1 <<" << true << ">> 3 >>" << true;
    QTest::newRow("last of three") << 3 << 3 << "<< 2 <<" << true << "||" << false;
    QTest::newRow("last of a hundred") << 100 << 100 << "<< 99 <<" << true << "||" << false;
    QTest::newRow("ninth of twelve") << 9 << 12 << "<< 8 <<" << true << ">> 10 >>" << true;
}

void TestPhotoBrowsing::buttons() {
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QString, previous);
    QFETCH(bool, previous_enabled);
    QFETCH(QString, next);
    QFETCH(bool, next_enabled);
    // previous_button takes no count, since a previous photo exists whenever current is above 1;
    // the parentheses around ButtonState keep its comma out of the macro's arguments.
    QCOMPARE(previous_button(current), (ButtonState{previous, previous_enabled}));
    QCOMPARE(next_button(current, count), (ButtonState{next, next_enabled}));
}

void TestPhotoBrowsing::steps_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("previous"); // 0: the button does nothing
    QTest::addColumn<int>("next");
    QTest::newRow("no photo") << 0 << 0 << 0 << 0;
    QTest::newRow("one photo") << 1 << 1 << 0 << 0;
    QTest::newRow("first of three") << 1 << 3 << 0 << 2;
    QTest::newRow("middle of three") << 2 << 3 << 1 << 3;
    QTest::newRow("last of three") << 3 << 3 << 2 << 0;
}

void TestPhotoBrowsing::steps() {
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, previous);
    QFETCH(int, next);
    QCOMPARE(previous_photo(current, count).value_or(0), previous);
    QCOMPARE(next_photo(current, count).value_or(0), next);
}

// The rows put the selector's threshold between 4 and 5 photos.
void TestPhotoBrowsing::selector_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("visible");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("four") << 4 << false;
    QTest::newRow("five") << 5 << true;
    QTest::newRow("a hundred") << 100 << true;
}

void TestPhotoBrowsing::selector() {
    QFETCH(int, count);
    QFETCH(bool, visible);
    QCOMPARE(selector_visible(count), visible);
    // Entry 0 is photo 1 and the last entry the last photo; there is nothing past it.
    if (count > 0) {
        QCOMPARE(photo_of_selector_index(0, count).value_or(0), 1);
        QCOMPARE(photo_of_selector_index(count - 1, count).value_or(0), count);
    }
    // An index equal to count is one past the end and -1 is before the start; both give an empty
    // optional, also when count is 0.
    QVERIFY(!photo_of_selector_index(count, count));
    QVERIFY(!photo_of_selector_index(-1, count));
}

// Two photos are the fewest to step between, and editing refuses the show whatever the count.
void TestPhotoBrowsing::slide_show_button_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("one") << 1 << false << false;
    QTest::newRow("two") << 2 << false << true;
    QTest::newRow("three") << 3 << false << true;
    QTest::newRow("three while editing") << 3 << true << false;
}

void TestPhotoBrowsing::slide_show_button() {
    QFETCH(int, count);
    QFETCH(bool, editing);
    QFETCH(bool, enabled);
    QCOMPARE(slide_show_enabled(count, editing), enabled);
}

void TestPhotoBrowsing::slide_show_ticks_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    // The photo shown after each tick.
    QTest::addColumn<QList<int>>("shown");
    // With a countdown of 3, the third tick moves on and wraps from the last photo to 1: on 3 of
    // 3, ticks 1 and 2 keep 3 and tick 3 shows 1.
    QTest::newRow("started on 3 of 3") << 3 << 3 << QList<int>{3, 3, 1, 1, 1, 2, 2, 2, 3};
    QTest::newRow("started on 1 of 4") << 4 << 1 << QList<int>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1};
    QTest::newRow("started on 2 of 2") << 2 << 2 << QList<int>{2, 2, 1, 1, 1, 2};
}

void TestPhotoBrowsing::slide_show_ticks() {
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QList<int>, shown);
    SlideShow show;
    QVERIFY(!show.running());
    show.toggle();
    QVERIFY(show.running());
    QCOMPARE(show.countdown(), 3);
    int current = start;
    for (qsizetype t = 0; t < shown.size(); ++t) {
        // The test keeps the current photo itself and changes it only when tick returns a value,
        // as a caller would.
        const std::optional<int> moved = show.tick(current, count);
        // The photo changes on every third tick only.
        QCOMPARE(moved.has_value(), (t + 1) % 3 == 0);
        if (moved) current = *moved;
        QCOMPARE(current, shown[t]);
    }
}

void TestPhotoBrowsing::slide_show_stops() {
    SlideShow show;
    // Stopped, the timer's ticks do nothing.
    for (int t = 0; t < 6; ++t)
        QVERIFY(!show.tick(1, 3));

    show.toggle();
    QVERIFY(!show.tick(1, 3));
    // The button stops it; started again, it counts three full ticks.
    show.toggle();
    QVERIFY(!show.running());
    QCOMPARE(show.countdown(), 3);
    QVERIFY(!show.tick(1, 3));
    QVERIFY(!show.tick(1, 3));
    show.toggle();
    QVERIFY(!show.tick(1, 3));
    QVERIFY(!show.tick(1, 3));
    // Only this third tick after the restart moves, from 1 to 2, so the two ticks before the stop
    // were not carried over.
    QCOMPARE(show.tick(1, 3).value_or(0), 2);

    // Another command stops it whatever its state, and it stays stopped.
    show.stop();
    QVERIFY(!show.running());
    for (int t = 0; t < 6; ++t)
        QVERIFY(!show.tick(2, 3));
    show.stop();
    QVERIFY(!show.running());

    // With the record's photos gone it shows nothing rather than a photo that is not there.
    show.toggle();
    for (int t = 0; t < 6; ++t)
        QVERIFY(!show.tick(0, 0));
}

QTEST_APPLESS_MAIN(TestPhotoBrowsing)
#include "tst_photo_browsing.moc"
