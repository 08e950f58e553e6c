#pragma once

#include <QString>
#include <functional>

// Runs `action` in a child process, after `prepare` has set the child up (its user, its
// limits), and gives back the text the action returned there. A child that could not be
// prepared or did not end normally gives "child process failed".
// The child is a copy of the test's process made while Qt's threads run, which do not run in
// it: its action may read, write and build, but not wait on what those threads hold. Work that
// starts the program or fetches a page (the system's proxy look-up waits on such a thread) runs
// in a child job instead (support/child_job.h).
QString in_child_process(const std::function<bool()> &prepare, const std::function<QString()> &action);
