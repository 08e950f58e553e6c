#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The textual forms of numbers, dates and times in the program's files and fields. Every
// reader takes a number by its leading numeric part with "." as the decimal point.
namespace value_text {

// The leading numeric part of `text` (blanks before it skipped, "&H" hex and "&O" octal
// accepted); 0 when there is none.
double val(const QString &text);

// A whole text that is a number (blanks around it allowed), rounded half to even to an
// integer in [lo, hi]; nothing when the text is not a number or out of range.
std::optional<long long> to_integer(const QString &text, long long lo = -32768, long long hi = 32767);

// "." as the decimal point, at most 15 significant digits, no trailing zeros, no blanks.
QString number(double value);
// The same, with the leading blank of a non-negative number ("Str" form).
QString number_with_sign_blank(double value);
// The print form: a blank (or the minus sign) before, a blank after.
QString print_form(double value);

QString date(const QDate &d);          // dd/mm/yyyy
QString time(const QTime &t);          // HH:MM:SS
QDate parse_date(const QString &text); // dd/mm/yyyy, d/m/yyyy; invalid when not a date
QTime parse_time(const QString &text); // HH:MM:SS or HH:MM

} // namespace value_text
