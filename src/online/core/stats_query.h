#pragma once

#include <QDate>
#include <QString>

// The anonymous usage record sent at shutdown, as the query of one GET request.
namespace stats_query {

struct Fields {
    QString guid;         // settings line 27
    QString country;      // settings line 29, the country index
    QString region;       // settings line 31 ("No data file loaded" when it was empty)
    QString language;     // settings line 30, the language code
    QString version_text; // the splash window's " Version 1.31"
    QDate today;
    qint64 running_seconds = 0; // how long the program ran, from a monotonic clock
};

// The text a pond without region is reported with.
inline const QString no_region = QStringLiteral("No data file loaded");

// "?GUID=…&PAYS=…&REGION=…&LANGUE=…&VERSION=…&DATE=…&UTILISATION=…", every value cleaned by
// `clean` so that no value can add a field or end the query.
QString query(const Fields &f);

// "." and "," become "%2E" and "%2C"; "&", "=", "#", "+", "%" and blanks are percent-encoded
// too; any character outside the printable ASCII range becomes "_".
QString clean(const QString &value);

// Hours, minutes and seconds, two digits each at least; the hours are never cut.
QString running_time(qint64 seconds);

} // namespace stats_query
