#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The picture box of one graph: shows the graph's picture pixel for pixel and hands the window
// its mouse presses, moves and clicks in picture coordinates.
class GraphView : public QWidget {
public:
    explicit GraphView(QWidget *parent = nullptr);

    void show_picture(const QImage &image);
    // Lets go of the picture shown, so that the window redraws its own picture in place instead
    // of copying it; the window shows the new picture before anything is painted again.
    void release_picture();

    std::function<void(Qt::MouseButton button, double x, const QPoint &global)> on_press;
    std::function<void(double x)> on_move;
    // A left button released after a press on the picture.
    std::function<void()> on_click;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage image_;
};
