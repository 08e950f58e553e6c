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

// A date picker whose calendar is made only when it is first opened: the five calendars of the
// record sheet cost more at start-up than the rest of the window together, and most runs never
// open one. The calendar's background colour is kept until then.
//
// A date typed as it is written, its day, month and year apart by "/", "-" or "." and the day
// and month of one or two digits, is read by the picker itself, whichever of the day, month and
// year was selected when the typing began: Qt's own typing goes section by section, takes the
// typed separator for one more step after it has moved on by itself, and checks a day against
// the month shown before the month is typed. A typed date that is no date is refused: the picker
// keeps its date, and shows what was typed marked until the next key.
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
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void apply() {
        QCalendarWidget *cal = calendarWidget();
        if (!cal || !colour_.isValid()) return;
        QPalette p = cal->palette();
        p.setColor(QPalette::Base, colour_);
        cal->setPalette(p);
    }
    // A key that types a date: a digit or a separator, without Ctrl or Alt.
    static bool typing_key(const QKeyEvent &event);
    // The typing so far read as a date; on a complete date the picker takes it or refuses it.
    void read_typed();
    // The date before the typing back, and the typing ended.
    // What was typed shown in place of the date, for the sections and their validator to leave alone.
    void show_typing(const QString &text);
    void give_up_typing();
    void refuse();
    void unmark();

    QColor colour_;
    bool made_ = false;
    std::function<void(QCalendarWidget *)> when_made_;

    // The keys of a date being typed, from the first digit or separator on.
    QString typed_;
    // The date when the typing began.
    QDate before_;
    // Once a separator is typed the picker shows and reads the typing itself, not Qt.
    bool own_ = false;
    // A refused date shown marked; the picker holds `before_`.
    bool refused_ = false;
    bool marked_ = false;
    QPalette unmarked_;
    bool had_palette_ = false;
};
