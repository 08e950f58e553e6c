#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/own_messages.h"

class QObject;

// Starts one of the desktop's launchers (the opener, the mail launcher) on one argument, never
// through a shell, without waiting for it; tells how it ended once it has, and what the user is
// to be told of it.
namespace desktop_launch {

struct Ended {
    bool started = true;  // false: the launcher could not be started at all
    bool crashed = false; // it was ended by a signal
    int status = 0;       // its exit status, when it ended by itself
    QString error;        // why it did not start or crashed, in Qt's English, for the error output
};

// The desktop launchers' own exit status when no program is set up for what they are given.
inline constexpr int no_program_status = 3;

// The own messages that tell a failed hand-over of one kind. Their placeholders are the
// hand-over's subject (none for a mail), then the launcher's name, then its exit status; the
// no-program message takes the subject alone.
struct Wording {
    int no_program;  // it ended with no_program_status
    int not_started; // it is missing or may not be run
    int status;      // it ended with another status than 0
    int crashed;     // it was ended by a signal
};

// What the user is told of a launcher `program` that ended as `e`, in `wording`: empty when it
// ended with status 0 (a program took the job). Qt's own text never reaches the message.
own_messages::Message failure(const Ended &e, const QString &program, const Wording &wording,
                              const QStringList &subject);

// Long enough for a launcher to find that no program is set up, which takes it seconds on a busy
// desktop.
inline constexpr int busy_limit_ms = 10000;

// Starts `program` with `argument` as its one argument. `ended` is called once it has ended; a
// launcher still running when `owner` goes (the program ends) is stopped without telling anyone:
// what it would tell would reach a window that is being taken down. The process object is a
// child of `owner` named after `program` until it has ended.
//
// While the launcher works the pointer says the program is busy, and no longer than
// `busy_limit_ms`: a launcher that has started a program may stay until that program ends. The
// limit is a timer named "busy_limit", a child of the process object.
void start(QObject *owner, const QString &program, const QString &argument,
           const std::function<void(const Ended &)> &ended);

} // namespace desktop_launch
