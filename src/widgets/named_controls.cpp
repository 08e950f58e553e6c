#include "widgets/named_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QValidator>

#include "platform/core/value_text.h"
#include "widgets/date_picker.h"

namespace controls {

namespace {

// A line edit keeps the CR and LF of a paste or a drop, which the record line or the settings
// line made of its text would end at: each line end becomes one blank as it comes in, so the box
// shows what is stored. Every text it takes passes here, typed, pasted, dropped or set.
class OneLine final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override {
        const QString kept = value_text::one_line(input);
        if (kept.size() != input.size()) pos = int(value_text::one_line(input.left(pos)).size());
        input = kept;
        return Acceptable;
    }
};

// One for every box, made with the first one.
void keep_one_line(QLineEdit *edit) {
    static QPointer<OneLine> shared;
    if (!shared) shared = new OneLine(QCoreApplication::instance());
    edit->setValidator(shared);
}

} // namespace

QPushButton *button(QWidget *area, const char *name) {
    return make_named<QPushButton>(area, name);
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

QLineEdit *line(QWidget *area, const char *name) {
    auto *edit = make_named<QLineEdit>(area, name);
    keep_one_line(edit);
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
