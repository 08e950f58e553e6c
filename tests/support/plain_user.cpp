#include "support/plain_user.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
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
    int fds[2];
    if (::pipe(fds) != 0) qFatal("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) qFatal("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0 || ::geteuid() == 0)
            ::_exit(3);
        const QByteArray out = action().toUtf8();
        for (qsizetype sent = 0; sent < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + sent, static_cast<size_t>(out.size() - sent));
            if (n <= 0) ::_exit(2);
            sent += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child process failed");
    return QString::fromUtf8(got);
}

} // namespace plain_user
