/*
 * Builds an export of the selected records: it checks the folder name and the target, makes the
 * export folder with its photo folder, copies the photos of the collected records under unique
 * names and writes all record lines as one file. count and collect share kind_of and taken, so the
 * dialog's figures and the run's records follow the same selection rule. collect gathers twenty
 * lines per record in kind order. run then rewrites each photo line to name the copies and hands
 * every line to an atomic file. Any failure after the folder is made removes that folder again.
 */
#include "output/core/export_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "output/core/record_input.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/data_file.h"
#include "records/core/photo_list.h"
#include "records/core/record_table.h"

namespace export_run {

namespace {

// Indexed by Kind: the position of each word is the value kind_of returns, so this order must
// follow the enum's order.
constexpr std::array<const char16_t *, kind_count> words = {u"POISSON", u"PLANTE",  u"MATERIEL", u"ANALYSE",
                                                            u"LOGBOOK", u"MALADIE", u"ETANG"};

bool kind_chosen(const Request &r, int kind) {
    // Ponds are taken whatever the request's box for them holds.
    return kind == pond || r.kinds[static_cast<std::size_t>(kind)];
}

QVector<PhotoEntry> entries_of(const QString &line) {
    // The oldest lines (a bare path) have been upgraded by the counting; one that was not is
    // read as the one photo it names. A line of entries is read as entries whatever their
    // numbers: "[003]" first is no bare path.
    const photo_list::Parsed parsed = photo_list::parse(line);
    if (parsed.entries.isEmpty() && !line.isEmpty())
        return photo_list::parse(photo_list::upgrade_first_generation(line, {})).entries;
    return parsed.entries;
}

QString print_form(const RecordValue &v) {
    return v.backup_text();
}

// The C library's text for an errno value, read in the local 8-bit encoding.
QString system_reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A photo copied to a new file of the export. A full disk is told apart from the other causes:
// its message says what the user can do about it.
enum class Copy { done, disk_full, failed };
Copy copy_photo(const QString &source, const QString &target, QString &why) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
        return Copy::failed;
    }
    // O_EXCL makes the open fail when the target already exists, so no file of the folder is
    // overwritten; unique_name keeps this run's own names apart beforehand.
    const int fd =
        ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    auto failed_with = [&](int error) {
        why = system_reason(error);
        // Only ENOSPC becomes disk_full; every other error is a plain failure carrying the
        // system's text.
        return error == ENOSPC ? Copy::disk_full : Copy::failed;
    };
    if (fd < 0) return failed_with(errno);
    // The copy goes in blocks of 64 KiB, and a read of 0 bytes ends it.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) {
            why = in.errorString();
            ::close(fd);
            return Copy::failed;
        }
        if (got == 0) break;
        const char *p = block.constData();
        qint64 left = got;
        // A write may take fewer bytes than asked, so p advances until the block is written; a
        // call interrupted by a signal is retried.
        while (left > 0) {
            const ssize_t done = ::write(fd, p, static_cast<size_t>(left));
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) {
                // A write that takes no bytes and reports no error is counted as a full disk.
                const int error = done < 0 ? errno : ENOSPC;
                ::close(fd);
                return failed_with(error);
            }
            p += done;
            left -= done;
        }
    }
    // The close is checked too, and its error fails the copy like a write's.
    if (::close(fd) != 0) return failed_with(errno);
    return Copy::done;
}

// The cause of a failed export as the user is told it. A full disk keeps nothing old here, so
// it is said without the note of a file kept.
own_messages::Message cause_of(const own_messages::Message &m) {
    // A disk_full message becomes export_disk_full with its first argument alone; any other
    // message passes unchanged.
    if (m.number == own_messages::disk_full) return {own_messages::export_disk_full, m.args.mid(0, 1)};
    return m;
}

} // namespace

// The words are tried in enum order, and the first exact match gives the Kind.
int kind_of(const RecordTable &table, qsizetype first) {
    for (int k = 0; k < kind_count; ++k) {
        if (table.text_is(first, words[static_cast<std::size_t>(k)])) return k;
    }
    return -1;
}

