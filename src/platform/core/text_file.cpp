#include "platform/core/text_file.h"
#include "platform/core/large_pages.h"
#include "platform/core/text_file_decode.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace text_file {
namespace {

// Windows-1252 bytes 0x80-0x9F. Zero marks the five undefined bytes.
constexpr char16_t high_table[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int encode_char(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i) {
        if (high_table[i] == c) return 0x80 + i;
    }
    // The undefined bytes decode to their own C1 value; accept them back.
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return c;
    return -1;
}

} // namespace

int encode_unit(char16_t c) {
    return encode_char(c);
}

QString decode(QByteArrayView bytes) {
    QString out;
    decode_into(bytes, out);
    return out;
}

namespace {
// The character of every byte: itself, but for the defined bytes 0x80-0x9F.
constexpr std::array<char16_t, 256> byte_characters = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] =
            b >= 0x80 && b <= 0x9F && high_table[b - 0x80] != 0 ? high_table[b - 0x80] : char16_t(b);
    return t;
}();

// Bytes from..to of `s` into `d`, one by one.
inline void decode_bytes(const unsigned char *s, char16_t *d, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i)
        d[i] = byte_characters[s[i]];
}
} // namespace

void decode_into(QByteArrayView bytes, QString &out) {
    const qsizetype n = bytes.size();
    out.resize(n);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Most texts are ASCII, and every byte below 0x80 stands for itself: 16 bytes are widened at
    // once, and only a piece holding a byte of 0x80 or above is gone over byte by byte.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        if (_mm_movemask_epi8(piece) != 0) {
            decode_bytes(s, d, i, i + 16);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_unpacklo_epi8(piece, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), _mm_unpackhi_epi8(piece, zero));
    }
#endif
    decode_bytes(s, d, i, n);
}

bool encode(const QString &text, QByteArray &out) {
    out.resize(text.size());
    char *d = out.data();
    const QChar *s = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[i] = static_cast<char>(c);
            continue;
        }
        const int b = encode_char(c);
        if (b < 0) {
            out.truncate(i);
            return false;
        }
        d[i] = static_cast<char>(b);
    }
    return true;
}

bool representable(QChar c) {
    return encode_char(c.unicode()) >= 0;
}

bool representable(const QString &text) {
    for (QChar c : text) {
        if (!representable(c)) return false;
    }
    return true;
}

QStringList split_lines(const QString &text) {
    QStringList lines;
    const QChar sep = text.contains(QChar('\r')) ? QChar('\r') : QChar('\n');
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(sep, start);
        if (end < 0) {
            lines.append(text.mid(start));
            break;
        }
        lines.append(text.mid(start, end - start));
        start = end + 1;
        if (sep == QChar('\r') && start < n && text[start] == QChar('\n')) ++start;
    }
    return lines;
}

QStringList lines_of(QByteArrayView bytes, qsizetype most) {
    QStringList lines;
    // The same rules as split_lines: the bytes of CR and LF are those characters.
    const char sep = detail::line_separator(bytes);
    const char *d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n && (most < 0 || lines.size() < most)) {
        const void *e = std::memchr(d + start, sep, static_cast<size_t>(n - start));
        const qsizetype end = e ? static_cast<const char *>(e) - d : n;
        lines.append(decode(bytes.sliced(start, end - start)));
        start = end + 1;
        if (sep == '\r' && start < n && d[start] == '\n') ++start;
    }
    return lines;
}

bool encode_lines(const QStringList &lines, QByteArray &out) {
    out.clear();
    QByteArray line;
    for (const QString &l : lines) {
        if (!encode(l, line)) return false;
        out.append(line);
        out.append("\r\n", 2);
    }
    return true;
}

namespace detail {

char line_separator(QByteArrayView bytes) {
    if (!bytes.isEmpty() && !std::memchr(bytes.data(), '\r', static_cast<size_t>(bytes.size()))) return '\n';
    return '\r';
}

} // namespace detail

