#include "widgets/typed_picker.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QValidator>
#include <QWheelEvent>

TypedParts TypedParts::of(const QString &typed, const int (&longest)[3], bool (*separator)(QChar)) {
    TypedParts r;
    bool moved = false;
    for (const QChar c : typed) {
        if (separator(c)) {
            if (moved) {
                moved = false;
                continue;
            }
            if (r.at == 2 || r.parts[r.at].isEmpty()) {
                r.broken = true;
                break;
            }
            ++r.at;
            continue;
        }
        if (r.parts[r.at].size() == longest[r.at]) {
            r.broken = true;
            break;
        }
        r.parts[r.at] += c;
        moved = false;
        if (r.at < 2 && r.parts[r.at].size() == longest[r.at]) {
            ++r.at;
            moved = true;
        }
    }
    return r;
}

QString TypedParts::joined(QChar between) const {
    QString s = parts[0];
    for (int k = 1; k <= at; ++k)
        s += between + parts[k];
    return s;
}

namespace {

bool modifier_only(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

} // namespace

template <class Edit> bool TypedPicker<Edit>::typing_key(const QKeyEvent &event) const {
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const QString text = event.text();
    if (text.size() != 1) return false;
    const QChar c = text.at(0);
    return (c >= QChar('0') && c <= QChar('9')) || separator(c);
}

template <class Edit> void TypedPicker<Edit>::forget_typing() {
    if (own_ || refused_) give_up_typing();
}

template <class Edit> bool TypedPicker<Edit>::event(QEvent *event) {
    // Tab and Shift+Tab reach the picker here, before its key handler: between its parts, or out
    // of the picker.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (own_) {
                // The keyboard stays on a typing that is no value.
                if (!finish()) return true;
                // Taken: the keyboard leaves from the end it goes towards.
                if (key->key() == Qt::Key_Backtab) this->setSelectedSection(this->sectionAt(0));
            } else if (refused_) {
                QApplication::beep();
                return true;
            }
            typed_.clear();
        }
    }
    return Edit::event(event);
}

template <class Edit> void TypedPicker<Edit>::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (modifier_only(key) || this->isReadOnly()) {
        Edit::keyPressEvent(event);
        return;
    }
    const bool typing = typing_key(*event);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // A value typed is taken, and announced, once: Return after it reads the text no second
    // time (Qt's would announce the value again, after a handler may have refused it).
    const bool just_taken = taken_;
    taken_ = false;
    if (refused_) {
        event->accept();
        if (key == Qt::Key_Backspace) {
            // Back to the typing, to mend it: Backspace then acts on it as on any typing.
            refused_ = false;
            own_ = true;
            unmark();
        } else if (enter) {
            QApplication::beep();
            return;
        } else {
            give_up_typing();
            if (key == Qt::Key_Escape) return;
            // A key that types starts a typing anew; any other acts on the value held.
        }
    }
    if (own_) {
        event->accept();
        if (typing) {
            typed_ += event->text();
            read_typed(false);
            return;
        }
        if (key == Qt::Key_Backspace) {
            typed_.chop(1);
            if (typed_.isEmpty())
                give_up_typing();
            else
                read_typed(false);
            return;
        }
        if (key == Qt::Key_Escape) {
            give_up_typing();
            return;
        }
        // Any other key (Return, an arrow) acts on the value typed once it is taken; a typing
        // that is no value keeps the keyboard.
        if (!finish()) return;
        if (enter) {
            taken_ = false;
            event->ignore();
            return;
        }
    }
    if (!typing) {
        typed_.clear();
        if (enter && just_taken) {
            event->ignore();
            return;
        }
        Edit::keyPressEvent(event);
        return;
    }
    event->accept();
    before_ = value();
    typed_ = event->text();
    own_ = true;
    read_typed(false);
}

