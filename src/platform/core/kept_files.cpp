#include "platform/core/kept_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_stamp.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace kept_files {

namespace {

// In the program folder: the kept files noted since the last start, one full path a line (UTF-8).
const QString list_name = QStringLiteral("kept_records.txt");
// In the program folder: the kept files a start has named, one full path a line, for as long as
// each lies there. A file named once may be opened and saved since, as the user's data file: it
// is not named again for that.
const QString named_name = QStringLiteral("kept_named.txt");

// The list stays short; a longer one was not written by the program.
constexpr qint64 most_bytes = 1 << 20;

QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

QString absolute(const QString &path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool failed(own_messages::Message *error, const own_messages::Message &why) {
    if (error) *error = why;
    return false;
}

// The list could not take the note, for the system's reason `code`.
bool failed_for(own_messages::Message *error, const QString &list, int code) {
    if (code == EACCES || code == EROFS) return failed(error, {own_messages::file_read_only, {list}});
    if (code == ENOSPC) return failed(error, {own_messages::disk_full, {list}});
    return failed(error,
                  {own_messages::file_not_written, {list, QString::fromLocal8Bit(std::strerror(code))}});
}

QByteArray read_all(int fd) {
    QByteArray bytes;
    char piece[16384];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || bytes.size() + n > most_bytes) break;
        bytes.append(piece, n);
    }
    return bytes;
}

bool lock(int fd) {
    int result;
    while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// The file open at `fd` is still the one at `path`: the list was not taken away meanwhile.
bool still_there(int fd, const QByteArray &path) {
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

// A regular file of this user, not reached through a link.
FileStamp own_file(const QString &path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    return FileStamp::from(st);
}

QSet<QString> read_named() {
    QFile f(paths::in_program_folder(named_name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = parse_list(f.read(most_bytes));
    return QSet<QString>(lines.begin(), lines.end());
}

} // namespace

QString kept_path(const QString &folder, const QString &base, int try_number, const QString &suffix) {
    const QString tail = try_number > 1 ? QStringLiteral("_%1").arg(try_number) : QString();
    return folder + QChar('/') + (base.isEmpty() ? QStringLiteral("merovandilstek") : base) +
           QStringLiteral("_kept") + tail + QChar('.') + suffix;
}

QStringList parse_list(QByteArrayView bytes) {
    QStringList paths;
    const QByteArray read = bytes.first(std::min<qsizetype>(bytes.size(), most_bytes)).toByteArray();
    for (const QByteArray &line : read.split('\n')) {
        const QString path =
            QString::fromUtf8(line.startsWith('%') ? QByteArray::fromPercentEncoding(line.mid(1)) : line);
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

QByteArray list_line(const QString &path) {
    QByteArray line = path.toUtf8();
    // A full path starts with "/": a line of the lists earlier builds wrote is read as it stands.
    if (line.contains('\n') || line.startsWith('%'))
        line = '%' + line.replace('%', "%25").replace('\n', "%0A");
    return line + '\n';
}

QStringList places(const QString &file) {
    QStringList folders;
    if (!file.isEmpty()) folders << QFileInfo(file).absolutePath();
    // Where neither the file's folder nor the program's takes it (both read-only, or on a full
    // disk), the user's own folders may.
    folders << paths::program_folder() << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            << QDir::tempPath();
    QStringList distinct;
    for (const QString &f : folders)
        if (!f.isEmpty() && !distinct.contains(QDir::cleanPath(f))) distinct << QDir::cleanPath(f);
    return distinct;
}

bool note(const QString &path, own_messages::Message *error) {
    const QString list = paths::in_program_folder(list_name);
    const QByteArray name = native(list);
    // As every file the program writes: a folder or list without its owner's write bit is
    // read-only, the superuser's run included.
    struct stat st {};
    if (::stat(native(QFileInfo(list).absolutePath()).constData(), &st) == 0 && !(st.st_mode & S_IWUSR))
        return failed(error, {own_messages::file_read_only, {list}});
    if (::stat(name.constData(), &st) == 0 && !(st.st_mode & S_IWUSR))
        return failed(error, {own_messages::file_read_only, {list}});
    const QByteArray line = list_line(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return failed_for(error, list, errno);
        // Each copy adds its line whole under the lock; a start takes the list away under it too, so
        // a copy that opened the list just before finds it gone and starts a new one.
        if (!lock(fd) || still_there(fd, name)) {
            qsizetype sent = 0;
            while (sent < line.size()) {
                const ssize_t n = ::write(fd, line.constData() + sent, size_t(line.size() - sent));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                sent += n;
            }
            const int why = sent < line.size() ? (errno ? errno : ENOSPC) : ::fdatasync(fd) == 0 ? 0 : errno;
            ::close(fd);
            return why == 0 || failed_for(error, list, why);
        }
        ::close(fd);
    }
    return failed_for(error, list, EAGAIN);
}

bool is_kept_name(const QString &file_name) {
    // Whatever the data file's name holds before it, a line end too.
    static const QRegularExpression kept(QStringLiteral("\\A.+_kept(_[1-9][0-9]*)?\\.(qvr|da1)\\z"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return kept.match(file_name).hasMatch();
}

QStringList to_name(const QStringList &folders) {
    QStringList found;
    QSet<QString> seen;
    const auto add = [&](const QString &path) {
        const QString full = absolute(path);
        if (seen.contains(full)) return;
        seen.insert(full);
        found << full;
    };
    // Noted since the last start: taken away under the lock, so no note added meanwhile is lost.
    const QByteArray list = native(paths::in_program_folder(list_name));
    const int fd = ::open(list.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            lock(fd);
            const QByteArray bytes = read_all(fd);
            ::unlink(list.constData());
            for (const QString &path : parse_list(bytes))
                if (FileStamp::of(path).regular) add(path);
        }
        ::close(fd);
    }
    // Lying where kept files go, not yet named as they are.
    const QSet<QString> named_before = read_named();
    for (const QString &folder : folders) {
        if (folder.isEmpty()) continue;
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList(QStringList{QStringLiteral("*_kept*.qvr"), QStringLiteral("*_kept*.da1")},
                           QDir::Files, QDir::Name)) {
            if (!is_kept_name(name)) continue;
            const QString path = absolute(dir.filePath(name));
            const FileStamp stamp = own_file(path);
            if (!stamp.regular || named_before.contains(path)) continue;
            add(path);
        }
    }
    return found;
}

void named(const QStringList &paths) {
    // What earlier starts named and still lies there, and what this one named.
    QStringList lines;
    const QSet<QString> before = read_named();
    for (const QString &path : before)
        if (own_file(path).regular) lines << path;
    for (const QString &path : paths)
        if (own_file(path).regular) lines << absolute(path);
    lines.removeDuplicates();
    lines.sort();
    const QString file = paths::in_program_folder(named_name);
    if (QSet<QString>(lines.begin(), lines.end()) == before) return;
    if (lines.isEmpty()) {
        QFile::remove(file);
        return;
    }
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += list_line(line);
    text_file::write_bytes(file, bytes);
}

} // namespace kept_files
