#include "analyses/core/co2.h"

#include <QStringList>
#include <cmath>

#include "platform/core/value_text.h"

namespace co2 {

bool switch_on(const QString &line37) {
    return value_text::val(line37) != 0.0;
}

QString format(double value) {
    QString s = QString::number(value, 'f', 1);
    if (s.endsWith(QStringLiteral(".0"))) s.chop(2);
    // A small negative value rounds to "-0".
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

QString cell(const QString &ph_text, const QString &kh_text) {
    const double kh = value_text::val(kh_text);
    const double ph = value_text::val(ph_text);
    if (kh == 0.0 || ph == 0.0) return QStringLiteral("-");
    const double v = std::pow(10.0, 7.0 - ph) * (kh * 3.0);
    if (!std::isfinite(v)) return QStringLiteral("-");
    return format(v);
}

QString cell(const QStringList &values, const parameter_names::Markers &markers) {
    if (!markers.complete() || markers.ph > values.size() || markers.kh > values.size())
        return QStringLiteral("-");
    return cell(values[markers.ph - 1], values[markers.kh - 1]);
}

} // namespace co2
