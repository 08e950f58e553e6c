#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The benchmarks' one way of timing: the median of `runs` runs, in milliseconds, so that a run
// disturbed by the machine's load does not move the figure.
inline double median_ms(int runs, const std::function<void()> &work) {
    std::vector<double> t;
    t.reserve(static_cast<size_t>(std::max(runs, 1)));
    for (int k = 0; k < std::max(runs, 1); ++k) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
