#pragma once

#include <QString>
#include <QStringList>

// Which picture of a radio emission is due at a play position, and the state line under it.
namespace viewer_schedule {

// Seconds since midnight of an "HH:MM:SS" text; -1 when it is no time of day.
int seconds_of(const QString &time_text);

// Going from the last entry down, the first (from 1) whose time lies before `position`;
// `current` when none does or the position is no time of day.
int due(const QStringList &times, const QString &position, int current);

// "Pas d'image de disponnibles." without entries, "Dernière image" from the last one, else
// "Prochaine image (n/N) dans: s secondes".
QString state(const QStringList &times, int shown, const QString &position);

} // namespace viewer_schedule
