#pragma once

#include <QString>
#include <QVector>

#include "records/core/photo_list.h"

// What a photo command came to. The window turns it into its message; nothing here shows one.
enum class PhotoResult {
    ok,
    // Replace went on, but the photo it replaced was uploaded to the community: the user is
    // warned, and the new photo is a new, not uploaded one.
    warn_uploaded,
    // An uploaded photo is deleted on the community first, never here.
    refused_uploaded,
    refused_full,     // the table already holds its 100 photos
    refused_no_photo, // no photo is shown to insert before, replace, delete or caption
    refused_no_file,  // an empty path would be a free place, not a photo
    // The list's own separators: 254 ends a path, 255 ends a caption.
    refused_path_separator,
    refused_caption_separator,
    // The data file is Windows-1252; a character it cannot hold would come back as another.
    refused_path_encoding,
    refused_caption_encoding,
};

// Whether the command changed nothing.
bool is_refused(PhotoResult r);

struct PhotoChange {
    PhotoResult result = PhotoResult::ok;
    // The refused path or caption, so the message can name it; empty otherwise.
    QString subject;
};

// Which photo editing buttons can be used.
struct PhotoEditButtons {
    bool add = false;
    bool insert = false;
    bool replace = false;
    bool remove = false;
    friend bool operator==(const PhotoEditButtons &, const PhotoEditButtons &) = default;
};

// The photos of the record shown, numbered 1 to count() without gaps, and the photo shown.
// The record's photo line is rebuilt from here when the record is accepted, through the one
// photo-list codec.
class PhotoTable {
public:
    static constexpr int capacity = photo_list::max_photos;

    // Free places are left out and entries past the capacity dropped; no photo is shown yet.
    static PhotoTable from_entries(const QVector<PhotoEntry> &entries);
    static PhotoTable from_line(const QString &line);
    QString to_line() const;

    int count() const { return static_cast<int>(photos_.size()); }
    bool is_empty() const { return photos_.isEmpty(); }
    // The photo shown, 1 to count(); 0 for none.
    int current() const { return current_; }
    // Shows photo `number` when there is one; otherwise nothing changes.
    bool select(int number);
    // A record's photos open on the last one (0 when there is none).
    void show_last() { current_ = count(); }

    // Photo `number` (1-based); an empty entry outside 1 to count().
    const PhotoEntry &at(int number) const;
    const PhotoEntry &current_entry() const { return at(current_); }
    const QVector<PhotoEntry> &entries() const { return photos_; }
    bool is_uploaded(int number) const;
    int uploaded_count() const;

    PhotoEditButtons edit_buttons() const;

    // Asked before the file dialog opens, so no file is chosen for a command that cannot run;
    // check_replace gives warn_uploaded when the photo shown is uploaded.
    PhotoResult check_add() const;
    PhotoResult check_insert() const;
    PhotoResult check_replace() const;
    PhotoResult check_delete() const;

    // A new photo at the end, with a new GUID and not uploaded; it becomes the photo shown.
    PhotoChange add(const QString &path, const QString &caption);
    // A new photo in the place of the one shown, which moves up with all after it; the new
    // photo is the one shown.
    PhotoChange insert(const QString &path, const QString &caption);
    // The photo shown takes another file and caption, a new GUID and is no longer uploaded.
    PhotoChange replace(const QString &path, const QString &caption);
    // The photo shown goes, the ones after it move down, and the last photo is shown.
    PhotoChange remove();
    // The caption of the photo shown, cut to the length the caption box takes.
    PhotoChange set_caption(const QString &caption);

    friend bool operator==(const PhotoTable &, const PhotoTable &) = default;

private:
    PhotoChange check_file(const QString &path, const QString &caption) const;
    static PhotoEntry new_entry(const QString &path, const QString &caption);

    QVector<PhotoEntry> photos_;
    int current_ = 0;
};

// The caption box is one line: a carriage return at the end of its text is taken off (and the
// user hears a beep). Gives the text to keep.
struct CaptionBoxText {
    QString text;
    bool removed_return = false;
};
CaptionBoxText caption_box_text(const QString &text);
