#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The window's pulse: a timer of the window's thread ticking every 10 ms, and the longest time
// between two of its ticks, which a window waiting on something outside would stretch.
class WindowPulse {
public:
    WindowPulse();
    // Lets the window's thread run until the timer has ticked `ticks` times more; false when it
    // stopped for a minute.
    bool beats(int ticks = 3);
    qint64 longest_ms() const { return longest_ms_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ms_ = 0;
    long ticks_ = 0;
};
