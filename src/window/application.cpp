#include "window/application.h"

#include <QApplication>
#include <QThreadPool>
#include <csignal>

#include "platform/core/address_space.h"
#include "widgets/design_font.h"
#include "widgets/program_style.h"

void set_up_process() {
    address_space::set_up();
    // Started from a terminal that is then closed (or piped into a program that ends), standard
    // error and output lead nowhere: a report written there fails and is let go, where the signal's
    // default would end the program before its end has kept the records. The programs it starts get
    // the default back from QProcess.
    std::signal(SIGPIPE, SIG_IGN);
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
