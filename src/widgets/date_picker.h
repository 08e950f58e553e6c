#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QString>
#include <functional>

#include "widgets/typed_picker.h"

// A date picker whose calendar is made only when it is first opened: the five calendars of the
// record sheet cost more at start-up than the rest of the window together, and most runs never
// open one. The calendar's background colour is kept until then.
//
// A date is typed as it is written, day, month and year, whichever part was selected: apart by
// "/", "-" or "." with a day and a month of one or two digits, or as digits alone ("14052004",
// the day and month of two digits each). A year is four digits: a year of two ("14/05/04",
// "140504") could be of either century, and is refused rather than guessed. Four digits first and
// "-" are a year first, then month and day ("2004-05-14"), as some keepers write a date.
class DatePicker : public TypedPicker<QDateEdit> {
public:
    using TypedPicker<QDateEdit>::TypedPicker;

    void set_calendar_colour(const QColor &colour) {
        colour_ = colour;
        if (made_) apply();
    }
    QColor calendar_colour() const { return colour_; }
    // The calendar, made now if it was not yet, with its colour.
    QCalendarWidget *calendar() {
        const bool first = !made_;
        made_ = true;
        apply();
        QCalendarWidget *cal = calendarWidget();
        if (first && when_made_) when_made_(cal);
        return cal;
    }
    // What is to be done with the calendar once it is made (its signals connected): at once
    // when it is made already.
    void when_calendar_made(std::function<void(QCalendarWidget *)> f) {
        when_made_ = std::move(f);
        if (made_ && when_made_) when_made_(calendarWidget());
    }

protected:
    typed_reading::Reading read(const QString &typed, bool final) const override;
    bool separator(QChar c) const override;
    QDateTime value() const override;
    void take(const QDateTime &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void apply() {
        QCalendarWidget *cal = calendarWidget();
        if (!cal || !colour_.isValid()) return;
        QPalette p = cal->palette();
        p.setColor(QPalette::Base, colour_);
        cal->setPalette(p);
    }

    QColor colour_;
    bool made_ = false;
    std::function<void(QCalendarWidget *)> when_made_;
};
