#include "widgets/prompt_selection.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPlainTextEdit>

PromptSelection::PromptSelection(QPlainTextEdit &box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
}

void PromptSelection::show(const QString &prompt) {
    prompt_ = prompt;
    box_.setPlainText(prompt);
}

bool PromptSelection::eventFilter(QObject *watched, QEvent *event) {
    if (watched != &box_ || event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // A click has put the cursor where the user wants it, and a closed list gives the keyboard
    // back to a box the user was already typing in.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason) return false;
    if (box_.isReadOnly() || prompt_.isEmpty() || box_.toPlainText() != prompt_) return false;
    box_.selectAll();
    return false;
}
