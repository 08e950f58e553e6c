#include "records/core/photo_fit.h"

#include <cmath>

namespace photo_fit {
namespace {

// Half pixels go to the even neighbour, as every whole number of the program rounds.
int round_even(double v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

QSize oriented_size(QSize stored, int exif_orientation) {
    if (exif_orientation >= 5 && exif_orientation <= 8) return stored.transposed();
    return stored;
}

bool is_portrait(QSize photo) {
    if (photo.height() <= 0) return false;
    return static_cast<double>(photo.width()) / photo.height() < portrait_below;
}

QRect frame_rect(QPoint caption_top_left, QSize photo) {
    if (is_portrait(photo)) {
        return QRect(QPoint(caption_top_left.x() + 40, caption_top_left.y() - portrait_frame.height()),
                     portrait_frame);
    }
    return QRect(QPoint(caption_top_left.x(), caption_top_left.y() - landscape_frame.height()),
                 landscape_frame);
}

QRect empty_frame_rect(int caption_left) {
    return QRect(QPoint(caption_left, empty_frame_top), landscape_frame);
}

QRect fit_centred(QSize photo, QSize area) {
    if (photo.isEmpty() || area.isEmpty()) return QRect();
    const qint64 pw = photo.width(), ph = photo.height();
    const qint64 aw = area.width(), ah = area.height();
    int w, h;
    // Compared as whole numbers, so a photo of exactly the area's proportions fills it.
    if (pw * ah >= ph * aw) {
        w = area.width();
        h = round_even(static_cast<double>(aw) * ph / pw);
    } else {
        h = area.height();
        w = round_even(static_cast<double>(ah) * pw / ph);
    }
    // A photo a thousand times wider than high still shows as a line.
    w = qMax(w, 1);
    h = qMax(h, 1);
    return QRect(round_even((area.width() - w) / 2.0), round_even((area.height() - h) / 2.0), w, h);
}

QRect picture_in_frame(QSize photo) {
    return fit_centred(photo, is_portrait(photo) ? portrait_frame : landscape_frame);
}

QRect enlargement_rect(QSize photo, QSize window_area) {
    return fit_centred(photo, window_area);
}

bool can_enlarge(QSize photo) {
    return photo.width() >= enlarge_from || photo.height() > enlarge_from;
}

} // namespace photo_fit
