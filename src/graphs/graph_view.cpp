/*
 * Shows a copy of one picture at its top-left corner and passes mouse presses, moves and left
 * releases to the callbacks the owner sets; an unset callback drops the event.
 */
#include "graphs/graph_view.h"

#include <QMouseEvent>
#include <QPainter>

GraphView::GraphView(QWidget *parent) : QWidget(parent) {
    // Moves reach on_move with no button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphView::show_picture(const QImage &image) {
    image_ = image;
    update();
}

void GraphView::release_picture() {
    image_ = QImage();
}

void GraphView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void GraphView::mousePressEvent(QMouseEvent *event) {
    if (on_press) on_press(event->button(), event->position().x(), event->globalPosition().toPoint());
    event->accept();
}

void GraphView::mouseMoveEvent(QMouseEvent *event) {
    if (on_move) on_move(event->position().x());
}

void GraphView::mouseReleaseEvent(QMouseEvent *event) {
    // A release dragged off the widget is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && on_click)
        on_click();
}
