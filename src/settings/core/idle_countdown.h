#pragma once

#include <QObject>
#include <QtGlobal>

class Settings;
class VbTimer;

// The countdown to the idle view: the minutes of the idle-delay setting without work with the
// program. Every part restarts it when the user works; a window that must not be covered stops
// it and starts it again as it found it. The idle view follows its signals.
class IdleCountdown : public QObject {
    Q_OBJECT
public:
    // The timer is a child of `timer_parent` (the window whose timers it stands among).
    IdleCountdown(Settings &settings, QObject *timer_parent);

    // Restarts the count (the setting's minutes; 0 leaves the timer alone) and leaves idleness.
    void restart();
    // One minute has passed: at 0 the program is idle and `reached` is announced.
    void tick();
    // The count starts over at the setting's minutes, the program still counted idle: the
    // idle view holds off while the user edits or a slide show runs.
    void start_over();

    bool running() const;
    void stop();
    void resume();

    // The minutes left; 0 once the idle view is reached.
    int minutes_left() const { return minutes_left_; }
    // The idle view is shown.
    bool idle() const { return idle_; }

    // A click that wakes the window from the idle view (the background, a command that leaves
    // the idle view); the idle view answers it.
    void wake() { emit wake_requested(); }

signals:
    void reached();
    void wake_requested();

private:
    qint16 setting_minutes() const;

    Settings &settings_;
    VbTimer *timer_;
    qint16 minutes_left_ = 0;
    bool idle_ = false;
};
