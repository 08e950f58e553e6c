/*
 * Turns typed text into a date or time reading for the pickers. Parts::of walks the text once and
 * fills up to three digit parts, moving on at a separator or when a part is full. date and time
 * then call last_has to decide whether the typing is partial, whole or broken. A value is set only
 * for a whole typing that forms a valid date or time inside the given range.
 */
#include "widgets/core/typed_reading.h"

namespace typed_reading {

namespace {

bool digit(QChar c) {
    return c >= QChar(u'0') && c <= QChar(u'9');
}

bool dash(QChar c) {
    return c == QChar(u'-');
}

// Four digits and "-": a year first.
bool year_first(const QString &typed) {
    if (typed.size() < 5 || typed.at(4) != QChar(u'-')) return false;
    for (int k = 0; k < 4; ++k)
        if (!digit(typed.at(k))) return false;
    return true;
}

} // namespace

Parts Parts::of(const QString &typed, const int (&longest)[3], bool (*separator)(QChar)) {
    Parts r;
    // Set just after a full part moved on by itself, so that a separator typed next is swallowed:
    // "14/" keeps the day as "14" and does not break.
    bool moved = false;
    for (const QChar c : typed) {
        if (separator(c)) {
            if (moved) {
                moved = false;
                continue;
            }
            // A separator after the third part, or one that would leave an empty part ("14//" or a
            // leading "/"), breaks the typing.
            if (r.at == 2 || r.parts[r.at].isEmpty()) {
                r.broken = true;
                break;
            }
            ++r.at;
            continue;
        }
        // Only the third part can already be full here, since the first two move on: "14/05/20041"
        // breaks at its fifth year digit.
        if (!digit(c) || r.parts[r.at].size() == longest[r.at]) {
            r.broken = true;
            break;
        }
        r.parts[r.at] += c;
        moved = false;
        // Lets digits alone fill all three parts: "14052004" gives 14, 05 and 2004.
        if (r.at < 2 && r.parts[r.at].size() == longest[r.at]) {
            ++r.at;
            moved = true;
        }
    }
    return r;
}

QString Parts::joined(QChar between) const {
    QString s = parts[0];
    // Joins only up to the part being typed, so "14/" is shown as "14/" with its empty month.
    for (int k = 1; k <= at; ++k)
        s += between + parts[k];
    return s;
}

bool date_separator(QChar c) {
    return c == QChar(u'/') || c == QChar(u'-') || c == QChar(u'.');
}

bool time_separator(QChar c) {
    return c == QChar(u':');
}

Reading date(const QString &typed, bool final, const QDate &earliest, const QDate &latest) {
    Reading r;
    // A year-first date is cut only at dashes, with lengths 4, 2, 2.
    const bool iso = year_first(typed);
    static const int day_first_digits[3] = {2, 2, 4};
    static const int year_first_digits[3] = {4, 2, 2};
    const Parts p =
        iso ? Parts::of(typed, year_first_digits, dash) : Parts::of(typed, day_first_digits, date_separator);
    if (p.broken) {
        r.state = Reading::State::broken;
        return r;
    }
    // A day typed last is whole at two digits, or at one once no more keys come; a year only at
    // four.
    const bool whole = iso ? p.last_has(final ? 1 : 2) : p.last_has(4);
    if (!whole) {
        r.state = final ? Reading::State::broken : Reading::State::partial;
        r.shown = p.joined(iso ? QChar(u'-') : QChar(u'/'));
        return r;
    }
    r.state = Reading::State::whole;
    const QString &day = p.parts[iso ? 2 : 0], &year = p.parts[iso ? 0 : 2];
    // A whole typing can still name no date: "31/02/2004" is whole, but its value stays invalid.
    const QDate d(year.toInt(), p.parts[1].toInt(), day.toInt());
    if (d.isValid() && d >= earliest && d <= latest) r.value = QDateTime(d, QTime(0, 0));
    return r;
}

Reading time(const QString &typed, bool final, const QTime &earliest, const QTime &latest, const QDate &on) {
    Reading r;
    static const int digits[3] = {2, 2, 2};
    const Parts p = Parts::of(typed, digits, time_separator);
    if (p.broken) {
        r.state = Reading::State::broken;
        return r;
    }
    // The seconds are whole at two digits, or at one once no more keys come.
    if (!p.last_has(final ? 1 : 2)) {
        r.state = final ? Reading::State::broken : Reading::State::partial;
        r.shown = p.joined(QChar(u':'));
        return r;
    }
    r.state = Reading::State::whole;
    // Hours past 23 or minutes past 59 give an invalid QTime, so the value stays unset.
    const QTime t(p.parts[0].toInt(), p.parts[1].toInt(), p.parts[2].toInt());
    if (t.isValid() && t >= earliest && t <= latest) r.value = QDateTime(on, t);
    return r;
}

QString brought(const QString &text) {
    return text.trimmed();
}

} // namespace typed_reading
