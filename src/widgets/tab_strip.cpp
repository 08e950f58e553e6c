/*
 * Keeps the strip's mask fitted to its row of tabs, fitting it anew after each resize and each
 * change of tab layout, and reports a left click on the tab already chosen.
 */
#include "widgets/tab_strip.h"

#include <QMouseEvent>
#include <QRegion>
#include <algorithm>

void TabStrip::resizeEvent(QResizeEvent *event) {
    QTabBar::resizeEvent(event);
    fit_mask();
}

void TabStrip::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    fit_mask();
}

void TabStrip::mousePressEvent(QMouseEvent *event) {
    const int chosen = currentIndex();
    // Read before the base handler runs, since that handler may switch to the tab pressed; a press
    // that changed tab is no click on the chosen one.
    const bool on_chosen =
        event->button() == Qt::LeftButton && chosen >= 0 && tabAt(event->position().toPoint()) == chosen;
    QTabBar::mousePressEvent(event);
    if (on_chosen && currentIndex() == chosen && on_chosen_tab_clicked) on_chosen_tab_clicked();
}

void TabStrip::fit_mask() {
    int row = 0;
    for (int i = 0; i < count(); ++i)
        row = std::max(row, tabRect(i).bottom() + 1);
    // Without tabs there is nothing to show; a mask of nothing would mean no mask at all.
    if (row <= 0 || row >= height())
        clearMask();
    else
        setMask(QRegion(0, 0, width(), row));
}
