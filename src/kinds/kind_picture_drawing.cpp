/*
 * Paints each of the seven kind pictures with QPainter in a 48 x 30 space. paint turns on
 * antialiasing, then switches on the Picture to one drawer in the anonymous namespace. Each drawer
 * builds its shapes from the path helpers ellipse and rect, or from hand-made curves, and draws
 * them through shape and line. Those two set the brush and pen before every draw, so no drawer
 * depends on what an earlier one left on the painter. Shapes drawn later cover earlier ones, so
 * the order inside a drawer sets the layering.
 */
#include "kinds/kind_picture_drawing.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace kind_pictures {

namespace {

// A null fill leaves the path only outlined, and a null stroke leaves it only filled. A stroke
// with width 0 gets Qt's cosmetic one-pixel pen. QColor parses the "#rrggbb" texts.
void shape(QPainter &p, const QPainterPath &path, const char *fill, const char *stroke = nullptr,
           double width = 0) {
    p.setBrush(fill ? QBrush(QColor(QLatin1String(fill))) : QBrush(Qt::NoBrush));
    p.setPen(stroke ? QPen(QColor(QLatin1String(stroke)), width) : QPen(Qt::NoPen));
    p.drawPath(path);
}

// Only the pen is set: the brush left by the last shape call has no effect on a line.
void line(QPainter &p, QPointF from, QPointF to, const char *colour, double width) {
    p.setPen(QPen(QColor(QLatin1String(colour)), width));
    p.drawLine(from, to);
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// A radius of 0 or less gives sharp corners. In this file only disease's card passes a radius (3).
QPainterPath rect(double x, double y, double w, double h, double radius = 0) {
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        path.addRect(QRectF(x, y, w, h));
    return path;
}

void fish(QPainter &p) {
    // The body is two cubic curves between (6,15) and (36,15), over the top and back under. The
    // tail starts at x 35 and is drawn afterwards, so it covers the body's end.
    QPainterPath body(QPointF(6, 15));
    body.cubicTo(12, 4, 28, 3, 36, 15);
    body.cubicTo(28, 27, 12, 26, 6, 15);
    body.closeSubpath();
    shape(p, body, "#f08a24", "#8a4a10", 1.5);
    QPainterPath tail(QPointF(35, 15));
    tail.lineTo(46, 6);
    tail.lineTo(44, 15);
    tail.lineTo(46, 24);
    tail.closeSubpath();
    shape(p, tail, "#f08a24", "#8a4a10", 1.5);
    shape(p, ellipse(13, 13, 2, 2), "#1a1a1a");
    // The gill is an open curve given no fill, so only its stroke shows. A fill would close it
    // into a lens.
    QPainterPath gill(QPointF(20, 8));
    gill.cubicTo(23, 12, 23, 18, 20, 22);
    shape(p, gill, nullptr, "#8a4a10", 1.2);
}

void plant(QPainter &p) {
    // The stem goes first so the leaves and the flower are painted over it.
    line(p, {24, 29}, {24, 9}, "#2e7d32", 2);
    QPainterPath left(QPointF(24, 16));
    left.cubicTo(16, 16, 12, 10, 12, 5);
    left.cubicTo(18, 5, 24, 9, 24, 16);
    left.closeSubpath();
    shape(p, left, "#4caf50", "#2e7d32", 1.2);
    QPainterPath right(QPointF(24, 20));
    right.cubicTo(32, 20, 36, 14, 36, 9);
    right.cubicTo(30, 9, 24, 13, 24, 20);
    right.closeSubpath();
    shape(p, right, "#66bb6a", "#2e7d32", 1.2);
    shape(p, ellipse(24, 7, 3, 4), "#e91e63");
    line(p, {14, 29}, {34, 29}, "#6d4c41", 2);
}

void pump(QPainter &p) {
    shape(p, rect(4, 12, 10, 6), "#90a4ae", "#37474f", 1.2);
    shape(p, ellipse(24, 15, 10, 10), "#607d8b", "#263238", 1.5);
    // Three spokes run from the hub's centre (24,15) out towards its rim.
    for (const QPointF to : {QPointF(24, 7), QPointF(31, 19), QPointF(17, 19)})
        line(p, {24, 15}, to, "#eceff1", 2);
    shape(p, rect(33, 4, 6, 8), "#90a4ae", "#37474f", 1.2);
    line(p, {39, 6}, {45, 6}, "#1e88e5", 2.5);
    shape(p, rect(14, 25, 20, 3), "#37474f");
}

void analysis(QPainter &p) {
    // A test tube, half full, and a few drops.
    QPainterPath tube(QPointF(21, 2));
    tube.lineTo(21, 24);
    // The arc's rectangle is centred on (24,24) with radius 3. It starts at 180 degrees, the left
    // point (21,24), which is where the path already stands. The 180-degree sweep passes the
    // bottom and ends at (27,24), rounding the tube's foot.
    tube.arcTo(QRectF(21, 21, 6, 6), 180, 180);
    tube.lineTo(27, 2);
    shape(p, tube, "#ffffff", "#37474f", 1.5);
    line(p, {19, 2}, {29, 2}, "#37474f", 1.5);
    QPainterPath water(QPointF(21.8, 14));
    water.lineTo(26.2, 14);
    water.lineTo(26.2, 24);
    // This arc runs 0.8 inside the tube wall, radius 2.2 about (24,24). It goes from (26.2,24)
    // clockwise under to (21.8,24), and closeSubpath returns up to (21.8,14), so the tube's
    // outline stays visible around the water.
    water.arcTo(QRectF(21.8, 21.8, 4.4, 4.4), 0, -180);
    water.closeSubpath();
    shape(p, water, "#29b6f6");
    shape(p, ellipse(35, 10, 2, 2), "#29b6f6");
    shape(p, ellipse(38, 17, 1.5, 1.5), "#29b6f6");
    shape(p, ellipse(13, 12, 1.5, 1.5), "#29b6f6");
}

void logbook(QPainter &p) {
    QPainterPath left(QPointF(24, 5));
    left.cubicTo(19, 2, 12, 2, 7, 4);
    left.lineTo(7, 27);
    left.cubicTo(12, 25, 19, 25, 24, 28);
    left.closeSubpath();
    shape(p, left, "#fff8e1", "#5d4037", 1.5);
    QPainterPath right(QPointF(24, 5));
    right.cubicTo(29, 2, 36, 2, 41, 4);
    right.lineTo(41, 27);
    right.cubicTo(36, 25, 29, 25, 24, 28);
    right.closeSubpath();
    shape(p, right, "#fff8e1", "#5d4037", 1.5);
    for (const double y : {10.0, 14.0, 18.0}) {
        line(p, {11, y}, {20, y}, "#8d6e63", 1.2);
        // The first two right-hand lines, at y 10 and 14, end at x 37. The one at y 18 ends at 35.
        line(p, {28, y}, {y < 18 ? 37.0 : 35.0, y}, "#8d6e63", 1.2);
    }
}

void pond(QPainter &p) {
    // The outer ellipse (21 x 10) goes under the water ellipse (18 x 8), leaving a rim 3 wide at
    // the sides and 2 at the top and bottom.
    shape(p, ellipse(24, 18, 21, 10), "#8d6e63");
    shape(p, ellipse(24, 18, 18, 8), "#42a5f5", "#1565c0", 1.2);
    QPainterPath waves(QPointF(12, 17));
    waves.cubicTo(15, 15, 18, 19, 21, 17);
    // moveTo starts the second wave as its own subpath, so no stroke joins the two waves.
    waves.moveTo(26, 20);
    waves.cubicTo(29, 18, 32, 22, 35, 20);
    shape(p, waves, nullptr, "#e3f2fd", 1.2);
    line(p, {40, 14}, {40, 3}, "#388e3c", 1.5);
    line(p, {43, 14}, {44, 5}, "#388e3c", 1.5);
}

void disease(QPainter &p) {
    shape(p, rect(9, 1, 30, 28, 3), "#ffffff", "#b71c1c", 1.2);
    QPainterPath cross(QPointF(20, 5));
    // Twelve corners starting from (20,5) outline a plus 20 wide (x 14 to 34) and 20 tall (y 5 to
    // 25), centred on (24,15) like the card.
    for (const QPointF c :
         {QPointF(28, 5), QPointF(28, 11), QPointF(34, 11), QPointF(34, 19), QPointF(28, 19), QPointF(28, 25),
          QPointF(20, 25), QPointF(20, 19), QPointF(14, 19), QPointF(14, 11), QPointF(20, 11)})
        cross.lineTo(c);
    cross.closeSubpath();
    shape(p, cross, "#e53935");
}

} // namespace

void paint(QPainter &p, Picture picture) {
    // Antialiasing is set here for every picture, because no drawer sets it itself.
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case Picture::fish:
        fish(p);
        break;
    case Picture::plant:
        plant(p);
        break;
    case Picture::pump:
        pump(p);
        break;
    case Picture::analysis:
        analysis(p);
        break;
    case Picture::logbook:
        logbook(p);
        break;
    case Picture::pond:
        pond(p);
        break;
    case Picture::disease:
        disease(p);
        break;
    }
}

} // namespace kind_pictures
