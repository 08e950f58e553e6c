#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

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

// The same rules over raw bytes, without copying: each call gives the next line as a range of
// `bytes` (terminator excluded). Large files (the data file) are split this way and decoded
// only where a line is looked at.
class LineScanner {
public:
    explicit LineScanner(QByteArrayView bytes);
    bool next(qsizetype &start, qsizetype &length);

private:
    // The next separator at or after `from`, or -1. Separators are found 16 bytes at a time:
    // data lines are short, and a search started anew for each of them costs more than the
    // reading of the file.
    qsizetype find_separator(qsizetype from);

    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    char separator_ = '\r';
    qsizetype block_ = -16; // start of the block whose separators `mask_` holds
    quint32 mask_ = 0;      // separators of that block not yet passed, one bit a byte
};

struct ReadResult {
    bool ok = false;
    bool missing = false; // the file does not exist
    QString error;        // readable reason when !ok
    QStringList lines;
};
ReadResult read_lines(const QString &path);
ReadResult read_text(const QString &path); // whole text in lines[0]

struct BytesResult {
    bool ok = false;
    bool missing = false;
    QString error;
    QByteArray bytes;
};
// The file's bytes as they lie on disk, for readers that split and decode lazily.
BytesResult read_bytes(const QString &path);

// Writes every line followed by CR LF through a temporary file and an atomic rename, so a
// crash or a full disk never leaves half a file. `private_file` makes it owner-only (0600).
bool write_lines(const QString &path, const QStringList &lines, QString *error = nullptr,
                 bool private_file = false);
bool write_bytes(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                 bool private_file = false);

} // namespace text_file
