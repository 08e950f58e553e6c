/*
 * Chooses the orientation and place of the side panel's photo panes, and picks a random photo for
 * a slide-show step through a caller-given draw. pickPhoto reads record lines through
 * Records::line and photo lists through photo_list::parse; paneGeometry places a pane once
 * is_landscape has given the orientation.
 */
#include "online/core/side_panes.h"

#include <cmath>

#include "records/core/photo_list.h"

namespace side_panes {

namespace {
int nearest(double v) {
    return static_cast<int>(std::lround(v));
}
// Water analyses hold no photos.
const QString analysis_kind = QStringLiteral("ANALYSE");
} // namespace

bool is_landscape(QSize picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return true;
    // Compared in whole numbers: 9:10 exactly is lying, without rounding doubt.
    return qint64(picture.width()) * 10 >= qint64(picture.height()) * 9;
}

QRect paneGeometry(const QRect &strip, int pane, bool landscape) {
    const double T = strip.top(), L = strip.left(), W = strip.width(), H = strip.height();
    double w, h, left;
    if (landscape) {
        w = W - 20;
        // For example, a strip 340 wide gives a lying pane of 320 × 240 at L + 10, or a standing
        // pane of 240 × 320 centred at L + 50.
        h = w * 240 / 320;
        left = L + 10;
    } else {
        h = W - 20;
        w = h * 240 / 320;
        left = L + (W - w) / 2;
    }
    double top = T + 30;
    // Any pane number other than 2 or 3 is placed like pane 1.
    if (pane == 2) top = T + (H - h) / 2;
    if (pane == 3) top = T + H - h - 30;
    return QRect(nearest(left), nearest(top), nearest(w), nearest(h));
}

Pick pickPhoto(const Records &records, bool started, const Draw &draw) {
    Pick pick;
    if (!started || records.count <= 0 || !records.line) return pick;
    for (int attempt = 0; attempt < max_draws; ++attempt) {
        const int record = draw(records.count);
        if (record < 0 || record >= records.count) continue;
        const qsizetype first = qsizetype(record) * records.lines_per_record + 1;
        if (records.line(first) == analysis_kind) continue;
        const photo_list::Parsed photos = photo_list::parse(records.line(first + 7));
        if (photos.entries.isEmpty()) continue;
        const int k = draw(int(photos.entries.size()));
        // A drawn index out of range ends the step with the default picture rather than drawing
        // another record.
        if (k < 0 || k >= photos.entries.size()) return pick;
        pick.default_picture = false;
        pick.path = photos.entries[k].path;
        // draw(3) gives 0 to 2, so the pane is 1 to 3.
        pick.pane = draw(3) + 1;
        return pick;
    }
    return pick;
}

} // namespace side_panes
