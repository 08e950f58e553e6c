#pragma once

#include <QTimer>

// A timer as the window code sets it: an enabled flag and an interval, running only when both
// say so. An interval of 0 means "off" (a plain QTimer would fire continuously).
class VbTimer : public QTimer {
public:
    using QTimer::QTimer;
    void set_enabled(bool on) {
        enabled_ = on;
        apply();
    }
    bool enabled() const { return enabled_; }
    void set_interval(int ms) {
        interval_ = ms;
        apply();
    }
    int interval_ms() const { return interval_; }

private:
    void apply() {
        if (enabled_ && interval_ > 0) {
            if (!isActive() || interval() != interval_) start(interval_);
        } else {
            stop();
        }
    }
    bool enabled_ = false;
    int interval_ = 0;
};
