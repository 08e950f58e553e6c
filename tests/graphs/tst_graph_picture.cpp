// The drawing of one graph, probed pixel by pixel: axes, segments, unjoined missing values,
// green and red tolerance rings, zoom-bound markers, the read-out cursor, and a dense series
// drawn reduced per column that still covers what every point covered.
#include <QDir>
#include <QtTest>

#include "graphs/graph_picture.h"

using graph_plot::Dot;
using graph_plot::Point;

class TestGraphPicture : public QObject {
    Q_OBJECT
private slots:
    void axes();
    void segments_and_missing();
    void rings_data();
    void rings();
    void markers_and_cursor();
    void dense_series_reduced();
    void dense_runs_apart();
    void far_points_clipped();
    void dense_far_points_clipped();
    void dense_rings_as_single_ones();
};

namespace {
const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0), white = qRgb(255, 255, 255),
           green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);

// The colours found within `radius` pixels of (x, y), and the farthest distance of `colour`.
int farthest(const QImage &img, int x, int y, QRgb colour, int radius = 8) {
    int far = -1;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (img.valid(x + dx, y + dy) && img.pixel(x + dx, y + dy) == colour)
                far = std::max(far, std::max(std::abs(dx), std::abs(dy)));
    return far;
}

void save(const QImage &img, const char *name) {
    const QString folder = QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT);
    QDir().mkpath(folder);
    img.save(folder + QStringLiteral("/graph_picture_%1.png").arg(QLatin1String(name)));
}
} // namespace

void TestGraphPicture::axes() {
    const QImage img = graph_picture::blank();
    QCOMPARE(img.size(), QSize(857, 273));
    QCOMPARE(img.pixel(20, 240), yellow);
    QCOMPARE(img.pixel(840, 240), yellow);
    QCOMPARE(img.pixel(430, 240), yellow);
    QCOMPARE(img.pixel(20, 10), yellow);
    QCOMPARE(img.pixel(20, 120), yellow);
    QCOMPARE(img.pixel(841, 240), black);
    QCOMPARE(img.pixel(20, 9), black);
    QCOMPARE(img.pixel(19, 120), black);
    QCOMPARE(img.pixel(400, 100), black);
}

void TestGraphPicture::segments_and_missing() {
    QImage img = graph_picture::blank();
    graph_plot::Series s;
    s.points = {Point{1, 100, 100}, Point{2, 200, 100}, Point{3, 300, 240, Dot::none, true},
                Point{4, 400, 50}};
    graph_picture::draw_series(img, s, 16777215);
    save(img, "segments");
    QCOMPARE(img.pixel(150, 100), white);
    QCOMPARE(img.pixel(100, 100), white);
    QCOMPARE(img.pixel(200, 100), white);
    // The missing value is joined to neither neighbour.
    QCOMPARE(img.pixel(250, 170), black);
    QCOMPARE(img.pixel(350, 145), black);
    QCOMPARE(img.pixel(250, 100), black);
}

void TestGraphPicture::rings_data() {
    QTest::addColumn<int>("dot");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("radius");
    QTest::newRow("inside: green, radius 2") << int(Dot::green) << green << 2;
    QTest::newRow("outside: red, radius 4") << int(Dot::red) << red << 4;
}

void TestGraphPicture::rings() {
    QFETCH(int, dot);
    QFETCH(QRgb, colour);
    QFETCH(int, radius);
    QImage img = graph_picture::blank();
    graph_plot::Series s;
    s.points = {Point{1, 400, 120, Dot(dot)}};
    graph_picture::draw_series(img, s, 16777215);
    save(img, dot == int(Dot::green) ? "ring_green" : "ring_red");
    QCOMPARE(farthest(img, 400, 120, colour), radius);
    // A lone point draws nothing but its rings.
    QCOMPARE(farthest(img, 400, 120, white), -1);
}

void TestGraphPicture::markers_and_cursor() {
    QImage img = graph_picture::blank();
    graph_picture::draw_zoom_markers(img, 100, 700);
    graph_picture::draw_cursor(img, 420.0046);
    save(img, "markers");
    QCOMPARE(farthest(img, 100, 255, green), 4);
    QCOMPARE(farthest(img, 700, 255, red), 4);
    QCOMPARE(farthest(img, 100, 255, red), -1);
    QCOMPARE(img.pixel(420, 5), yellow);
    QCOMPARE(img.pixel(420, 100), yellow);
    QCOMPARE(img.pixel(420, 250), yellow);
    QCOMPARE(img.pixel(420, 4), black);
    QCOMPARE(img.pixel(421, 100), black);
}

