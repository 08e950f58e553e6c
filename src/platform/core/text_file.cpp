#include "platform/core/text_file.h"
#include "platform/core/large_pages.h"
#include "platform/core/side_by_side.h"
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

// A fresh buffer's pages cost a fault each, which on some virtual machines takes longer than
// copying the file into them. From `fault_ahead_from` bytes on, a second thread asks for them a step at
// a time, ahead of the reading, which fills the buffer from its start meanwhile and finds most of
// them there; a smaller buffer is given its pages in one call before the reading, where a thread
// costs more than it saves. The thread only asks the system for pages and never writes to the
// buffer, so what is read cannot change; it ends before the buffer is touched otherwise.
class FaultAhead {
public:
    FaultAhead(char *start, qint64 size, bool ahead) : start_(start), size_(size) {
        if (!ahead || size < fault_ahead_from) {
            large_pages::populate(start, static_cast<std::size_t>(size));
            return;
        }
        // The first step is the reading's at once: asked for here, the reading does not wait
        // for the thread to start.
        large_pages::populate_part(start, 0, static_cast<std::size_t>(step));
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error &) {
            large_pages::populate(start, static_cast<std::size_t>(size));
        }
    }
    FaultAhead(const FaultAhead &) = delete;
    FaultAhead &operator=(const FaultAhead &) = delete;
    ~FaultAhead() { stop(); }

    // The bytes read so far.
    void reached(qint64 got) { got_.store(got, std::memory_order_relaxed); }
    void stop() {
        if (!worker_.joinable()) return;
        stop_.store(true, std::memory_order_relaxed);
        worker_.join();
    }

private:
    static constexpr qint64 step = 2 * large_pages::size;

    void work() {
        for (qint64 at = step; at < size_ && !stop_.load(std::memory_order_relaxed); at += step) {
            // Overtaken: the pages behind the reading are there already; the thread goes on a
            // step ahead of it.
            const qint64 got = got_.load(std::memory_order_relaxed);
            if (got >= at) at = (got / step + 1) * step;
            if (at >= size_) return;
            if (!large_pages::populate_part(start_, static_cast<std::size_t>(at),
                                            static_cast<std::size_t>(std::min(at + step, size_))))
                return; // no such call here: the reading faults the pages in as it goes
        }
    }

    char *start_;
    qint64 size_;
    std::atomic<qint64> got_{0};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// A large file is read in regions side by side, each by a thread of its own with its own part of
// the buffer: one reading thread copies a few gigabytes a second at most and takes each fresh
// page's fault in turn, where several share both. From this size on, in regions of a quarter of
// this at least.
constexpr qint64 regions_from = qint64(8) << 20;
constexpr int most_regions = 4;

int regions_for(qint64 size) {
    if (size < regions_from) return 1;
    const int cores = std::min(side_by_side_cores(), most_regions);
    return static_cast<int>(std::clamp<qint64>(size / (regions_from / 4), 1, cores));
}

qint64 pread_some(int fd, char *to, qint64 room, qint64 at) {
    for (;;) {
        const ssize_t n = ::pread(fd, to, static_cast<size_t>(room), static_cast<off_t>(at));
        if (n >= 0 || errno != EINTR) return n;
    }
}

// A stretch of the file read by one thread: bytes [from, to), `got` of them read so far.
struct Stretch {
    qint64 from = 0, to = 0, got = 0;
    int error = 0;
};

// Reads stretch `s` into `data`, its pages given first. A short read (the file shrank meanwhile)
// leaves it short; a failed one leaves its error.
void fill(int fd, char *data, Stretch &s) {
    large_pages::populate_part(data, static_cast<std::size_t>(s.from), static_cast<std::size_t>(s.to));
    while (s.from + s.got < s.to) {
        const qint64 n = pread_some(fd, data + s.from + s.got, s.to - s.from - s.got, s.from + s.got);
        if (n < 0) {
            s.error = errno;
            return;
        }
        if (n == 0) return; // shorter than it was a moment ago
        s.got += n;
    }
}

