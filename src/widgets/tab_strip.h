#pragma once

#include <QTabBar>
#include <functional>

// A tab strip laid out at the size of the whole sheet it heads, as the window's design gives it,
// that paints only its row of tabs: the style draws the chosen tab down into the room below the
// row, where it would show between the sheet's fields.
//
// A click on the tab already chosen is a click too: the sheet runs its tab handler again (the
// equipment figures are computed anew), where the tab bar itself reports only a change of tab.
class TabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Called after a left click on the chosen tab; a click on another tab changes the tab instead.
    std::function<void()> on_chosen_tab_clicked;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void tabLayoutChange() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void fit_mask();
};
