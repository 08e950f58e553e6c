/*
 * Shows the enlargement window's photo in one child picture that always fills the window. The
 * picture paints the background colour, then the photo scaled into the rectangle photo_fit gives
 * for the photo's size and its own. A left press followed by a left release inside the picture
 * calls on_click, which the window passes on to on_close. Only a resize sets the photo, decoded at
 * the picture's new size.
 */
#include "records/frm_bg.h"

#include <QMouseEvent>
#include <QPainter>

#include "records/core/photo_fit.h"
#include "records/photo_image.h"
#include "records/photos.h"

namespace {
const QColor background(137, 158, 186);
}

PhotoPicture::PhotoPicture(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pct_lg"));
    setAutoFillBackground(false);
}

QRect PhotoPicture::photo_rect() const {
    return photo_fit::enlargement_rect(photo_.size(), size());
}

void PhotoPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), background);
    if (!photo_.isNull()) p.drawImage(photo_rect(), photo_);
}

void PhotoPicture::mousePressEvent(QMouseEvent *event) {
    // Only a left press arms the click; a release outside the picture, or of another button,
    // clears it without calling on_click.
    pressed_ = event->button() == Qt::LeftButton;
}

void PhotoPicture::mouseReleaseEvent(QMouseEvent *event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && on_click) on_click();
}

frm_bg::frm_bg(const Photos &photos) : QWidget(nullptr), photos_(photos) {
    setObjectName(QStringLiteral("frm_bg"));
    setWindowTitle(QStringLiteral("Photos"));
    pct_lg = new PhotoPicture(this);
    pct_lg->on_click = [this] {
        if (on_close) on_close();
    };
    // This sizes the picture to the window as it stands now; no photo is decoded until a resize.
    Form_Load();
}

void frm_bg::Form_Load() {
    pct_lg->setGeometry(0, 0, width(), height());
}

void frm_bg::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frm_bg::Form_Resize() {
    pct_lg->setGeometry(0, 0, width(), height());
    // Whatever the frame holds now: the slide show may have moved on since the window opened.
    const QString path = photos_.photo_chargée();
    // With no photo loaded in the frame, the null image makes paintEvent draw the background
    // alone.
    pct_lg->set_photo(path.isEmpty() ? QImage() : photo_image::decode(path, pct_lg->size()).image);
}
