#pragma once

#include <QTabBar>

// A tab strip laid out at the size of the whole sheet it heads, as the window's design gives it,
// that paints only its row of tabs: the style draws the chosen tab down into the room below the
// row, where it would show between the sheet's fields.
class TabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void tabLayoutChange() override;

private:
    void fit_mask();
};
