#pragma once

#include <QString>
#include <QStringList>

// Number forms and language-text access shared by the kind pages' computations.
class RecordTable;

namespace figures {

// Where a computed text breaks a line. The texts go into Qt text boxes, which break lines at
// "\n" (a Windows box wanted CR LF).
inline const QString line_break = QStringLiteral("\n");

// Language text `n` of `texts` (indexed from 1, entry 0 unused, as the language file gives
// them); empty when the list is shorter.
QString text(const QStringList &texts, int n);

// Rounds to a whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
double round_half_even(double value);

// Decimal with "." as the decimal point, at most 15 significant digits, a leading blank when
// zero or positive and "-" when negative, and no digit before the point for a non-zero value
// between -1 and 1 (0.5 gives " .5"). The number rule reads it back unchanged.
QString blank_signed(double value);

// Whole numbers and counts in the texts are written without blanks; "-" when negative.
QString plain(double value);

// The number rule for what a record line keeps (leading numeric part, "." or a comma as the
// decimal point, 0 when not numeric), read quickly for the plain decimals record lines hold;
// gives what value_text::kept_number gives.
double read_number(const QString &text);
// Entry `i` of the table by the number rule: a number value as it is, a text read as above.
double number_at(const RecordTable &table, qsizetype i);
// The price of one kWh as settings line 3 holds it: a number as the program writes it ("0.27"),
// or as an earlier version kept it typed ("0,27"), read as meant.
double kwh_price(const QString &line3);

} // namespace figures
