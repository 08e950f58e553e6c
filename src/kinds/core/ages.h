#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "records/core/record_kind.h"

class RecordTable;

// The information text of the first tab of a record (il_y_a): how long ago the record's date
// was, a fish's age, whether a device is still under warranty, the sum of the logbook amounts.
namespace ages {

// Month boundaries from `start` to `end` (years × 12 + months, whatever the days), and days
// from `start` to `end`; both negative when `start` is later.
int month_difference(const QDate &start, const QDate &end);
qint64 day_difference(const QDate &start, const QDate &end);

// "So many months and days" below a year (months as 30-day blocks of the days), "so many
// years and months" from a year on (calendar months), or language text 154 when `days` is 0.
// No ending text. Empty when nothing is above 0 (a start in the future but less than 30 days
// ahead shows the days left of a 30-day block, as the rule gives).
QString duration(double months, double days, const QStringList &texts);

struct Input {
    RecordKind kind = RecordKind::pond;
    QDate start; // the record's date
    QDate end;   // today, or the date a fish or plant went or a device went out of service
    // A fish or plant that is gone, a device out of service.
    bool gone = false;
    // Fish: the age in months when bought.
    double age_when_bought = 0;
    // Equipment: warranty in months (0: none) and the start date as shown.
    double warranty_months = 0;
    QDate warranty_start;
    // Logbook entries: the sum of the amounts of the listed entries.
    double amount_sum = 0;
    // The day the text is made for; the warranty is measured up to it.
    QDate today;
};

// The dates and values of the record whose first line is `first`, as the record holds them:
// the record's date, and as end `today` or the gone or out-of-service date.
Input input_for(const RecordTable &table, qsizetype first, RecordKind kind, const QDate &today);

// The whole text. A start or end that is not a date gives no elapsed part (the heading, and for
// equipment the warranty, still come).
QString information_text(const Input &in, const QStringList &texts);

} // namespace ages
