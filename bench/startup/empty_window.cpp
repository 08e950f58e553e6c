// The reference: an empty Qt main window linking Qt Widgets only, shown and closed at once.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
