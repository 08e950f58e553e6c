#include "widgets/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::set_back_colour(const QColor &colour) {
    back_colour_ = colour;
    update();
}

void PictureBox::set_picture(const QPixmap &picture, const QRectF &source) {
    picture_ = picture;
    source_ = source;
    update();
}

void PictureBox::drop_picture() {
    picture_ = QPixmap();
    source_ = QRectF();
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (back_colour_.isValid()) p.fillRect(rect(), back_colour_);
    if (picture_.isNull() || source_.width() <= 0 || source_.height() <= 0) return;
    // The source may reach past the picture's lower edge (a picture relatively wider than the
    // box): only the part inside the picture is drawn, at the same scale, so the picture keeps
    // its proportions and the rest of the box shows the back colour.
    const QRectF inside = source_.intersected(QRectF(picture_.rect()));
    if (inside.isEmpty()) return;
    const double sx = width() / source_.width();
    const double sy = height() / source_.height();
    const QRectF target((inside.left() - source_.left()) * sx, (inside.top() - source_.top()) * sy,
                        inside.width() * sx, inside.height() * sy);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, picture_, inside);
}

// A click belongs to the box it lands on; it never travels on to the box below.
void PictureBox::mousePressEvent(QMouseEvent *event) {
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && on_click)
        on_click();
}
