#include "widgets/flask_picture.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

QPixmap flask_picture(int side) {
    QPixmap flask(side, side);
    flask.fill(Qt::transparent);
    QPainter p(&flask);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 28-pixel grid, the size the graph window shows it at.
    const qreal unit = side / 28.0;
    p.scale(unit, unit);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(120, 190, 255));
    p.drawPolygon(QPolygonF({{11, 3}, {17, 3}, {17, 11}, {25, 25}, {3, 25}, {11, 11}}));
    return flask;
}
