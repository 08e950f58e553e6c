#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>
#include <functional>

// A picture box as the window code uses it: a back colour, optionally a picture stretched from a
// source rectangle over the whole box, and a click.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void set_back_colour(const QColor &colour);
    QColor back_colour() const { return back_colour_; }

    // Draws `source` of `picture` over the whole box. Parts of the source rectangle outside the
    // picture are left in the back colour, so nothing is ever distorted.
    void set_picture(const QPixmap &picture, const QRectF &source);
    void drop_picture();
    bool has_picture() const { return !picture_.isNull(); }
    const QPixmap &picture() const { return picture_; }
    QRectF source() const { return source_; }

    // Runs on a click of the left button released inside the box.
    std::function<void()> on_click;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor back_colour_;
    QPixmap picture_;
    QRectF source_;
};
