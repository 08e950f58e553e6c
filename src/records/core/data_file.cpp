#include "records/core/data_file.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>

#include "platform/core/kept_files.h"
#include "platform/core/paths.h"
#include "platform/core/read_alongside.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"

namespace data_file {
namespace {

QByteArray marker_bytes() {
    return marker.toLatin1();
}

QString base_name(const QString &path) {
    const QString name = paths::file_name_of(path);
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString folder_of(const QString &path) {
    return path.left(path.size() - paths::file_name_of(path).size());
}

} // namespace

namespace {

// What the marker and count lines at the start of a file's bytes say.
struct Head {
    enum class State { more_needed, refused, no_count, counted } state = State::more_needed;
    int announced = 0;
    // Where the record lines start.
    qsizetype records_from = -1;
    // The marker or the count line ends at a CR without its LF, or at CR LF.
    bool lone_cr = false, cr_lf = false;
};

// The first `got` bytes at `d`; `last` when no more follow.
Head head_of(const char *d, qsizetype got, bool last) {
    Head h;
    const QByteArray m = marker_bytes();
    const qsizetype ms = m.size();
    // The marker line must be the marker alone, ended by CR or by the end of the file.
    if (got <= ms && !last) return h;
    if (!(got >= ms && std::memcmp(d, m.constData(), size_t(ms)) == 0 && (got == ms || d[ms] == '\r'))) {
        h.state = Head::State::refused;
        return h;
    }
    qsizetype count_at = ms + 1;
    if (count_at >= got && !last) return h;
    if (count_at < got && d[count_at] == '\n') {
        ++count_at;
        h.cr_lf = true;
    } else if (got > ms) {
        h.lone_cr = true;
    }
    if (count_at >= got && last) {
        // No count line: no records.
        h.state = Head::State::no_count;
        return h;
    }
    const void *cr = std::memchr(d + count_at, '\r', size_t(got - count_at));
    if (!cr && !last) return h;
    const qsizetype count_end = cr ? static_cast<const char *>(cr) - d : got;
    qsizetype from = cr ? count_end + 1 : got;
    if (cr && from >= got && !last) return h; // its LF may come next
    if (from < got && d[from] == '\n') {
        ++from;
        h.cr_lf = true;
    } else if (cr) {
        h.lone_cr = true;
    }
    const double count = std::nearbyint(
        value_text::val(text_file::decode(QByteArrayView(d + count_at, count_end - count_at))));
    h.announced = count <= 0 ? 0 : static_cast<int>(std::min<double>(count, std::numeric_limits<int>::max()));
    h.records_from = from;
    h.state = Head::State::counted;
    return h;
}

// The marker and count lines, then where the record lines' blocks start, found piece by piece
// as the file is read, each piece while the reading has just brought it into the processor's
// cache: the load then costs little more than the reading.
class Load {
public:
    Load(const FileBytes &bytes, qint64 per_record) : bytes_(bytes), per_record_(per_record) {}

    // For the reading: the first `got` bytes are there.
    static void told(void *context, qsizetype got) { static_cast<Load *>(context)->on(got); }
    // Every byte is there.
    void finish() {
        const qsizetype n = bytes_.size();
        if (!head_done_) head(n, true);
        if (records_from >= 0) cutter.finish(bytes_.constData(), n);
    }

