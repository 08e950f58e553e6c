/*
 * Runs an action while the file system has only a given amount of room left. It uses a private
 * tmpfs mounted over a temporary folder and filled up to that room. When the mount fails, or the
 * environment variable asks for it, it uses a forked child whose file-size limit is set to that
 * room instead. The constructor chooses the way and run() uses it.
 */
#include "support/full_disk.h"

#include "support/child_process.h"

#include <QFile>
#include <algorithm>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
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
    // A negative size writes page-sized blocks until a write fails; a positive size stops there,
    // with a short last block.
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
        // Room is rounded up to whole pages: 5000 bytes reserve 8192.
        fill(reserve, (room + page - 1) / page * page);
        fill(filler, -1);
        QFile::remove(reserve);
        const QString result = action();
        QFile::remove(filler);
        return result;
    }
    return in_child_process(
        [room] {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the child.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // A room of 0 or less becomes a limit of 1 byte.
            limit.rlim_cur = static_cast<rlim_t>(std::max<qint64>(room, 1));
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        action);
}
