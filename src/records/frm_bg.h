#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class Photos;

// The picture of the enlargement window: the photo, decoded at the picture's own size, drawn
// with its proportions kept and centred on the window's background colour.
class PhotoPicture : public QWidget {
    Q_OBJECT
public:
    explicit PhotoPicture(QWidget *parent = nullptr);
    void set_photo(const QImage &photo) {
        photo_ = photo;
        update();
    }
    const QImage &photo() const { return photo_; }
    // Where the photo lies in the picture.
    QRect photo_rect() const;
    std::function<void()> on_click;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage photo_;
    bool pressed_ = false;
};

// The enlargement window "Photos": the photo shown in the main window's frame, as large as the
// window lets it be. It holds nothing between two openings: each opening and each resize
// decodes the photo the frame last loaded, at the window's size. A click on the photo closes
// the window.
class frm_bg : public QWidget {
public:
    explicit frm_bg(const Photos &photos);

    void Form_Load();
    void Form_Resize();
    // Runs on a click on the photo; its owner hides and unloads the window.
    std::function<void()> on_close;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PhotoPicture *pct_lg = nullptr;
    const Photos &photos_;
};