namespace {

QString system_error(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

qint64 pread_some(int fd, char *to, qint64 room, qint64 at) {
    for (;;) {
        const ssize_t n = ::pread(fd, to, static_cast<size_t>(room), static_cast<off_t>(at));
        if (n >= 0 || errno != EINTR) return n;
    }
}

// Room for the `size` bytes about to be read.
void make_room(QByteArray &bytes, qsizetype size) {
    bytes.resize(size);
    // A buffer of megabytes filled a small page at a time costs a fault per 4 KiB, which on a
    // virtual machine can take longer than the reading itself: its whole large pages are asked
    // for before the reading writes to any of them.
    large_pages::prefer(bytes.data(), std::size_t(size));
}
void make_room(FileBytes &bytes, qsizetype size) {
    bytes.resize(size);
}

// Reads at most `count` bytes (all of them when negative) of a regular file no larger than
// `max_bytes`. The file is opened without waiting and only then looked at, so a pipe or a
// device put in place of a checked file cannot block or flood the reader. Memory for the bytes
// that cannot be had throws std::bad_alloc, before the reader is told of any byte.
template <typename Bytes>
ReadResult read_all(const QString &path, qint64 max_bytes, qint64 count, Bytes &bytes,
                    ReadSoFar so_far = {}) {
    ReadResult r;
    auto say = [&](int number, const QStringList &args) {
        r.message = {number, args};
        r.error = r.message.english();
        return r;
    };
    auto fail = [&](const QString &why) { return say(own_messages::file_unreadable, {path, why}); };
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) {
            r.missing = true;
            return say(own_messages::file_missing, {path});
        }
        return fail(system_error(code));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(system_error(errno));
    r.stamp = FileStamp::from(st);
    if (!S_ISREG(st.st_mode)) return say(own_messages::file_not_regular, {path});
    const auto too_large = [&](qint64 size) {
        return say(own_messages::file_too_large, {path, QString::number(size), QString::number(max_bytes)});
    };
    if (st.st_size > max_bytes) return too_large(st.st_size);

    auto read_some = [&](char *to, qint64 room) -> qint64 {
        for (;;) {
            const ssize_t n = ::read(fd, to, static_cast<size_t>(room));
            if (n >= 0 || errno != EINTR) return n;
        }
    };
    // No file comes near 2^62 bytes; the cap keeps "limit + 1" below overflow for any caller.
    const qint64 cap = std::min<qint64>(max_bytes, qint64(1) << 62);
    const qint64 limit = count >= 0 ? std::min(count, cap) : cap;
    const auto size = static_cast<qsizetype>(std::min<qint64>(st.st_size, limit));
    make_room(bytes, size);
    qint64 got = 0;
    bool at_end = false;
    // A reader told of the bytes as they come gets them a cache's worth at a time, and is told
    // when it must let go of them: from here on they may move or go.
    constexpr qint64 piece = 256 * 1024;
    auto let_go = [&] {
        if (so_far.call) so_far.call(so_far.context, -1);
    };
    while (got < bytes.size()) {
        const qint64 room = bytes.size() - got;
        const qint64 n = read_some(bytes.data() + got, so_far.call ? std::min(room, piece) : room);
        if (n < 0) {
            const int code = errno;
            let_go();
            return fail(system_error(code));
        }
        if (n == 0) {
            at_end = true; // shorter than it was a moment ago
            break;
        }
        got += n;
        if (so_far.call) so_far.call(so_far.context, static_cast<qsizetype>(got));
    }
    let_go();
    bytes.truncate(static_cast<qsizetype>(got));
    // The file may have grown since it was looked at.
    while (!at_end && got < limit + (count < 0 ? 1 : 0)) {
        char extra[4096];
        const qint64 n = pread_some(fd, extra, std::min<qint64>(sizeof extra, limit + 1 - got), got);
        if (n < 0) return fail(system_error(errno));
        if (n == 0) break;
        if (got + n > limit) {
            if (count >= 0) {
                bytes.append(extra, static_cast<qsizetype>(limit - got));
                got = limit;
                break;
            }
            bytes.clear();
            return too_large(got + n);
        }
        bytes.append(extra, static_cast<qsizetype>(n));
        got += n;
    }
    r.ok = true;
    return r;
}
} // namespace

own_messages::Message no_memory(const QString &path) {
    return {own_messages::file_out_of_memory, {path}};
}

