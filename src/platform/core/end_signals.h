#pragma once

#include <QObject>

class QSocketNotifier;

// The requests to end the program that reach it as signals: SIGTERM (what the system sends every
// program of a session that shuts down), SIGHUP (the terminal or session that started it is gone)
// and SIGINT (Ctrl+C in that terminal). Their default ends the process on the spot, with unsaved
// records lost. While a watch is held, each becomes an event of the main loop: the signal handler
// itself only writes a byte to a pipe, the one thing it may safely do, and the loop tells
// `end_requested` once per signal. SIGHUP and SIGINT inherited ignored (a start through nohup, or
// in the background of a script) stay ignored; SIGQUIT keeps its default, a core dump asked for.
class EndSignals : public QObject {
    Q_OBJECT
public:
    // Held by whoever ends the program on such a request; the signals take their default again
    // (or stay ignored, as inherited) once the last watch is gone. A watch that cannot be set up
    // (no pipe to be had) leaves the default in place.
    class Watch {
    public:
        Watch();
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;
    };

    // The one object of the process that tells the requests; made at the first watch.
    static EndSignals &instance();

signals:
    // `signal`: the number of the signal received.
    void end_requested(int signal);

private:
    EndSignals();
    void install();
    void uninstall();
    void read_pipe();

    int watches_ = 0;
    int fds_[2] = {-1, -1};
    QSocketNotifier *notifier_ = nullptr;
};
