#pragma once

#include <QString>

#include "analyses/core/parameter_names.h"

// The CO2 content the analysis list can show in place of the twelfth parameter, computed from
// a row's pH and KH values: 10^(7 − pH) × KH × 3.
namespace co2 {

// Settings line 37: the switch is on when the line's leading number is not 0.
bool switch_on(const QString &line37);

// The content from the two values as the list shows them (each read by its leading number with
// "." as the decimal point whatever the machine's locale, so "-" reads 0). "-" when either
// reads 0, the result is no finite number or it shows as 0.
QString cell(const QString &ph, const QString &kh);

// The column for a row's twelve values (parameters 1 to 12): "-" unless both markers are set.
QString cell(const QStringList &values, const parameter_names::Markers &markers);

// Rounded to as many decimals as four characters hold, "." as the decimal point, trailing zeros
// and a trailing point dropped, every digit of the whole part kept, never an exponent: 0.03,
// 3.16, 47.4, 123, 12345, 3.
QString format(double value);

} // namespace co2
