#pragma once

#include <QDateTime>
#include <QPalette>
#include <QString>
#include <functional>

#include "widgets/core/typed_reading.h"

class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QShowEvent;
class QWheelEvent;

// What a typed picker holds beyond its value: a typing it refused. Those who read a picker's
// value (the record writer's caller) ask it through this face, whichever picker it is.
class TypedValue {
public:
    virtual ~TypedValue() = default;
    // A date or time typed that does not exist, shown marked in place of the value, which is
    // still the one held before the typing: it is to be mended or given up, never taken as that
    // value.
    virtual bool refused() const = 0;
    // What was typed, as typed; empty when nothing is refused.
    virtual QString refused_typing() const = 0;
    // A typing still under way read as the keyboard leaving it would read it: taken when it is a
    // value, refused when it is none. Whoever reads the value without the keyboard having moved
    // on (a command key, the end of the program) asks this first.
    virtual void finish_typing() = 0;
    // The typing given up and the value held shown again, for code that sets the value itself.
    virtual void forget_typing() = 0;
};

// A date or time picker that reads what comes into it itself, from the first digit or separator
// on, whichever of its parts was selected when the typing began (after Tab, Shift+Tab, a click
// anywhere in the text, Ctrl+A): Qt's own typing goes part by part, starting in the part
// selected, takes a typed separator for one more step after it has moved on by itself, and
// checks a day against the month shown before the month is typed, so what it kept depended on
// how the field was reached. Keys, a paste (keys or menu), a drop and an input method all bring
// their text to the one reading (typed_reading). A whole typing is taken at its last key, or when
// the keyboard moves on (Tab, Return, another key, leaving); one that names no date or time is
// refused: the picker keeps its value, shows what was typed marked in red, and keeps that typing,
// leaving or not, until it is mended (the editing keys act on its text), typed anew or given up
// (Escape, or the picker's own buttons). No other key gives it up: it would put the value held
// back in place of what the keeper typed.
//
// `Edit` is QDateEdit or QTimeEdit; the reading is the kind's own (`read`).
template <class Edit> class TypedPicker : public Edit, public TypedValue {
public:
    using Edit::Edit;

    bool refused() const final { return refused_; }
    QString refused_typing() const final { return refused_ ? typed_ : QString(); }
    void finish_typing() final;
    void forget_typing() final;

protected:
    // The text `typed` read; `final` when no more comes, so that a last part of one digit is whole.
    virtual typed_reading::Reading read(const QString &typed, bool final) const = 0;
    // Whether `c` is a separator between the parts.
    virtual bool separator(QChar c) const = 0;
    // The value held, as a date and time, and a whole typing's value taken.
    virtual QDateTime value() const = 0;
    virtual void take(const QDateTime &value) = 0;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key that types a value: a digit or a separator, without Ctrl or Alt.
    bool typing_key(const QKeyEvent &event) const;
    // A key that acts on the text of a typing: moving, selecting, deleting, copying, typing.
    static bool editing_key(const QKeyEvent &event);
    // `event` acted on by the text of the typing shown.
    void text_key(QKeyEvent *event);
    // Text pasted, dropped or committed by an input method, read as typed keys are.
    void bring(const QString &text);
    // A typing under way shown as its own text, to be edited where the cursor is.
    void to_text();
    // `edit` run on the text of the typing shown, which is then read again.
    void edit_text(const std::function<void()> &edit);
    // The text of the typing, edited, read again: taken once whole, marked while it is none.
    void read_text();
    bool whole_text_selected() const;
    // The typing so far read; a whole value is taken, one that is none refused.
    void read_typed(bool final);
    // The typing ended by a key that moves on: true when it was whole and taken, else it is
    // refused.
    bool finish();
    void show_typing(const QString &text);
    // The value held before the typing shown again, the typing ended.
    void give_up_typing();
    void refuse();
    void taken(const QDateTime &value);
    void mark();
    void unmark();
    void watch_text();

    // The keys of a value being typed, from the first digit or separator on; the typing's own text
    // once it is shown as such.
    QString typed_;
    // The value when the typing began.
    QDateTime before_;
    // A typing under way, shown and read by the picker, not by Qt's sections.
    bool own_ = false;
    // The typing is shown as its own text (refused, or being mended), not in the picker's form.
    bool as_text_ = false;
    // A refused typing shown marked; the picker holds `before_`.
    bool refused_ = false;
    // A whole typing taken at its last key, and no key since.
    bool taken_ = false;
    bool marked_ = false;
    bool watching_text_ = false;
    QPalette unmarked_;
    bool had_palette_ = false;
};
