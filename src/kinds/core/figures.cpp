#include "kinds/core/figures.h"

#include <cmath>

#include "platform/core/value_text.h"

namespace figures {

QString text(const QStringList &texts, int n) {
    return n >= 0 && n < texts.size() ? texts.at(n) : QString();
}

double round_half_even(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

QString blank_signed(double value) {
    QString s = value_text::number(value);
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s.startsWith('-') ? s : QChar(' ') + s;
}

QString plain(double value) {
    return value_text::number(value);
}

} // namespace figures
