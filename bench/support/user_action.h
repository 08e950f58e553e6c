#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <functional>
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
