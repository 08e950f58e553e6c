/*
 * Converts between the program's text forms and numbers, dates and times. `val` and `kept_number`
 * share one scanner, `leading_number`, which reads the longest numeric prefix and differs only in
 * whether a comma may be the point. `typed_number` is a stricter parser of the whole text that
 * refuses what it cannot read entirely. `to_integer` rounds through `integer<long long>`, and
 * `number` with its two wrappers writes numbers in the form `val` reads back.
 */
#include "platform/core/value_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace value_text {

namespace {
// Returns -1 when `c` is no digit or is too large for `base`, so '8' in base 8 gives -1; only
// ASCII 0-9 and a-f/A-F count.
int digit_value(QChar c, int base) {
    int v = -1;
    if (c >= QChar('0') && c <= QChar('9'))
        v = c.unicode() - '0';
    else if (c.toUpper() >= QChar('A') && c.toUpper() <= QChar('F'))
        v = c.toUpper().unicode() - 'A' + 10;
    return v < base ? v : -1;
}
} // namespace

namespace {
// `val`, or with `comma` the reading of a kept number, where a comma may stand for the point.
double leading_number(const QString &text, bool comma) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only space, tab, LF and CR are skipped before the number.
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i + 1 < n && text[i] == '&') {
        const QChar k = text[i + 1].toUpper();
        // A base of 0 means '&' is no prefix, and the decimal scan below then finds no digit:
        // "&X1" reads 0.
        int base = k == 'H' ? 16 : (k == 'O' ? 8 : 0);
        if (base) {
            // Digits are gathered exactly while they fit 64 bits, then as a double: a long run
            // of them can never overflow.
            unsigned long long v = 0;
            double beyond = 0;
            bool exact = true;
            qsizetype j = i + 2;
            for (; j < n; ++j) {
                const int d = digit_value(text[j], base);
                if (d < 0) break;
                // v * base + d fits exactly when v <= (max - d) / base; once a digit does not fit,
                // every later digit goes into the double.
                if (exact && v <= (std::numeric_limits<unsigned long long>::max() - d) / base) {
                    v = v * base + d;
                } else {
                    if (exact) beyond = static_cast<double>(v);
                    exact = false;
                    beyond = beyond * base + d;
                }
            }
            // A long enough run makes `beyond` infinite, which becomes the largest double; such a
            // number never has its sign folded below.
            if (!exact) return std::isfinite(beyond) ? beyond : std::numeric_limits<double>::max();
            const qsizetype digits = j - (i + 2);
            // Four hex digits are a 16-bit integer in the file formats that use them, eight a
            // 32-bit one.
            if (base == 16 && digits <= 4 && v > 0x7FFF)
                return static_cast<double>(static_cast<long long>(v) - 0x10000);
            if (base == 16 && digits <= 8 && v > 0x7FFFFFFF)
                return static_cast<double>(static_cast<long long>(v) - 0x100000000LL);
            return static_cast<double>(v);
        }
    }
    qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    qsizetype digits = 0;
    // `isDigit` is also true for digits of other scripts, so only those below 128 are taken.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    qsizetype separator = -1;
    if (i < n && (comma ? decimal_separator(text[i]) : text[i] == '.')) {
        separator = i;
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // `digits` counts both sides of the separator, so ".5" reads 0.5 while "-" or "." alone reads
    // 0.
    if (digits == 0) return 0.0;
    qsizetype end = i;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        qsizetype ed = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        // An exponent letter counts only with digits after it: "1E" reads 1.
        if (j > ed) end = j;
    }
    QString num = text.mid(start, end - start);
    if (separator >= 0) num[separator - start] = QChar('.');
    num.replace(QChar('D'), QChar('E')).replace(QChar('d'), QChar('e'));
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (ok) return v;
    // Out of a double's range: an overflow keeps its sign at the largest magnitude, an
    // underflow is as good as 0.
    if (std::isinf(v)) return std::copysign(std::numeric_limits<double>::max(), v);
    return 0.0;
}
} // namespace

double val(const QString &text) {
    return leading_number(text, false);
}

double kept_number(const QString &text) {
    return leading_number(text, true);
}

