#pragma once

#include <QDateTime>
#include <QPalette>
#include <QString>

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
    // The typing given up and the value held shown again, for code that sets the value itself.
    virtual void forget_typing() = 0;
};

// What the keys typed so far make.
struct TypedReading {
    enum class State { partial, whole, broken };
    State state = State::partial;
    // A partial typing in the picker's own form, as it is shown while typed.
    QString shown;
    // A whole typing's value; invalid when it names no date or time, or one out of the picker's
    // range.
    QDateTime value;
};

// Typed keys cut into three parts (day, month, year; year, month, day; hours, minutes, seconds)
// at the separators. A first or second part that reaches its most digits moves on to the next
// part by itself, as the pickers' sections do, and a separator typed right after that move makes
// no second one.
struct TypedParts {
    QString parts[3];
    int at = 0;          // the part being typed
    bool broken = false; // a part too long, an empty one, or a separator after the last part

    // `longest`: the most digits of each part; `separator`: what may stand between parts.
    static TypedParts of(const QString &typed, const int (&longest)[3], bool (*separator)(QChar));
    // The last part begun, with `digits` digits at least.
    bool last_has(qsizetype digits) const { return !broken && at == 2 && parts[2].size() >= digits; }
    // The parts typed so far, joined by `between`.
    QString joined(QChar between) const;
};

// A date or time picker that reads what is typed into it itself, from the first digit or
// separator on, whichever of its parts was selected when the typing began (after Tab, Shift+Tab,
// a click anywhere in the text, Ctrl+A): Qt's own typing goes part by part, starting in the part
// selected, takes a typed separator for one more step after it has moved on by itself, and
// checks a day against the month shown before the month is typed, so what it kept depended on
// how the field was reached. A whole typing is taken at its last key, or when the keyboard moves
// on (Tab, Return, another key, leaving); one that names no date or time is refused: the picker
// keeps its value, shows what was typed marked in red, and keeps that typing, leaving or not,
// until it is mended (Backspace), typed anew or given up (Escape, or the picker's own buttons).
//
// `Edit` is QDateEdit or QTimeEdit; the reading of the keys is the kind's own (`read`).
template <class Edit> class TypedPicker : public Edit, public TypedValue {
public:
    using Edit::Edit;

    bool refused() const final { return refused_; }
    QString refused_typing() const final { return refused_ ? typed_ : QString(); }
    void forget_typing() final;

protected:
    // The keys `typed` read; `final` when no more come, so that a last part of one digit is whole.
    virtual TypedReading read(const QString &typed, bool final) const = 0;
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key that types a value: a digit or a separator, without Ctrl or Alt.
    bool typing_key(const QKeyEvent &event) const;
    // The typing so far read; a whole value is taken, one that is none refused.
    void read_typed(bool final);
    // The typing ended by a key that moves on: true when it was whole and taken, else it is
    // refused.
    bool finish();
    void show_typing(const QString &text);
    // The value held before the typing shown again, the typing ended.
    void give_up_typing();
    void refuse();
    void mark();
    void unmark();

    // The keys of a value being typed, from the first digit or separator on.
    QString typed_;
    // The value when the typing began.
    QDateTime before_;
    // A typing under way, shown and read by the picker, not by Qt's sections.
    bool own_ = false;
    // A refused typing shown marked; the picker holds `before_`.
    bool refused_ = false;
    // A whole typing taken at its last key, and no key since.
    bool taken_ = false;
    bool marked_ = false;
    bool watching_text_ = false;
    QPalette unmarked_;
    bool had_palette_ = false;
};