bool is_gone(const RecordTable &table, qsizetype first, int kind) {
    if (kind == fish || kind == plant)
        return table.value(first + 9).to_number() == 1 && !table.text(first + 9).trimmed().isEmpty();
    // Equipment looks at the first character only: "1" and "10" both count as out of service.
    if (kind == equipment) return table.text(first + 9).startsWith(QChar('1'));
    return false;
}

bool taken(const RecordTable &table, qsizetype first, int kind, bool removed) {
    // A first line that reads as no kind (-1) is never taken.
    return kind >= 0 && (removed || !is_gone(table, first, kind));
}

int photo_count(const QString &photo_line) {
    if (photo_line.isEmpty()) return 0;
    int n = 0;
    for (const PhotoEntry &e : entries_of(photo_line))
        n += !e.is_free();
    return n;
}

Counts count(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request) {
    Counts c;
    // first runs from 1 up to and including end, stepping by lines_per_record.
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        const int kind = kind_of(table, first);
        if (!taken(table, first, kind, request.removed)) continue;
        ++c.records[static_cast<std::size_t>(kind)];
        if (kind != analysis) c.photos[static_cast<std::size_t>(kind)] += photo_count(table.text(first + 7));
    }
    for (int k = 0; k < kind_count; ++k) {
        // Only the ticked kinds and the ponds add to photo_total. For example, 3 fish photos with
        // fish unticked stay in photos but not in the total.
        if (kind_chosen(request, k) && k != analysis) c.photo_total += c.photos[static_cast<std::size_t>(k)];
    }
    return c;
}

Collected collect(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request) {
    Collected out;
    // The kind loop is outermost, so the output holds every fish first, then plants, and so on in
    // enum order, each group in table order. The table is walked once per chosen kind.
    for (int kind = 0; kind < kind_count; ++kind) {
        if (!kind_chosen(request, kind)) continue;
        for (qsizetype first = 1; first <= end; first += lines_per_record) {
            if (kind_of(table, first) != kind || !taken(table, first, kind, request.removed)) continue;
            out.firsts.append(first);
            // Exactly 20 lines are taken per record whatever lines_per_record is, and run relies
            // on this with its n * 20 + 7 index.
            for (int k = 0; k < 20; ++k) {
                QString line = print_form(table.value(first + k));
                // Without pictures the photo line is emptied, which also makes run skip that
                // record's copies.
                if (k == 7 && kind != analysis && !request.pictures) line.clear();
                if (k == 5 && !request.prices &&
                    (kind == fish || kind == plant || kind == equipment || kind == logbook))
                    line = value_text::print_form(0);
                if (k == 6 && !request.retailers && (kind == fish || kind == plant || kind == equipment))
                    line.clear();
                out.lines.append(line);
            }
        }
    }
    return out;
}

