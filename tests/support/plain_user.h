#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

// Runs what a test checks as a user without the superuser's rights. As root the action runs in
// a child process that has dropped to the user "nobody" (it may touch only what nobody may);
// as a plain user it runs here.
namespace plain_user {

bool running_as_root();
// The user and group "nobody" runs as, or -1 when the system has no such user.
uid_t uid();
gid_t gid();
// Gives `path` to the plain user, so its owner's rights are that user's. Does nothing when the
// test is not root (the test's own files are the plain user's already).
bool give(const QString &path);
// What `action` returns, run as the plain user; "child process failed" when the child could not
// drop its rights or did not end normally.
QString run(const std::function<QString()> &action);

} // namespace plain_user
