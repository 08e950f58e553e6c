/*
 * Fills TypedPicker's hooks for a QDateEdit. Reading checks against the picker's own minimum and
 * maximum dates, and its value is the date at midnight.
 */
#include "widgets/date_picker.h"

bool DatePicker::separator(QChar c) const {
    return typed_reading::date_separator(c);
}

typed_reading::Reading DatePicker::read(const QString &typed, bool final) const {
    return typed_reading::date(typed, final, minimumDate(), maximumDate());
}

QDateTime DatePicker::value() const {
    return QDateTime(date(), QTime(0, 0));
}

void DatePicker::take(const QDateTime &value) {
    setDate(value.date());
}

void DatePicker::keyPressEvent(QKeyEvent *event) {
    // Makes the calendar, with its colour and callback, before the base handler runs.
    calendar();
    TypedPicker<QDateEdit>::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent *event) {
    calendar();
    TypedPicker<QDateEdit>::mousePressEvent(event);
}
