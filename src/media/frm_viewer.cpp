#include "media/frm_viewer.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>

frm_viewer::frm_viewer() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frm_viewer"));
    pct_image = new QLabel(this);
    pct_image->setObjectName(QStringLiteral("pct_image"));
    Form_Load();
}

void frm_viewer::Form_Load() {
    setWindowTitle(QStringLiteral("SendraVolique Radio Viewer Player"));
    pct_image->move(0, 0);
}

void frm_viewer::adaptation() {
    // The window's size is the picture's.
    setFixedSize(pct_image->size().expandedTo(QSize(1, 1)));
}

bool frm_viewer::show_picture(const QByteArray &bytes) {
    QPixmap p;
    if (bytes.isEmpty() || !p.loadFromData(bytes)) return false;
    pct_image->setPixmap(p);
    pct_image->resize(p.size());
    return true;
}

bool frm_viewer::show_picture_file(const QString &path) {
    QPixmap p;
    if (path.isEmpty() || !p.load(path)) return false;
    pct_image->setPixmap(p);
    pct_image->resize(p.size());
    return true;
}

void frm_viewer::closeEvent(QCloseEvent *event) {
    fermé_par_utilisateur = true;
    event->accept();
}
