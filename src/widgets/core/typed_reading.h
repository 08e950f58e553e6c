#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// How the date and time pickers read what the keeper types, pastes or drops into them: one
// reading for every way text comes in, kept apart from the widgets so that it can be read
// without a window.
namespace typed_reading {

// What the text typed so far makes.
struct Reading {
    enum class State { partial, whole, broken };
    State state = State::partial;
    // A partial typing in the picker's own form, as it is shown while typed.
    QString shown;
    // A whole typing's value; invalid when it names no date or time, or one out of the picker's
    // range.
    QDateTime value;
};

// Typed text cut into three parts (day, month, year; year, month, day; hours, minutes, seconds)
// at the separators. A first or second part that reaches its most digits moves on to the next
// part by itself, as the pickers' sections do, and a separator typed right after that move makes
// no second one. A part holds digits only.
struct Parts {
    QString parts[3];
    int at = 0;          // the part being typed
    bool broken = false; // a part too long, an empty one, a character that is neither a digit nor
                         // a separator, or a separator after the last part

    // `longest`: the most digits of each part; `separator`: what may stand between parts.
    static Parts of(const QString &typed, const int (&longest)[3], bool (*separator)(QChar));
    // The last part begun, with `digits` digits at least.
    bool last_has(qsizetype digits) const { return !broken && at == 2 && parts[2].size() >= digits; }
    // The parts typed so far, joined by `between`.
    QString joined(QChar between) const;
};

// A date written as day, month and year apart by "/", "-" or "." with a day and a month of one or
// two digits, or as digits alone ("14052004"); or year first, four digits and "-" ("2004-05-14").
// A year is four digits. `final`: no more keys come, so that a last part of one digit is whole.
// A date outside `earliest` to `latest` names none the picker holds.
Reading date(const QString &typed, bool final, const QDate &earliest, const QDate &latest);
bool date_separator(QChar c);

// A time written as hours, minutes and seconds apart by ":" (each of one or two digits), or as
// six digits alone ("083000"). A whole time's value is on the day `on`.
Reading time(const QString &typed, bool final, const QTime &earliest, const QTime &latest, const QDate &on);
bool time_separator(QChar c);

// What a pasted or dropped text, or an input method's, brings as a typing: the text without the
// white space around it, as a cell copied from a spreadsheet or a line from a page brings its
// line end.
QString brought(const QString &text);

} // namespace typed_reading
