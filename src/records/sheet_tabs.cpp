/*
 * Wraps a tab bar on the work area whose every change of tab, and every click on the tab already
 * chosen, runs the one callback given to create. start_over, set_captions and rewind rebuild or
 * reset the tabs with the bar's signals blocked, so they report nothing, while choose goes through
 * the bar so the callback runs exactly once. create must run before any other method, since all of
 * them use the strip it makes.
 */
#include "records/sheet_tabs.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <utility>

#include "language/language_texts.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"
#include "widgets/tab_strip.h"

SheetTabs::SheetTabs(LanguageTexts &texts) : texts_(texts) {}

void SheetTabs::create(QWidget *area, std::function<void()> chosen) {
    chosen_ = std::move(chosen);
    auto *strip = new TabStrip(area);
    strip->on_chosen_tab_clicked = [this] { chosen_(); };
    TabStrip1 = strip;
    named(TabStrip1, "TabStrip1");
    TabStrip1->setExpanding(false);
    // Any change of the current tab, one made by choose included, reaches the callback; the index
    // is dropped, and current() reads it back.
    QObject::connect(TabStrip1, &QTabBar::currentChanged, TabStrip1, [this](int) { chosen_(); });
}

QRectF SheetTabs::lay_out(LayoutPass &p, const QRectF &list) {
    p.set(TabStrip1, list.left(), list.top() - 244, 450, 165);
    return p.rect(TabStrip1);
}

void SheetTabs::start_over() {
    // Adding and removing tabs makes the bar announce every passing selection.
    const QSignalBlocker quiet(TabStrip1);
    while (TabStrip1->count() > 0)
        TabStrip1->removeTab(0);
    TabStrip1->addTab(QString());
    TabStrip1->setCurrentIndex(0);
}

void SheetTabs::set_captions(const QList<int> &texts) {
    const QSignalBlocker quiet(TabStrip1);
    // `texts` needs at least one entry, since first() is taken from it.
    TabStrip1->setTabText(0, texts_.at(texts.first()));
    for (qsizetype i = 1; i < texts.size(); ++i)
        TabStrip1->addTab(texts_.at(texts.at(i)));
}

int SheetTabs::current() const {
    return TabStrip1->currentIndex();
}

void SheetTabs::choose(int tab) {
    // Tabs count from 1 here and from 0 on the bar, so choose(2) sets index 1; 0 or a number past
    // the count does nothing.
    if (tab < 1 || tab > TabStrip1->count()) return;
    // Setting the index that is already current emits no currentChanged, so the callback is run
    // directly.
    if (TabStrip1->currentIndex() == tab - 1)
        chosen_();
    else
        TabStrip1->setCurrentIndex(tab - 1);
}

void SheetTabs::rewind() {
    const QSignalBlocker quiet(TabStrip1);
    TabStrip1->setCurrentIndex(0);
}

int SheetTabs::left() const {
    return TabStrip1->x();
}

void SheetTabs::set_visible(bool on) {
    TabStrip1->setVisible(on);
}

QWidget *SheetTabs::strip() const {
    return TabStrip1;
}
