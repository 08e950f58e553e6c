#include "media/frm_viewer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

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
    // The window's size is the picture's, which fits the screen.
    setFixedSize(pct_image->size().expandedTo(QSize(1, 1)));
}

QSize frm_viewer::room() const {
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return {};
    // The frame the desktop puts round the window, known once it is shown; before, room for a
    // usual title bar and border.
    QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible() || frame.isEmpty()) frame = QSize(16, 48);
    return (s->availableGeometry().size() - frame).expandedTo(QSize(1, 1));
}

void frm_viewer::put(const QPixmap &picture) {
    const QSize fit = room();
    QPixmap p = picture;
    // A picture larger than the screen is shown whole, made smaller.
    if (fit.isValid() && (p.width() > fit.width() || p.height() > fit.height()))
        p = p.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pct_image->setPixmap(p);
    pct_image->resize(p.size());
}

bool frm_viewer::show_picture(const QByteArray &bytes) {
    QPixmap p;
    if (bytes.isEmpty() || !p.loadFromData(bytes)) return false;
    put(p);
    return true;
}

bool frm_viewer::show_picture_file(const QString &path) {
    QPixmap p;
    if (path.isEmpty() || !p.load(path)) return false;
    put(p);
    return true;
}

void frm_viewer::closeEvent(QCloseEvent *event) {
    fermé_par_utilisateur_ = true;
    event->accept();
}
