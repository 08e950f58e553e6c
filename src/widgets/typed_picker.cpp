#include "widgets/typed_picker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QValidator>
#include <QWheelEvent>

namespace {

bool modifier_only(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

QString clipboard_text(QClipboard::Mode mode = QClipboard::Clipboard) {
    return QGuiApplication::clipboard()->text(mode);
}

} // namespace

template <class Edit> bool TypedPicker<Edit>::typing_key(const QKeyEvent &event) const {
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const QString text = event.text();
    if (text.size() != 1) return false;
    const QChar c = text.at(0);
    return (c >= QChar('0') && c <= QChar('9')) || separator(c);
}

template <class Edit> bool TypedPicker<Edit>::editing_key(const QKeyEvent &event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    for (const QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::SelectAll,
                                              QKeySequence::Undo, QKeySequence::Redo})
        if (event.matches(k)) return true;
    return false;
}

template <class Edit> void TypedPicker<Edit>::finish_typing() {
    if (own_) finish();
}

template <class Edit> void TypedPicker<Edit>::forget_typing() {
    if (own_ || refused_) give_up_typing();
}

template <class Edit> bool TypedPicker<Edit>::event(QEvent *event) {
    if (event->type() == QEvent::InputMethod) {
        // What an input method commits is read as typed, never by the sections.
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (!this->isReadOnly() && !input->commitString().isEmpty()) {
            bring(input->commitString());
            input->accept();
            return true;
        }
    }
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
    const bool paste = event->matches(QKeySequence::Paste);
    // A value typed is taken, and announced, once: Return after it reads the text no second
    // time (Qt's would announce the value again, after a handler may have refused it).
    const bool just_taken = taken_;
    taken_ = false;
    // A letter or any other character that no date or time holds is not taken, as Qt's parts take
    // none; a typing stays as it was.
    const bool other_character =
        !typing && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if ((own_ || refused_) && other_character) {
        event->accept();
        QApplication::beep();
        return;
    }
    if (own_ || refused_) {
        event->accept();
        if (key == Qt::Key_Escape) {
            give_up_typing();
            return;
        }
        if (paste) {
            bring(clipboard_text());
            return;
        }
        if (as_text_) {
            if (typing && whole_text_selected()) {
                // Typed anew over the whole typing, as a typing begins.
                const QDateTime before = before_;
                give_up_typing();
                before_ = before;
                typed_ = event->text();
                own_ = true;
                read_typed(false);
                return;
            }
            if (key == Qt::Key_Backspace && whole_text_selected()) {
                // Back to the typing, to mend it from its end.
                this->lineEdit()->deselect();
                this->lineEdit()->end(false);
            }
            if (typing || editing_key(*event)) {
                edit_text([&] { text_key(event); });
                return;
            }
            if (refused_) {
                // Return, an arrow, a command key: the typing is no value, and stays.
                QApplication::beep();
                return;
            }
        } else {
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
            if (editing_key(*event)) {
                to_text();
                edit_text([&] { text_key(event); });
                return;
            }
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
    if (paste) {
        event->accept();
        bring(clipboard_text());
        return;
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

template <class Edit> void TypedPicker<Edit>::text_key(QKeyEvent *event) {
    // Straight to the text's own handler, as the picker hands it the keys it does not read
    // itself: a key the text leaves alone goes no further, and never back to the picker.
    static_cast<QObject *>(this->lineEdit())->event(event);
    event->accept();
}

template <class Edit> void TypedPicker<Edit>::bring(const QString &text) {
    if (this->isReadOnly()) return;
    const QString t = typed_reading::brought(text);
    if (t.isEmpty()) return;
    taken_ = false;
    if (as_text_) {
        edit_text([&] { this->lineEdit()->insert(t); });
        return;
    }
    if (own_) {
        typed_ += t;
        read_typed(false);
        return;
    }
    before_ = value();
    typed_ = t;
    own_ = true;
    read_typed(false);
}

template <class Edit> void TypedPicker<Edit>::to_text() {
    // The keys as typed, not the picker's form of them: a separator typed after a part that moved
    // on by itself reads otherwise once the form has written one.
    as_text_ = true;
    show_typing(typed_);
    this->lineEdit()->setCursorPosition(int(typed_.size()));
}

template <class Edit> void TypedPicker<Edit>::edit_text(const std::function<void()> &edit) {
    QLineEdit *line = this->lineEdit();
    {
        // Neither the sections nor their validator may read the text being mended.
        const QSignalBlocker quiet(line);
        const QValidator *validator = line->validator();
        line->setValidator(nullptr);
        edit();
        line->setValidator(validator);
    }
    if (line->text() == typed_) return;
    typed_ = line->text();
    read_text();
}

template <class Edit> void TypedPicker<Edit>::read_text() {
    const typed_reading::Reading r = read(typed_, false);
    if (r.state == typed_reading::Reading::State::whole && r.value.isValid()) {
        taken(r.value);
        return;
    }
    if (r.state == typed_reading::Reading::State::partial) {
        // Under way again, to be read whole when the keyboard moves on.
        own_ = true;
        refused_ = false;
        unmark();
        return;
    }
    own_ = false;
    refused_ = true;
    mark();
}

template <class Edit> bool TypedPicker<Edit>::whole_text_selected() const {
    const QLineEdit *line = this->lineEdit();
    return line->hasSelectedText() && line->selectedText() == line->text();
}

template <class Edit> void TypedPicker<Edit>::read_typed(bool final) {
    const typed_reading::Reading r = read(typed_, final);
    if (r.state == typed_reading::Reading::State::broken ||
        (final && r.state == typed_reading::Reading::State::partial)) {
        refuse();
        return;
    }
    if (r.state == typed_reading::Reading::State::partial) {
        if (as_text_) return;
        show_typing(r.shown);
        this->lineEdit()->setCursorPosition(int(r.shown.size()));
        return;
    }
    if (!r.value.isValid()) {
        refuse();
        return;
    }
    taken(r.value);
}

template <class Edit> void TypedPicker<Edit>::taken(const QDateTime &value) {
    own_ = false;
    refused_ = false;
    as_text_ = false;
    typed_.clear();
    unmark();
    take(value);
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
    as_text_ = false;
    unmark();
    // The value held shown again in place of the typing.
    if (shown_typing) take(value());
}

template <class Edit> void TypedPicker<Edit>::refuse() {
    own_ = false;
    refused_ = true;
    as_text_ = true;
    if (value() != before_) take(before_);
    show_typing(typed_);
    this->lineEdit()->selectAll();
    mark();
    QApplication::beep();
}

template <class Edit> void TypedPicker<Edit>::watch_text() {
    if (watching_text_) return;
    // A text dropped on the picker comes to its text, to be read there.
    this->lineEdit()->setAcceptDrops(true);
    this->lineEdit()->installEventFilter(this);
    watching_text_ = true;
}

template <class Edit> void TypedPicker<Edit>::mark() {
    if (marked_) return;
    QLineEdit *edit = this->lineEdit();
    watch_text();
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
    // The wheel steps the value held, as the arrow keys do; a typing is no value to step from,
    // and a wheel turned on the way past would put the value held in its place.
    if (own_ || refused_) {
        event->accept();
        return;
    }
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

template <class Edit> void TypedPicker<Edit>::contextMenuEvent(QContextMenuEvent *event) {
    QLineEdit *line = this->lineEdit();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool typing = (own_ || refused_) && !this->isReadOnly();
    // The entries of a text's own menu, in its words, each acting as its keys do: a paste is
    // read as typed; the others edit a typing's text, and leave a value to the picker's parts.
    const auto add = [&](const char *text, QKeySequence::StandardKey keys, bool usable,
                         std::function<void()> act) {
        QString shown = QLineEdit::tr(text);
        const QString named = QKeySequence(keys).toString(QKeySequence::NativeText);
        if (!named.isEmpty()) shown += QChar(u'\t') + named;
        QAction *action = menu->addAction(shown);
        action->setEnabled(usable);
        QObject::connect(action, &QAction::triggered, this, std::move(act));
    };
    const auto on_text = [this](std::function<void()> edit) {
        return [this, edit] {
            if (!own_ && !refused_) return;
            if (!as_text_) to_text();
            edit_text(edit);
        };
    };
    add("&Undo", QKeySequence::Undo, typing && as_text_ && line->isUndoAvailable(),
        on_text([line] { line->undo(); }));
    add("&Redo", QKeySequence::Redo, typing && as_text_ && line->isRedoAvailable(),
        on_text([line] { line->redo(); }));
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, typing && line->hasSelectedText(), on_text([line] { line->cut(); }));
    add("&Copy", QKeySequence::Copy, line->hasSelectedText(), [line] { line->copy(); });
    add("&Paste", QKeySequence::Paste, !this->isReadOnly() && !clipboard_text().isEmpty(),
        [this] { bring(clipboard_text()); });
    add("Delete", QKeySequence::UnknownKey, typing && line->hasSelectedText(),
        on_text([line] { line->del(); }));
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !line->text().isEmpty(), [line] { line->selectAll(); });
    menu->popup(event->globalPos());
    event->accept();
}

template <class Edit> bool TypedPicker<Edit>::eventFilter(QObject *watched, QEvent *event) {
    if (watched == this->lineEdit() && event->type() == QEvent::ContextMenu) {
        // The text's own menu would paste past the reading: the picker's is shown instead.
        contextMenuEvent(static_cast<QContextMenuEvent *>(event));
        return true;
    }
    if (watched == this->lineEdit() && !this->isReadOnly()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            if (!drag->mimeData() || !drag->mimeData()->hasText()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            // A dropped text is read as typed, never by the sections.
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData() || !drop->mimeData()->hasText()) return false;
            this->setFocus(Qt::OtherFocusReason);
            bring(drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where the system has one.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                bring(clipboard_text(QClipboard::Selection));
                return true;
            }
            break;
        default:
            break;
        }
    }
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
    watch_text();
    if (refused_) show_typing(typed_);
}

template class TypedPicker<QDateEdit>;
template class TypedPicker<QTimeEdit>;
