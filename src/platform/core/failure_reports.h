#pragma once

#include <QSet>
#include <QString>

// One message per failed file per user action. An action (the start-up, a command) holds a
// Scope while it runs; within it a file that fails again is not reported again, so a start-up
// that saves the settings after every step does not repeat the same message. Outside any scope
// every failure is reported.
class FailureReports {
public:
    class Scope {
    public:
        explicit Scope(FailureReports &r) : r_(r) { ++r_.depth_; }
        ~Scope() {
            if (--r_.depth_ == 0) r_.reported_.clear();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        FailureReports &r_;
    };

    // Whether a failure of `file` is to be reported now; within an action, true only once.
    bool first(const QString &file) {
        if (depth_ == 0) return true;
        if (reported_.contains(file)) return false;
        reported_.insert(file);
        return true;
    }

private:
    int depth_ = 0;
    QSet<QString> reported_;
};
