/*
 * Converts "HH:mm:ss" texts into seconds since midnight, for example "01:02:03" to 3723. With
 * those seconds it picks the picture due at a play position and words the state line shown under
 * it. Both due and state go through seconds_of, so any text that is not a valid time counts as -1
 * and is skipped.
 */
#include "media/core/viewer_schedule.h"

#include <QTime>
#include <algorithm>

namespace viewer_schedule {

int seconds_of(const QString &time_text) {
    const QTime t = QTime::fromString(time_text, QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}

int due(const QStringList &times, const QString &position, int current) {
    const int at = seconds_of(position);
    if (at < 0) return current;
    for (qsizetype k = times.size(); k >= 1; --k) {
        const int entry = seconds_of(times.at(k - 1));
        // The entry must be strictly before the position. With times 00:00:10 and 00:01:00 and
        // position 00:00:30, k=2 gives 30 and k=1 gives -20, so picture 1 is due; an entry equal
        // to the position is not due yet.
        if (entry >= 0 && entry - at < 0) return int(k);
    }
    return current;
}

QString state(const QStringList &times, int shown, const QString &position) {
    const int count = int(times.size());
    if (count < 1) return QStringLiteral("Pas d'image de disponnibles.");
    if (shown >= count) return QStringLiteral("Dernière image");
    const int next = std::max(shown, 0) + 1;
    const int at = seconds_of(position), entry = seconds_of(times.at(next - 1));
    const QString wait = at >= 0 && entry >= 0 ? QString::number(entry - at) : QString();
    return QStringLiteral("Prochaine image (%1/%2) dans: %3 secondes").arg(next).arg(count).arg(wait);
}

} // namespace viewer_schedule
