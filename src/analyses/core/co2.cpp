#include "analyses/core/co2.h"

#include <QStringList>
#include <cmath>

#include "platform/core/value_text.h"

namespace co2 {

bool switch_on(const QString &line37) {
    return value_text::val(line37) != 0.0;
}

QString format(double value) {
    // As many decimals as four characters hold (two at most, "0.03"), fewer when the whole part
    // takes the room; the whole part is never cut and no exponent is written.
    constexpr qsizetype width = 4;
    QString s;
    for (int decimals = 2; decimals >= 0; --decimals) {
        s = QString::number(value, 'f', decimals);
        if (s.size() <= width) break;
    }
    if (s.contains(QChar('.'))) {
        while (s.endsWith(QChar('0')))
            s.chop(1);
        if (s.endsWith(QChar('.'))) s.chop(1);
    }
    // A small negative value rounds to "-0".
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

QString cell(const QString &ph_text, const QString &kh_text) {
    const double kh = value_text::kept_number(kh_text);
    const double ph = value_text::kept_number(ph_text);
    if (kh == 0.0 || ph == 0.0) return QStringLiteral("-");
    const double v = std::pow(10.0, 7.0 - ph) * (kh * 3.0);
    if (!std::isfinite(v)) return QStringLiteral("-");
    // A content too small to show reads as none.
    const QString shown = format(v);
    return shown == QStringLiteral("0") ? QStringLiteral("-") : shown;
}

QString cell(const QStringList &values, const parameter_names::Markers &markers) {
    if (!markers.complete() || markers.ph > values.size() || markers.kh > values.size())
        return QStringLiteral("-");
    return cell(values[markers.ph - 1], values[markers.kh - 1]);
}

} // namespace co2
