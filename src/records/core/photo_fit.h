#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a photo goes on screen. Sizes are in pixels, of the photo as it is to be seen (after
// its EXIF orientation).
namespace photo_fit {

inline constexpr QSize landscape_frame(320, 240);
inline constexpr QSize portrait_frame(240, 320);
// Photos narrower than this (width over height) get the upright frame.
inline constexpr double portrait_below = 0.9;
// The frame's top when it shows no photo or the default picture.
inline constexpr int empty_frame_top = 90;
// A photo is worth enlarging from this size on.
inline constexpr int enlarge_from = 480;

// The size of a photo as seen: EXIF orientations 5 to 8 turn it a quarter, so its width and
// height trade places; every other value leaves it as stored.
QSize oriented_size(QSize stored, int exif_orientation);

bool is_portrait(QSize photo);

// The frame for `photo`, placed against the caption box under it: it always ends just above
// the box, an upright frame 40 pixels in from the box's left, over the middle of a wide one.
QRect frame_rect(QPoint caption_top_left, QSize photo);
// The frame when there is no photo to show, or the default picture.
QRect empty_frame_rect(int caption_left);

// `photo` scaled to lie inside `area` with its proportions kept, centred, in the area's own
// coordinates; its size is the size to decode the photo at. Empty when either is empty.
QRect fit_centred(QSize photo, QSize area);
// Where the photo is drawn in its frame.
QRect picture_in_frame(QSize photo);
// Where the photo is drawn in the enlargement window, whose picture area is `window_area`.
QRect enlargement_rect(QSize photo, QSize window_area);

// Whether the photo is large enough to be enlarged (and "Zoom" is written on it).
bool can_enlarge(QSize photo);

} // namespace photo_fit
