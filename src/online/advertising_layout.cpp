// Where the ticker, the banners and the thumbnails stand in the main window's work area.
#include <QLabel>
#include <QRect>

#include "online/advertising.h"
#include "widgets/layout_pass.h"

// Lays the ticker across the full width, 27 high, with its top 50 above the bottom of the given
// height. It returns that top as the pass holds it. For example, a height of 600 puts the ticker
// from 550 to 577.
double Advertising::lay_out_ticker(LayoutPass &p, double width, double height) {
    p.set(lbl_flash, 0, height - 50, width, 27);
    return p.top(lbl_flash);
}

// Sets two 468×60 banners at a top of 10. The second starts 30 past the first's width as the pass
// holds it. Each of the four 100×50 thumbnails sits 75 below the one before it, from a top of 90,
// which gives tops of 90, 165, 240 and 315. The result spans from the first banner's top-left
// corner to the second banner's bottom-right corner.
QRectF Advertising::lay_out_boxes(LayoutPass &p, double banners_left, double thumbnails_left) {
    p.set(pct_ban1, banners_left, 10, 468, 60);
    p.set(pct_ban2, banners_left + p.width(pct_ban1) + 30, 10, 468, 60);
    p.set(pct_vign1, thumbnails_left, 90, 100, 50);
    p.set(pct_vign2, p.left(pct_vign1), p.top(pct_vign1) + 75, p.width(pct_vign1), p.height(pct_vign1));
    p.set(pct_vign3, p.left(pct_vign2), p.top(pct_vign2) + 75, p.width(pct_vign2), p.height(pct_vign2));
    p.set(pct_vign4, p.left(pct_vign1), p.top(pct_vign3) + 75, p.width(pct_vign1), p.height(pct_vign3));
    // All six labels start hidden. Only set_second_banner_covered shows one of them here, and only
    // when pub_chargée is set.
    for (QLabel *l : {pct_ban1, pct_ban2, pct_vign1, pct_vign2, pct_vign3, pct_vign4})
        l->setVisible(false);
    return QRectF(QPointF(p.left(pct_ban1), p.top(pct_ban1)), QPointF(p.right(pct_ban2), p.bottom(pct_ban2)));
}

void Advertising::place_ticker(const QRect &r) {
    lbl_flash->setGeometry(r);
}

int Advertising::ticker_top() const {
    return lbl_flash->y();
}

// Keeps the banner's height and moves only its left edge. For example, with tabs_left 200, a first
// banner 468 wide and the narrow arrangement, the second banner's left edge becomes 200 + 468 + 50
// = 718.
void Advertising::place_second_banner(Arrangement arrangement, int tabs_left) {
    const int gap = arrangement == Arrangement::narrow ? 50 : 30;
    pct_ban2->move(tabs_left + pct_ban1->width() + gap, pct_ban2->y());
}

// Uncovering shows the banner only when pub_chargée is set; otherwise its visibility stays as it
// was.
void Advertising::set_second_banner_covered(bool covered) {
    if (covered)
        pct_ban2->hide();
    else if (pub_chargée)
        pct_ban2->show();
}

int Advertising::banners_top() const {
    return pct_ban1->y();
}

int Advertising::banners_right() const {
    return pct_ban2->x() + pct_ban2->width();
}

void Advertising::move_thumbnails(int left) {
    for (QLabel *v : thumbnails())
        v->move(left, v->y());
}

// Places the thumbnails past the caption's right edge, 30 to the right in the narrow arrangement
// and 10 otherwise. For example, a caption at 100 that is 200 wide puts them at 310 when not
// narrow. Each thumbnail keeps its own top.
void Advertising::place_thumbnails_beside(Arrangement arrangement, const QRect &caption) {
    move_thumbnails(caption.x() + caption.width() + (arrangement == Arrangement::narrow ? 30 : 10));
}
