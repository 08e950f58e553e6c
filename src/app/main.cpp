/*
 * Starts the program: it sets up the process and application, loads the main window with the
 * arguments joined by spaces, returning 1 if loading fails, and then runs the event loop until the
 * window reports its end.
 */
#include <QApplication>
#include <QStringList>

#include "window/application.h"
#include "window/frm_merovandilstek.h"
#include "window/program_end.h"

int main(int argc, char *argv[]) {
    set_up_process();
    QApplication app(argc, argv);
    set_up_application();

    QStringList args = QApplication::arguments();
    args.removeFirst();

    frm_merovandilstek window;
    QObject::connect(
        &window, &frm_merovandilstek::program_ended, &app,
        [&window] { QApplication::exit(window.end().exit_status()); }, Qt::QueuedConnection);
    if (!window.Form_Load(args.join(QChar(' ')))) return 1;
    return app.exec();
}
