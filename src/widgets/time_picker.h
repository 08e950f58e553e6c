#pragma once

#include <QDateTime>
#include <QTimeEdit>

#include "widgets/typed_picker.h"

// A time picker that reads a time typed as hours, minutes and seconds, whichever part was
// selected: apart by ":" (the hours of one or two digits) or as six digits alone ("083000").
// A time is whole with its seconds; one that does not exist ("25:00:00") is refused.
class TimePicker : public TypedPicker<QTimeEdit> {
public:
    using TypedPicker<QTimeEdit>::TypedPicker;

protected:
    typed_reading::Reading read(const QString &typed, bool final) const override;
    bool separator(QChar c) const override;
    QDateTime value() const override;
    void take(const QDateTime &value) override;
};
