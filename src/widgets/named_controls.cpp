#include "widgets/named_controls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "widgets/core/typed_text.h"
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

// What a box of one line takes of a text the user types, pastes or drops: each line end a blank,
// as the record line or the settings line made of the text would otherwise end there.
QString typed_line(const QString &s) {
    return typed_text::taken(s, typed_text::LineEnds::blank);
}

bool ends_line(char16_t c) {
    return typed_text::ends_line(c);
}

// A box of one line. The rule is kept where the text comes in from the user (keys, the paste
// keys, the context menu, the middle button, a drop, an input method), never on a text the
// program sets: the program shows a record's value as the record holds it, and a name that the
// box changed would no longer be the name the pond selector and the lists go by. A mended paste
// is one step of Undo, as any paste.
class OneLineEdit final : public QLineEdit {
public:
    OneLineEdit(QWidget *parent, bool final_return) : QLineEdit(parent), final_return_(final_return) {}

protected:
    void keyPressEvent(QKeyEvent *e) override {
        if (!isReadOnly() && e->matches(QKeySequence::Paste)) {
            const bool selection = e->key() == Qt::Key_Insert &&
                                   e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            if (paste_mended(selection ? QClipboard::Selection : QClipboard::Clipboard)) {
                e->accept();
                return;
            }
        } else if (!isReadOnly() && !e->text().isEmpty() && e->text().at(0).isPrint() &&
                   !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const QString kept = typed_line(e->text());
            if (kept != e->text()) {
                insert(kept);
                e->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent *e) override {
        // The middle button pastes the selection where the system has one.
        if (e->button() == Qt::MiddleButton && !isReadOnly() &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            if (paste_mended(QClipboard::Selection)) {
                e->accept();
                return;
            }
        }
        QLineEdit::mouseReleaseEvent(e);
    }

    void contextMenuEvent(QContextMenuEvent *e) override {
        QMenu *menu = createStandardContextMenu();
        if (!menu) return;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's Paste goes through the same rule as the paste keys: it is the action the
        // line edit connected to its own paste (by name, as the line edit connects it).
        for (QAction *action : menu->actions()) {
            if (!QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) continue;
            QObject::connect(action, &QAction::triggered, this, [this] {
                if (!paste_mended(QClipboard::Clipboard)) QLineEdit::paste();
            });
        }
        menu->popup(e->globalPos());
    }

    void dropEvent(QDropEvent *e) override {
        const QMimeData *data = e->mimeData();
        if (isReadOnly() || !data || !data->hasText()) return QLineEdit::dropEvent(e);
        const QString text = data->text();
        const QString kept = mended(text, cursorPositionAt(e->position().toPoint()) == this->text().size());
        if (kept == text) return QLineEdit::dropEvent(e);
        QMimeData mended_data;
        mended_data.setText(kept);
        QDropEvent mended_drop(e->position(), e->possibleActions(), &mended_data, e->buttons(),
                               e->modifiers(), e->type());
        mended_drop.setDropAction(e->dropAction());
        QLineEdit::dropEvent(&mended_drop);
        e->setDropAction(mended_drop.dropAction());
        e->setAccepted(mended_drop.isAccepted());
    }

    void inputMethodEvent(QInputMethodEvent *e) override {
        const QString kept = typed_line(e->commitString());
        if (isReadOnly() || kept == e->commitString()) return QLineEdit::inputMethodEvent(e);
        QInputMethodEvent mended_event(e->preeditString(), e->attributes());
        mended_event.setCommitString(kept, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&mended_event);
        e->setAccepted(mended_event.isAccepted());
    }

private:
    // `text` as the box takes it; `at_end`: it goes at the end of the box's text. A box whose own
    // handler takes off a return that ends its text gets that return, for a line end of any form
    // that ends what is pasted there.
    QString mended(const QString &text, bool at_end) const {
        if (final_return_ && at_end && !text.isEmpty() && ends_line(text.back().unicode())) {
            qsizetype body = text.size() - 1;
            if (text.back() == QChar(u'\n') && body > 0 && text[body - 1] == QChar(u'\r')) --body;
            return typed_line(text.left(body)) + QChar(u'\r');
        }
        return typed_line(text);
    }

    // Pastes `mode`'s text as the box takes it, when the rule changes it; false when it does not,
    // for the line edit's own paste.
    bool paste_mended(QClipboard::Mode mode) {
        const QString text = QGuiApplication::clipboard()->text(mode);
        const int tail = hasSelectedText() ? selectionEnd() : cursorPosition();
        const QString kept = mended(text, tail == this->text().size());
        if (kept == text) return false;
        if (!hasSelectedText() && !this->text().isEmpty()) {
            // Moving the cursor ends the typing before as a step of its own, as the line edit's
            // own paste does; the paste is then the next one.
            const int at = cursorPosition();
            setCursorPosition(at == 0 ? 1 : 0);
            setCursorPosition(at);
        }
        insert(kept);
        return true;
    }

    bool final_return_;
};

// A box of several lines: it keeps the line ends the user brings into it, and takes the rest as
// a box of one line does. The rule is kept where the text comes in from the user (the paste keys,
// the context menu, the middle button and a drop all insert through insertFromMimeData; an input
// method commits its own), never on a text the program sets.
class SeveralLinesEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override {
        if (isReadOnly() || !source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
        const QString text = source->text();
        const QString kept = typed_text::taken(text, typed_text::LineEnds::kept);
        if (kept == text) return QPlainTextEdit::insertFromMimeData(source);
        QMimeData mended;
        mended.setText(kept);
        QPlainTextEdit::insertFromMimeData(&mended);
    }

    void inputMethodEvent(QInputMethodEvent *e) override {
        const QString kept = typed_text::taken(e->commitString(), typed_text::LineEnds::kept);
        if (isReadOnly() || kept == e->commitString()) return QPlainTextEdit::inputMethodEvent(e);
        QInputMethodEvent mended_event(e->preeditString(), e->attributes());
        mended_event.setCommitString(kept, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&mended_event);
        e->setAccepted(mended_event.isAccepted());
    }
};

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
    auto *edit = new OneLineEdit(c, false);
    edit->setCompleter(shared);
    c->setLineEdit(edit);
    edit->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit *line(QWidget *area, const char *name, FinalReturn final_return) {
    return named(new OneLineEdit(area, final_return == FinalReturn::to_handler), name);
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
    auto *t = named(new SeveralLinesEdit(area), name);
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
