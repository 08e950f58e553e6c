/*
 * Holds the number formatting and reading shared by the kind pages, plus range-checked access to
 * language texts. blank_signed writes the form that read_number reads back. read_number takes a
 * fast path for plain decimals and hands every other form to value_text::kept_number; number_at
 * and kwh_price rest on the same rule.
 */
#include "kinds/core/figures.h"

#include <cmath>

#include "platform/core/value_text.h"
#include "records/core/record_table.h"

namespace figures {

QString text(const QStringList &texts, int n) {
    // An index outside the list gives an empty text instead of failing.
    return n >= 0 && n < texts.size() ? texts.at(n) : QString();
}

double round_half_even(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::round(value); // halves away from zero
    // std::round sends halves away from zero, so an exact half is redone as twice the rounding of
    // half: 2.5 gives 2·round(1.25) = 2, 3.5 gives 4, and -2.5 gives -2.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

QString blank_signed(double value) {
    // Whole numbers, the usual case, without the general formatting.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto whole = static_cast<long long>(value);
        return whole < 0 ? QString::number(whole) : QChar(' ') + QString::number(whole);
    }
    QString s = value_text::number(value);
    // A leading zero is dropped, so "0.5" becomes " .5" and "-0.5" becomes "-.5".
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s.startsWith('-') ? s : QChar(' ') + s;
}

QString plain(double value) {
    return value_text::number(value);
}

double read_number(const QString &text) {
    // Powers of ten that a double holds exactly: dividing an exact integer of up to 15 digits
    // by one of them rounds correctly, as a full conversion would.
    static constexpr double tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r'))
        ++i;
    // A leading "&" marks a non-decimal form, which the full reader handles.
    if (i < n && p[i] == '&') return value_text::kept_number(text); // hexadecimal or octal
    bool negative = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
    auto digit = [&](qsizetype k) { return k < n && p[k].unicode() >= '0' && p[k].unicode() <= '9'; };
    quint64 mantissa = 0;
    int digits = 0, fraction = 0;
    // Digits past 16 are counted but not added, so digits > 15 later sends the text to the full
    // reader.
    for (; digit(i); ++i, ++digits)
        if (digits < 16) mantissa = mantissa * 10 + (p[i].unicode() - '0');
    if (i < n && value_text::decimal_separator(p[i])) {
        for (++i; digit(i); ++i, ++digits, ++fraction)
            if (digits < 16) mantissa = mantissa * 10 + (p[i].unicode() - '0');
    }
    // A text with no digit at all (a bare sign or separator, or none) reads as 0.
    if (digits == 0) return 0.0;
    const bool exponent = i < n && (p[i] == 'E' || p[i] == 'e' || p[i] == 'D' || p[i] == 'd');
    if (exponent || digits > 15) return value_text::kept_number(text);
    // The integer mantissa is exact, and it is divided by an exact power of ten: "12,5" gives 125
    // / 10 = 12.5.
    const double v = static_cast<double>(mantissa) / tens[fraction];
    return negative ? -v : v;
}

double kwh_price(const QString &line3) {
    return value_text::kept_number(line3);
}

double number_at(const RecordTable &table, qsizetype i) {
    const RecordValue v = table.value(i);
    // A stored number is returned as kept; only text goes through the number rule.
    if (v.kind() == RecordValue::Kind::number) return v.to_number();
    return read_number(v.text());
}

} // namespace figures
