// The program's start-up up to the first paint of the main window, then out: what main() does
// (the set-up before and after the application object included), with the event loop left as
// soon as the window is on screen.
#include <QApplication>

#include "first_paint.h"
#include "window/application.h"
#include "window/frm_merovandilstek.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    set_up_application();
    frm_merovandilstek window;
    new QuitAfterFirstPaint(&window);
    if (!window.Form_Load(QString())) return 1;
    return app.exec();
}
