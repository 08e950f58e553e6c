/*
 * Checks the side panel's photo rules: when a photo counts as landscape, where each of the three
 * panes sits in the tab strip, and how pickPhoto chooses a record, an entry and a pane. Records
 * are built in memory by Table, whose view answers line requests from a lambda. Draws come from a
 * seeded QRandomGenerator or from Script, which replays fixed numbers and logs each bound asked
 * for, so the logged bounds show the order of draws: record, then entry, then pane.
 */
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include "online/core/side_panes.h"

// Where the side panel's photo panes stand and which photo a slide-show step picks.
class TestSidePanes : public QObject {
    Q_OBJECT
private slots:
    void orientation_data();
    void orientation();
    void pane_places_data();
    void pane_places();
    void default_picture_data();
    void default_picture();
    void scripted_pick_data();
    void scripted_pick();
    void seeded_generator_picks_either_entry();
};

namespace {

// Separators placed between an entry's fields; entry() uses them in the order 254, 255, 253, 252,
// 251.
const QChar c251(0xFB), c252(0xFC), c253(0xFD), c254(0xFE), c255(0xFF);
const QString guid = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

// One photo entry as a record's photo line holds it.
QString entry(const QString &number, const QString &path, const QString &caption) {
    return QChar('[') + number + QChar(']') + path + c254 + caption + c255 + guid + c253 +
           QStringLiteral("00") + c252 + QStringLiteral("00") + c251;
}

// Records of 20 lines: each given by its kind word and its photo line.
struct Table {
    QList<std::pair<QString, QString>> records;
    side_panes::Records view() const {
        side_panes::Records r;
        r.count = int(records.size());
        r.lines_per_record = 20;
        // The lambda captures a copy, so the returned Records stay usable after this Table changes
        // or is gone.
        auto copy = records;
        r.line = [copy](qsizetype line) -> QString {
            const qsizetype record = (line - 1) / 20;
            const qsizetype offset = (line - 1) % 20;
            if (record < 0 || record >= copy.size()) return {};
            if (offset == 0) return copy[record].first;
            if (offset == 7) return copy[record].second;
            return QStringLiteral("x");
        };
        return r;
    }
};

// Hands out the listed numbers in turn and counts the draws; every bound is recorded.
struct Script {
    QList<int> numbers;
    QList<int> bounds;
    side_panes::Draw draw() {
        // The lambda holds this, so the Script must outlive every call of the draw; once its
        // numbers run out it answers 0.
        return [this](int m) {
            bounds << m;
            return numbers.isEmpty() ? 0 : numbers.takeFirst();
        };
    }
};

// The second entry has brackets in its path and a bracketed number in its caption. A parser that
// split entries at every '[' would cut them, and the picks below expect that path whole.
const QString two_photos =
    entry(QStringLiteral("001"), QStringLiteral("/photos/koi.jpg"), QStringLiteral("Koi")) +
    entry(QStringLiteral("002"), QStringLiteral("/photos/pond [east].jpg"),
          QStringLiteral("caption with [007] inside"));

} // namespace

// Landscape means width over height of at least 0.9: 900 by 1000 is exactly 0.9 and counts, 899 by
// 1000 does not, and a square does.
void TestSidePanes::orientation_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("800 x 600") << QSize(800, 600) << true;
    QTest::newRow("600 x 800") << QSize(600, 800) << false;
    QTest::newRow("ratio 0.9 exactly") << QSize(900, 1000) << true;
    QTest::newRow("just under 0.9") << QSize(899, 1000) << false;
    QTest::newRow("square") << QSize(500, 500) << true;
}

void TestSidePanes::orientation() {
    QFETCH(QSize, picture);
    QFETCH(bool, landscape);
    QCOMPARE(side_panes::is_landscape(picture), landscape);
}

void TestSidePanes::pane_places_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QRect>("expected");
    // The tab strip at top 100, left 900, width 300, height 500.
    QTest::newRow("portrait, pane 2") << 2 << false << QRect(945, 210, 210, 280);
    // Landscape panes are 280 by 210 and sit 10 in from the strip's left edge, with tops 115 apart
    // starting 30 below the strip's top. Portrait panes are 210 by 280, centred at 945 = 900 +
    // (300 - 210) / 2, with tops 80 apart.
    QTest::newRow("landscape, pane 3") << 3 << true << QRect(910, 360, 280, 210);
    QTest::newRow("landscape, pane 1") << 1 << true << QRect(910, 130, 280, 210);
    QTest::newRow("landscape, pane 2") << 2 << true << QRect(910, 245, 280, 210);
    QTest::newRow("portrait, pane 1") << 1 << false << QRect(945, 130, 210, 280);
    QTest::newRow("portrait, pane 3") << 3 << false << QRect(945, 290, 210, 280);
}

