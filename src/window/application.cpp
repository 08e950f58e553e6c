#include "window/application.h"

#include <QApplication>

#include "platform/core/side_by_side.h"
#include "widgets/design_font.h"
#include "widgets/program_style.h"

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    QApplication::setQuitOnLastWindowClosed(false);
    design_font::install();
    program_style::install();
    // The threads a large data file is read with are up and waiting by the time the window has
    // been made and the file is loaded.
    side_by_side_prepare();
}