bool is_one_component(const QString &name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    for (const QChar c : name) {
        // Besides "/", this refuses characters below 0x20, DEL and anything Qt classes as
        // Other_Control.
        if (c == QChar('/') || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString unique_name(const QString &name, const QSet<QString> &used) {
    if (!used.contains(name)) return name;
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    // The extension starts at the last dot, and a dot at position 0 counts as none. For example,
    // with "a.jpg" and "a_2.jpg" used, "a.jpg" gives "a_3.jpg", while ".profile" gives
    // ".profile_2".
    const QString stem = dot > 0 ? name.left(dot) : name, ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QChar('_') + QString::number(n) + ext;
        if (!used.contains(candidate)) return candidate;
    }
}

Result run(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request,
           const QString &target, const QString &name, const std::function<void(int)> &progress) {
    Result r;
    // Each check before mkdir returns without writing anything to disk.
    if (!is_one_component(name)) {
        r.failure = {own_messages::export_name_refused, {name}};
        return r;
    }
    const QFileInfo target_info(target);
    if (!target_info.isDir()) {
        r.failure = {own_messages::export_target_missing, {target}};
        return r;
    }
    const QString folder = target + QChar('/') + name;
    // QFileInfo::exists follows links, so a link that points nowhere is caught by isSymLink.
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink()) {
        r.folder_exists = true;
        return r;
    }
    const QString photo_folder = folder + QStringLiteral("/photo");
    QDir dir(target);
    if (!dir.mkdir(name)) {
        r.failure = {own_messages::export_folder_not_made, {folder}};
        return r;
    }
    // From here on the folder is this run's own: a run that fails takes it away again, so the
    // same name can be used once the cause is put right.
    auto fail = [&](const own_messages::Message &why) {
        r.failure = cause_of(why);
        // removed_folder is set only when the removal succeeded.
        if (paths::remove_tree(folder)) r.removed_folder = folder;
        return r;
    };
    if (!QDir(folder).mkdir(QStringLiteral("photo")))
        return fail({own_messages::export_folder_not_made, {photo_folder}});

    Collected c = collect(table, end, lines_per_record, request);
    // records is set before any copy, so a failed run reports it too.
    r.records = static_cast<int>(c.firsts.size());
    QSet<QString> used;
    for (qsizetype n = 0; n < c.firsts.size(); ++n) {
        // Each record holds 20 lines in c.lines, and its photo line is the eighth: the third
        // record (n = 2) has it at index 47.
        const qsizetype photo_index = n * 20 + 7;
        if (kind_of(table, c.firsts[n]) == analysis || c.lines[photo_index].isEmpty()) continue;
        QVector<PhotoEntry> entries = entries_of(c.lines[photo_index]);
        for (PhotoEntry &e : entries) {
            if (e.is_free()) continue;
            const QString source = e.path;
            // Paths written by the earlier versions use "\": the name is what follows the last one.
            const QString own = paths::file_name_of(source);
            const QFileInfo info(source);
            // A source that fails any check is reported as missing. Its entry keeps a bare name
            // when it has one, and otherwise its old path.
            if (!is_one_component(own) || !info.isFile() || info.size() > photo_list::max_file_bytes) {
                // The entry stays, by its bare name, so the record keeps its photo's caption.
                r.missing_photos.append(source);
                if (is_one_component(own)) e.path = own;
                continue;
            }
            const QString copy_name = unique_name(own, used);
            // used holds only the names chosen in this run.
            used.insert(copy_name);
            const QString copy_path = photo_folder + QChar('/') + copy_name;
            QString why;
            switch (copy_photo(source, copy_path, why)) {
            case Copy::done:
                break;
            case Copy::disk_full:
                // Either failure stops the whole run, and fail then removes the folder together
                // with the copies made so far.
                return fail({own_messages::export_disk_full, {copy_path}});
            case Copy::failed:
                return fail({own_messages::export_photo_not_copied, {source, why}});
            }
            // The entry now names its copy by the copy's name alone.
            e.path = copy_name;
            ++r.copies;
            if (progress) progress(r.copies);
        }
        // The photo line is rebuilt from the changed entries, including those of missing photos.
        c.lines[photo_index] = photo_list::format(entries);
    }

    const QString path = folder + QChar('/') + name + QStringLiteral(".exp");
    bool ok = false;
    own_messages::Message why;
    {
        text_file::AtomicFile out(path);
        if (out.open()) {
            QByteArray bytes;
            auto put = [&](const QString &line) {
                bytes.clear();
                // A line the file's encoding cannot hold cancels the file with its own message, so
                // the writing stops there.
                if (!text_file::encode(line, bytes)) {
                    out.cancel({own_messages::character_not_storable, {path}});
                    return false;
                }
                bytes += "\r\n";
                return out.write(bytes);
            };
            // The file is the marker, the record count and then the record lines, each ended by CR
            // LF; && stops at the first failure.
            ok = put(data_file::marker) && put(value_text::print_form(r.records));
            for (qsizetype i = 0; ok && i < c.lines.size(); ++i)
                ok = put(c.lines[i]);
            // Only a run whose every line was written reaches commit.
            ok = ok && out.commit();
        }
        if (!ok) why = out.message();
    }
    if (!ok) return fail(why);
    r.ok = true;
    return r;
}

} // namespace export_run
