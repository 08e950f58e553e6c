#include "platform/core/replace_lock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ReplaceLock::ReplaceLock(const QString &path, const std::function<bool()> &wait) {
    // The file a save replaces is the one at the end of the links, as the writer follows them.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty()) return;
    const QByteArray name = QFile::encodeName(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Only a regular file is opened: a device may act on being opened.
        struct stat there {};
        if (::lstat(name.constData(), &there) != 0 || !S_ISREG(there.st_mode)) return;
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return;
        // Never a blocking wait: another program may hold it for as long as it likes, and the
        // window (or an end) has to go on meanwhile.
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && (errno == EINTR || errno == EWOULDBLOCK)) {
            if (errno == EINTR) continue;
            if (!wait || !wait()) {
                given_up_ = true;
                ::close(fd);
                return;
            }
        }
        if (locked != 0) {
            ::close(fd);
            return;
        }
        // The save that held it may have put another file in its place: that one is what this
        // save would replace.
        struct stat held {};
        if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &there) == 0 &&
            held.st_dev == there.st_dev && held.st_ino == there.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

ReplaceLock::~ReplaceLock() {
    if (fd_ >= 0) ::close(fd_);
}
