#pragma once

#include <QList>
#include <QRectF>
#include <functional>

class LanguageTexts;
class LayoutPass;
class QTabBar;
class QWidget;

// The record sheet's tab strip: one tab per sheet of the kind shown, above the fields. The strip
// reports each tab chosen, and a click on the tab already chosen, to the sheet, which shows that
// tab's fields.
class SheetTabs {
public:
    explicit SheetTabs(LanguageTexts &texts);
    // Makes the strip on the work area; `chosen` runs at every tab chosen.
    void create(QWidget *area, std::function<void()> chosen);
    // Above the record list `list`; gives the strip's rectangle.
    QRectF lay_out(LayoutPass &pass, const QRectF &list);
    // One tab without a caption, chosen quietly: the sheet shows its fields before the tabs
    // take their captions.
    void start_over();
    // The first tab takes the caption of text `texts[0]` and a tab is added for each other text.
    void set_captions(const QList<int> &texts);
    // The tab chosen, 0 for the first; -1 while the strip has none.
    int current() const;
    // Chooses `tab` (1 for the first) as a click on it does; a tab already chosen runs `chosen`
    // again. A tab the strip does not have is ignored.
    void choose(int tab);
    // The first tab chosen quietly.
    void rewind();
    // The strip's left edge, which the banners are placed against.
    int left() const;
    void set_visible(bool on);
    // The strip itself: the Tab key goes from it to the fields of the tab chosen.
    QWidget *strip() const;

private:
    LanguageTexts &texts_;
    QTabBar *TabStrip1 = nullptr;
    std::function<void()> chosen_;
};
