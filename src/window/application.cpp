#include "window/application.h"

#include <QApplication>

#include "widgets/design_font.h"

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    QApplication::setQuitOnLastWindowClosed(false);
    design_font::install();
}