namespace {
// `read` as a failure when the memory it asks for cannot be had: whatever it held is gone with
// the unwinding, and the caller goes on with what it had before.
template <typename Result, typename Read> Result unless_memory_runs_out(const QString &path, Read &&read) {
    try {
        return read();
    } catch (const std::bad_alloc &) {
        Result r;
        r.message = no_memory(path);
        r.error = r.message.english();
        return r;
    }
}
} // namespace

ReadResult read_lines(const QString &path, qint64 max_bytes) {
    return unless_memory_runs_out<ReadResult>(path, [&] {
        QByteArray bytes;
        ReadResult r = read_all(path, max_bytes, -1, bytes);
        if (r.ok) r.lines = lines_of(bytes);
        return r;
    });
}

ReadResult read_text(const QString &path, qint64 max_bytes) {
    return unless_memory_runs_out<ReadResult>(path, [&] {
        QByteArray bytes;
        ReadResult r = read_all(path, max_bytes, -1, bytes);
        if (r.ok) r.lines = QStringList{decode(bytes)};
        return r;
    });
}

namespace {
BytesResult read_raw(const QString &path, qint64 max_bytes, qint64 count) {
    return unless_memory_runs_out<BytesResult>(path, [&] {
        BytesResult b;
        const ReadResult r = read_all(path, max_bytes, count, b.bytes);
        b.ok = r.ok;
        b.missing = r.missing;
        b.error = r.error;
        b.message = r.message;
        b.stamp = r.stamp;
        if (!b.ok) b.bytes.clear();
        return b;
    });
}
} // namespace

BytesResult read_bytes(const QString &path, qint64 max_bytes) {
    return read_raw(path, max_bytes, -1);
}

BytesResult read_start(const QString &path, qint64 count, qint64 max_bytes) {
    return read_raw(path, max_bytes, std::max<qint64>(count, 0));
}

ReadResult read_bytes_into(const QString &path, qint64 max_bytes, QByteArray &bytes, ReadSoFar so_far) {
    ReadResult r = read_all(path, max_bytes, -1, bytes, so_far);
    if (!r.ok) bytes.clear();
    return r;
}

ReadResult read_bytes_into(const QString &path, qint64 max_bytes, FileBytes &bytes, ReadSoFar so_far) {
    ReadResult r = read_all(path, max_bytes, -1, bytes, so_far);
    if (!r.ok) bytes.clear();
    return r;
}

// The temporary file is written with the system's calls, not a Qt file: a Qt save file syncs
// the file once more at its commit, which on some disks costs as much as the first sync, and
// ignores that sync's failure.
namespace {

QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

// The longest chain of symbolic links followed, as the system's own limit.
constexpr int max_link_hops = 40;

// The file a save replaces: the end of the chain of symbolic links starting at `path`, a
// relative link read from its own link's folder. Replacing a link in the middle would turn it
// into a file of its own and leave the file the user meant with its old contents. Empty, with
// errno set, for a loop or a link that cannot be read.
QString final_target(const QString &path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop <= max_link_hops; ++hop) {
        const QByteArray name = native(current);
        struct stat st {};
        // Nothing there (a new file) or no link: this is the file to write.
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        QByteArray link(st.st_size > 0 ? st.st_size + 1 : 4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), link.data(), static_cast<size_t>(link.size()));
        if (n < 0) return {};
        // Longer than the link said when it was looked at: changed meanwhile.
        if (n >= link.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        link.resize(n);
        const QString next = QFile::decodeName(link);
        current = next.startsWith(QChar('/')) ? next : QFileInfo(current).absolutePath() + QChar('/') + next;
    }
    errno = ELOOP;
    return {};
}

// After a rename the folder is synced too: until its entry reaches the disk, a power cut may
// bring back the file replaced, or no file at all where there was none. File systems that
// cannot sync a folder say so and are taken as they are.
bool sync_folder(const QByteArray &file) {
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? file.left(slash) : QByteArrayLiteral("/");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES;
    int result = ::fsync(fd);
    while (result != 0 && errno == EINTR)
        result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result == 0 || error == EINVAL || error == ENOTSUP || error == EROFS) return true;
    errno = error;
    return false;
}

