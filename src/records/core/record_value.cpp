/*
 * Holds one record-line entry as a variant of text, number, date or time, built by the factories
 * or from a string. `text()` renders each kind through `value_text`, and the readers turn either a
 * typed value or its stored text back into a number, date or time.
 */
#include "records/core/record_value.h"

#include "platform/core/value_text.h"

RecordValue RecordValue::from_number(double value) {
    RecordValue r;
    r.v_ = value;
    return r;
}

RecordValue RecordValue::from_date(const QDate &date) {
    RecordValue r;
    r.v_ = date;
    return r;
}

RecordValue RecordValue::from_time(const QTime &time) {
    RecordValue r;
    r.v_ = time;
    return r;
}

// Only a text entry can be empty: a number 0 or an invalid date is not.
bool RecordValue::is_empty() const {
    const QString *s = std::get_if<QString>(&v_);
    return s && s->isEmpty();
}

QString RecordValue::text() const {
    switch (kind()) {
    case Kind::text:
        return std::get<QString>(v_);
    case Kind::number:
        return value_text::number(std::get<double>(v_));
    case Kind::date:
        return value_text::date(std::get<QDate>(v_));
    case Kind::time:
        return value_text::time(std::get<QTime>(v_));
    }
    return {};
}

QString RecordValue::backup_text() const {
    // Only numbers differ from `text()` here; every other kind is written the same in both copies.
    if (kind() == Kind::number) return value_text::print_form(std::get<double>(v_));
    return text();
}

double RecordValue::to_number() const {
    if (kind() == Kind::number) return std::get<double>(v_);
    // A line keeps what the keeper or an earlier version wrote: a decimal comma is a decimal point.
    return value_text::kept_number(text());
}

QDate RecordValue::to_date() const {
    if (kind() == Kind::date) return std::get<QDate>(v_);
    // A number or time entry has no date form, so it yields an invalid date.
    if (kind() == Kind::text) return value_text::parse_date(std::get<QString>(v_));
    return {};
}

QTime RecordValue::to_time() const {
    if (kind() == Kind::time) return std::get<QTime>(v_);
    if (kind() == Kind::text) return value_text::parse_time(std::get<QString>(v_));
    return {};
}
