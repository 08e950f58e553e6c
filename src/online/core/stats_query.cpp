/*
 * Builds the GET query of the usage report. query() pads the country and language codes, passes
 * every field value through clean(), and appends the date and the running time.
 */
#include "online/core/stats_query.h"

namespace stats_query {

QString clean(const QString &value) {
    QString out;
    // Each character becomes at most three, so one reservation is enough.
    out.reserve(value.size() * 3);
    for (QChar c : value) {
        const char16_t u = c.unicode();
        switch (u) {
        case '.':
            out += QLatin1String("%2E");
            continue;
        case ',':
            out += QLatin1String("%2C");
            continue;
        case '&':
            out += QLatin1String("%26");
            continue;
        case '=':
            out += QLatin1String("%3D");
            continue;
        case '#':
            out += QLatin1String("%23");
            continue;
        case '+':
            out += QLatin1String("%2B");
            continue;
        case '%':
            out += QLatin1String("%25");
            continue;
        case ' ':
            out += QLatin1String("%20");
            continue;
        default:
            break;
        }
        // Control characters and everything outside printable ASCII become "_", accented letters
        // included.
        out += (u < 32 || u > 126) ? QChar('_') : c;
    }
    return out;
}

QString running_time(qint64 seconds) {
    // A negative time is reported as zero.
    if (seconds < 0) seconds = 0;
    // For example, 3725 seconds gives "01:02:05", and 360000 gives "100:00:00".
    const qint64 h = seconds / 3600;
    const qint64 m = seconds % 3600 / 60;
    const qint64 s = seconds % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QChar('0'))
        .arg(m, 2, 10, QChar('0'))
        .arg(s, 2, 10, QChar('0'));
}

QString query(const Fields &f) {
    // Padded on the left, then the last three characters kept: "7" gives "007", and "1234" gives
    // "234".
    const QString country = (QStringLiteral("000") + f.country.trimmed()).right(3);
    const QString language = (QStringLiteral("00") + f.language.trimmed()).right(2);
    QString q;
    q += QStringLiteral("?GUID=") + clean(f.guid);
    q += QStringLiteral("&PAYS=") + clean(country);
    q += QStringLiteral("&REGION=") + clean(f.region.trimmed());
    q += QStringLiteral("&LANGUE=") + clean(language);
    // The last four characters of the version text: " Version 1.31" gives "1.31", which is sent as
    // "1%2E31".
    q += QStringLiteral("&VERSION=") + clean(f.version_text.right(4));
    // The date is formatted from numbers and is not cleaned; an invalid date gives an empty value.
    q += QStringLiteral("&DATE=") + f.today.toString(QStringLiteral("yyyyMMdd"));
    // The colons of the running time pass unchanged, as they always have.
    q += QStringLiteral("&UTILISATION=") + running_time(f.running_seconds);
    return q;
}

} // namespace stats_query
