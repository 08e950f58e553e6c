#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <functional>

#include "platform/core/file_bytes.h"
#include "platform/core/file_stamp.h"
#include "platform/core/own_messages.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The program's own files are single-byte Windows-1252 text with CR LF line ends, so files
// written by earlier versions read and write unchanged. This is the one place that converts.
namespace text_file {

// Bytes 0x80-0x9F map through a table; every other byte is Latin-1. The five bytes that
// Windows-1252 leaves undefined decode to the C1 control of the same value, so they survive
// a round trip instead of being lost.
QString decode(QByteArrayView bytes);

// Returns false (and leaves `out` partial) when a character has no Windows-1252 byte.
bool encode(const QString &text, QByteArray &out);
bool representable(QChar c);
bool representable(const QString &text);

// A line ends at CR, and an LF right after that CR belongs to the line end, so an LF inside a
// line (a line break in remarks) survives. A file that holds no CR at all (edited by hand on
// this platform) is split at LF instead. A last line without terminator still counts; a
// terminator at the very end does not start another line.
QStringList split_lines(const QString &text);
// The lines of a file of these bytes, as `read_lines` gives them; the first `most` of them when
// it is not negative (a reader that keeps a few lines need not decode the rest).
QStringList lines_of(QByteArrayView bytes, qsizetype most = -1);
// The bytes `write_lines` writes: every line followed by CR LF. False (`out` partial) when a line
// holds a character Windows-1252 cannot store.
bool encode_lines(const QStringList &lines, QByteArray &out);

// The same rules over raw bytes, without copying: calls `line(start, length)` for every line,
// a range of `bytes` without its terminator. Large files (the data file) are split this way and
// decoded only where a line is looked at. Data lines are short: searching anew for each of them
// costs several times the reading of the file, so separators are found 64 bytes at a time.
template <typename Line> void for_each_line(QByteArrayView bytes, Line &&line);
// As `for_each_line`, but a line ends only at CR, whatever the file holds. The data file needs
// this: a file whose CR were lost would otherwise be split inside its remarks and every later
// record would shift.
template <typename Line> void for_each_cr_line(QByteArrayView bytes, Line &&line);

namespace detail {
// '\r' when the bytes hold a CR, else '\n'.
char line_separator(QByteArrayView bytes);
// One bit for every byte of p[0..64) that equals `c`.
inline quint64 separator_bits(const char *p, char c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    auto bits16 = [&](int offset) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + offset));
        return static_cast<quint64>(static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))));
    };
    return bits16(0) | bits16(16) << 16 | bits16(32) << 32 | bits16(48) << 48;
#else
    quint64 bits = 0;
    for (int k = 0; k < 64; ++k)
        bits |= quint64(p[k] == c) << k;
    return bits;
#endif
}

} // namespace detail

namespace detail {
template <typename Line> void split_at(QByteArrayView bytes, char separator, Line &&line) {
    const char *d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    auto ends_at = [&](qsizetype p) {
        line(start, p - start);
        start = p + 1;
        if (separator == '\r' && start < n && d[start] == '\n') ++start;
    };
    qsizetype block = 0;
    for (; block + 64 <= n; block += 64) {
        for (quint64 bits = detail::separator_bits(d + block, separator); bits != 0; bits &= bits - 1)
            ends_at(block + std::countr_zero(bits));
    }
    for (; block < n; ++block) {
        if (d[block] == separator) ends_at(block);
    }
    if (start < n) line(start, n - start);
}
} // namespace detail

template <typename Line> void for_each_line(QByteArrayView bytes, Line &&line) {
    detail::split_at(bytes, detail::line_separator(bytes), line);
}

template <typename Line> void for_each_cr_line(QByteArrayView bytes, Line &&line) {
    detail::split_at(bytes, '\r', line);
}

struct ReadResult {
    bool ok = false;
    bool missing = false;          // the file does not exist
    QString error;                 // readable reason when !ok, in English
    own_messages::Message message; // the same reason, to be shown in the user's language
    QStringList lines;
    FileStamp stamp; // the file as it was read
};
// Only a regular file is read: a folder, a device or a pipe is reported as unreadable without
// waiting on it, and so is a file larger than `max_bytes`, the most a file of the caller's kind
// ever holds (reading /dev/zero or a huge file would otherwise fill the memory), and a file whose
// bytes or lines find no room in the memory the program may use (`no_memory`).
ReadResult read_lines(const QString &path, qint64 max_bytes);
ReadResult read_text(const QString &path, qint64 max_bytes); // whole text in lines[0]

// The message of a reader that found no room for a file's contents: the file is too large for the
// memory the program may use. A reader catches the failed allocation where it was asked to read
// and returns this, with nothing of the file kept.
own_messages::Message no_memory(const QString &path);

