#include "records/photo_frame.h"

#include <QMouseEvent>

void PhotoFrame::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && on_double_click) {
        on_double_click();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}
