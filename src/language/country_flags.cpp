/*
 * Draws the country flags with QPainter from bands, crosses, lines and a polygon instead of
 * loading images, so one drawing serves any size. `paint` picks a helper by `Flag`, then draws a
 * dark frame over the result. It saves and restores the painter, so the caller's pen, brush and
 * render hints come back unchanged. `pixmap` renders one flag onto a new pixmap of the requested
 * size. `FlagPicture` shows that pixmap in a label and calls its `on_click` when the left button
 * is released over it.
 */
#include "language/country_flags.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

namespace country_flags {
namespace {

// Bands share the width equally, left to right in list order: three colours on a 60-pixel flag
// give 20 pixels each. Listing a colour twice widens it, as Canada's two white entries do.
void vertical_bands(QPainter &p, const QRectF &r, std::initializer_list<QColor> colours) {
    const qreal w = r.width() / static_cast<qreal>(colours.size());
    qreal x = r.left();
    for (const QColor &c : colours) {
        p.fillRect(QRectF(x, r.top(), w, r.height()), c);
        x += w;
    }
}

// Horizontal bands with relative heights.
void horizontal_bands(QPainter &p, const QRectF &r, std::initializer_list<std::pair<QColor, qreal>> bands) {
    // Heights are shares of the summed weights: Spain's 1, 2, 1 gives a total of 4, so a 40-pixel
    // flag gets bands of 10, 20 and 10 pixels.
    qreal total = 0;
    for (const auto &b : bands)
        total += b.second;
    qreal y = r.top();
    for (const auto &b : bands) {
        const qreal h = r.height() * b.second / total;
        p.fillRect(QRectF(r.left(), y, r.width(), h), b.first);
        y += h;
    }
}

// Each unit-square point is scaled separately by the box's width and height, so a box that is not
// square stretches the leaf.
void maple_leaf(QPainter &p, const QRectF &box, const QColor &colour) {
    // The leaf's outline in a unit square, stem at the bottom.
    static const qreal points[][2] = {
        {0.50, 0.00}, {0.42, 0.16}, {0.34, 0.12}, {0.38, 0.40}, {0.26, 0.28}, {0.22, 0.36}, {0.08, 0.30},
        {0.14, 0.48}, {0.04, 0.54}, {0.26, 0.70}, {0.22, 0.80}, {0.47, 0.76}, {0.47, 1.00}, {0.53, 1.00},
        {0.53, 0.76}, {0.78, 0.80}, {0.74, 0.70}, {0.96, 0.54}, {0.86, 0.48}, {0.92, 0.30}, {0.78, 0.36},
        {0.74, 0.28}, {0.62, 0.40}, {0.66, 0.12}, {0.58, 0.16},
    };
    QPolygonF leaf;
    for (const auto &pt : points)
        leaf << QPointF(box.left() + pt[0] * box.width(), box.top() + pt[1] * box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(leaf);
}

// The wide white diagonals go down first and the narrower red ones over them, then the white cross
// and the red cross on top. On a 40-pixel flag that is diagonals of 8 and about 2.7 pixels and
// crosses of about 13.3 and 8 pixels.
void union_flag(QPainter &p, const QRectF &r) {
    const QColor blue(0x01, 0x21, 0x69), red(0xC8, 0x10, 0x2E);
    p.fillRect(r, blue);
    // Thick pens reach past the ends of the diagonals, so they are clipped to the flag. The clip
    // is restored before the crosses are drawn.
    p.save();
    p.setClipRect(r);
    const qreal h = r.height();
    QPen pen(Qt::white, h * 0.2);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    pen.setColor(red);
    pen.setWidthF(h * 0.067);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.restore();
    const QPointF c = r.center();
    p.fillRect(QRectF(r.left(), c.y() - h / 6, r.width(), h / 3), Qt::white);
    p.fillRect(QRectF(c.x() - h / 6, r.top(), h / 3, h), Qt::white);
    p.fillRect(QRectF(r.left(), c.y() - h / 10, r.width(), h / 5), red);
    p.fillRect(QRectF(c.x() - h / 10, r.top(), h / 5, h), red);
}

void stars_and_stripes(QPainter &p, const QRectF &r) {
    const QColor red(0xB2, 0x22, 0x34), blue(0x3C, 0x3B, 0x6E);
    // Stripe 0 and every even stripe is red, so the flag starts and ends red. The canton covers
    // the top seven stripes and 40% of the width.
    const qreal stripe = r.height() / 13;
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(r.left(), r.top() + i * stripe, r.width(), stripe),
                   i % 2 ? QColor(Qt::white) : red);
    const QRectF canton(r.left(), r.top(), r.width() * 0.4, stripe * 7);
    p.fillRect(canton, blue);
    // Nine rows of stars, six and five in turn.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Rows of six sit at odd multiples of `dx` (1 to 11) and rows of five at even ones (2 to 10),
    // with nine rows at `dy` times 1 to 9. On 60×40 the canton is 24×21.5, so `dx` is 2, `dy` is
    // about 2.15 and the radius is 0.7. The radius never drops below 0.5.
    const qreal dx = canton.width() / 12, dy = canton.height() / 10;
    const qreal radius = std::max<qreal>(0.5, std::min(dx, dy) * 0.35);
    for (int row = 0; row < 9; ++row) {
        const bool six = row % 2 == 0;
        for (int col = 0; col < (six ? 6 : 5); ++col) {
            const qreal x = canton.left() + dx * (six ? 1 + 2 * col : 2 + 2 * col);
            const qreal y = canton.top() + dy * (row + 1);
            p.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
}

} // namespace

void paint(QPainter &p, const QRect &rect, Flag flag) {
    const QRectF r(rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (flag) {
    case Flag::belgium:
        vertical_bands(p, r, {QColor(0, 0, 0), QColor(0xFA, 0xE0, 0x42), QColor(0xED, 0x29, 0x39)});
        break;
    case Flag::france:
        vertical_bands(p, r, {QColor(0x00, 0x55, 0xA4), QColor(Qt::white), QColor(0xEF, 0x41, 0x35)});
        break;
    case Flag::italy:
        vertical_bands(p, r, {QColor(0x00, 0x92, 0x46), QColor(Qt::white), QColor(0xCE, 0x2B, 0x37)});
        break;
    case Flag::germany:
        horizontal_bands(p, r, {{QColor(0, 0, 0), 1}, {QColor(0xDD, 0, 0), 1}, {QColor(0xFF, 0xCE, 0), 1}});
        break;
    case Flag::netherlands:
        horizontal_bands(
            p, r, {{QColor(0xAE, 0x1C, 0x28), 1}, {QColor(Qt::white), 1}, {QColor(0x21, 0x46, 0x8B), 1}});
        break;
    case Flag::spain:
        horizontal_bands(
            p, r,
            {{QColor(0xAA, 0x15, 0x1B), 1}, {QColor(0xF1, 0xBF, 0x00), 2}, {QColor(0xAA, 0x15, 0x1B), 1}});
        break;
    case Flag::switzerland: {
        p.fillRect(r, QColor(0xDA, 0x29, 0x1C));
        // Both arms are sized from the height alone, so on a wide rectangle the cross stays
        // centred and does not stretch.
        const qreal arm = r.height() * 0.2, length = r.height() * 0.64;
        const QPointF c = r.center();
        p.fillRect(QRectF(c.x() - length / 2, c.y() - arm / 2, length, arm), Qt::white);
        p.fillRect(QRectF(c.x() - arm / 2, c.y() - length / 2, arm, length), Qt::white);
        break;
    }
    case Flag::canada: {
        const QColor red(0xD5, 0x2B, 0x1E);
        // Red, white, white, red gives red quarters at each side and a white half in the middle.
        // The leaf square, 0.8 of the height, sits centred on it.
        vertical_bands(p, r, {red, QColor(Qt::white), QColor(Qt::white), red});
        const qreal side = r.height() * 0.8;
        const QPointF c = r.center();
        maple_leaf(p, QRectF(c.x() - side / 2, c.y() - side / 2, side, side), red);
        break;
    }
    case Flag::united_kingdom:
        union_flag(p, r);
        break;
    case Flag::united_states:
        stars_and_stripes(p, r);
        break;
    }
    // A thin frame, so white bands do not melt into a light background.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // Antialiasing is turned off so the one-pixel frame falls on whole pixels. The rectangle
    // shrinks by one because an outlined QRect reaches one pixel past its right and bottom edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.restore();
}

QPixmap pixmap(Flag flag, const QSize &size) {
    QPixmap pm(size);
    // A new QPixmap holds undefined contents, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(p, QRect(QPoint(0, 0), size), flag);
    return pm;
}

} // namespace country_flags

FlagPicture::FlagPicture(country_flags::Flag flag, const QSize &size, QWidget *parent)
    : QLabel(parent), flag_(flag) {
    setFixedSize(size);
    setPixmap(country_flags::pixmap(flag, size));
    setCursor(Qt::PointingHandCursor);
}

void FlagPicture::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // The release has to be of the left button and inside the label, so pressing and then dragging
    // off the flag does nothing. An unset `on_click` is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && on_click)
        on_click();
}
