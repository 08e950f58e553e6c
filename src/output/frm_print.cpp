#include "output/frm_print.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

frm_print::frm_print() {
    setObjectName(QStringLiteral("frm_print"));
    // The caption is the same in every language.
    setWindowTitle(QStringLiteral("Print Preview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(797, 772);
    rtf_print = new QTextEdit(this);
    rtf_print->setObjectName(QStringLiteral("rtf_print"));
    rtf_print->setAcceptRichText(false);
    rtf_print->document()->setDefaultFont(text_font());
    rtf_print->setGeometry(0, 0, 797, 772);
    cmd_ok = new QPushButton(QStringLiteral("Imprimer"), this);
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setGeometry(672, 8, 97, 33);
    cmd_ok->raise();
    connect(cmd_ok, &QPushButton::clicked, this, [this] {
        if (on_print) on_print();
    });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

QFont frm_print::text_font() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    return f;
}

void frm_print::closeEvent(QCloseEvent *event) {
    if (on_unload) on_unload();
    event->accept();
}
