// The second reference: a Qt main window linking Qt Widgets only, with a menu bar of a few
// menus, a list of a few hundred rows and a status bar of four panels, to its first paint.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

#include "first_paint.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow w;
    for (const char *title : {"Fichier", "Edition", "Affichage", "Outils", "Aide"}) {
        QMenu *m = w.menuBar()->addMenu(QString::fromUtf8(title));
        for (int k = 1; k <= 8; ++k)
            m->addAction(QStringLiteral("Commande %1").arg(k));
    }
    auto *list = new QTreeWidget(&w);
    list->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Date"), QStringLiteral("Taille")});
    for (int r = 0; r < 300; ++r)
        new QTreeWidgetItem(list, {QStringLiteral("Koi %1").arg(r), QStringLiteral("01/04/2015"),
                                   QStringLiteral("%1 cm").arg(r % 80)});
    w.setCentralWidget(list);
    for (int k = 1; k <= 4; ++k)
        w.statusBar()->addWidget(new QLabel(QStringLiteral("Panneau %1").arg(k)));
    w.resize(1016, 774);
    new QuitAfterFirstPaint(&w);
    w.show();
    return app.exec();
}