// Unique enough for a temporary name beside the target; a clash only makes the caller try again.
QByteArray temp_suffix() {
    static std::atomic<quint32> counter{0};
    const quint64 mix = static_cast<quint64>(::getpid()) << 32 ^
                        static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    return QByteArray::number(mix % 0xFFFFFFFFFFull, 36);
}

// The temporary files of one file: hidden, named after the file and the program, so that no
// file dialog offers them and nobody takes them for a copy of their own.
const QByteArray temp_marker = QByteArrayLiteral(".merovandilstek-temp-");

QByteArray temp_prefix(const QByteArray &file_name) {
    return '.' + file_name + temp_marker;
}

// The temporary name of `target` without its suffix, in the same folder.
QByteArray temp_base(const QByteArray &target) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + temp_prefix(target.mid(slash + 1));
}

bool is_temp_of(const char *name, const QByteArray &prefix) {
    if (std::strncmp(name, prefix.constData(), static_cast<size_t>(prefix.size())) != 0) return false;
    const char *suffix = name + prefix.size();
    const size_t n = std::strlen(suffix);
    if (n == 0 || n > 16) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = suffix[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// Leftovers of saves of `target` that were killed between naming their temporary file and the
// rename. A temporary file still locked belongs to a save under way (this program's, elsewhere)
// and stays; so does anything not a regular file of this user.
void remove_stale_temps(const QByteArray &target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? "/" : target.left(slash);
    const QByteArray prefix = temp_prefix(target.mid(slash + 1));
    DIR *dir = ::opendir(folder.constData());
    if (!dir) return;
    const int dir_fd = ::dirfd(dir);
    while (const dirent *e = ::readdir(dir)) {
        if (!is_temp_of(e->d_name, prefix)) continue;
        const int fd = ::openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        struct stat now {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            // Still the file that was locked, not one a new save has just put under that name.
            ::fstatat(dir_fd, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            ::unlinkat(dir_fd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// rename() that fails with EEXIST where something lies at `to` already, even when it appears
// there in the meantime. A file system that cannot rename so gets a second name for the file and
// loses the first, which fails the same way.
int rename_unless_taken(const char *from, const char *to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}

mode_t creation_mode() {
    // The mask cannot be read without setting it.
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : path_(path) {}

AtomicFile::~AtomicFile() {
    drop();
}

void AtomicFile::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_name_.isEmpty()) ::unlink(temp_name_.constData());
    temp_name_.clear();
    buffer_ = QByteArray();
}

bool AtomicFile::fail(const QString &why) {
    if (!failed_) error_ = {own_messages::file_not_written, {path_, why}};
    failed_ = true;
    drop();
    return false;
}

bool AtomicFile::fail_errno() {
    return errno == ENOSPC ? fail_disk_full() : fail(QString::fromLocal8Bit(std::strerror(errno)));
}

// The user can act on this one: the message says so plainly, and that the old file is intact.
bool AtomicFile::fail_disk_full() {
    if (!failed_) error_ = {own_messages::disk_full, {path_}};
    failed_ = true;
    drop();
    return false;
}

bool AtomicFile::fail_read_only() {
    if (!failed_) error_ = {own_messages::file_read_only, {path_}};
    failed_ = true;
    drop();
    return false;
}

void AtomicFile::cancel(const own_messages::Message &why) {
    if (!why.isEmpty() && !failed_) error_ = why;
    failed_ = true;
    drop();
}

bool AtomicFile::open(bool private_file) {
    target_ = final_target(path_);
    if (target_.isEmpty()) return fail_errno();
    const QByteArray target = native(target_);
    const QByteArray folder = native(QFileInfo(target_).absolutePath());
    struct stat old {};
    struct stat folder_st {};
    mode_t mode = private_file ? 0600 : creation_mode();
    if (::stat(target.constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return fail(QString::fromLocal8Bit(std::strerror(EISDIR)));
        // A read-only file stays read-only, whoever runs the program: the rename would replace
        // it all the same, and the superuser passes every access test.
        if (!(old.st_mode & S_IWUSR)) return fail_read_only();
        if (::access(target.constData(), W_OK) != 0)
            return errno == EACCES || errno == EROFS ? fail_read_only() : fail_errno();
        if (!private_file) mode = old.st_mode & 07777;
    }
    // So is a file in a read-only folder: the rename would write into the folder.
    if (::stat(folder.constData(), &folder_st) == 0 && !(folder_st.st_mode & S_IWUSR))
        return fail_read_only();
    remove_stale_temps(target);
    // Unnamed until commit(): a process killed while writing leaves nothing behind.
    fd_ = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        // Held until the rename: a save of this file elsewhere leaves the named file alone.
        ::flock(fd_, LOCK_EX | LOCK_NB);
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        const QByteArray base = temp_base(target);
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            temp_name_ = base + temp_suffix();
            fd_ = ::open(temp_name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ < 0) {
                if (errno != EEXIST) break;
                continue;
            }
            // Named from the start here: another save may have taken it for a leftover before
            // the lock (it holds it, or has removed it); then another name is tried. A file
            // system without locks leaves the file unlocked.
            struct stat mine {};
            struct stat named {};
            const bool taken = ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (taken || ::fstat(fd_, &mine) != 0 || ::stat(temp_name_.constData(), &named) != 0 ||
                mine.st_ino != named.st_ino || mine.st_dev != named.st_dev) {
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (fd_ < 0) temp_name_.clear();
    }
    if (fd_ < 0) return errno == EACCES || errno == EROFS ? fail_read_only() : fail_errno();
    if (::fchmod(fd_, mode) != 0) return fail_errno();
    buffer_.reserve(block_size);
    return true;
}

bool AtomicFile::send(const char *data, qsizetype size) {
    while (size > 0) {
        // Block by block even from a large range: the system takes small writes more smoothly.
        const ssize_t done = ::write(fd_, data, static_cast<size_t>(std::min(size, block_size)));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return fail_errno();
        if (done == 0) return fail_disk_full();
        data += done;
        size -= done;
        sent_ += done;
#if defined(__linux__)
        // A large file starts on its way to the disk while the rest is still being written, so
        // the sync at the commit waits for its last part only. Only a hint: a failure of the
        // disk still shows at that sync.
        if (sent_ - started_ >= writeback_step) {
            ::sync_file_range(fd_, started_, sent_ - started_, SYNC_FILE_RANGE_WRITE);
            started_ = sent_;
        }
#endif
    }
    return true;
}

bool AtomicFile::write(const char *data, qsizetype size) {
    if (failed_ || fd_ < 0) return false;
    if (buffer_.size() + size <= block_size) {
        buffer_.append(data, size);
        return true;
    }
    if (!buffer_.isEmpty()) {
        if (!send(buffer_.constData(), buffer_.size())) return false;
        buffer_.resize(0);
    }
    if (size >= block_size) return send(data, size);
    buffer_.append(data, size);
    return true;
}

bool AtomicFile::commit() {
    return put_in_place(true);
}

bool AtomicFile::commit_new() {
    return put_in_place(false);
}

bool AtomicFile::put_in_place(bool replace) {
    if (failed_ || fd_ < 0) return false;
    if (!buffer_.isEmpty() && !send(buffer_.constData(), buffer_.size())) return false;
    buffer_ = QByteArray();
    // Some file systems only find out here that the disk is full.
    if (::fdatasync(fd_) != 0) return fail_errno();
    const QByteArray target = native(target_);
    if (temp_name_.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        const QByteArray base = temp_base(target);
        for (int attempt = 0; attempt < 100 && temp_name_.isEmpty(); ++attempt) {
            const QByteArray name = base + temp_suffix();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                temp_name_ = name;
            else if (errno != EEXIST)
                return fail_errno();
        }
        if (temp_name_.isEmpty()) return fail_errno();
    }
    // A large file replaced is held open across the rename and let go of on a thread of its own:
    // the system frees its pages and blocks at that last close, which the save need not wait for.
    int replaced = -1;
    struct stat old {};
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) && old.st_size >= large_replaced)
        replaced = ::open(target.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Renamed while the file is still open and locked, so no other save takes it for a leftover.
    const bool renamed = (replace ? ::rename(temp_name_.constData(), target.constData())
                                  : rename_unless_taken(temp_name_.constData(), target.constData())) == 0;
    const int rename_error = errno;
    if (replaced >= 0) {
        bool handed = false;
        if (renamed) {
            try {
                std::thread([replaced] { ::close(replaced); }).detach();
                handed = true;
            } catch (const std::exception &) {
                // No thread to be had, nor memory for one: closed here, the save only takes longer.
            }
        }
        if (!handed) ::close(replaced);
    }
    if (!renamed) {
        errno = rename_error;
        return fail_errno();
    }
    temp_name_.clear();
    // Taken after the rename, which moves the file's change time: a stamp of before it would make
    // the file just written look changed by another program at the next save.
    struct stat st {};
    const bool stamped = ::fstat(fd_, &st) == 0;
    const int fd = fd_;
    fd_ = -1;
    // The bytes reached the disk at the sync above; a late error of the close cannot undo the
    // rename and says nothing about them.
    ::close(fd);
    // An open file's fstat does not fail; were it to, the file would count as one not read and
    // be kept by the next save rather than written over on a guess.
    stamp_ = stamped ? FileStamp::from(st) : FileStamp{};
    // The new file is in place; a folder whose entry may not have reached the disk is reported,
    // so the records stay unsaved and the next save writes them again.
    if (!sync_folder(target)) return fail_errno();
    return true;
}

bool write_bytes(const QString &path, const QByteArray &bytes, own_messages::Message *error,
                 bool private_file) {
    AtomicFile f(path);
    if (f.open(private_file) && f.write(bytes) && f.commit()) return true;
    if (error) *error = f.message();
    return false;
}

bool write_lines(const QString &path, const QStringList &lines, own_messages::Message *error,
                 bool private_file, FileStamp *stamp) {
    AtomicFile f(path);
    if (!f.open(private_file)) {
        if (error) *error = f.message();
        return false;
    }
    QByteArray encoded;
    if (!encode_lines(lines, encoded)) {
        f.cancel({own_messages::character_not_storable, {path}});
        if (error) *error = f.message();
        return false;
    }
    if (f.write(encoded) && f.commit()) {
        if (stamp) *stamp = f.stamp();
        return true;
    }
    if (error) *error = f.message();
    return false;
}

bool copy_to_new(const QString &from, const QString &to, own_messages::Message *error, FileStamp *stamp) {
    auto unread = [&](int code) {
        if (!error) return false;
        if (code == ENOENT || code == ENOTDIR)
            *error = {own_messages::file_missing, {from}};
        else
            *error = {own_messages::file_unreadable, {from, system_error(code)}};
        return false;
    };
    const int fd = ::open(native(from).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unread(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unread(errno);
    if (!S_ISREG(st.st_mode)) {
        if (error) *error = {own_messages::file_not_regular, {from}};
        return false;
    }
    AtomicFile out(to);
    if (!out.open()) {
        if (error) *error = out.message();
        return false;
    }
    // A piece at a time: the file may be as large as a data file gets.
    std::vector<char> piece(std::size_t(AtomicFile::block_size) * 16);
    for (qint64 at = 0;;) {
        const qint64 n = pread_some(fd, piece.data(), qint64(piece.size()), at);
        if (n < 0) return unread(errno);
        if (n == 0) break;
        if (!out.write(piece.data(), n)) break;
        at += n;
    }
    if (out.commit_new()) {
        if (stamp) *stamp = out.stamp();
        return true;
    }
    if (error) *error = out.message();
    return false;
}

bool keep_copy(const QString &from, const QString &to, KeptCopy &kept, own_messages::Message *error) {
    const FileStamp source = FileStamp::of(from);
    FileStamp stamp;
    if (!copy_to_new(from, to, error, &stamp)) return false;
    kept = {to, stamp, source};
    return true;
}

int first_free_try(const std::function<QStringList(int try_number)> &names) {
    constexpr int most_tries = 999;
    for (int n = 1; n < most_tries; ++n) {
        const QStringList wanted = names(n);
        if (std::none_of(wanted.begin(), wanted.end(), [](const QString &name) {
                const QFileInfo there(name);
                return there.exists() || there.isSymLink();
            }))
            return n;
    }
    return most_tries;
}

} // namespace text_file
