/*
 * Takes from stat what tells a file apart and when it last changed, so a later look can compare
 * against a stamp kept from an earlier read, as KeptCopy and KnownFile do.
 */
#include "platform/core/file_stamp.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

FileStamp FileStamp::from(const struct stat &st) {
    FileStamp s;
    s.exists = true;
    s.regular = S_ISREG(st.st_mode);
    s.device = static_cast<quint64>(st.st_dev);
    s.inode = static_cast<quint64>(st.st_ino);
    s.size = static_cast<qint64>(st.st_size);
    // Seconds and nanoseconds folded into one count: 2 s and 5 ns give 2000000005.
    s.modified_ns = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed_ns = static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

FileStamp FileStamp::of(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return from(st);
    FileStamp s;
    // Only a missing path, or one running through a non-directory, counts as absent; any other
    // failure, such as a denied search, is a file that exists but could not be looked at.
    s.exists = errno != ENOENT && errno != ENOTDIR;
    return s;
}

bool KeptCopy::holds(const QString &source_path) const {
    return !path.isEmpty() && FileStamp::of(path).same_file(copy) &&
           FileStamp::of(source_path).same_file(source);
}

KnownFile::Over KnownFile::over(const QString &path) const {
    const FileStamp now = FileStamp::of(path);
    if (!now.exists) return Over::nothing_there;
    if (path != path_ || !stamp_.regular) return Over::not_read;
    return now.same_file(stamp_) ? Over::unchanged : Over::changed;
}
