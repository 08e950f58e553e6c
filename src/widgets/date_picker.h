#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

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
        made_ = true;
        apply();
        return calendarWidget();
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
};
