#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

// The photo panes of the side panel: which photo a slide-show step shows in which pane, and
// where each pane stands inside the panel's tab strip.
namespace side_panes {

// A picture whose width is at least 0.9 of its height is shown lying (4:3), any narrower one
// standing (3:4). A size that is not valid counts as lying.
bool is_landscape(QSize picture);

// Pane 1, 2 or 3 for a picture of the given orientation inside the tab strip `strip`: the
// width (lying) or the height (standing) is the strip's width less 20, the other side in the
// proportion 4:3; pane 1 stands 30 below the strip's top, pane 2 in the middle, pane 3 30 above
// the bottom. Every value is taken to the nearest whole pixel.
QRect paneGeometry(const QRect &strip, int pane, bool landscape);

// Draws a whole number from 0 to m - 1 (m >= 1).
using Draw = std::function<int(int m)>;

struct Pick {
    bool default_picture = true;
    QString path; // the photo's stored path; empty with the default picture
    int pane = 0; // 1 to 3, or 0 for all three panes
};

// The records as the slide show reads them: line(x) is line x of the record table (record r,
// counted from 0, starts at r × lines_per_record + 1).
struct Records {
    std::function<QString(qsizetype)> line;
    int count = 0;
    int lines_per_record = 20;
};

// One slide-show step's choice. Before the first step (`started` false), without records, or
// when none of at most 10 drawn records is a record other than an analysis with at least one
// photo, the default picture in all three panes; otherwise a photo of the drawn record, drawn
// among its entries in list order, in a drawn pane. Photo lists are read through their codec,
// so a "[" in a caption changes nothing.
Pick pickPhoto(const Records &records, bool started, const Draw &draw);

// At most this many records are drawn in one step.
inline constexpr int max_draws = 10;

} // namespace side_panes
