#pragma once

#include <QString>
#include <functional>

class QObject;

// Starts one of the desktop's launchers (the opener, the mail launcher) on one argument, never
// through a shell, without waiting for it; tells how it ended once it has.
namespace desktop_launch {

struct Ended {
    bool started = true;  // false: the launcher could not be started at all
    bool crashed = false; // it was ended by a signal
    int status = 0;       // its exit status, when it ended by itself
    QString error;        // why it did not start or crashed
};

// Starts `program` with `argument` as its one argument. `ended` is called once it has ended; a
// launcher still running when `owner` goes (the program ends) is stopped without telling anyone:
// what it would tell would reach a window that is being taken down. The process object is a
// child of `owner` named after `program` until it has ended.
void start(QObject *owner, const QString &program, const QString &argument,
           const std::function<void(const Ended &)> &ended);

} // namespace desktop_launch
