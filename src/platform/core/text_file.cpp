#include "platform/core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString decode(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && high_table[b - 0x80] != 0)
            d[i] = QChar(high_table[b - 0x80]);
        else
            d[i] = QChar(b);
    }
    return out;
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

// Reads at most `count` bytes (all of them when negative) of a regular file no larger than
// `max_bytes`. The file is opened without waiting and only then looked at, so a pipe or a
// device put in place of a checked file cannot block or flood the reader.
ReadResult read_all(const QString &path, qint64 max_bytes, qint64 count, QByteArray &bytes) {
    ReadResult r;
    auto fail = [&](const QString &why) {
        r.error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, why);
        return r;
    };
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) {
            r.missing = true;
            r.error = QStringLiteral("The file \"%1\" does not exist.").arg(path);
            return r;
        }
        return fail(system_error(code));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(system_error(errno));
    if (S_ISDIR(st.st_mode)) return fail(QStringLiteral("it is a folder."));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("it is not an ordinary file but a device, a pipe or a socket."));
    const auto too_large = [&](qint64 size) {
        return fail(QStringLiteral("it holds %1 bytes or more, and a file of this kind holds at most %2.")
                        .arg(size)
                        .arg(max_bytes));
    };
    if (st.st_size > max_bytes) return too_large(st.st_size);

    auto read_some = [&](char *to, qint64 room) -> qint64 {
        for (;;) {
            const ssize_t n = ::read(fd, to, static_cast<size_t>(room));
            if (n >= 0 || errno != EINTR) return n;
        }
    };
    const qint64 limit = count >= 0 ? std::min(count, max_bytes) : max_bytes;
    bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, limit)));
    qint64 got = 0;
    bool at_end = false;
    while (got < bytes.size()) {
        const qint64 n = read_some(bytes.data() + got, bytes.size() - got);
        if (n < 0) return fail(system_error(errno));
        if (n == 0) {
            at_end = true; // shorter than it was a moment ago
            break;
        }
        got += n;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    // The file may have grown since it was looked at.
    while (!at_end && got < limit + (count < 0 ? 1 : 0)) {
        char extra[4096];
        const qint64 n = read_some(extra, std::min<qint64>(sizeof extra, limit + 1 - got));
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

ReadResult read_lines(const QString &path, qint64 max_bytes) {
    QByteArray bytes;
    ReadResult r = read_all(path, max_bytes, -1, bytes);
    if (r.ok) r.lines = split_lines(decode(bytes));
    return r;
}

ReadResult read_text(const QString &path, qint64 max_bytes) {
    QByteArray bytes;
    ReadResult r = read_all(path, max_bytes, -1, bytes);
    if (r.ok) r.lines = QStringList{decode(bytes)};
    return r;
}

namespace {
BytesResult read_raw(const QString &path, qint64 max_bytes, qint64 count) {
    BytesResult b;
    const ReadResult r = read_all(path, max_bytes, count, b.bytes);
    b.ok = r.ok;
    b.missing = r.missing;
    b.error = r.error;
    if (!b.ok) b.bytes.clear();
    return b;
}
} // namespace

BytesResult read_bytes(const QString &path, qint64 max_bytes) {
    return read_raw(path, max_bytes, -1);
}

BytesResult read_start(const QString &path, qint64 count, qint64 max_bytes) {
    return read_raw(path, max_bytes, std::max<qint64>(count, 0));
}

bool write_bytes(const QString &path, const QByteArray &bytes, QString *error, bool private_file) {
    QSaveFile f(path);
    auto fail = [&](const QString &why) {
        if (error) *error = QStringLiteral("The file \"%1\" could not be written: %2").arg(path, why);
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    if (private_file) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size()) return fail(f.errorString());
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be written: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool write_lines(const QString &path, const QStringList &lines, QString *error, bool private_file) {
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    QString text;
    text.reserve(total);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    QByteArray bytes;
    if (!encode(text, bytes)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" was not written: it holds a character that "
                                    "this file format cannot store.")
                         .arg(path);
        return false;
    }
    return write_bytes(path, bytes, error, private_file);
}

} // namespace text_file
