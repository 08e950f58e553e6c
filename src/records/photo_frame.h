#pragma once

#include <QLabel>
#include <functional>

// The picture frame of the photo area: a picture box whose double click opens the photo large.
class PhotoFrame : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> on_double_click;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A picture made at the frame's own size is shown pixel for pixel under the border, rather
    // than smoothed down by the border's width at every new picture.
    void paintEvent(QPaintEvent *event) override;
};
