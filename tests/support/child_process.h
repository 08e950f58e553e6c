#pragma once

#include <QString>
#include <functional>

// Runs `action` in a child process, after `prepare` has set the child up (its user, its
// limits), and gives back the text the action returned there. A child that could not be
// prepared or did not end normally gives "child process failed".
QString in_child_process(const std::function<bool()> &prepare, const std::function<QString()> &action);