void TestGraphPicture::dense_series_reduced() {
    // 5000 points over 50 columns, zig-zagging between y 50 and y 200: each column is covered
    // from top to bottom, as drawing every segment would cover it.
    graph_plot::Series s;
    for (int i = 0; i < 5000; ++i)
        s.points.append(Point{i + 1, 100 + i / 100.0, i % 2 ? 50.0 : 200.0});
    QVERIFY(s.points.size() > graph_picture::exact_points);
    QImage reduced = graph_picture::blank();
    graph_picture::draw_series(reduced, s, 16777215);
    save(reduced, "dense");
    for (int x = 100; x < 150; ++x)
        for (int y : {50, 80, 125, 170, 200})
            QVERIFY2(reduced.pixel(x, y) == white, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    QCOMPARE(reduced.pixel(99, 125), black);
    QCOMPARE(reduced.pixel(151, 125), black);
    QCOMPARE(reduced.pixel(120, 49), black);
    QCOMPARE(reduced.pixel(120, 201), black);
}

void TestGraphPicture::dense_runs_apart() {
    // Two joined runs over the same 20 columns, split by a missing value: one zig-zags between
    // y 50 and 80, the other between 150 and 180. Each column holds both spans and nothing
    // between them.
    graph_plot::Series s;
    for (int i = 0; i < 1000; ++i)
        s.points.append(Point{i + 1, 300 + i / 50.0, i % 2 ? 50.0 : 80.0});
    s.points.append(Point{1001, 320, 240, Dot::none, true});
    for (int i = 0; i < 1000; ++i)
        s.points.append(Point{1002 + i, 300 + i / 50.0, i % 2 ? 150.0 : 180.0});
    QImage img = graph_picture::blank();
    graph_picture::draw_series(img, s, 16777215);
    save(img, "dense_apart");
    for (int x = 300; x < 320; ++x) {
        for (int y : {50, 65, 80, 150, 165, 180})
            QVERIFY2(img.pixel(x, y) == white, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        for (int y : {49, 81, 115, 149, 181})
            QVERIFY2(img.pixel(x, y) == black, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

void TestGraphPicture::dense_far_points_clipped() {
    // Points far outside the picture in a dense series: the segments are clipped, the ones
    // that cross the picture still drawn.
    graph_plot::Series s;
    for (int i = 0; i < 2000; ++i)
        s.points.append(Point{i + 1, 100 + i / 10.0, i % 2 ? -1e12 : 1e12});
    s.points.append(Point{2001, 400, 100});
    s.points.append(Point{2002, 500, 100});
    QImage img = graph_picture::blank();
    graph_picture::draw_series(img, s, 16777215);
    QCOMPARE(img.pixel(150, 100), white);
    QCOMPARE(img.pixel(450, 100), white);
    QCOMPARE(img.pixel(600, 100), black);
}

void TestGraphPicture::dense_rings_as_single_ones() {
    // The dots of a dense series, away from the edges and cut by them, are the rings a short
    // series draws at the same places.
    const QList<Point> places = {Point{1, 400, 120, Dot::red, true}, Point{2, 410, 120, Dot::green, true},
                                 Point{3, 1, 2, Dot::red, true},     Point{4, 855, 271, Dot::red, true},
                                 Point{5, 3, 268, Dot::green, true}, Point{6, 853, 4, Dot::green, true},
                                 Point{7, 5, 5, Dot::red, true},     Point{8, 851, 267, Dot::red, true}};
    graph_plot::Series few, many;
    few.points = places;
    for (int i = 0; i <= graph_picture::exact_points; ++i)
        many.points.append(places[i % places.size()]);
    QImage single = graph_picture::blank(), dense = graph_picture::blank();
    graph_picture::draw_series(single, few, 16777215);
    graph_picture::draw_series(dense, many, 16777215);
    save(dense, "dense_rings");
    QCOMPARE(single.pixel(404, 120), red);
    QCOMPARE(single.pixel(412, 120), green);
    QCOMPARE(dense, single);
}

void TestGraphPicture::far_points_clipped() {
    QImage img = graph_picture::blank();
    graph_plot::Series s;
    s.points = {Point{1, -1e12, 100}, Point{2, 400, 1e300, Dot::red}, Point{3, 500, 100}};
    graph_picture::draw_series(img, s, 255);
    QCOMPARE(img.pixel(400, 100), black);
}

QTEST_MAIN(TestGraphPicture)
#include "tst_graph_picture.moc"
