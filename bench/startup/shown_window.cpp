// The program's start-up up to the main window shown, then out: what main() does, with the
// event loop left as soon as the window is on screen.
#include <QApplication>
#include <QTimer>

#include "window/frm_merovandilstek.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    frm_merovandilstek window;
    if (!window.Form_Load(QString())) return 1;
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
