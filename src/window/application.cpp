#include "window/application.h"

#include <QApplication>
#include <QThreadPool>

#include "platform/core/address_space.h"
#include "widgets/design_font.h"
#include "widgets/program_style.h"

void set_up_process() {
    address_space::set_up();
}

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt hands the scaling and converting of large images to its shared pool of threads and waits
    // for them: a thread the system cannot give would leave that wait without end. Small stacks
    // keep the threads to be had while memory runs short; the work they are given needs little.
    QThreadPool::globalInstance()->setStackSize(512 * 1024);
    design_font::install();
    program_style::install();
}