// What stretches that follow one another gave: `got` receives the bytes read from the start
// without a gap; a stretch that came short ends the reading there, with `at_end`. False with
// `error` on a failed read.
bool settle(const std::vector<Stretch> &all, qint64 &got, bool &at_end, int &error) {
    for (const Stretch &s : all) {
        if (s.error != 0) {
            error = s.error;
            return false;
        }
        got = s.from + s.got;
        if (s.from + s.got < s.to) {
            at_end = true;
            return true;
        }
    }
    return true;
}

// Fills `bytes` (its size the file's as it was looked at) in `regions` regions side by side.
// `got`, `at_end` and `error` as settle() gives them.
bool read_in_regions(int fd, QByteArray &bytes, int regions, qint64 &got, bool &at_end, int &error) {
    const qint64 size = bytes.size();
    char *const data = bytes.data();
    // Region starts on large-page edges, so that no large page is shared by two threads' faults.
    auto edge = [&](int p) {
        if (p >= regions) return size;
        return std::max<qint64>(qint64(large_pages::size),
                                (size * p / regions) & ~qint64(large_pages::size - 1));
    };
    std::vector<Stretch> all(static_cast<std::size_t>(regions));
    for (int p = 0; p < regions; ++p) {
        all[std::size_t(p)].from = p == 0 ? 0 : edge(p);
        all[std::size_t(p)].to = edge(p + 1);
    }
    side_by_side(regions, [&](int p) { fill(fd, data, all[std::size_t(p)]); });
    return settle(all, got, at_end, error);
}

// Fills the first `size` bytes of `bytes` (the file's size as it was looked at) part after part
// on `parts.threads` threads, telling `parts.part` of each part read whole. `got`, `at_end` and
// `error` as for read_in_regions().
bool read_in_parts(int fd, QByteArray &bytes, qint64 size, const ReadParts &parts, qint64 &got, bool &at_end,
                   int &error) {
    char *const data = bytes.data();
    const qint64 part = std::max<qint64>({parts.part_size, 1, size / std::numeric_limits<int>::max() + 1});
    const int count = static_cast<int>((size + part - 1) / part);
    std::vector<Stretch> all(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        all[std::size_t(k)].from = qint64(k) * part;
        all[std::size_t(k)].to = std::min(size, all[std::size_t(k)].from + part);
    }
    std::atomic<int> next{0};
    // Parts not yet read and told of.
    std::atomic<int> reading{count};
    auto worker = [&](int p) {
        // Piece 0 runs on the calling thread, after the others are started.
        if (p == 0 && parts.before) parts.before(parts.context);
        for (int k = parts.some_only_told() && p >= parts.readers ? count : next.fetch_add(1); k < count;
             k = next.fetch_add(1)) {
            Stretch &s = all[std::size_t(k)];
            try {
                fill(fd, data, s);
                if (s.error == 0 && s.from + s.got == s.to)
                    parts.part(parts.context, data, k, static_cast<qsizetype>(s.from),
                               static_cast<qsizetype>(s.to));
            } catch (...) {
                // No part is taken after a failure (memory running out): the count comes down
                // to the parts under way, so that no thread waits for the others.
                const int taken = std::min(next.exchange(count), count);
                reading.fetch_sub(count - taken + 1);
                throw;
            }
            reading.fetch_sub(1);
        }
        if (parts.after) parts.after(parts.context, data, reading);
    };
    side_by_side(std::clamp(parts.threads, 1, std::max(count, 1)), worker);
    return settle(all, got, at_end, error);
}

