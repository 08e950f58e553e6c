#pragma once

#include <QString>
#include <QVector>

// One photo of a record: the file, its caption and its upload part (GUID, room, status).
struct PhotoEntry {
    QString path;
    QString caption;
    QString guid;
    QString room;
    QString status;

    // A free place of the photo table.
    bool is_free() const { return path.isEmpty(); }
    friend bool operator==(const PhotoEntry &, const PhotoEntry &) = default;
};

// The photo list of record line 7. Every reader and writer of photo lists goes through here:
// the data file, the upgrade of old lines, the import and the export.
//
// An entry is "[nnn]", the path, character 254, the caption, character 255 and, in the current
// form, the GUID, 253, the room, 252, the status, 251. Entries are read in that order, each
// field up to its own separator, so the letters û, ü and ý (bytes 251 to 253) may stand in
// captions and paths; only 254 cannot stand in a path and 255 not in a caption.
namespace photo_list {

inline constexpr int max_photos = 100;
// The caption box takes no more.
inline constexpr int caption_length = 40;
// No camera writes a photo file this large. A larger one is never read: reading it would hold
// the window for a long time. It counts as a file that is no picture.
inline constexpr qint64 max_file_bytes = 200LL * 1024 * 1024;

struct Parsed {
    QVector<PhotoEntry> entries; // in list order, at most the limit
    int dropped = 0;             // entries left out: past the limit, or unreadable
    bool malformed = false;      // an entry lacked its separators; reading stopped there
};
// Reads a second-generation or current line. Every step moves past at least one separator,
// so no line makes it loop, whatever it holds.
Parsed parse(const QString &line, int limit = max_photos);

// One entry numbered `number` (three digits); the upload part only when the GUID is given.
QString format_entry(int number, const PhotoEntry &e);
// `photos[k]` is photo k + 1; a free place writes nothing, and the number is the place.
QString format(const QVector<PhotoEntry> &photos);

// Holds at least one character 253: entries with their upload part.
bool is_current(const QString &line);
// Not empty and without "[001]" anywhere: a bare path of the oldest files.
bool is_first_generation(const QString &line);
// "[001]", the old path, 254, the default caption, 255.
QString upgrade_first_generation(const QString &line, const QString &caption);

bool valid_path(const QString &path);
bool valid_caption(const QString &caption);

// The photo selector's item for photo `number`: "[3]  caption", or "[3ZH]  caption" when the
// photo is uploaded.
QString selector_item(int number, const PhotoEntry &e);

} // namespace photo_list
