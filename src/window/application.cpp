#include "window/application.h"

#include <QApplication>

#include "widgets/design_font.h"
#include "widgets/program_style.h"

void prepare_application() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    QApplication::setQuitOnLastWindowClosed(false);
    design_font::install();
    program_style::install();
}
