/*
 * Reads typed times with the picker's own bounds and date, and gives the reading and its
 * separators to the typed picker.
 */
#include "widgets/time_picker.h"

bool TimePicker::separator(QChar c) const {
    return typed_reading::time_separator(c);
}

typed_reading::Reading TimePicker::read(const QString &typed, bool final) const {
    return typed_reading::time(typed, final, minimumTime(), maximumTime(), date());
}

QDateTime TimePicker::value() const {
    return QDateTime(date(), time());
}

// Only the time is set, so the picker's date stays as it was.
void TimePicker::take(const QDateTime &value) {
    setTime(value.time());
}
