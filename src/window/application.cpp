#include "window/application.h"

#include <QApplication>

#include "widgets/design_font.h"
#include "widgets/program_style.h"

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    QApplication::setQuitOnLastWindowClosed(false);
    design_font::install();
    program_style::install();
}
