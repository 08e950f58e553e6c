#include "support/full_disk.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 page = 4096;

// Writes `size` bytes, or until the file system is full when `size` is negative.
void fill(const QString &path, qint64 size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) qFatal("cannot create %s", qPrintable(path));
    const QByteArray block(static_cast<int>(page), 'f');
    qint64 written = 0;
    while (size < 0 || written < size) {
        const qint64 want = size < 0 ? page : std::min(page, size - written);
        const qint64 done = f.write(block.constData(), want);
        if (done <= 0) {
            if (size < 0) break;
            qFatal("the small file system is full too early");
        }
        written += done;
    }
}

} // namespace

FullDisk::FullDisk() {
    if (qEnvironmentVariableIsSet("MEROVANDILSTEK_FULL_DISK_BY_LIMIT")) return;
    const QByteArray where = QFile::encodeName(dir_.path());
    mounted_ = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0700") == 0;
}

FullDisk::~FullDisk() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString FullDisk::run(const std::function<QString()> &action, qint64 room) {
    if (mounted_) {
        // Exactly `room` (in pages) stays free: a reserve of that size is set aside, the rest
        // filled, then the reserve given back.
        const QString reserve = file(QStringLiteral(".reserve")), filler = file(QStringLiteral(".filler"));
        fill(reserve, (room + page - 1) / page * page);
        fill(filler, -1);
        QFile::remove(reserve);
        const QString result = action();
        QFile::remove(filler);
        return result;
    }
    int fds[2];
    if (::pipe(fds) != 0) qFatal("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) qFatal("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(std::max<qint64>(room, 1));
        ::setrlimit(RLIMIT_FSIZE, &limit);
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