// Gives `bytes` the size `n`, its contents not yet written, for a read to fill. A large buffer
// starts on a large page's edge, its room up to the next edge after its end, and that room is
// backed by large pages: as the system lays out a plain allocation, its first and last large
// page's worth are small pages, up to a thousand of them, and on some virtual machines each
// small page costs as much again at the program's first look at it as at its filling.
// With `zero_after`, a large buffer is given the whole of that room, and the caller truncates it
// to the bytes read: its closing zero would otherwise make the system give the last large page,
// zeroed, before the reading can start, where the reading's threads give it alongside the others.
void size_for_reading(QByteArray &bytes, qsizetype n, bool zero_after = false) {
    constexpr qsizetype large = qsizetype(large_pages::size);
    if (n < 2 * large) {
        bytes.resize(n);
        return;
    }
    // The room after the end holds the closing zero too.
    const qsizetype whole = (n + 1 + large - 1) / large * large;
    bytes = QByteArray();
    bytes.resize(whole + large);
    const auto at = reinterpret_cast<std::uintptr_t>(bytes.constData());
    const qsizetype skip = qsizetype(((at + std::uintptr_t(large) - 1) & ~std::uintptr_t(large - 1)) - at);
    // Asked for before any byte of the room is written: a small page already there would keep
    // its large page's worth small.
    large_pages::prefer(bytes.data() + skip, std::size_t(whole));
    // Taken off the front, the skipped bytes only move where the array starts; nothing is copied.
    bytes.remove(0, skip);
    // Past the room, the closing zero lands on a small page of the rest.
    bytes.resize(zero_after ? whole : n);
}

// Reads at most `count` bytes (all of them when negative) of a regular file no larger than
// `max_bytes`. The file is opened without waiting and only then looked at, so a pipe or a
// device put in place of a checked file cannot block or flood the reader. `fault_ahead` lets a
// large buffer's pages be asked for on a second thread while it is read into.
ReadResult read_all(const QString &path, qint64 max_bytes, qint64 count, QByteArray &bytes,
                    ReadSoFar so_far = {}, bool fault_ahead = false, const ReadParts *parts = nullptr) {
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
    const bool in_parts = parts && parts->part && count < 0;
    const auto size = static_cast<qsizetype>(std::min<qint64>(st.st_size, limit));
    size_for_reading(bytes, size, in_parts);
    qint64 got = 0;
    bool at_end = false;
    // A reader told of the bytes as they come gets them a cache's worth at a time, and is told
    // when it must let go of them: from here on they may move or go.
    constexpr qint64 piece = 256 * 1024;
    auto let_go = [&] {
        if (so_far.call) so_far.call(so_far.context, -1);
    };
    // A reader told of the bytes as they come goes over them while the rest is read: in one
    // reading it follows the whole file, where regions would leave all but the first to it after.
    const int regions = in_parts ? 0 : count < 0 && !so_far.call ? regions_for(bytes.size()) : 1;
    if (in_parts || regions > 1) {
        int code = 0;
        if (in_parts ? !read_in_parts(fd, bytes, size, *parts, got, at_end, code)
                     : !read_in_regions(fd, bytes, regions, got, at_end, code)) {
            let_go();
            return fail(system_error(code));
        }
    }
    FaultAhead faults(bytes.data(), regions != 1 ? 0 : bytes.size(), fault_ahead);
    while (regions == 1 && got < bytes.size()) {
        const qint64 room = bytes.size() - got;
        const qint64 n = read_some(bytes.data() + got, so_far.call ? std::min(room, piece) : room);
        if (n < 0) {
            const int code = errno;
            faults.stop();
            let_go();
            return fail(system_error(code));
        }
        if (n == 0) {
            at_end = true; // shorter than it was a moment ago
            break;
        }
        got += n;
        faults.reached(got);
        if (so_far.call) so_far.call(so_far.context, static_cast<qsizetype>(got));
    }
    faults.stop();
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
    return {own_messages::file_unreadable, {path, system_error(ENOMEM)}};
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

ReadResult read_bytes_in_parts(const QString &path, qint64 max_bytes, QByteArray &bytes,
                               const ReadParts &parts) {
    ReadResult r = read_all(path, max_bytes, -1, bytes, {}, false, &parts);
    if (!r.ok) bytes.clear();
    return r;
}

ReadResult read_bytes_into(const QString &path, qint64 max_bytes, QByteArray &bytes, ReadSoFar so_far) {
    ReadResult r = read_all(path, max_bytes, -1, bytes, so_far, true);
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
    const bool renamed = ::rename(temp_name_.constData(), target.constData()) == 0;
    const int rename_error = errno;
    if (replaced >= 0) {
        bool handed = false;
        if (renamed) {
            try {
                std::thread([replaced] { ::close(replaced); }).detach();
                handed = true;
            } catch (const std::system_error &) {
                // No thread to be had: closed here, the save only takes longer.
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

} // namespace text_file
