/*
 * Gives the photo frame a left-button double click and paints a picture made at the frame's own
 * size unscaled, with the border drawn over its edge; any other picture is left to the label's own
 * painting.
 */
#include "records/photo_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

void PhotoFrame::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && on_double_click) {
        on_double_click();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void PhotoFrame::paintEvent(QPaintEvent *event) {
    const QPixmap shown = pixmap();
    if (!hasScaledContents() || shown.isNull() || shown.deviceIndependentSize().toSize() != size()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect inside = contentsRect();
    const qreal ratio = shown.devicePixelRatio();
    // The source rectangle is the inside in device pixels: at ratio 2, an inside starting at (1,1)
    // reads the pixmap from (2,2).
    p.drawPixmap(
        inside, shown,
        QRectF(inside.x() * ratio, inside.y() * ratio, inside.width() * ratio, inside.height() * ratio)
            .toRect());
    drawFrame(&p);
}
