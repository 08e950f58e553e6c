/*
 * Sorts a background settings line into its kind, and works out the part of a picture that is
 * stretched over an area.
 */
#include "settings/core/idle_background.h"

#include "platform/core/paths.h"

namespace idle_background {

Kind classify(const QString &line) {
    if (line.isEmpty() || line == QStringLiteral("Réservé Status")) return Kind::unset;
    return paths::looks_like_path(line) ? Kind::picture : Kind::colour;
}

std::optional<QRectF> source_rect(const QSize &picture, const QSize &area) {
    if (area.height() <= 0 || area.width() <= 0) return std::nullopt;
    // An area of 400 by 300 gives r 1.333, so an 800-wide picture yields a rectangle of 800 by
    // 600.
    const double r = static_cast<double>(area.width()) / area.height();
    const double w = picture.width();
    return QRectF(0, 0, w, w / r);
}

} // namespace idle_background