template <class Edit> void TypedPicker<Edit>::read_typed(bool final) {
    const TypedReading r = read(typed_, final);
    if (r.state == TypedReading::State::broken || (final && r.state == TypedReading::State::partial)) {
        refuse();
        return;
    }
    if (r.state == TypedReading::State::partial) {
        show_typing(r.shown);
        this->lineEdit()->setCursorPosition(int(r.shown.size()));
        return;
    }
    if (!r.value.isValid()) {
        refuse();
        return;
    }
    own_ = false;
    typed_.clear();
    take(r.value);
    taken_ = true;
    // Where Qt's own typing ends, so that Tab leaves the picker.
    this->setSelectedSection(this->sectionAt(this->sectionCount() - 1));
}

template <class Edit> bool TypedPicker<Edit>::finish() {
    read_typed(true);
    return !own_ && !refused_;
}

template <class Edit> void TypedPicker<Edit>::show_typing(const QString &text) {
    QLineEdit *edit = this->lineEdit();
    // Neither the sections nor their validator may read, or mend, a text that is not a whole
    // value: they would make a value of their own of it.
    const QSignalBlocker quiet(edit);
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}

template <class Edit> void TypedPicker<Edit>::give_up_typing() {
    const bool shown_typing = own_ || refused_;
    typed_.clear();
    own_ = false;
    refused_ = false;
    unmark();
    // The value held shown again in place of the typing.
    if (shown_typing) take(value());
}

template <class Edit> void TypedPicker<Edit>::refuse() {
    own_ = false;
    refused_ = true;
    if (value() != before_) take(before_);
    show_typing(typed_);
    this->lineEdit()->selectAll();
    mark();
    QApplication::beep();
}

template <class Edit> void TypedPicker<Edit>::mark() {
    if (marked_) return;
    QLineEdit *edit = this->lineEdit();
    if (!watching_text_) {
        edit->installEventFilter(this);
        watching_text_ = true;
    }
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

template <class Edit> void TypedPicker<Edit>::unmark() {
    if (!marked_) return;
    this->lineEdit()->setPalette(had_palette_ ? unmarked_ : QPalette());
    marked_ = false;
}

template <class Edit> void TypedPicker<Edit>::mousePressEvent(QMouseEvent *event) {
    // A press on the picker's own buttons (the arrows, the calendar) chooses a value by them:
    // the typing is given up for the value they start from.
    give_up_typing();
    Edit::mousePressEvent(event);
}

template <class Edit> void TypedPicker<Edit>::wheelEvent(QWheelEvent *event) {
    // The wheel steps the value held, as the arrows do.
    give_up_typing();
    Edit::wheelEvent(event);
}

template <class Edit> void TypedPicker<Edit>::focusInEvent(QFocusEvent *event) {
    taken_ = false;
    Edit::focusInEvent(event);
    if (refused_) {
        // The sections showed the value held again as the keyboard came: the refused typing
        // stays what the picker shows until it is mended or given up.
        show_typing(typed_);
        this->lineEdit()->selectAll();
    } else {
        typed_.clear();
    }
}

template <class Edit> void TypedPicker<Edit>::focusOutEvent(QFocusEvent *event) {
    // Leaving takes a whole typing; one that is no value stays shown, refused, for the record
    // writer's caller to see.
    if (own_) finish();
    Edit::focusOutEvent(event);
    if (refused_) show_typing(typed_);
}

template <class Edit> bool TypedPicker<Edit>::eventFilter(QObject *watched, QEvent *event) {
    // A click into a refused typing brings the keyboard back to it, whole and selected, to be
    // typed over, mended or given up: the sections would read it at the click and make a date of
    // their own of it.
    if (refused_ && watched == this->lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            this->setFocus(Qt::MouseFocusReason);
            this->lineEdit()->selectAll();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return Edit::eventFilter(watched, event);
}

template <class Edit> void TypedPicker<Edit>::showEvent(QShowEvent *event) {
    Edit::showEvent(event);
    if (refused_) show_typing(typed_);
}

template class TypedPicker<QDateEdit>;
template class TypedPicker<QTimeEdit>;
