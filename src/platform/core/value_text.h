#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

// The textual forms of numbers, dates and times in the program's files and fields. A reader of
// what other programs and the program itself write takes a number by its leading numeric part
// with "." as the decimal point (`val`); a value the keeper wrote (kept as text, `kept_number`)
// or types (`typed_number`) may have a comma there.
namespace value_text {

// The separators a keeper writes before the decimals: the point, and the comma of five of the
// program's six languages. Every reading of what a keeper wrote goes by this.
inline bool decimal_separator(QChar c) {
    return c == QChar('.') || c == QChar(',');
}

// The leading numeric part of `text` (blanks before it skipped, "&H" hex and "&O" octal
// accepted); 0 when there is none. A number beyond the range of a double reads as the largest
// double of its sign, so that it stays too large for every integer instead of passing for 0.
double val(const QString &text);

// A number kept as the keeper wrote it (an analysis value, a record line or a settings line a
// keeper typed, as this and earlier versions and other programs stored it): read as `val` reads,
// a decimal comma taken as the decimal point, as a typed number's. "7,2" is 7.2, "12,5 mg/l"
// 12.5, "abc" 0. The text itself is never changed: what is compared is not written back.
double kept_number(const QString &text);

// The one way a number read from a file or a field becomes an integer of the program: rounded
// half to even (the rounding every whole number of the files has always had), and refused when
// the result does not fit T or the value is not finite. Refused rather than clamped, so that the
// caller says what a number out of range means where it is read: a settings line goes back to
// its new-file value, a box keeps its bounds, a count stays unset.
template <std::integral T> std::optional<T> integer(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = std::nearbyint(value); // current rounding mode: half to even
    // 2 to the number of value bits is the first whole number above the range; the lowest of a
    // signed type is its negative, exactly representable as a double.
    const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lowest = std::numeric_limits<T>::is_signed ? -above : 0.0;
    if (r < lowest || r >= above) return std::nullopt;
    return static_cast<T>(r);
}

// A number as the keeper types it into a field of a sheet, read apart from the files' numbers
// (which keep `val`): "." or "," before the decimals (the keepers of five of the six languages
// write a comma), an exponent as the files write small and large numbers, blanks around it, and
// after it one of `units` (letter case aside), the unit a sheet shows beside its number. A
// thousands separator makes a second separator or digits after the number, which no reading
// could tell from a decimal point: refused rather than guessed.
//
// One separator before exactly three digits after a whole part of 1 to 3 digits not starting
// with 0 ("1.850", "1,500", "-12.250") may be either: the decimal point, or a thousands
// separator. It is read as the decimal point only when it is `decimal_point`, the separator
// the program's language writes before decimals; the other is that language's thousands
// separator, and such a number is refused with both readings given (`grouped`), so that a
// keeper's 1850 litres never become 1.85 without a word.
struct TypedNumber {
    enum class Status {
        none,    // nothing typed: the text is empty, blanks or a unit alone
        number,  // one plain number
        refused, // anything else: letters, two separators, digits after the number, out of range
    };
    Status status = Status::none;
    double value = 0;
    QString text; // the number as typed, "." before its decimals, without blanks or unit
    // Refused for its separator alone: the two readings it has.
    struct Readings {
        double decimal = 0;   // the separator as the decimal point: 1.85
        double thousands = 0; // the separator as a thousands separator: 1850
    };
    std::optional<Readings> grouped;
};
// Numbers typed beyond this (10^15, where the files start writing an exponent) are refused: no
// price, length or volume comes near it, and the figures made from them stay far from overflow.
inline constexpr double typed_limit = 1e15;
TypedNumber typed_number(const QString &text, const QStringList &units, QChar decimal_point);

// A whole text that is a number (blanks around it allowed), rounded half to even to an
// integer in [lo, hi]; nothing when the text is not a number or out of range.
std::optional<long long> to_integer(const QString &text, long long lo = -32768, long long hi = 32767);

// "." as the decimal point, at most 15 significant digits, no trailing zeros, no blanks. A value
// beyond a double's range is written as the largest double of its sign, which `val` reads back,
// and a value that is no number as 0: no file ever holds "inf" or "nan".
QString number(double value);
// Leading and trailing blanks removed (only " ": other white space belongs to the value, as the
// fields store it).
QString without_blanks_around(const QString &s);
// The text of a field of one line: each line end it holds (CR LF, a lone CR or a lone LF, as a
// paste brings them) becomes one blank. The files end a line at CR, so a line end kept inside a
// value would split it in two there.
QString one_line(const QString &s);
// The same, with the leading blank of a non-negative number ("Str" form).
QString number_with_sign_blank(double value);
// The print form: a blank (or the minus sign) before, a blank after.
QString print_form(double value);

QString date(const QDate &d);          // dd/mm/yyyy
QString time(const QTime &t);          // HH:MM:SS
QDate parse_date(const QString &text); // dd/mm/yyyy, d/m/yyyy; invalid when not a date
QTime parse_time(const QString &text); // HH:MM:SS or HH:MM

} // namespace value_text
