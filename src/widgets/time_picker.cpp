#include "widgets/time_picker.h"

namespace {

bool colon(QChar c) {
    return c == QChar(':');
}

} // namespace

bool TimePicker::separator(QChar c) const {
    return colon(c);
}

TypedReading TimePicker::read(const QString &typed, bool final) const {
    TypedReading r;
    static const int digits[3] = {2, 2, 2};
    const TypedParts p = TypedParts::of(typed, digits, colon);
    if (p.broken) {
        r.state = TypedReading::State::broken;
        return r;
    }
    // The seconds are whole at two digits, or at one once no more keys come.
    if (!p.last_has(final ? 1 : 2)) {
        r.state = final ? TypedReading::State::broken : TypedReading::State::partial;
        r.shown = p.joined(QChar(':'));
        return r;
    }
    r.state = TypedReading::State::whole;
    const QTime t(p.parts[0].toInt(), p.parts[1].toInt(), p.parts[2].toInt());
    if (t.isValid() && t >= minimumTime() && t <= maximumTime()) r.value = QDateTime(date(), t);
    return r;
}

QDateTime TimePicker::value() const {
    return QDateTime(date(), time());
}

void TimePicker::take(const QDateTime &value) {
    setTime(value.time());
}
