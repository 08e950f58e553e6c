/*
 * Keeps a record's photos as a list without gaps, together with the number of the photo shown, and
 * carries out the editing commands on them. Each command first runs its check_ method on the table
 * state, then check_file on the path and caption. Only after both pass does it change photos_ and,
 * for add and remove, the photo shown. Lines are read through photo_list::parse and written back
 * through photo_list::format. Results are returned as PhotoChange values, which the window turns
 * into messages.
 */
#include "records/core/photo_table.h"

#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "records/core/record_codecs.h"

bool is_refused(PhotoResult r) {
    // warn_uploaded is not a refusal, because replace still changes the photo after giving it.
    return r != PhotoResult::ok && r != PhotoResult::warn_uploaded;
}

PhotoTable PhotoTable::from_entries(const QVector<PhotoEntry> &entries) {
    PhotoTable t;
    for (const PhotoEntry &e : entries) {
        // Only kept entries count towards the capacity, so free places in the input never take one
        // of the 100 places.
        if (t.photos_.size() >= capacity) break;
        if (!e.is_free()) t.photos_.append(e);
    }
    return t;
}

PhotoTable PhotoTable::from_line(const QString &line) {
    return from_entries(photo_list::parse(line, capacity).entries);
}

QString PhotoTable::to_line() const {
    return photo_list::format(photos_);
}

bool PhotoTable::select(int number) {
    if (number < 1 || number > count()) return false;
    current_ = number;
    return true;
}

const PhotoEntry &PhotoTable::at(int number) const {
    // An out-of-range number gets a reference to this one static empty entry, so callers always
    // receive a valid reference.
    static const PhotoEntry none;
    if (number < 1 || number > count()) return none;
    return photos_[number - 1];
}

bool PhotoTable::is_uploaded(int number) const {
    return record_codecs::is_uploaded(at(number).status);
}

int PhotoTable::uploaded_count() const {
    int n = 0;
    for (int k = 1; k <= count(); ++k) {
        if (is_uploaded(k)) ++n;
    }
    return n;
}

PhotoEditButtons PhotoTable::edit_buttons() const {
    const int n = count();
    // Add needs room. Insert needs both a photo and room. Replace and delete need any photo. With
    // 100 photos, only replace and delete are on.
    return PhotoEditButtons{n<capacity, n> 0 && n<capacity, n> 0, n > 0};
}

PhotoResult PhotoTable::check_add() const {
    return count() >= capacity ? PhotoResult::refused_full : PhotoResult::ok;
}

PhotoResult PhotoTable::check_insert() const {
    // A new photo goes into the place of the one shown, so there must be a photo shown.
    if (current_ < 1 || current_ > count()) return PhotoResult::refused_no_photo;
    return check_add();
}

PhotoResult PhotoTable::check_replace() const {
    if (current_ < 1 || current_ > count()) return PhotoResult::refused_no_photo;
    return is_uploaded(current_) ? PhotoResult::warn_uploaded : PhotoResult::ok;
}

PhotoResult PhotoTable::check_delete() const {
    if (current_ < 1 || current_ > count()) return PhotoResult::refused_no_photo;
    return is_uploaded(current_) ? PhotoResult::refused_uploaded : PhotoResult::ok;
}

PhotoChange PhotoTable::check_file(const QString &path, const QString &caption) const {
    if (path.isEmpty()) return {PhotoResult::refused_no_file, path};
    if (!photo_list::valid_path(path)) return {PhotoResult::refused_path_separator, path};
    if (!text_file::representable(path)) return {PhotoResult::refused_path_encoding, path};
    // The caption is checked only after it is cut to 40 characters. A separator past that point is
    // dropped rather than refused. The refused text is returned as the subject.
    const QString kept = caption.left(photo_list::caption_length);
    if (!photo_list::valid_caption(kept)) return {PhotoResult::refused_caption_separator, kept};
    if (!text_file::representable(kept)) return {PhotoResult::refused_caption_encoding, kept};
    return {};
}

PhotoEntry PhotoTable::new_entry(const QString &path, const QString &caption) {
    // The upload part is fresh: a new GUID, with both room and status set to no_flag.
    return PhotoEntry{path, caption.left(photo_list::caption_length), guid::create(), record_codecs::no_flag,
                      record_codecs::no_flag};
}

PhotoChange PhotoTable::add(const QString &path, const QString &caption) {
    if (const PhotoResult r = check_add(); r != PhotoResult::ok) return {r, {}};
    if (PhotoChange c = check_file(path, caption); c.result != PhotoResult::ok) return c;
    photos_.append(new_entry(path, caption));
    // The appended photo is now the last, so showing the last one shows it.
    show_last();
    return {};
}

PhotoChange PhotoTable::insert(const QString &path, const QString &caption) {
    if (const PhotoResult r = check_insert(); r != PhotoResult::ok) return {r, {}};
    if (PhotoChange c = check_file(path, caption); c.result != PhotoResult::ok) return c;
    // current_ stays the same, so the new photo is the one shown. With photo 3 shown, the new
    // photo becomes 3 and the old photo 3 becomes 4.
    photos_.insert(current_ - 1, new_entry(path, caption));
    return {};
}

PhotoChange PhotoTable::replace(const QString &path, const QString &caption) {
    const PhotoResult r = check_replace();
    if (is_refused(r)) return {r, {}};
    if (PhotoChange c = check_file(path, caption); c.result != PhotoResult::ok) return c;
    photos_[current_ - 1] = new_entry(path, caption);
    // r is passed back so the window can warn when the replaced photo was uploaded.
    return {r, {}};
}

PhotoChange PhotoTable::remove() {
    if (const PhotoResult r = check_delete(); r != PhotoResult::ok) return {r, {}};
    photos_.removeAt(current_ - 1);
    // Showing the last photo gives 0 when the table is now empty.
    show_last();
    return {};
}

PhotoChange PhotoTable::set_caption(const QString &caption) {
    if (current_ < 1 || current_ > count()) return {PhotoResult::refused_no_photo, {}};
    const QString kept = caption.left(photo_list::caption_length);
    if (!photo_list::valid_caption(kept)) return {PhotoResult::refused_caption_separator, kept};
    if (!text_file::representable(kept)) return {PhotoResult::refused_caption_encoding, kept};
    photos_[current_ - 1].caption = kept;
    return {};
}

CaptionBoxText caption_box_text(const QString &text) {
    // Only one carriage return at the very end is removed: "ab\r" gives "ab" and true.
    if (text.endsWith(QChar('\r'))) return {text.left(text.size() - 1), true};
    return {text, false};
}
