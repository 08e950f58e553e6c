/*
 * A 10 ms timer records the longest gap between its ticks; beats() runs the event loop until more
 * ticks arrive.
 */
#include "support/window_pulse.h"

#include <QTest>
#include <algorithm>

WindowPulse::WindowPulse() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        longest_ms_ = std::max(longest_ms_, since_.restart());
        ++ticks_;
    });
    since_.start();
    timer_.start();
}

bool WindowPulse::beats(int ticks) {
    const long until = ticks_ + ticks;
    return QTest::qWaitFor([&] { return ticks_ >= until; }, 60000);
}