    bool marker_line = false;
    // The marker or count line ends at a CR without its LF, or at CR LF.
    bool head_lone_cr = false, head_cr_lf = false;
    int announced = 0;
    qint64 wanted = 0;
    // Where the record lines start; -1 when the file has no count line.
    qsizetype records_from = -1;
    RecordTable::Cutter cutter;

private:
    void on(qsizetype got) {
        if (got < 0 || refused_) return;
        if (!head_done_ && !head(got, false)) return;
        if (records_from >= 0) cutter.feed(bytes_.constData(), got);
    }
    // False while the bytes there do not tell yet.
    bool head(qsizetype got, bool last) {
        const Head h = head_of(bytes_.constData(), got, last);
        if (h.state == Head::State::more_needed) return false;
        head_done_ = true;
        marker_line = h.state != Head::State::refused;
        if (!marker_line) {
            refused_ = true;
            return false;
        }
        head_lone_cr = h.lone_cr;
        head_cr_lf = h.cr_lf;
        if (h.state == Head::State::no_count) return true;
        announced = h.announced;
        wanted = static_cast<qint64>(announced) * per_record_;
        records_from = h.records_from;
        // The pass notes each record's kind and owner (its block's first and last lines) and
        // whether an analysis's time is missing, while the bytes are in the cache. A line is at
        // least its CR: the file cannot hold more lines than bytes.
        cutter =
            RecordTable::Cutter(records_from, static_cast<qsizetype>(std::min<qint64>(wanted, bytes_.size())),
                                record_layout::time_line);
        return true;
    }

