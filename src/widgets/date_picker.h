#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <functional>

// A date picker whose calendar is made only when it is first opened: the five calendars of the
// record sheet cost more at start-up than the rest of the window together, and most runs never
// open one. The calendar's background colour is kept until then.
class DatePicker : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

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
    void mousePressEvent(QMouseEvent *event) override {
        calendar();
        QDateEdit::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override {
        calendar();
        QDateEdit::keyPressEvent(event);
    }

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
