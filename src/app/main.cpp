#include <QApplication>
#include <QStringList>

#include "window/frm_merovandilstek.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    QApplication::setApplicationDisplayName(QStringLiteral("MeroVandilStek"));
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList args = QApplication::arguments();
    args.removeFirst();

    frm_merovandilstek window;
    QObject::connect(&window, &frm_merovandilstek::program_ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    if (!window.Form_Load(args.join(QChar(' ')))) return 1;
    return app.exec();
}