    const FileBytes &bytes_;
    const qint64 per_record_;
    bool head_done_ = false;
    bool refused_ = false;
};

// What the marker, count and record lines of a file's bytes make, once the pass over them has
// seen every byte.
Contents finish(const FileBytes &bytes, Load &load, const QString &path, qint64 per_record, Contents c) {
    if (bytes.isEmpty()) {
        c.status = Status::empty;
        c.message = {own_messages::file_empty, {path}};
        c.error = c.message.english();
        return c;
    }
    // Entries keep 32-bit offsets into the file's bytes.
    if (static_cast<quint64>(bytes.size()) >= 0xFFFFFFFFull) {
        c.status = Status::too_large;
        c.message = {own_messages::data_file_too_large, {path}};
        c.error = c.message.english();
        return c;
    }
    load.finish();
    if (!load.marker_line) {
        c.status = Status::wrong_marker;
        return c;
    }
    c.announced = load.announced;
    const qint64 wanted = load.wanted;
    qint64 lines = 0, last_filled = 0;
    bool lone_cr = load.head_lone_cr, cr_lf = load.head_cr_lf;
    if (load.records_from >= 0) {
        lines = load.cutter.lines();
        last_filled = load.cutter.last_filled();
        lone_cr = lone_cr || load.cutter.lone_cr();
        // Whether a CR LF ends a line too is asked only of a file with a lone CR, a rare one: the
        // pass over the common file, ended by CR LF throughout, costs what it did.
        cr_lf = cr_lf || (lone_cr && bytes.view().indexOf(QByteArrayView("\r\n", 2), load.records_from) >= 0);
        c.table.adopt(bytes, std::move(load.cutter));
    }
    c.lines = lines > wanted ? std::max(wanted, last_filled) : lines;
    // A line ends at CR LF or at a lone CR, and a file ended by CR throughout reads as its count
    // says. A lone CR among CR LF, or empty lines past the count (left out of the reading), is
    // what neither way of writing makes: a line split in two or a line lost, the records after
    // it read one line off while the count still seems right.
    c.mixed_line_ends = lone_cr && cr_lf;
    c.empty_lines_past = lines > wanted;
    c.stray_line_ends = c.mixed_line_ends || c.empty_lines_past;

    qint64 records = c.announced;
    if (c.lines > wanted) {
        records = (c.lines + per_record - 1) / per_record;
        c.long_file = true;
    } else if (c.lines < wanted) {
        records = (c.lines + per_record - 1) / per_record;
        c.short_file = true;
    }
    if (records * per_record > std::numeric_limits<int>::max()) {
        c.status = Status::too_large;
        c.message = {own_messages::too_many_records, {path}};
        c.error = c.message.english();
        c.table = RecordTable();
        return c;
    }
    c.nb_fiches = static_cast<int>(records);
    c.table.resize(static_cast<qsizetype>(records * per_record));
    c.status = Status::ok;
    return c;
}

// From this size on the bytes read so far are cut on a second thread while the reading waits for
// the system to copy the next ones; whatever it has not reached when the last piece is read is cut
// after on this thread. A smaller file is cut piece by piece on the reading thread.
constexpr qsizetype cut_alongside_from = qsizetype(8) << 20;

// The file read once into `bytes` and cut into records.
Contents read_once(const QString &path, qint64 per_record, FileBytes &bytes) {
    Load load(bytes, per_record);
    ReadAlongside alongside(&Load::told, &load, bytes, cut_alongside_from);
    const text_file::ReadResult b =
        text_file::read_bytes_into(path, max_file_size, bytes, {&decltype(alongside)::told, &alongside});
    Contents c;
    if (!b.ok) {
        c.status = b.missing ? Status::missing : Status::unreadable;
        c.error = b.error;
        c.message = b.message;
        return c;
    }
    c.stamp = b.stamp;
    return finish(bytes, load, path, per_record, std::move(c));
}

Contents refused(Status status, const own_messages::Message &message) {
    Contents c;
    c.status = status;
    c.message = message;
    c.error = message.english();
    return c;
}

// A file written again during each of this many readings is not loaded.
constexpr int most_readings = 4;

// A file changed less than this before its reading may still be in the middle of a write that
// began before the reading opened it: the stamps, set as a write begins, cannot show that one.
constexpr qint64 lately_ns = qint64(2) * 1000 * 1000 * 1000;

bool changed_lately(const FileStamp &stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 now_ns = qint64(now.tv_sec) * 1000 * 1000 * 1000 + now.tv_nsec;
    return now_ns - std::max(stamp.modified_ns, stamp.changed_ns) < lately_ns;
}

} // namespace

Contents read(const QString &path, int lines_per_record) {
    const qint64 per_record = std::max(lines_per_record, 1);
    try {
        // What the reading before gave, when the file did not change while it was read.
        bool earlier = false;
        FileStamp earlier_stamp;
        std::size_t earlier_hash = 0;
        for (int reading = 1;; ++reading) {
            FileBytes bytes;
            Contents c = read_once(path, per_record, bytes);
            // Nothing was read: nothing can be a mix of two versions.
            if (!c.stamp.regular) return c;
            // Another program that writes the file in place while it is read moves its stamps:
            // what was read may be a mix of two versions, and the file is read anew.
            if (FileStamp::of(path).same_file(c.stamp)) {
                if (!changed_lately(c.stamp)) return c;
                // A file changed lately is taken once two readings give the same bytes, its
                // stamps the same through both: a write under way would have moved one of them.
                const std::size_t hash = qHash(bytes.view(), 0);
                if (earlier && earlier_stamp.same_file(c.stamp) && earlier_hash == hash) return c;
                earlier = true;
                earlier_stamp = c.stamp;
                earlier_hash = hash;
            } else {
                earlier = false;
            }
            if (reading == most_readings)
                return refused(Status::changing, {own_messages::data_file_changing, {path}});
        }
    } catch (const std::bad_alloc &) {
        // Memory for the bytes or the records cut from them could not be had: nothing is loaded,
        // and what was made for them is given back on the way here.
        return refused(Status::no_memory, text_file::no_memory(path));
    }
}

own_messages::Message finding(const Contents &c) {
    const QStringList announced{QString::number(c.announced)};
    if (c.short_file || c.long_file) return {own_messages::data_file_found_count, {}};
    if (c.mixed_line_ends && c.empty_lines_past)
        return {own_messages::data_file_found_mixed_ends_and_empty_lines, announced};
    if (c.mixed_line_ends) return {own_messages::data_file_found_mixed_ends, {}};
    if (c.empty_lines_past) return {own_messages::data_file_found_empty_lines, announced};
    return {};
}

Contents parse(const QByteArray &bytes, const QString &path, int lines_per_record) {
    return parse(FileBytes(bytes), path, lines_per_record);
}

Contents parse(const FileBytes &bytes, const QString &path, int lines_per_record) {
    const qint64 per_record = std::max(lines_per_record, 1);
    Load load(bytes, per_record);
    Load::told(&load, bytes.size());
    return finish(bytes, load, path, per_record, Contents());
}

Status check_marker(const QString &path, own_messages::Message *error) {
    const text_file::BytesResult head = text_file::read_start(path, marker.size() + 1, max_file_size);
    if (!head.ok) {
        if (error) *error = head.message;
        return head.missing ? Status::missing : Status::unreadable;
    }
    return check_marker_bytes(head.bytes, path, error);
}

Status check_marker_bytes(const QByteArray &bytes, const QString &path, own_messages::Message *error) {
    const QByteArray m = marker_bytes();
    if (bytes.isEmpty()) {
        if (error) *error = {own_messages::file_empty, {path}};
        return Status::empty;
    }
    // The whole first line must be the marker: it ends right after it, at CR. A lone LF does
    // not end a line of this file.
    const bool ok = bytes.startsWith(m) && (bytes.size() == m.size() || bytes[m.size()] == '\r');
    return ok ? Status::ok : Status::wrong_marker;
}

namespace {

own_messages::Message unstorable_error(const QString &path, qsizetype bad, int lines_per_record) {
    const qsizetype per = std::max(lines_per_record, 1);
    return {own_messages::record_character_not_storable,
            {path, QString::number((bad - 1) % per), QString::number((bad - 1) / per + 1)}};
}

QByteArray head_bytes(int nb_fiches, bool print_form) {
    QByteArray head = marker_bytes();
    head.append("\r\n", 2);
    head.append((print_form ? value_text::print_form(nb_fiches) : value_text::number(nb_fiches)).toLatin1());
    head.append("\r\n", 2);
    return head;
}

// Sends the lines to the data file, its backup copy or both. The writing stops only when the
// `main` file fails; the other one then merely stops receiving.
class FileSink final : public RecordTable::LineSink {
public:
    FileSink(text_file::AtomicFile *data, text_file::AtomicFile *backup, const text_file::AtomicFile &main)
        : data_(data), backup_(backup), main_(main) {}
    bool both(const char *p, qsizetype n) override {
        put(data_, p, n);
        put(backup_, p, n);
        return !main_.failed();
    }
    bool data_form(const char *p, qsizetype n) override {
        put(data_, p, n);
        return !main_.failed();
    }
    bool backup_form(const char *p, qsizetype n) override {
        put(backup_, p, n);
        return !main_.failed();
    }

private:
    static void put(text_file::AtomicFile *f, const char *p, qsizetype n) {
        if (f && !f->failed()) f->write(p, n);
    }
    text_file::AtomicFile *data_, *backup_;
    const text_file::AtomicFile &main_;
};

qsizetype last_line(int nb_fiches, int lines_per_record) {
    return static_cast<qsizetype>(nb_fiches) * std::max(lines_per_record, 1);
}

} // namespace

bool encode(const RecordTable &table, int nb_fiches, int lines_per_record, Form form, QByteArray &out,
            const QString &path, own_messages::Message *error) {
    out = head_bytes(nb_fiches, form != Form::data);
    out.reserve(table.size_hint() + 64);
    const qsizetype end = static_cast<qsizetype>(nb_fiches) * std::max(lines_per_record, 1);
    qsizetype bad = 0;
    if (!table.write_lines(out, 1, end, form == Form::backup, &bad, &record_layout::storable_entry)) {
        if (error) *error = unstorable_error(path, bad, lines_per_record);
        return false;
    }
    return true;
}

namespace {

bool write_file(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record, Form form,
                bool replace, own_messages::Message *error, FileStamp *stamp) {
    text_file::AtomicFile f(path);
    if (f.open()) {
        f.write(head_bytes(nb_fiches, form != Form::data));
        const bool backup = form == Form::backup;
        FileSink sink(backup ? nullptr : &f, backup ? &f : nullptr, f);
        qsizetype bad = 0;
        if (!table.write_lines(sink, 1, last_line(nb_fiches, lines_per_record), &bad,
                               &record_layout::storable_entry) &&
            bad > 0)
            f.cancel(unstorable_error(path, bad, lines_per_record));
        if (replace ? f.commit() : f.commit_new()) {
            if (stamp) *stamp = f.stamp();
            return true;
        }
    }
    if (error) *error = f.message();
    return false;
}

} // namespace

bool write(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record, Form form,
           own_messages::Message *error, FileStamp *stamp) {
    return write_file(path, table, nb_fiches, lines_per_record, form, true, error, stamp);
}

bool write_new(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record,
               own_messages::Message *error) {
    return write_file(path, table, nb_fiches, lines_per_record, Form::data, false, error, nullptr);
}

Saved write_with_backup(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record) {
    Saved saved;
    const QString backup_name = backup_path(path);
    text_file::AtomicFile data(path), backup(backup_name);
    if (!data.open()) {
        saved.data_error = data.message();
        return saved;
    }
    backup.open();
    data.write(head_bytes(nb_fiches, false));
    if (!backup.failed()) backup.write(head_bytes(nb_fiches, true));
    FileSink sink(&data, &backup, data);
    qsizetype bad = 0;
    if (!table.write_lines(sink, 1, last_line(nb_fiches, lines_per_record), &bad,
                           &record_layout::storable_entry) &&
        bad > 0)
        data.cancel(unstorable_error(path, bad, lines_per_record));
    saved.data = data.commit();
    if (!saved.data) {
        saved.data_error = data.message();
        backup.cancel();
        return saved;
    }
    saved.data_stamp = data.stamp();
    saved.backup = backup.commit();
    if (!saved.backup) saved.backup_error = backup.message();
    return saved;
}

QString backup_path(const QString &path) {
    return folder_of(path) + base_name(path) + QStringLiteral(".bak");
}

QString old_copy_path(const QString &path) {
    return folder_of(path) + base_name(path) + QStringLiteral("_old.qvr");
}

QString imported_path(const QString &export_path) {
    return folder_of(export_path) + base_name(export_path) + QStringLiteral(".qvr");
}

namespace {

QString as_read_name(const QString &path, int try_number, const QString &suffix) {
    const QString tail = try_number > 1 ? QStringLiteral("_%1").arg(try_number) : QString();
    return folder_of(path) + base_name(path) + QStringLiteral("_as_read") + tail + suffix;
}

} // namespace

QString as_read_copy_path(const QString &path, int try_number) {
    return as_read_name(path, try_number, QStringLiteral(".qvr"));
}

QString as_read_backup_path(const QString &path, int try_number) {
    return as_read_name(path, try_number, QStringLiteral(".bak"));
}

QString kept_path(const QString &folder, const QString &path, int try_number) {
    return kept_files::kept_path(folder, base_name(path), try_number, QStringLiteral("qvr"));
}

QString shown_name(const QString &path) {
    return base_name(path).toUpper();
}

ImportedPhotos rebuild_imported_photos(const QString &line, const QString &photo_folder) {
    ImportedPhotos r;
    const photo_list::Parsed parsed = photo_list::parse(line);
    r.dropped = parsed.dropped;
    QVector<PhotoEntry> kept;
    kept.reserve(parsed.entries.size());
    for (PhotoEntry e : parsed.entries) {
        if (e.is_free()) continue;
        if (e.path.contains(QChar('/')) || e.path.contains(QChar('\\')) || e.path == QStringLiteral(".") ||
            e.path == QStringLiteral("..")) {
            ++r.refused;
            continue;
        }
        e.path = photo_folder + QChar('/') + e.path;
        kept.append(e);
    }
    r.line = photo_list::format(kept);
    return r;
}

} // namespace data_file
