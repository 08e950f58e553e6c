#include "widgets/date_picker.h"

namespace {

bool date_separator(QChar c) {
    return c == QChar('/') || c == QChar('-') || c == QChar('.');
}

bool dash(QChar c) {
    return c == QChar('-');
}

// Four digits and "-": a year first.
bool year_first(const QString &typed) {
    if (typed.size() < 5 || typed.at(4) != QChar('-')) return false;
    for (int k = 0; k < 4; ++k)
        if (!typed.at(k).isDigit()) return false;
    return true;
}

} // namespace

bool DatePicker::separator(QChar c) const {
    return date_separator(c);
}

TypedReading DatePicker::read(const QString &typed, bool final) const {
    TypedReading r;
    const bool iso = year_first(typed);
    static const int day_first_digits[3] = {2, 2, 4};
    static const int year_first_digits[3] = {4, 2, 2};
    const TypedParts p = iso ? TypedParts::of(typed, year_first_digits, dash)
                             : TypedParts::of(typed, day_first_digits, date_separator);
    if (p.broken) {
        r.state = TypedReading::State::broken;
        return r;
    }
    // A day typed last is whole at two digits, or at one once no more keys come; a year only at
    // four.
    const bool whole = iso ? p.last_has(final ? 1 : 2) : p.last_has(4);
    if (!whole) {
        r.state = final ? TypedReading::State::broken : TypedReading::State::partial;
        r.shown = p.joined(iso ? QChar('-') : QChar('/'));
        return r;
    }
    r.state = TypedReading::State::whole;
    const QString &day = p.parts[iso ? 2 : 0], &year = p.parts[iso ? 0 : 2];
    const QDate d(year.toInt(), p.parts[1].toInt(), day.toInt());
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) r.value = QDateTime(d, QTime(0, 0));
    return r;
}

QDateTime DatePicker::value() const {
    return QDateTime(date(), QTime(0, 0));
}

void DatePicker::take(const QDateTime &value) {
    setDate(value.date());
}

void DatePicker::keyPressEvent(QKeyEvent *event) {
    calendar();
    TypedPicker<QDateEdit>::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent *event) {
    calendar();
    TypedPicker<QDateEdit>::mousePressEvent(event);
}
