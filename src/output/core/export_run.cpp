#include "output/core/export_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "output/core/record_input.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/data_file.h"
#include "records/core/photo_list.h"
#include "records/core/record_table.h"

namespace export_run {

namespace {

constexpr std::array<const char16_t *, kind_count> words = {u"POISSON", u"PLANTE",  u"MATERIEL", u"ANALYSE",
                                                            u"LOGBOOK", u"MALADIE", u"ETANG"};

bool kind_chosen(const Request &r, int kind) {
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

} // namespace

int kind_of(const RecordTable &table, qsizetype first) {
    for (int k = 0; k < kind_count; ++k) {
        if (table.text_is(first, words[static_cast<std::size_t>(k)])) return k;
    }
    return -1;
}

bool is_gone(const RecordTable &table, qsizetype first, int kind) {
    if (kind == fish || kind == plant)
        return table.value(first + 9).to_number() == 1 && !table.text(first + 9).trimmed().isEmpty();
    if (kind == equipment) return table.text(first + 9).startsWith(QChar('1'));
    return false;
}

bool taken(const RecordTable &table, qsizetype first, int kind, bool removed) {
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
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        const int kind = kind_of(table, first);
        if (!taken(table, first, kind, request.removed)) continue;
        ++c.records[static_cast<std::size_t>(kind)];
        if (kind != analysis) c.photos[static_cast<std::size_t>(kind)] += photo_count(table.text(first + 7));
    }
    for (int k = 0; k < kind_count; ++k) {
        if (kind_chosen(request, k) && k != analysis) c.photo_total += c.photos[static_cast<std::size_t>(k)];
    }
    return c;
}

Collected collect(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request) {
    Collected out;
    for (int kind = 0; kind < kind_count; ++kind) {
        if (!kind_chosen(request, kind)) continue;
        for (qsizetype first = 1; first <= end; first += lines_per_record) {
            if (kind_of(table, first) != kind || !taken(table, first, kind, request.removed)) continue;
            out.firsts.append(first);
            for (int k = 0; k < 20; ++k) {
                QString line = print_form(table.value(first + k));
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
        if (c == QChar('/') || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString unique_name(const QString &name, const QSet<QString> &used) {
    if (!used.contains(name)) return name;
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    const QString stem = dot > 0 ? name.left(dot) : name, ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = stem + QChar('_') + QString::number(n) + ext;
        if (!used.contains(candidate)) return candidate;
    }
}

Result run(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request,
           const QString &target, const QString &name, const std::function<void(int)> &progress) {
    Result r;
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
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink()) {
        r.folder_exists = true;
        return r;
    }
    const QString photo_folder = folder + QStringLiteral("/photo");
    QDir dir(target);
    if (!dir.mkdir(name) || !QDir(folder).mkdir(QStringLiteral("photo"))) {
        r.failure = {own_messages::export_folder_not_made, {folder}};
        return r;
    }

    Collected c = collect(table, end, lines_per_record, request);
    r.records = static_cast<int>(c.firsts.size());
    QSet<QString> used;
    for (qsizetype n = 0; n < c.firsts.size(); ++n) {
        const qsizetype photo_index = n * 20 + 7;
        if (kind_of(table, c.firsts[n]) == analysis || c.lines[photo_index].isEmpty()) continue;
        QVector<PhotoEntry> entries = entries_of(c.lines[photo_index]);
        for (PhotoEntry &e : entries) {
            if (e.is_free()) continue;
            const QString source = e.path;
            const QString own = output::file_name_of(source);
            const QFileInfo info(source);
            if (!is_one_component(own) || !info.isFile()) {
                // The entry stays, by its bare name, so the record keeps its photo's caption.
                r.missing_photos.append(source);
                if (is_one_component(own)) e.path = own;
                continue;
            }
            const QString copy_name = unique_name(own, used);
            used.insert(copy_name);
            QFile file(source);
            if (!file.copy(photo_folder + QChar('/') + copy_name)) {
                r.failure = {own_messages::export_photo_not_copied, {source, file.errorString()}};
                return r;
            }
            e.path = copy_name;
            ++r.copies;
            if (progress) progress(r.copies);
        }
        c.lines[photo_index] = photo_list::format(entries);
    }

    const QString path = folder + QChar('/') + name + QStringLiteral(".exp");
    text_file::AtomicFile out(path);
    if (!out.open()) {
        r.failure = out.message();
        return r;
    }
    QByteArray bytes;
    auto put = [&](const QString &line) {
        bytes.clear();
        if (!text_file::encode(line, bytes)) {
            out.cancel({own_messages::character_not_storable, {path}});
            return false;
        }
        bytes += "\r\n";
        return out.write(bytes);
    };
    bool ok = put(data_file::marker) && put(value_text::print_form(r.records));
    for (qsizetype i = 0; ok && i < c.lines.size(); ++i)
        ok = put(c.lines[i]);
    if (!ok || !out.commit()) {
        r.failure = out.message();
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace export_run
