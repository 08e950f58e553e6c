#pragma once

#include <QList>
#include <QString>

class QWidget;

// What the user reads inside a window, whatever its title bar shows: the labels and text boxes
// shown in `window` whose text holds `words`. The window's title is not among them.
QList<QWidget *> widgets_showing(const QWidget &window, const QString &words);

// What keeps `shown`, a widget inside `window`, from being read whole: it lies outside the
// window, a sibling lies over it, or its text needs more height than it has. Empty when the user
// reads all of it.
QString hidden_part(const QWidget &window, const QWidget &shown);
