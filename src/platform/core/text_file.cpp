#include "platform/core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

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
ReadResult read_all(const QString &path, QByteArray &bytes) {
    ReadResult r;
    QFile f(path);
    if (!f.exists()) {
        r.missing = true;
        r.error = QStringLiteral("The file \"%1\" does not exist.").arg(path);
        return r;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, f.errorString());
        return r;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, f.errorString());
        return r;
    }
    r.ok = true;
    return r;
}
} // namespace

ReadResult read_lines(const QString &path) {
    QByteArray bytes;
    ReadResult r = read_all(path, bytes);
    if (r.ok) r.lines = split_lines(decode(bytes));
    return r;
}

ReadResult read_text(const QString &path) {
    QByteArray bytes;
    ReadResult r = read_all(path, bytes);
    if (r.ok) r.lines = QStringList{decode(bytes)};
    return r;
}

BytesResult read_bytes(const QString &path) {
    BytesResult b;
    const ReadResult r = read_all(path, b.bytes);
    b.ok = r.ok;
    b.missing = r.missing;
    b.error = r.error;
    if (!b.ok) b.bytes.clear();
    return b;
}

AtomicFile::AtomicFile(const QString &path) : path_(path) {}

AtomicFile::~AtomicFile() {
    if (file_) file_->cancelWriting();
    delete file_;
}

bool AtomicFile::fail(const QString &why) {
    if (!failed_) error_ = QStringLiteral("The file \"%1\" could not be written: %2").arg(path_, why);
    failed_ = true;
    if (file_) file_->cancelWriting();
    delete file_;
    file_ = nullptr;
    buffer_ = QByteArray();
    return false;
}

void AtomicFile::cancel(const QString &why) {
    if (!why.isEmpty() && !failed_) error_ = why;
    failed_ = true;
    if (file_) file_->cancelWriting();
    delete file_;
    file_ = nullptr;
    buffer_ = QByteArray();
}

bool AtomicFile::open(bool private_file) {
    file_ = new QSaveFile(path_);
    // Unbuffered: every write reaches the system at once, and its failure shows in its own
    // result instead of in a final flush whose failure commit() would not report.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file_->errorString());
    if (private_file) file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    buffer_.reserve(block_size);
    return true;
}

bool AtomicFile::send(const char *data, qsizetype size) {
    while (size > 0) {
        const qint64 done = file_->write(data, size);
        if (done <= 0) return fail(file_->errorString());
        data += done;
        size -= done;
    }
    return true;
}

bool AtomicFile::write(const char *data, qsizetype size) {
    if (failed_ || !file_) return false;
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
    if (failed_ || !file_) return false;
    if (!buffer_.isEmpty() && !send(buffer_.constData(), buffer_.size())) return false;
    buffer_ = QByteArray();
#if defined(Q_OS_UNIX)
    // Some file systems only find out at this point that the disk is full; commit() would
    // ignore that.
    if (::fdatasync(file_->handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    if (!file_->commit()) return fail(file_->errorString());
    delete file_;
    file_ = nullptr;
    return true;
}

bool write_bytes(const QString &path, const QByteArray &bytes, QString *error, bool private_file) {
    AtomicFile f(path);
    if (f.open(private_file) && f.write(bytes) && f.commit()) return true;
    if (error) *error = f.error();
    return false;
}

bool write_lines(const QString &path, const QStringList &lines, QString *error, bool private_file) {
    AtomicFile f(path);
    if (!f.open(private_file)) {
        if (error) *error = f.error();
        return false;
    }
    QByteArray encoded;
    for (const QString &l : lines) {
        if (!encode(l, encoded)) {
            f.cancel(QStringLiteral("The file \"%1\" was not written: it holds a character that "
                                    "this file format cannot store.")
                         .arg(path));
            if (error) *error = f.error();
            return false;
        }
        encoded.append("\r\n", 2);
        if (!f.write(encoded)) break;
    }
    if (f.commit()) return true;
    if (error) *error = f.error();
    return false;
}

} // namespace text_file
