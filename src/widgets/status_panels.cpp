#include "widgets/status_panels.h"

#include <QLabel>

StatusPanels::StatusPanels(QWidget *parent) : QStatusBar(parent), panels_(8, nullptr), visible_(8, true) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 1; i <= 7; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(60);
        // The first panels are short labels; the advertisement and community texts stretch.
        addPermanentWidget(l, i >= 6 ? 1 : 0);
        panels_[i] = l;
    }
}

QLabel *StatusPanels::panel(int i) const {
    return i >= 1 && i <= 7 ? panels_[i] : nullptr;
}

QString StatusPanels::text(int i) const {
    return panel(i) ? panel(i)->text() : QString();
}

void StatusPanels::set_text(int i, const QString &t) {
    if (panel(i)) panel(i)->setText(t);
}

// Tracked apart from isVisible(): a panel of a window not yet shown is not "visible" to Qt,
// yet the window code decides whether it will be.
bool StatusPanels::panel_visible(int i) const {
    return i >= 1 && i <= 7 && visible_[i];
}

void StatusPanels::set_panel_visible(int i, bool v) {
    if (!panel(i)) return;
    visible_[i] = v;
    panel(i)->setVisible(v);
}
