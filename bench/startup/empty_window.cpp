// The reference: a Qt main window linking Qt Widgets only, showing one label (so its fonts are
// loaded as the program's are), to its first paint.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "first_paint.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow w;
    auto *label = new QLabel(QStringLiteral("Merovandilstek"), &w);
    w.setCentralWidget(label);
    w.resize(1016, 774);
    new QuitAfterFirstPaint(&w);
    w.show();
    return app.exec();
}
