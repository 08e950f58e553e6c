#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The entries of the main window's menu bar by object name: the frame builds them, and each part
// reaches the entries it shows, enables, ticks or answers.
class Menus {
public:
    // Makes every entry of the menu bar, with the captions of the window's design, on `bar`.
    void build(QMenuBar &bar);

    QAction *action(const QString &name) const { return actions_.value(name); }
    QMenu *submenu(const QString &name) const { return submenus_.value(name); }

    void add(const QString &name, QAction *action) { actions_.insert(name, action); }
    void add(const QString &name, QMenu *menu) { submenus_.insert(name, menu); }

private:
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> submenus_;
};
