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

#include "widgets/date_picker.h"

namespace controls {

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
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit *line(QWidget *area, const char *name) {
    return make_named<QLineEdit>(area, name);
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
