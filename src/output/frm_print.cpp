#include "output/frm_print.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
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
    // The text stays the user's to change before printing, but Tab and Shift+Tab move between
    // it and the print button, and Return and Enter add no line: a key pressed to get about the
    // window must not move what is printed (a Return at the top put the title a line lower).
    rtf_print->setTabChangesFocus(true);
    rtf_print->installEventFilter(this);
    cmd_ok = new QPushButton(QStringLiteral("Imprimer"), this);
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setGeometry(672, 8, 97, 33);
    // Return prints, as Space does: the window is not a dialog, whose buttons take Return.
    cmd_ok->setAutoDefault(true);
    cmd_ok->raise();
    connect(cmd_ok, &QPushButton::clicked, this, &frm_print::print_asked);
    lbl_printing = new QLabel(this);
    lbl_printing->setObjectName(QStringLiteral("lbl_printing"));
    lbl_printing->setGeometry(16, 8, 640, 33);
    lbl_printing->setAutoFillBackground(true);
    lbl_printing->hide();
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

QTextDocument *frm_print::document() const {
    return rtf_print->document();
}

void frm_print::set_text(const QString &plain) {
    rtf_print->setPlainText(plain);
}

void frm_print::clear_text() {
    rtf_print->clear();
}

QString frm_print::text() const {
    return rtf_print->toPlainText();
}

qreal frm_print::text_width() const {
    return rtf_print->width() - 2 * rtf_print->frameWidth() -
           rtf_print->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rtf_print) -
           2 * rtf_print->document()->documentMargin();
}

void frm_print::wrap_lines(bool wrap) {
    rtf_print->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void frm_print::to_top() {
    QTextCursor top(rtf_print->document());
    top.setPosition(0);
    rtf_print->setTextCursor(top);
}

void frm_print::set_print_caption(const QString &caption) {
    cmd_ok->setText(caption);
}

void frm_print::show_printing(const QString &status) {
    lbl_printing->setText(status);
    // As wide as its words, in the corner the centred title leaves free, so the sheet's first
    // lines stay readable while the job is on its way.
    const int room = cmd_ok->x() - 2 * lbl_printing->x();
    lbl_printing->resize(std::min(lbl_printing->sizeHint().width() + 8, room), lbl_printing->height());
    lbl_printing->setVisible(!status.isEmpty());
    lbl_printing->raise();
    rtf_print->setReadOnly(!status.isEmpty());
}

void frm_print::showEvent(QShowEvent *event) {
    // A showing of the window system's own (out of a minimised state) leaves the focus alone.
    if (!event->spontaneous()) cmd_ok->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void frm_print::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frm_print::eventFilter(QObject *watched, QEvent *event) {
    if (watched == rtf_print && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_print::closeEvent(QCloseEvent *event) {
    emit unloaded();
    event->accept();
}
