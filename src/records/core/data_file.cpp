#include "records/core/data_file.h"

#include <cmath>
#include <limits>

#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/photo_list.h"

namespace data_file {
namespace {

#if defined(__GNUC__)
#define NOINLINE_LAMBDA __attribute__((noinline))
#else
#define NOINLINE_LAMBDA
#endif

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

Contents read(const QString &path, int lines_per_record) {
    text_file::BytesResult b = text_file::read_bytes(path, max_file_size);
    if (!b.ok) {
        Contents c;
        c.status = b.missing ? Status::missing : Status::unreadable;
        c.error = b.error;
        c.message = b.message;
        return c;
    }
    Contents c = parse(b.bytes, path, lines_per_record);
    c.stamp = b.stamp;
    return c;
}

Contents parse(const QByteArray &bytes, const QString &path, int lines_per_record) {
    Contents c;
    const qint64 per_record = std::max(lines_per_record, 1);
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

    const QByteArray m = marker_bytes();
    if (!bytes.startsWith(m)) {
        c.status = Status::wrong_marker;
        return c;
    }
    // The marker and count lines come once; the record lines, hundreds of thousands of times,
    // take the short way.
    struct Head {
        bool marker_line = false;
        qint64 wanted = 0;
    } head;
    auto read_head = [&](qint64 line, qsizetype start, qsizetype length) NOINLINE_LAMBDA {
        if (line == 0) {
            head.marker_line = length == m.size();
            return;
        }
        const double count = std::nearbyint(
            value_text::val(text_file::decode(QByteArrayView(bytes.constData() + start, length))));
        c.announced =
            count <= 0 ? 0 : static_cast<int>(std::min<double>(count, std::numeric_limits<int>::max()));
        head.wanted = static_cast<qint64>(c.announced) * per_record;
        // A line is at least its CR: the file cannot hold more lines than bytes.
        c.table.adopt(bytes, static_cast<qsizetype>(std::min<qint64>(head.wanted, bytes.size())));
    };
    qint64 line = 0, last_filled = 0;
    text_file::for_each_cr_line(bytes, [&](qsizetype start, qsizetype length) {
        if (line >= 2) [[likely]] {
            c.table.append_line(start, length);
            last_filled = length > 0 ? line - 1 : last_filled;
        } else {
            read_head(line, start, length);
        }
        ++line;
    });
    const qint64 lines = std::max<qint64>(line - 2, 0), wanted = head.wanted;
    if (!head.marker_line) {
        c.status = Status::wrong_marker;
        c.table = RecordTable();
        return c;
    }
    c.lines = lines > wanted ? std::max(wanted, last_filled) : lines;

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
    if (!table.write_lines(out, 1, end, form == Form::backup, &bad)) {
        if (error) *error = unstorable_error(path, bad, lines_per_record);
        return false;
    }
    return true;
}

bool write(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record, Form form,
           own_messages::Message *error, FileStamp *stamp) {
    text_file::AtomicFile f(path);
    if (f.open()) {
        f.write(head_bytes(nb_fiches, form != Form::data));
        const bool backup = form == Form::backup;
        FileSink sink(backup ? nullptr : &f, backup ? &f : nullptr, f);
        qsizetype bad = 0;
        if (!table.write_lines(sink, 1, last_line(nb_fiches, lines_per_record), &bad) && bad > 0)
            f.cancel(unstorable_error(path, bad, lines_per_record));
        if (f.commit()) {
            if (stamp) *stamp = f.stamp();
            return true;
        }
    }
    if (error) *error = f.message();
    return false;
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
    if (!table.write_lines(sink, 1, last_line(nb_fiches, lines_per_record), &bad) && bad > 0)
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