void TestSidePanes::pane_places() {
    QFETCH(int, pane);
    QFETCH(bool, landscape);
    QFETCH(QRect, expected);
    QCOMPARE(side_panes::paneGeometry(QRect(900, 100, 300, 500), pane, landscape), expected);
}

void TestSidePanes::default_picture_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("photo_lines");
    QTest::addColumn<int>("draws");
    // Before the show has started no draw is made, and with no records there is nothing to draw.
    // When every record is an analysis or has an empty photo line, pickPhoto gives up after
    // max_draws draws.
    QTest::newRow("first step") << false << QStringList{"POISSON"} << QStringList{two_photos} << 0;
    QTest::newRow("no records") << true << QStringList{} << QStringList{} << 0;
    QTest::newRow("only analyses") << true << QStringList{"ANALYSE", "ANALYSE"}
                                   << QStringList{two_photos, two_photos} << side_panes::max_draws;
    QTest::newRow("only empty photo lists") << true << QStringList{"POISSON", "ETANG", "PLANTE"}
                                            << QStringList{"", "", ""} << side_panes::max_draws;
}

void TestSidePanes::default_picture() {
    QFETCH(bool, started);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, photo_lines);
    QFETCH(int, draws);
    Table t;
    for (int k = 0; k < kinds.size(); ++k)
        t.records << std::pair{kinds[k], photo_lines[k]};
    // A fixed seed keeps the draws repeatable; the lambda counts each draw so the limit can be
    // checked.
    QRandomGenerator g(7);
    int count = 0;
    const side_panes::Pick pick = side_panes::pickPhoto(t.view(), started, [&](int m) {
        ++count;
        return int(g.bounded(m));
    });
    QVERIFY(pick.default_picture);
    QVERIFY(pick.path.isEmpty());
    QCOMPARE(pick.pane, 0); // all three panes
    QCOMPARE(count, draws);
}

void TestSidePanes::scripted_pick_data() {
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pane");
    QTest::addColumn<QList<int>>("bounds");
    // Records: an analysis with something in line 7, a fish without photos, a pond with two.
    QTest::newRow("first entry, pane 1")
        << QList<int>{2, 0, 0} << QStringLiteral("/photos/koi.jpg") << 1 << QList<int>{3, 2, 3};
    // Bounds 3, 2, 3: a record of three, an entry of the pond's two, then a pane, which is the
    // drawn number plus one. In the first row, 2 picks the pond, 0 its first entry and 0 pane 1.
    QTest::newRow("second entry, pane 3")
        << QList<int>{2, 1, 2} << QStringLiteral("/photos/pond [east].jpg") << 3 << QList<int>{3, 2, 3};
    // Here 0 draws the analysis and 1 the fish without photos, each costing another record draw of
    // bound 3, before 2 reaches the pond; then 1 picks its second entry and 1 pane 2.
    QTest::newRow("analysis and empty list drawn first")
        << QList<int>{0, 1, 2, 1, 1} << QStringLiteral("/photos/pond [east].jpg") << 2
        << QList<int>{3, 3, 3, 2, 3};
}

void TestSidePanes::scripted_pick() {
    QFETCH(QList<int>, numbers);
    QFETCH(QString, path);
    QFETCH(int, pane);
    QFETCH(QList<int>, bounds);
    Table t;
    t.records << std::pair{QStringLiteral("ANALYSE"), two_photos}
              << std::pair{QStringLiteral("POISSON"), QString()}
              << std::pair{QStringLiteral("ETANG"), two_photos};
    Script s{numbers, {}};
    const side_panes::Pick pick = side_panes::pickPhoto(t.view(), true, s.draw());
    QVERIFY(!pick.default_picture);
    QCOMPARE(pick.path, path);
    QCOMPARE(pick.pane, pane);
    QCOMPARE(s.bounds, bounds);
}

void TestSidePanes::seeded_generator_picks_either_entry() {
    Table t;
    t.records << std::pair{QStringLiteral("POISSON"), two_photos};
    // One generator serves all 200 picks, so this seed gives a repeatable series in which both
    // entries and all three panes appear.
    QRandomGenerator g(2024);
    QSet<QString> paths;
    QSet<int> panes;
    for (int k = 0; k < 200; ++k) {
        const side_panes::Pick pick =
            side_panes::pickPhoto(t.view(), true, [&](int m) { return int(g.bounded(m)); });
        QVERIFY(!pick.default_picture);
        paths << pick.path;
        panes << pick.pane;
    }
    QCOMPARE(paths, (QSet<QString>{"/photos/koi.jpg", "/photos/pond [east].jpg"}));
    QCOMPARE(panes, (QSet<int>{1, 2, 3}));
}

QTEST_APPLESS_MAIN(TestSidePanes)
#include "tst_side_panes.moc"
