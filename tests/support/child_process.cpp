/*
 * Forks the test's process, runs the prepare step and then the action in the child, and carries
 * the action's text back as UTF-8 through a pipe. The parent reads the pipe to its end before it
 * reaps the child and checks how it ended.
 */
#include "support/child_process.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

QString in_child_process(const std::function<bool()> &prepare, const std::function<QString()> &action) {
    int fds[2];
    if (::pipe(fds) != 0) qFatal("pipe failed");
    // Flushed before the fork so the child's copy of the stdio buffers starts empty.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) qFatal("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        // Exit statuses 3 and 2 mark a failed prepare and a failed write; the parent only tells a
        // zero status from any other.
        if (!prepare()) ::_exit(3);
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
        // End of file comes once the child's write end closes at its exit; a read error also ends
        // the loop.
        if (n <= 0) break;
        got.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child process failed");
    return QString::fromUtf8(got);
}
