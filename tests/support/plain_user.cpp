/*
 * Acts as the user "nobody" for a test: uid and gid look that user up on each call, give hands a
 * path over through lchown, and run passes a rights-dropping step and the action to
 * in_child_process.
 */
#include "support/plain_user.h"

#include "support/child_process.h"

#include <QFile>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace plain_user {

bool running_as_root() {
    return ::geteuid() == 0;
}

uid_t uid() {
    const passwd *p = ::getpwnam("nobody");
    return p ? p->pw_uid : static_cast<uid_t>(-1);
}

gid_t gid() {
    const passwd *p = ::getpwnam("nobody");
    return p ? p->pw_gid : static_cast<gid_t>(-1);
}

bool give(const QString &path) {
    if (!running_as_root()) return true;
    return ::lchown(QFile::encodeName(path).constData(), uid(), gid()) == 0;
}

QString run(const std::function<QString()> &action) {
    if (!running_as_root()) return action();
    const uid_t user = uid();
    const gid_t group = gid();
    if (user == static_cast<uid_t>(-1)) return QStringLiteral("child process failed");
    return in_child_process(
        [user, group] {
            // Groups go before the user, since after setuid the process can no longer change them;
            // geteuid confirms that root is gone.
            return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0 &&
                   ::geteuid() != 0;
        },
        action);
}

} // namespace plain_user
