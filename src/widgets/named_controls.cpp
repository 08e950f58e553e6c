#include "widgets/named_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

#include "platform/core/value_text.h"
#include "widgets/date_picker.h"

namespace {

// Return and Enter press the button that holds the keyboard, as the space bar does. A push
// button takes them only inside a dialog; in the main window they would fall through to the
// window and do nothing, which leaves a keyboard user no key that reads as "do it".
class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *e = static_cast<QKeyEvent *>(event);
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // A key held down presses once, as the space bar does.
        if (!e->isAutoRepeat()) static_cast<QPushButton *>(watched)->click();
        return true;
    }
};

} // namespace

namespace controls {

namespace {

// A line edit keeps the CR and LF of a paste or a drop, which the record line or the settings
// line made of its text would end at: each line end becomes one blank as it comes in, so the box
// shows what is stored. What the user types, pastes or drops passes here; a text the program
// sets does not, and the record writer makes that one line itself.
class OneLine final : public QValidator {
public:
    OneLine(bool final_return, QObject *parent) : QValidator(parent), final_return_(final_return) {}
    State validate(QString &input, int &pos) const override {
        // A box whose own handler takes off a return that ends its text gets that return.
        const bool kept_return =
            final_return_ && input.endsWith(QChar('\r')) && !input.endsWith(QStringLiteral("\r\r"));
        QString kept = value_text::one_line(kept_return ? input.chopped(1) : input);
        if (kept_return) kept += QChar('\r');
        if (kept != input)
            pos = std::min(int(value_text::one_line(input.left(pos)).size()), int(kept.size()));
        input = kept;
        return Acceptable;
    }

private:
    bool final_return_;
};

// One for every box of each kind, made with the first one.
void keep_one_line(QLineEdit *edit, bool final_return = false) {
    static QPointer<OneLine> shared[2];
    QPointer<OneLine> &v = shared[final_return ? 1 : 0];
    if (!v) v = new OneLine(final_return, QCoreApplication::instance());
    edit->setValidator(v);
}

} // namespace

QPushButton *button(QWidget *area, const char *name) {
    // One filter for all buttons, made with the first and kept with the application.
    static QPointer<ReturnPresses> presses;
    if (!presses) presses = new ReturnPresses(QCoreApplication::instance());
    auto *b = make_named<QPushButton>(area, name);
    b->installEventFilter(presses);
    return b;
}

QComboBox *combo(QWidget *area, const char *name) {
    // Made once, with the application: a completer is a model and a proxy model with their
    // connections, and no box keeps it.
    static QPointer<QCompleter> shared;
    if (!shared) shared = new QCompleter(QCoreApplication::instance());
    auto *c = make_named<QComboBox>(area, name);
    auto *edit = new QLineEdit(c);
    edit->setCompleter(shared);
    c->setLineEdit(edit);
    edit->setCompleter(nullptr);
    keep_one_line(edit);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit *line(QWidget *area, const char *name, FinalReturn final_return) {
    auto *edit = make_named<QLineEdit>(area, name);
    keep_one_line(edit, final_return == FinalReturn::to_handler);
    return edit;
}

QLineEdit *caption(QWidget *area, const char *name, int height) {
    QLineEdit *t = line(area, name);
    t->setReadOnly(true);
    // The Tab key passes a caption by: the user reads it, never types there. A click still
    // puts the cursor in it to select and copy.
    t->setFocusPolicy(Qt::ClickFocus);
    t->resize(t->width(), height);
    return t;
}

QPlainTextEdit *multi_line(QWidget *area, const char *name) {
    auto *t = make_named<QPlainTextEdit>(area, name);
    // Tab and Shift+Tab go on to the next field and back: a tab character typed into a record
    // line would move the printed sheet's columns, and the box would keep the keyboard.
    t->setTabChangesFocus(true);
    return t;
}

QLabel *picture(QWidget *area, const char *name) {
    auto *l = make_named<QLabel>(area, name);
    l->setScaledContents(true);
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

QDateEdit *date(QWidget *area, const char *name) {
    auto *d = make_named<DatePicker>(area, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QCheckBox *check(QWidget *area, const char *name) {
    return make_named<QCheckBox>(area, name);
}

} // namespace controls
