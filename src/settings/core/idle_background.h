#pragma once

#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

// The background setting (settings line 11) and how a picture is fitted to the background area.
namespace idle_background {

// The colour a new or reset setting gets: RGB(137, 158, 186) as a colour number.
inline constexpr int default_colour = 137 + 256 * 158 + 65536 * 186; // 12230281

enum class Kind { unset, picture, colour };
// "Réservé Status" or empty: unset; a stored path ("/" or a backslash in it): a picture;
// anything else: a colour number.
Kind classify(const QString &line);

// The rectangle of a picture of `picture` size that is stretched over an area of `area` size:
// from the picture's top left corner, the picture's whole width, and as high as the area's
// proportion asks (width / (area width / area height)). A picture relatively taller than the
// area loses its lower part; one relatively wider gives a rectangle reaching below its edge.
// Nothing when the area has no height or no width, where no proportion exists.
std::optional<QRectF> source_rect(const QSize &picture, const QSize &area);

} // namespace idle_background