TypedNumber typed_number(const QString &text, const QStringList &units, QChar decimal_point) {
    const QString t = text.trimmed();
    const auto is_unit = [&](const QString &s) {
        return std::any_of(units.begin(), units.end(),
                           [&](const QString &u) { return s.compare(u, Qt::CaseInsensitive) == 0; });
    };
    TypedNumber r;
    // Empty text or a unit alone is `none`, not refused.
    if (t.isEmpty() || is_unit(t)) return r;
    // Set first so that each early return below refuses.
    r.status = TypedNumber::Status::refused;
    const qsizetype n = t.size();
    const auto digit = [&](qsizetype k) { return k < n && t[k].unicode() >= '0' && t[k].unicode() <= '9'; };
    qsizetype i = 0;
    QString plain;
    if (t[0] == QChar('+') || t[0] == QChar('-')) {
        if (t[0] == QChar('-')) plain += QChar('-');
        ++i;
    }
    qsizetype digits = 0;
    const qsizetype whole_start = i;
    for (; digit(i); ++i, ++digits)
        plain += t[i];
    const qsizetype whole_digits = i - whole_start;
    QChar separator;
    qsizetype decimals = 0;
    if (i < n && decimal_separator(t[i])) {
        separator = t[i];
        ++i;
        // The point is written only when decimals follow, so "5," reads 5 and is never a thousands
        // candidate.
        if (digit(i)) plain += QChar('.');
        for (; digit(i); ++i, ++digits, ++decimals)
            plain += t[i];
    }
    if (digits == 0) return r;
    // "1.850": a whole part a group of thousands could end, then three digits.
    const bool either = !separator.isNull() && whole_digits >= 1 && whole_digits <= 3 &&
                        t[whole_start] != QChar('0') && decimals == 3;
    if (i < n && (t[i] == QChar('e') || t[i] == QChar('E'))) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == QChar('+') || t[j] == QChar('-'))) ++j;
        // Unlike `val`, an exponent letter without digits refuses the whole text: "1e" is refused.
        if (!digit(j)) return r;
        while (digit(j))
            ++j;
        plain += QChar('E') + t.mid(i + 1, j - i - 1);
        i = j;
    }
    const bool exponent = plain.contains(QChar('E'));
    const QString rest = t.mid(i).trimmed();
    // Anything left must be a unit: "12 kg" passes when "kg" is among `units`, and "1.850,5" is
    // refused.
    if (!rest.isEmpty() && !is_unit(rest)) return r;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) >= typed_limit) return r;
    // "1,500" with `decimal_point` '.' gives `grouped` {1.5, 1500} and stays refused; with ',' it
    // is the number 1.5. "0,500" is never grouped.
    if (either && !exponent && separator != decimal_point) {
        // Both readings are exact: at most six digits.
        const double thousands = QString(plain).remove(QChar('.')).toDouble();
        r.grouped = TypedNumber::Readings{v, thousands};
        return r;
    }
    r.status = TypedNumber::Status::number;
    r.value = v;
    r.text = plain;
    return r;
}

std::optional<long long> to_integer(const QString &text, long long lo, long long hi) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    // The whole text must be a number, so "12 kg" gives nothing; "2.5" rounds to 2 and "3.5" to 4.
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const std::optional<long long> r = integer<long long>(v);
    if (!r || *r < lo || *r > hi) return std::nullopt;
    return r;
}

QString number(double value) {
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    // NaN and both zeros write "0", so "-0" never appears.
    if (value == 0.0 || std::isnan(value)) return QStringLiteral("0");
    // 'g' with 15 digits writes 1e16 as "1e+16", which becomes "1E+16" below, and 0.1 as "0.1".
    QString s = QString::number(value, 'g', 15);
    // Qt writes a two-digit exponent with sign ("1e+16"); the files want "1E+16".
    s.replace(QChar('e'), QChar('E'));
    return s;
}

QString number_with_sign_blank(double value) {
    const QString s = number(value);
    // A blank stands where the minus would: 5 is " 5", -5 is "-5".
    return s.startsWith('-') ? s : QChar(' ') + s;
}

QString print_form(double value) {
    return number_with_sign_blank(value) + QChar(' ');
}

QString date(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString time(const QTime &t) {
    return t.toString(QStringLiteral("HH:mm:ss"));
}

QDate parse_date(const QString &text) {
    const QStringList parts = text.trimmed().split('/');
    if (parts.size() != 3) return {};
    bool a = false, b = false, c = false;
    // "3/7/2024" is 3 July 2024; an impossible day or month makes the constructed QDate invalid.
    const int d = parts[0].toInt(&a), m = parts[1].toInt(&b), y = parts[2].toInt(&c);
    if (!a || !b || !c) return {};
    return QDate(y, m, d);
}

QTime parse_time(const QString &text) {
    const QString t = text.trimmed();
    QTime r = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    // The shorter form is tried second: "7:05" is 07:05:00.
    if (!r.isValid()) r = QTime::fromString(t, QStringLiteral("H:mm"));
    return r;
}

QString without_blanks_around(const QString &s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QChar(' '))
        ++a;
    while (b > a && s[b - 1] == QChar(' '))
        --b;
    // When there is nothing to strip, `s` is returned as it is.
    return a == 0 && b == s.size() ? s : s.mid(a, b - a);
}

QString one_line(const QString &s) {
    if (!s.contains(QChar('\r')) && !s.contains(QChar('\n'))) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // The LF of a CR LF pair is skipped, so "a\r\nb" becomes "a b", while "a\n\nb" keeps two
        // blanks.
        if (c == QChar('\n') && i > 0 && s[i - 1] == QChar('\r')) continue;
        out += c == QChar('\r') || c == QChar('\n') ? QChar(' ') : c;
    }
    return out;
}

} // namespace value_text
