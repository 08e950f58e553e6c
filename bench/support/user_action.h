#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

// The benchmarks' one way of timing what the user sees: from the input event sent to the window
// (a key or a click, delivered as the window system delivers it) to the painted frame that
// shows everything the action changed. The widgets update through posted requests, so the time
// runs until the application has no event left to deliver and every paint is done.
namespace user_action {

// Counts the events the application delivers: a round of the event loop that delivers none
// leaves the window as the user sees it.
class EventCount : public QObject {
public:
    EventCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCount() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    }
    long events = 0;
    long paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        ++events;
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// On a display the painted frame is only seen once the display server has drawn what the
// application sent it. Any request that waits for the server's answer comes after the frame's
// drawing in the server's order, so asking for one pixel of the screen waits for that drawing.
// Offscreen there is no server: the frame is seen once painted.
inline void until_the_display_has_drawn() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (QScreen *screen = QGuiApplication::primaryScreen()) screen->grabWindow(0, 0, 0, 1, 1);
}

// Runs the application until `shown` holds (when given) and a whole round delivers no event,
// so the paints of every update the action asked for are done, and on a display until the
// display has drawn them. Ten seconds at most, so a benchmark whose action shows nothing still
// ends.
inline long until_painted(const std::function<bool()> &shown = {}) {
    EventCount count;
    QElapsedTimer guard;
    guard.start();
    for (;;) {
        const long before = count.events;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const bool done = !shown || shown();
        if (done && count.events == before) break;
        if (guard.elapsed() > 10000) break;
    }
    until_the_display_has_drawn();
    return count.paints;
}

// A key pressed and released on `target`, as the window system delivers it.
inline void key(QWidget *target, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers);
    QApplication::sendEvent(target, &release);
}

// A left click at `at` in `target`: press and release.
inline void click(QWidget *target, QPoint at) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}
inline void click(QWidget *target) {
    click(target, target->rect().center());
}

// Milliseconds from `send` (which sends the input event) to the painted frame.
inline double to_frame_ms(const std::function<void()> &send, const std::function<bool()> &shown = {}) {
    until_painted();
    QElapsedTimer timer;
    timer.start();
    send();
    until_painted(shown);
    return double(timer.nsecsElapsed()) / 1e6;
}

// What the application did after an action until it had been quiet for a while: the time of the
// last paint, and what came once the first round without an event had passed (the moment
// to_frame_ms stops), which a user still waits for: a timer that fires later, a second layout or
// a paint of its own. A timer's event names its object, a paint or a layout its widget.
struct Settled {
    double first_idle_ms = 0;     // the first round that delivered no event
    double last_paint_ms = 0;     // the end of the round of the last paint
    double first_idle_cpu_ms = 0; // the window thread's processor time up to that round
    long paints = 0, paints_after_idle = 0;
    std::map<QString, int> after_idle; // "Paint ListView1", "Timer QTimer blink" ... with counts
    std::map<QString, int> painted;    // every widget painted, by class and name, with counts
};

class EventLog : public QObject {
public:
    EventLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventLog() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    }
    long events = 0, paints = 0;
    bool idle_seen = false;
    std::map<QString, int> after_idle, painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        ++events;
        const QEvent::Type t = event->type();
        if (t == QEvent::Paint) {
            ++paints;
            ++painted[who(watched)];
        }
        if (idle_seen && (t == QEvent::Paint || t == QEvent::Timer || t == QEvent::LayoutRequest ||
                          t == QEvent::UpdateRequest || t == QEvent::MetaCall)) {
            const char *what = t == QEvent::Paint           ? "Paint "
                               : t == QEvent::Timer         ? "Timer "
                               : t == QEvent::LayoutRequest ? "Layout "
                               : t == QEvent::UpdateRequest ? "Update "
                                                            : "Call ";
            ++after_idle[QString::fromLatin1(what) + who(watched)];
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static QString who(const QObject *o) {
        QString out = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty()) out += QChar(' ') + o->objectName();
        return out;
    }
};

// The processor time of the calling thread, in milliseconds: what a busy machine's waits for a
// processor leave out.
inline double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What `send` costs until the application has painted its last frame: run until nothing was
// painted for `quiet_ms` after the first quiet round, so timers the action armed have their
// chance to fire and paint. `shown`, when given, says when the action has reached the window (an
// input sent through a display server arrives later): no quiet round counts before it.

inline Settled to_settled_frame(const std::function<void()> &send, const std::function<bool()> &shown = {},
                                int quiet_ms = 300) {
    until_painted();
    QElapsedTimer timer;
    timer.start();
    const double cpu_start = thread_cpu_ms();
    Settled out;
    {
        EventLog log;
        send();
        for (;;) {
            const long events = log.events, paints = log.paints;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double now = double(timer.nsecsElapsed()) / 1e6;
            if (log.paints != paints) {
                out.last_paint_ms = now;
                if (log.idle_seen) out.paints_after_idle += log.paints - paints;
            }
            if (log.events == events && !log.idle_seen && (!shown || shown())) {
                log.idle_seen = true;
                until_the_display_has_drawn();
                out.first_idle_ms = double(timer.nsecsElapsed()) / 1e6;
                out.first_idle_cpu_ms = thread_cpu_ms() - cpu_start;
            }
            // Timers that only tick (a cursor's blink) are no wait: quiet means nothing painted.
            if (log.idle_seen && now - std::max(out.first_idle_ms, out.last_paint_ms) > quiet_ms) break;
            if (now > 10000) break;
        }
        out.paints = log.paints;
        out.after_idle = log.after_idle;
        out.painted = log.painted;
    }
    return out;
}

inline double median(std::vector<double> t) {
    if (t.empty()) return 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The median of `runs` actions, each timed to its painted frame; `slowest` gets the slowest.
inline double median_to_frame_ms(int runs, const std::function<void()> &send,
                                 const std::function<bool()> &shown = {}, double *slowest = nullptr) {
    std::vector<double> t;
    for (int k = 0; k < std::max(runs, 1); ++k)
        t.push_back(to_frame_ms(send, shown));
    if (slowest) *slowest = *std::max_element(t.begin(), t.end());
    return median(t);
}

} // namespace user_action