struct BytesResult {
    bool ok = false;
    bool missing = false;
    QString error; // in English
    own_messages::Message message;
    QByteArray bytes;
    FileStamp stamp; // the file as it was read
};
// The file's bytes as they lie on disk, for readers that split and decode lazily.
BytesResult read_bytes(const QString &path, qint64 max_bytes);
// Its first `count` bytes at most, under the same checks.
BytesResult read_start(const QString &path, qint64 count, qint64 max_bytes);
// The file's bytes into `bytes` (memory of their own, `FileBytes`, for a file kept whole as the
// data file is), `so_far` told how many of them are there after each piece read,
// so that a reader can work on them while the rest is being read, from another thread too. The
// bytes told of stay where they are until `so_far` is told -1, before they may move (more
// follow if the file grew while it was read) or go (a failed read). Without `ok`, `bytes` is
// empty. Memory for the bytes that cannot be had throws std::bad_alloc before any is told of.
struct ReadSoFar {
    void (*call)(void *context, qsizetype bytes_read) = nullptr;
    void *context = nullptr;
};
ReadResult read_bytes_into(const QString &path, qint64 max_bytes, QByteArray &bytes, ReadSoFar so_far);
ReadResult read_bytes_into(const QString &path, qint64 max_bytes, FileBytes &bytes, ReadSoFar so_far);
// A file written through a temporary file renamed over the old one by commit(), so a crash, a
// kill or a full disk never leaves half a file. Writes gather in a fixed buffer that goes to the
// system a block at a time, each block checked; commit() waits for the bytes to reach the disk
// and checks that too, since a full disk may only show there, then for the folder's entry of the
// renamed file. After any failure before the rename the old file stays as it was; error() names
// the file. A new file gets the permissions the old one had. A path that is a symbolic link, or a
// chain of them, writes the file at the chain's end; the links stay links.
//
// A file or folder without its owner's write bit is read-only for every user, the superuser
// included: open() refuses it, though the system would let the superuser replace it.
//
// The temporary file has a name only between its last byte and the rename:
// ".<name>.merovandilstek-temp-<letters and digits>" beside the file. A process killed in that
// moment leaves it behind; open() removes such leftovers of the same file, and only files of
// exactly that form, owned by the user, that no running save holds (each save holds a lock on
// its temporary file while it lives).
class AtomicFile {
public:
    static constexpr qsizetype block_size = 64 * 1024;

    explicit AtomicFile(const QString &path);
    ~AtomicFile(); // cancels an uncommitted file
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // `private_file` makes it owner-only (0600).
    bool open(bool private_file = false);
    bool write(const char *data, qsizetype size);
    bool write(QByteArrayView bytes) { return write(bytes.data(), bytes.size()); }
    bool commit();
    // As commit(), but only where nothing lies at the path: a file that is there, or that
    // appeared there while this one was written, stays, and this one fails and goes.
    bool commit_new();
    // Drops the temporary file; the old file stays. `why`, when given, becomes the error.
    void cancel(const own_messages::Message &why = {});

    bool failed() const { return failed_; }
    // The file as commit() left it; an empty stamp before.
    const FileStamp &stamp() const { return stamp_; }
    QString error() const { return error_.english(); }
    const own_messages::Message &message() const { return error_; }
    const QString &path() const { return path_; }

private:
    bool put_in_place(bool replace);
    bool send(const char *data, qsizetype size);
    bool fail(const QString &why);
    bool fail_errno();
    bool fail_disk_full();
    bool fail_read_only();
    void drop();

    QString path_;   // as given: the name in messages
    QString target_; // the file replaced: the end of a chain of symbolic links
    own_messages::Message error_;
    QByteArray temp_name_; // the temporary file's name once it has one
    QByteArray buffer_;
    FileStamp stamp_;
    int fd_ = -1;
    bool failed_ = false;
    // Bytes sent to the system, and how many of them it was asked to start writing to the disk.
    static constexpr qint64 writeback_step = 4 * 1024 * 1024;
    // From this size on, the file replaced is let go of after commit() returns.
    static constexpr qint64 large_replaced = 8 * 1024 * 1024;
    qint64 sent_ = 0, started_ = 0;
};

// Writes every line followed by CR LF through an AtomicFile; `stamp`, when given, gets the file
// as written.
bool write_lines(const QString &path, const QStringList &lines, own_messages::Message *error = nullptr,
                 bool private_file = false, FileStamp *stamp = nullptr);
bool write_bytes(const QString &path, const QByteArray &bytes, own_messages::Message *error = nullptr,
                 bool private_file = false);
// Copies the regular file `from`, byte for byte, into a new file `to` written as every file is
// (AtomicFile) and put in place only while nothing lies there (commit_new): it never replaces a
// file. False, `error` naming the file that could not be read or written, and nothing at `to`;
// `stamp`, when given, receives the copy's stamp.
bool copy_to_new(const QString &from, const QString &to, own_messages::Message *error,
                 FileStamp *stamp = nullptr);
// copy_to_new, noted in `kept`. The stamp of `from` is taken before the copy: a file written again
// while it was copied no longer matches it, and is copied anew.
bool keep_copy(const QString &from, const QString &to, KeptCopy &kept, own_messages::Message *error);
// The names copies are made under try 1, 2, ... (at most 999): the first try none of whose names
// is taken, not even by a broken link, so the copies replace nothing; the last try when every
// one is taken (its copies are then refused as copies over a file).
int first_free_try(const std::function<QStringList(int try_number)> &names);

} // namespace text_file
