#include "widgets/date_picker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

namespace {

bool separator(QChar c) {
    return c == QChar('/') || c == QChar('-') || c == QChar('.');
}

// Typed keys read as day, month and year, in the order the sheets write a date. A day or a month
// of two digits moves on to the next part by itself, as the picker's sections do, and a separator
// typed right after that move makes no second one.
struct Reading {
    QString parts[3];
    int at = 0;
    bool moved = false;
    bool broken = false; // a part too long, an empty one, or a separator in the year

    bool complete() const { return !broken && at == 2 && parts[2].size() == 4; }
    QDate date() const { return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt()); }
    // The parts typed so far in the picker's own form.
    QString shown() const {
        QString s = parts[0];
        for (int k = 1; k <= at; ++k)
            s += QChar('/') + parts[k];
        return s;
    }
};

Reading read(const QString &typed) {
    Reading r;
    for (const QChar c : typed) {
        if (separator(c)) {
            if (r.moved) {
                r.moved = false;
                continue;
            }
            if (r.at == 2 || r.parts[r.at].isEmpty()) {
                r.broken = true;
                break;
            }
            ++r.at;
            continue;
        }
        if (r.parts[r.at].size() == (r.at == 2 ? 4 : 2)) {
            r.broken = true;
            break;
        }
        r.parts[r.at] += c;
        r.moved = false;
        if (r.at < 2 && r.parts[r.at].size() == 2) {
            ++r.at;
            r.moved = true;
        }
    }
    return r;
}

bool modifier_only(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

} // namespace

bool DatePicker::typing_key(const QKeyEvent &event) {
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const QString text = event.text();
    if (text.size() != 1) return false;
    const QChar c = text.at(0);
    return (c >= QChar('0') && c <= QChar('9')) || separator(c);
}

bool DatePicker::event(QEvent *event) {
    // Tab and Shift+Tab reach the picker here, before its key handler: between the sections of a
    // date, or out of the picker.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (own_) {
                // The date is not whole yet (a whole one is taken at its last digit).
                refuse();
                return true;
            }
            if (refused_) {
                // The keyboard stays where the refused date is shown.
                QApplication::beep();
                return true;
            }
            typed_.clear();
        }
    }
    return QDateEdit::event(event);
}

void DatePicker::keyPressEvent(QKeyEvent *event) {
    calendar();
    if (modifier_only(event->key())) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const bool typing = typing_key(*event);
    const int key = event->key();
    if (refused_) {
        event->accept();
        if (key == Qt::Key_Backspace) {
            // Back to the typing, to mend it.
            refused_ = false;
            own_ = true;
            unmark();
            typed_.chop(1);
            if (typed_.isEmpty())
                give_up_typing();
            else
                read_typed();
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QApplication::beep();
            return;
        }
        give_up_typing();
        if (key == Qt::Key_Escape) return;
        // A date typed anew starts at the day, as it does after Tab.
        if (typing) setSelectedSection(QDateTimeEdit::DaySection);
    }
    if (own_) {
        event->accept();
        if (typing) {
            typed_ += event->text();
            read_typed();
        } else if (key == Qt::Key_Backspace) {
            typed_.chop(1);
            if (typed_.isEmpty())
                give_up_typing();
            else
                read_typed();
        } else if (key == Qt::Key_Escape) {
            give_up_typing();
        } else {
            // Any other key would act on a date that is not whole yet.
            refuse();
        }
        return;
    }
    if (!typing) {
        typed_.clear();
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (typed_.isEmpty()) before_ = date();
    const QChar c = event->text().at(0);
    if (!separator(c)) {
        // Digits alone go through the sections as Qt types them ("14052004").
        typed_ += c;
        QDateEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // A whole date typed so has no part left to move on to.
    if (read(typed_).complete()) return;
    typed_ += c;
    own_ = true;
    // What the sections made of the digits is undone: they are read again as a day.
    if (date() != before_) setDate(before_);
    read_typed();
}

void DatePicker::read_typed() {
    const Reading r = read(typed_);
    if (r.broken) {
        refuse();
        return;
    }
    if (!r.complete()) {
        show_typing(r.shown());
        lineEdit()->setCursorPosition(int(r.shown().size()));
        return;
    }
    const QDate d = r.date();
    if (!d.isValid() || d < minimumDate() || d > maximumDate()) {
        refuse();
        return;
    }
    own_ = false;
    typed_.clear();
    setDate(d);
    // Where Qt's own typing ends, so that Tab leaves the picker.
    setSelectedSection(QDateTimeEdit::YearSection);
}

void DatePicker::show_typing(const QString &text) {
    QLineEdit *edit = lineEdit();
    // Neither the sections nor their validator may read, or mend, a text that is not a whole
    // date: they would make a date of their own of it.
    const QSignalBlocker quiet(edit);
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}

void DatePicker::give_up_typing() {
    const bool shown_typing = own_ || refused_;
    typed_.clear();
    own_ = false;
    refused_ = false;
    unmark();
    // The date kept shown again in place of the typing.
    if (shown_typing) setDate(before_);
}

void DatePicker::refuse() {
    own_ = false;
    refused_ = true;
    if (date() != before_) setDate(before_);
    show_typing(typed_);
    QLineEdit *edit = lineEdit();
    edit->selectAll();
    if (!marked_) {
        had_palette_ = edit->testAttribute(Qt::WA_SetPalette);
        unmarked_ = edit->palette();
        QPalette p = unmarked_;
        const QColor refused_red(0xC0, 0x00, 0x00);
        p.setColor(QPalette::Text, refused_red);
        p.setColor(QPalette::Highlight, refused_red);
        p.setColor(QPalette::HighlightedText, Qt::white);
        edit->setPalette(p);
        marked_ = true;
    }
    QApplication::beep();
}

void DatePicker::unmark() {
    if (!marked_) return;
    lineEdit()->setPalette(had_palette_ ? unmarked_ : QPalette());
    marked_ = false;
}

void DatePicker::mousePressEvent(QMouseEvent *event) {
    calendar();
    give_up_typing();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::focusInEvent(QFocusEvent *event) {
    typed_.clear();
    QDateEdit::focusInEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent *event) {
    // Leaving keeps the date the picker holds: a date half typed, or refused, is not taken.
    if (own_) QApplication::beep();
    give_up_typing();
    QDateEdit::focusOutEvent(event);
}
