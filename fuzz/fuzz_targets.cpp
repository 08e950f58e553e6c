/*
 * Checks properties of the program's readers and writers on arbitrary input bytes. Each public
 * function takes the bytes, hands them to one reader (data and export files, photo lines,
 * language, settings, graph and iks files, numbers, dates, typed text, advertisement pages, feeds,
 * links, community lists, the media catalogue, the kept-files list), and returns an empty string
 * when every property holds, or otherwise a sentence naming the first one broken. Most follow the
 * same path: read, check the result's invariants, write it back, read it again and compare. The
 * helpers in the unnamed namespaces hold the shared comparisons, and on_disk holds the one file
 * per process that each data-file input overwrites.
 */
#include "fuzz_targets.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "graphs/core/graph_settings.h"
#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/core/iks_ini.h"
#include "language/core/language_file.h"
#include "media/core/catalogue.h"
#include "online/core/community_lists.h"
#include "online/core/feed.h"
#include "online/core/links_file.h"
#include "online/core/pub_page.h"
#include "platform/core/kept_files.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/data_file.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"
#include "settings/core/settings_lines.h"
#include "widgets/core/typed_reading.h"
#include "widgets/core/typed_text.h"

namespace fuzz_targets {
namespace {

// A view over the input bytes, with the byte count turned into Qt's signed size, so the readers
// that take a QByteArrayView see exactly the input.
QByteArrayView view(const std::uint8_t *data, std::size_t size) {
    return QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Two readings of a data file hold the same records.
QString same_table(const data_file::Contents &a, const data_file::Contents &b) {
    // Compares from the coarsest to the finest: the record count, then the highest entry number,
    // then each entry's text, and returns only the first difference found.
    if (a.nb_fiches != b.nb_fiches)
        return QStringLiteral("%1 records read back as %2").arg(a.nb_fiches).arg(b.nb_fiches);
    if (a.table.last() != b.table.last())
        return QStringLiteral("%1 entries read back as %2").arg(a.table.last()).arg(b.table.last());
    // Entries are numbered from one up to table.last(), both included; with 2 records of 20 lines
    // that is entries 1 to 40.
    for (qsizetype i = 1; i <= a.table.last(); ++i) {
        if (a.table.text(i) != b.table.text(i))
            return QStringLiteral("entry %1 \"%2\" read back as \"%3\"")
                .arg(i)
                .arg(a.table.text(i), b.table.text(i));
    }
    return {};
}

// What a reading that did not succeed must still give: a reason naming the file, except for a
// file that is simply not of this kind.
QString refused_well(const data_file::Contents &c, const QString &path) {
    // A good reading needs no reason, and a wrong marker only means the bytes are another kind of
    // file; every other refusal must carry an error text that holds the path, so the message says
    // which file was refused.
    if (c.status == data_file::Status::ok || c.status == data_file::Status::wrong_marker) return {};
    if (!c.error.contains(path))
        return QStringLiteral("the reason \"%1\" does not name the file").arg(c.error);
    return {};
}

// Encodes `c` in `form`, reads it again and compares; then encodes the second reading and
// compares its bytes with the first.
QString write_read_compare(const data_file::Contents &c, int lines_per_record, data_file::Form form) {
    // The written bytes stay in `written` in memory; `out` is only the file name handed along to
    // encode and parse.
    const QString out = QStringLiteral("out.qvr");
    own_messages::Message error;
    QByteArray written;
    // A table that has just been read must always be writable in this form; a failure reports the
    // English text of the message encode filled in.
    if (!data_file::encode(c.table, c.nb_fiches, lines_per_record, form, written, out, &error))
        return QStringLiteral("a table read from a file was not written: %1").arg(error.english());
    // Read back with the same lines per record as the writing, so the record count and the table
    // size are measured the same way.
    const data_file::Contents again = data_file::parse(written, out, lines_per_record);
    if (again.status != data_file::Status::ok)
        return QStringLiteral("a written file was not read back: %1").arg(again.error);
    // short_file and long_file mean the announced count and the lines found disagree; a file this
    // code wrote itself must announce exactly what it holds.
    if (again.short_file || again.long_file)
        return QStringLiteral("a written file's count (%1) disagrees with its %2 lines")
            .arg(again.announced)
            .arg(again.lines);
    // The declaration inside the if keeps d to this test; an empty string means the two tables
    // agree.
    if (QString d = same_table(c, again); !d.isEmpty()) return d;
    QByteArray rewritten;
    // Encoding the table read back must give the very same bytes: whatever the first reading
    // changed must already be in the first writing, so a second save of the same file never
    // changes it again.
    if (!data_file::encode(again.table, again.nb_fiches, lines_per_record, form, rewritten, out, &error))
        return QStringLiteral("a table read back was not encoded: %1").arg(error.english());
    if (rewritten != written) return QStringLiteral("writing the file a second time gave other bytes");
    return {};
}

// The entries a photo line gives once written: free places write nothing, and the upload
// part only goes with its GUID.
QString same_entries(const QVector<PhotoEntry> &written, const QVector<PhotoEntry> &read) {
    // Builds what the read-back line should hold from what was formatted, because formatting does
    // not keep everything an entry may carry.
    QVector<PhotoEntry> expected;
    for (PhotoEntry e : written) {
        // A free place writes nothing, so it is left out of the expected list.
        if (e.is_free()) continue;
        // Room and status are written only together with a GUID, so an entry with an empty GUID
        // expects them empty.
        if (e.guid.isEmpty()) e.room = e.status = QString();
        expected.append(e);
    }
    // Once free places are left out, entry k of the expected list must match entry k read back; a
    // different count already breaks that.
    if (expected.size() != read.size())
        return QStringLiteral("%1 photo entries read back as %2").arg(expected.size()).arg(read.size());
    for (qsizetype k = 0; k < read.size(); ++k) {
        // Compares whole entries with PhotoEntry's ==, while the message shows only path and
        // caption, numbered from one.
        if (!(expected[k] == read[k]))
            return QStringLiteral("photo %1 (\"%2\", \"%3\") read back as (\"%4\", \"%5\")")
                .arg(k + 1)
                .arg(expected[k].path, expected[k].caption, read[k].path, read[k].caption);
    }
    return {};
}

// The photo line of an export rebuilt for the new data file: every kept photo lies directly
// inside the photo folder, and nothing but refused and unreadable entries is lost.
QString check_imported_photos(const QString &line) {
    // The photo folder has no trailing slash; every kept path must start with it followed by '/'.
    const QString folder = QStringLiteral("/import/photo");
    // The rebuild returns the new line together with the counts of refused and dropped entries,
    // which are checked against the parse of the source line.
    const data_file::ImportedPhotos r = data_file::rebuild_imported_photos(line, folder);
    const photo_list::Parsed source = photo_list::parse(line);
    const photo_list::Parsed rebuilt = photo_list::parse(r.line);
    // The rebuilt line must parse with no malformed part and no dropped entry.
    if (rebuilt.malformed || rebuilt.dropped > 0)
        return QStringLiteral("the rebuilt photo line \"%1\" does not read back").arg(r.line);
    if (rebuilt.entries.size() > photo_list::max_photos)
        return QStringLiteral("%1 photos rebuilt").arg(rebuilt.entries.size());
    // Counts the source entries that name a photo; each must be either kept or refused. With 5
    // entries of which 1 is free and 1 refused, 3 must be kept.
    qsizetype named = 0;
    for (const PhotoEntry &e : source.entries)
        named += e.is_free() ? 0 : 1;
    if (rebuilt.entries.size() != named - r.refused)
        return QStringLiteral("%1 named photos, %2 refused, %3 kept")
            .arg(named)
            .arg(r.refused)
            .arg(rebuilt.entries.size());
    // Entries the source parse already dropped must be reported dropped by the rebuild, no more
    // and no fewer.
    if (r.dropped != source.dropped) return QStringLiteral("dropped photos miscounted");
    for (const PhotoEntry &e : rebuilt.entries) {
        if (!e.path.startsWith(folder + QChar('/')))
            return QStringLiteral("the photo \"%1\" is outside the photo folder").arg(e.path);
        // The part after "/import/photo/" must be one plain file name: not empty, no '/' or '\\',
        // not "." or "..". "/import/photo/a/b.jpg" fails, since its name is "a/b.jpg".
        const QString name = e.path.mid(folder.size() + 1);
        if (name.isEmpty() || name.contains(QChar('/')) || name.contains(QChar('\\')) ||
            name == QStringLiteral(".") || name == QStringLiteral(".."))
            return QStringLiteral("the photo \"%1\" leaves the photo folder").arg(e.path);
    }
    return {};
}

// The input as a data file on disk, the one file of this process in its temporary folder,
// removed when the process ends.
QString on_disk(const QByteArray &bytes) {
    // Held's path holds the process id, so processes running side by side each use their own file;
    // its destructor removes that file.
    struct Held {
        QString path = QDir::temp().filePath(
            QStringLiteral("merovandilstek-fuzz-%1.qvr").arg(QCoreApplication::applicationPid()));
        ~Held() { QFile::remove(path); }
    };
    // A function-local static, made on the first call and destroyed when the process ends, so each
    // input reuses the same path and the file is removed only once, at exit.
    static const Held held;
    QFile f(held.path);
    // Truncate keeps no bytes of an earlier, longer input; an empty path tells the caller the
    // write failed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return {};
    return held.path;
}

} // namespace

// Builds an owning copy of the input, since parse takes a QByteArray.
QString data_file(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Read as the program reads a data file: from the disk, cut as it is read.
    const QString in = on_disk(bytes);
    if (in.isEmpty()) return QStringLiteral("the input could not be written to a file");
    // Reads each input twice: with the program's lines per record and with 3, so tables whose
    // entry count divides differently are also covered.
    for (int lines_per_record : {record_layout::lines_per_record, 3}) {
        // The reading from disk, which cuts the file as it reads it, is the reference the
        // in-memory parse is held to.
        const data_file::Contents c = data_file::read(in, lines_per_record);
        // The same bytes given in memory read alike.
        const data_file::Contents parsed = data_file::parse(bytes, in, lines_per_record);
        // The two ways of reading must agree on the status before anything else is compared.
        if (parsed.status != c.status)
            return QStringLiteral("read from the file with status %1, from memory with %2")
                .arg(int(c.status))
                .arg(int(parsed.status));
        // For a refused reading only the reason is checked, then the next record size is tried.
        if (c.status != data_file::Status::ok) {
            if (QString d = refused_well(c, in); !d.isEmpty()) return d;
            continue;
        }
        if (QString d = same_table(c, parsed); !d.isEmpty()) return d;
        // A good reading holds exactly records times lines per record entries: 4 records of 20
        // lines give a last entry of 80. A negative count is never good.
        if (c.nb_fiches < 0 || c.table.last() != qsizetype(c.nb_fiches) * lines_per_record)
            return QStringLiteral("%1 records in a table of %2 entries").arg(c.nb_fiches).arg(c.table.last());
        // The quick marker check must never refuse a file that the full reading accepts.
        if (data_file::check_marker_bytes(bytes, in) != data_file::Status::ok)
            return QStringLiteral("a file that reads has no marker for the marker check");
        // Both the data form and the backup form must write, read back and write again to the same
        // bytes.
        for (data_file::Form form : {data_file::Form::data, data_file::Form::backup})
            if (QString d = write_read_compare(c, lines_per_record, form); !d.isEmpty()) return d;
    }
    return {};
}

QString export_file(const std::uint8_t *data, std::size_t size) {
    // A non-owning view; it is copied with toByteArray only once the bytes are taken for an
    // export.
    const QByteArrayView bytes = view(data, size);
    // An input that is not an export file at all tries the photo names on their own.
    if (!bytes.startsWith(data_file::marker.toLatin1()))
        return check_imported_photos(text_file::decode(bytes));

    const QString in = QStringLiteral("in.exp");
    constexpr int per_record = record_layout::lines_per_record;
    // An export is parsed from memory with the program's lines per record; a refusal returns only
    // what refused_well reports.
    data_file::Contents c = data_file::parse(bytes.toByteArray(), in, per_record);
    if (c.status != data_file::Status::ok) return refused_well(c, in);
    // end is the last entry of the last record, so the loop below visits each record once.
    const qsizetype end = qsizetype(c.nb_fiches) * per_record;
    // first is the first entry of a record: 1, 1 + per_record, 1 + 2 × per_record and so on.
    for (qsizetype first = 1; first <= end; first += per_record) {
        // The photo line of the record, at its fixed offset from the record's first entry.
        const qsizetype line = first + record_layout::photos_line;
        // Records whose kind line says analysis, and records with an empty photo line, carry no
        // photos to rebuild.
        if (c.table.text_is(first + record_layout::kind_line, record_layout::analysis) ||
            c.table.is_empty(line))
            continue;
        // Checks the rebuild under its own folder, then stores the line rebuilt under "/p" in the
        // table, so the imported form below is written with rebuilt photo lines as an import
        // would.
        if (QString d = check_imported_photos(c.table.text(line)); !d.isEmpty()) return d;
        c.table.set(line, data_file::rebuild_imported_photos(c.table.text(line), QStringLiteral("/p")).line);
    }
    // The export, with its photo lines rebuilt, must round trip in the imported form.
    return write_read_compare(c, per_record, data_file::Form::imported);
}

QString photo_list(const std::uint8_t *data, std::size_t size) {
    // The input decoded the way the program's text files are decoded.
    const QString line = text_file::decode(view(data, size));
    const photo_list::Parsed p = photo_list::parse(line);
    // No reading ever yields more photos than max_photos, whatever the line holds.
    if (p.entries.size() > photo_list::max_photos)
        return QStringLiteral("%1 photos read past the limit").arg(p.entries.size());
    // Formats what was read and parses that: a formatted line must read with nothing malformed or
    // dropped.
    const QString once = photo_list::format(p.entries);
    const photo_list::Parsed again = photo_list::parse(once);
    if (again.malformed || again.dropped > 0)
        return QStringLiteral("the formatted line \"%1\" does not read back").arg(once);
    if (QString d = same_entries(p.entries, again.entries); !d.isEmpty()) return d;
    // Numbers are places: a free place keeps the numbers of the photos after it in the first
    // line, and the line read back has no free place left, so its form is settled from there.
    const QString twice = photo_list::format(again.entries);
    // The line read back has no free places left, so formatting it once more is settled: a third
    // formatting must give the second line unchanged.
    if (photo_list::format(photo_list::parse(twice).entries) != twice)
        return QStringLiteral("formatting the line a third time gave another line");

    // A smaller limit from 1 to 4, taken from the input's size: 10 bytes give 1 + 10 % 4 = 3.
    const int limit = 1 + static_cast<int>(size % 4);
    // parse with a limit never returns more entries than the limit.
    if (photo_list::parse(line, limit).entries.size() > limit)
        return QStringLiteral("more photos read than the limit of %1").arg(limit);
    // These calls are made only so that every entry read passes through them; their results are
    // not checked.
    for (qsizetype k = 0; k < p.entries.size(); ++k) {
        photo_list::valid_path(p.entries[k].path);
        photo_list::valid_caption(p.entries[k].caption);
        photo_list::selector_item(static_cast<int>(k + 1), p.entries[k]);
    }
    // Called for the same reason; its result is not used.
    photo_list::is_current(line);
    // A path cannot hold character 254; any other old path becomes the one photo of its line.
    if (photo_list::is_first_generation(line) && photo_list::valid_path(line)) {
        // An old-style path that is a valid path becomes one photo whose path is the whole line
        // and whose caption is the one passed in.
        const photo_list::Parsed upgraded =
            photo_list::parse(photo_list::upgrade_first_generation(line, QStringLiteral("Photo")));
        if (upgraded.entries.size() != 1 || upgraded.entries[0].path != line ||
            upgraded.entries[0].caption != QStringLiteral("Photo"))
            return QStringLiteral("the old path \"%1\" did not become one photo").arg(line);
    }
    return {};
}

QString language_file(const std::uint8_t *data, std::size_t size) {
    const QString in = QStringLiteral("in.lng");
    // Parses with the marker check (true) and without it (false); the first must agree with
    // has_marker_in, the second must accept any bytes.
    const language_file::Contents checked = language_file::parse(view(data, size), in, true);
    const language_file::Contents c = language_file::parse(view(data, size), in, false);
    if (checked.ok != language_file::has_marker_in(view(data, size)))
        return QStringLiteral("reading and the marker test disagree on the marker");
    // Read without the marker check, no input is refused.
    if (!c.ok) return QStringLiteral("a readable file was not read: %1").arg(c.error);
    // The texts are all lines but the first two, never fewer than none: 5 lines give 3 texts, 1
    // line gives 0.
    const qsizetype lines = text_file::split_lines(text_file::decode(view(data, size))).size();
    if (c.number_of_texts() != std::max<qsizetype>(lines - 2, 0))
        return QStringLiteral("%1 lines gave %2 texts").arg(lines).arg(c.number_of_texts());
    // Short lines are text numbers from one, so each must lie between 1 and the number of texts.
    for (int n : c.short_lines) {
        if (n < 1 || n > c.number_of_texts()) return QStringLiteral("short line %1 is not a text").arg(n);
    }
    // A reason is given exactly when the file is incomplete, and likewise for short lines below.
    if (language_file::incomplete_reason(c, in).isEmpty() != c.complete())
        return QStringLiteral("the reason for an incomplete file disagrees with its texts");
    if (language_file::short_lines_reason(c, in).isEmpty() != c.short_lines.isEmpty())
        return QStringLiteral("the reason for short lines disagrees with them");
    // Called only so that every read file's texts pass through it; the result is not used.
    language_file::default_parameter_names(c.texts);
    return {};
}

QString settings_file(const std::uint8_t *data, std::size_t size) {
    const QString in = settings_lines::file_name;
    const QStringList file_lines = text_file::lines_of(view(data, size));
    constexpr int count = settings_lines::line_count;
    // A fixed GUID handed to repair, so that each run of the same input repairs it the same way.
    const QString guid = QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    const settings_lines::Repaired repaired = settings_lines::repair(file_lines, guid);
    // Whatever the input's length, repair yields exactly line_count held lines and as many lines
    // to save.
    if (repaired.lines.size() != count || repaired.file.size() != count)
        return QStringLiteral("%1 lines repaired to %2 held and %3 saved")
            .arg(file_lines.size())
            .arg(repaired.lines.size())
            .arg(repaired.file.size());
    // Lines are numbered from one; line i is held at index i - 1.
    for (int i = 1; i <= count; ++i) {
        const QString &line = repaired.lines[i - 1];
        if (settings_lines::must_be_integer(i)) {
            const auto v = value_text::to_integer(line);
            if (!v || (i == 1 && *v < 1))
                return QStringLiteral("line %1 \"%2\" is not a whole number once repaired").arg(i).arg(line);
        }
        // A line that has a kind of repair must never stay at the unset value once repaired.
        if (settings_lines::repair_kind(i) != settings_lines::Repair::none && line == settings_lines::unset)
            return QStringLiteral("line %1 is still unset once repaired").arg(i);
    }
    // Reset line numbers lie between 1 and line_count.
    for (int i : repaired.reset) {
        if (i < 1 || i > count) return QStringLiteral("line %1 reported reset").arg(i);
    }
    // When lines were reset, the note shown to the user names the settings file.
    if (!repaired.reset.isEmpty() && !settings_lines::reset_note(in, repaired.reset).english().contains(in))
        return QStringLiteral("the note on reset lines does not name the file");

    // What a save writes reads back to the same lines, and needs no further repair.
    QByteArray written;
    // encode_lines fails only on a character Windows-1252 cannot hold, which repaired lines must
    // never contain.
    if (!text_file::encode_lines(repaired.file, written))
        return QStringLiteral("the settings were not written: a character Windows-1252 cannot hold");
    const QStringList back_lines = text_file::lines_of(written);
    // Read back from the written bytes, the lines must equal those that were saved.
    if (back_lines != repaired.file) return QStringLiteral("the written settings read back otherwise");
    settings_lines::Repaired again = settings_lines::repair(back_lines, guid);
    // An advertisement field that three digits cannot hold (above 999, or negative) keeps its
    // last three characters when written, so such a line may be repaired once more at the next
    // start; after that it must hold.
    const settings_lines::AdSetting ad_in = settings_lines::parse_ad_setting(file_lines.value(7));
    auto three_digits_hold = [](int v) { return v >= 0 && v <= 999; };
    // Outside 0 to 999 the written field keeps only its last three characters, so the second
    // repair may still change it; only a third must change nothing.
    if (!three_digits_hold(ad_in.mode) || !three_digits_hold(ad_in.refresh)) {
        const settings_lines::Repaired third = settings_lines::repair(again.file, guid);
        if (third.save || !third.reset.isEmpty() || third.file != again.file)
            return QStringLiteral("the advertisement line is repaired again at the third start");
        // In that case the check ends here, and the line-by-line comparison below is skipped.
        return {};
    }
    // Otherwise one repair is enough: reading the saved lines must give the same held and saved
    // lines.
    for (int i = 1; i <= count; ++i) {
        if (again.lines[i - 1] != repaired.lines[i - 1] || again.file[i - 1] != repaired.file[i - 1])
            return QStringLiteral("line %1 \"%2\" (\"%3\" in the file) became \"%4\" (\"%5\") when read back")
                .arg(i)
                .arg(repaired.lines[i - 1], repaired.file[i - 1], again.lines[i - 1], again.file[i - 1]);
    }
    // Nor may the second reading ask for a save or reset any line.
    if (again.save || !again.reset.isEmpty())
        return QStringLiteral("the repaired settings are repaired again when read back");

    const settings_lines::AdSetting ad = settings_lines::parse_ad_setting(file_lines.value(7));
    // For a mode and refresh within three digits, formatting and parsing the advertisement line
    // must keep mode, refresh and address and set no reset flag.
    if (ad.mode >= 0 && ad.mode <= 999 && ad.refresh >= 0 && ad.refresh <= 999) {
        const settings_lines::AdSetting ad_back =
            settings_lines::parse_ad_setting(settings_lines::format_ad_setting(ad));
        if (ad_back.mode != ad.mode || ad_back.refresh != ad.refresh || ad_back.address != ad.address ||
            ad_back.mode_reset || ad_back.refresh_reset)
            return QStringLiteral("the advertisement line \"%1\" does not read back")
                .arg(file_lines.value(7));
    }
    return {};
}

QString value_text(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes = view(data, size);
    // The same bytes are tried as the files' encoding decodes them and as UTF-8, so both the
    // program's files and typed text are covered.
    for (const QString &t : {text_file::decode(bytes), QString::fromUtf8(bytes)}) {
        const double v = value_text::val(t);
        // val never yields an infinity or a NaN, whatever text it is given.
        if (!std::isfinite(v)) return QStringLiteral("\"%1\" reads as a number that is not finite").arg(t);
        // Fifteen significant digits: one round trip settles the form.
        const QString n = value_text::number(v);
        const double v2 = value_text::val(n);
        if (value_text::number(v2) != n)
            return QStringLiteral("%1 reads back as %2").arg(n, value_text::number(v2));
        // The print form and the form with a blank for the sign must both read back to exactly v2.
        if (value_text::val(value_text::print_form(v2)) != v2 ||
            value_text::val(value_text::number_with_sign_blank(v2)) != v2)
            return QStringLiteral("the print form of %1 reads back otherwise").arg(n);

        // Without bounds to_integer keeps to the 16-bit range -32768 to 32767; a value outside it
        // must not be returned.
        if (const auto i = value_text::to_integer(t); i && (*i < -32768 || *i > 32767))
            return QStringLiteral("\"%1\" gave %2, out of range").arg(t).arg(*i);
        // Explicit 32-bit bounds: the value must lie within them, and its decimal text must read
        // back to it.
        const long long lo = -2147483648LL, hi = 2147483647LL;
        if (const auto i = value_text::to_integer(t, lo, hi)) {
            if (*i < lo || *i > hi) return QStringLiteral("\"%1\" gave %2, out of range").arg(t).arg(*i);
            if (value_text::to_integer(QString::number(*i), lo, hi) != *i)
                return QStringLiteral("%1 does not read back").arg(*i);
        }

        // A date read from the text must read back unchanged from the form value_text::date writes
        // it in.
        if (const QDate d = value_text::parse_date(t); d.isValid()) {
            if (value_text::parse_date(value_text::date(d)) != d)
                return QStringLiteral("the date \"%1\" written as \"%2\" reads back otherwise")
                    .arg(t, value_text::date(d));
        }
        // Likewise a time through value_text::time.
        if (const QTime tm = value_text::parse_time(t); tm.isValid()) {
            if (value_text::parse_time(value_text::time(tm)) != tm)
                return QStringLiteral("the time \"%1\" written as \"%2\" reads back otherwise")
                    .arg(t, value_text::time(tm));
        }
    }
    return {};
}

// What a picker reads of a text typed, pasted or dropped into it: a value only from digits and
// separators, within the picker's range, that reads back the same written in the picker's form;
// a typing that is not yet whole shown in a form that reads as it did; no more keys never make a
// value of what was broken, and more keys never mend a broken typing.
QString picker_typing(const std::uint8_t *data, std::size_t size) {
    // Typed text arrives as UTF-8.
    const QString typed = QString::fromUtf8(view(data, size));
    // The range the date reader is given; a whole date outside it is checked below.
    const QDate earliest(1752, 9, 14), latest(9999, 12, 31);
    const QTime first(0, 0), last(23, 59, 59, 999);
    // The date the time reader is given along with its range.
    const QDate on(2000, 1, 1);
    using typed_reading::Reading;
    const auto date = [&](const QString &t, bool final) {
        return typed_reading::date(t, final, earliest, latest);
    };
    const auto time = [&](const QString &t, bool final) {
        return typed_reading::time(t, final, first, last, on);
    };
    // One picker kind: its reader, the writer of its value, and the test for its separator
    // characters.
    struct Kind {
        const char *name;
        std::function<Reading(const QString &, bool)> read;
        std::function<QString(const QDateTime &)> written;
        bool (*separator)(QChar);
    };
    // Both kinds go through the same checks in the loop below.
    const Kind kinds[] = {
        {"date", date, [](const QDateTime &v) { return value_text::date(v.date()); },
         typed_reading::date_separator},
        {"time", time, [](const QDateTime &v) { return value_text::time(v.time()); },
         typed_reading::time_separator},
    };
    // The text is tried as typed and as brought into a picker by pasting or dropping.
    for (const QString &t : {typed, typed_reading::brought(typed)}) {
        for (const Kind &k : kinds) {
            // keys reads the text while typing goes on (final false); whole reads it as finished
            // (final true).
            const Reading keys = k.read(t, false), whole = k.read(t, true);
            // A finished reading is never partial.
            if (whole.state == Reading::State::partial)
                return QStringLiteral("the %1 \"%2\" is partial with no more keys")
                    .arg(QLatin1String(k.name), t);
            // What is broken while typing stays broken when typing ends.
            if (keys.state == Reading::State::broken && whole.state != Reading::State::broken)
                return QStringLiteral("the broken %1 \"%2\" is whole with no more keys")
                    .arg(QLatin1String(k.name), t);
            // What is whole while typing stays whole, with the same value, when typing ends.
            if (keys.state == Reading::State::whole &&
                (whole.state != Reading::State::whole || whole.value != keys.value))
                return QStringLiteral("the %1 \"%2\" reads otherwise with no more keys")
                    .arg(QLatin1String(k.name), t);
            // One more digit never turns a broken typing into one that is not broken.
            if (keys.state == Reading::State::broken &&
                k.read(t + QChar(u'0'), false).state != Reading::State::broken)
                return QStringLiteral("a digit after the broken %1 \"%2\" mends it")
                    .arg(QLatin1String(k.name), t);
            // A partial typing is shown in a form that itself reads as partial with the same shown
            // text, so showing it changes nothing.
            if (keys.state == Reading::State::partial) {
                const Reading again = k.read(keys.shown, false);
                if (again.state != Reading::State::partial || again.shown != keys.shown)
                    return QStringLiteral("the %1 \"%2\" shown as \"%3\" reads otherwise")
                        .arg(QLatin1String(k.name), t, keys.shown);
            }
            // Only a finished reading with a valid value goes on to the value checks.
            if (whole.state != Reading::State::whole || !whole.value.isValid()) continue;
            // A value comes only from digits and the kind's separators: any other character means
            // the text must not have read as a value.
            for (const QChar c : t)
                if (!(c >= QChar(u'0') && c <= QChar(u'9')) && !k.separator(c))
                    return QStringLiteral("the %1 \"%2\" holding '%3' is a value")
                        .arg(QLatin1String(k.name), t, c);
            // Only dates are checked against the range here; strcmp compares the kind's name.
            if (std::strcmp(k.name, "date") == 0 &&
                (whole.value.date() < earliest || whole.value.date() > latest))
                return QStringLiteral("the date \"%1\" is out of the range").arg(t);
            // The value written in the picker's form must read back whole to the same value.
            const QString written = k.written(whole.value);
            const Reading back = k.read(written, true);
            if (back.state != Reading::State::whole || back.value != whole.value)
                return QStringLiteral("the %1 \"%2\" written as \"%3\" reads back otherwise")
                    .arg(QLatin1String(k.name), t, written);
        }
    }
    // The boxes keep no control character but their line ends, and nothing else is lost.
    for (const auto ends : {typed_text::LineEnds::blank, typed_text::LineEnds::kept}) {
        const QString kept = typed_text::taken(typed, ends);
        for (const QChar c : kept) {
            const char16_t u = c.unicode();
            // No C0 control (below U+0020) or C1 control (U+007F to U+009F) stays, except '\n'
            // when line ends are kept.
            if ((u < 0x20 || (u >= 0x7F && u <= 0x9F)) && !(ends == typed_text::LineEnds::kept && u == u'\n'))
                return QStringLiteral("U+%1 kept in a box").arg(int(u), 4, 16, QChar(u'0'));
            // Nor does any other character that ends a line.
            if (typed_text::ends_line(u) && !(ends == typed_text::LineEnds::kept && u == u'\n'))
                return QStringLiteral("a line end U+%1 kept in a box").arg(int(u), 4, 16, QChar(u'0'));
        }
        // Taking the text twice gives what taking it once gave.
        if (typed_text::taken(kept, ends) != kept) return QStringLiteral("a box's text taken twice changes");
    }
    return {};
}

// A number the keeper types into a sheet's field, in each language's way of writing it, and a
// number kept as the keeper wrote it.
QString typed_number(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes = view(data, size);
    // The units handed to typed_number, which the typed text may carry after its number.
    const QStringList units{QStringLiteral("€"),    QStringLiteral("W"),  QStringLiteral("l"),
                            QStringLiteral("m2"),   QStringLiteral("cm"), QStringLiteral("l/h"),
                            QStringLiteral("l/min")};
    // Equality that counts two NaNs as the same.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (const QString &t : {text_file::decode(bytes), QString::fromUtf8(bytes)}) {
        // What is kept is read as the files' reading reads it with the decimal comma a point.
        const double kept = value_text::kept_number(t);
        if (!std::isfinite(kept))
            return QStringLiteral("\"%1\" is kept as a number that is not finite").arg(t);
        if (!same(kept, value_text::val(QString(t).replace(QChar(','), QChar('.')))))
            return QStringLiteral("\"%1\" is kept as %2, not as with a point").arg(t).arg(kept);
        // Without any comma, kept_number and val read the text alike.
        if (!t.contains(QChar(',')) && !same(kept, value_text::val(t)))
            return QStringLiteral("\"%1\" without a comma is kept otherwise than read").arg(t);

        using S = value_text::TypedNumber::Status;
        // Three languages: one writing a point, one writing a comma, and a null QChar for none.
        for (const QChar point : {QChar('.'), QChar(','), QChar()}) {
            const value_text::TypedNumber n = value_text::typed_number(t, units, point);
            const QString in = point.isNull() ? QStringLiteral("no language")
                                              : QStringLiteral("a language writing \"%1\"").arg(point);
            // A text with two readings (grouped) is always refused.
            if (n.grouped && n.status != S::refused)
                return QStringLiteral("\"%1\" has two readings but is taken in %2").arg(t, in);
            if (n.status != S::number) {
                // A text not taken as a number gives a value of 0 and no stored text.
                if (n.value != 0 || !n.text.isEmpty())
                    return QStringLiteral("\"%1\" is not taken in %2 but gives a value").arg(t, in);
            } else {
                // A number taken is finite and smaller in size than typed_limit.
                if (!std::isfinite(n.value) || std::fabs(n.value) >= value_text::typed_limit)
                    return QStringLiteral("\"%1\" gives %2 in %3, out of range").arg(t).arg(n.value).arg(in);
                // What is stored reads back as the same number, by every reader.
                if (value_text::val(n.text) != n.value || value_text::kept_number(n.text) != n.value)
                    return QStringLiteral("\"%1\" is stored as \"%2\", which reads back otherwise")
                        .arg(t, n.text);
                // The stored text is always written with a point.
                if (n.text.contains(QChar(',')))
                    return QStringLiteral("\"%1\" is stored with a comma").arg(t);
                // The stored text typed again with a point as the decimal gives the same value.
                if (value_text::typed_number(n.text, units, QChar('.')).value != n.value)
                    return QStringLiteral("\"%1\" stored as \"%2\" is not typed again as such")
                        .arg(t, n.text);
            }
            // What follows holds only for texts refused for having two readings.
            if (!n.grouped) continue;
            // Refused for its separator alone: in the other language's way it is its decimal
            // reading, and the thousands reading is that times a thousand.
            const value_text::TypedNumber::Readings r = *n.grouped;
            // The thousands reading is a whole number from 1000 to 999999, and the decimal reading
            // times a thousand gives it: "1.234" reads as 1.234 or as 1234.
            if (std::fabs(r.thousands - std::round(r.thousands)) != 0 || std::fabs(r.thousands) < 1000 ||
                std::fabs(r.thousands) > 999999 || std::fabs(r.decimal * 1000 - r.thousands) > 1e-6)
                return QStringLiteral("\"%1\" has the readings %2 and %3")
                    .arg(t)
                    .arg(r.decimal)
                    .arg(r.thousands);
            if (!point.isNull()) {
                // In the other language the separator is a decimal point, so the text reads as a
                // number equal to the decimal reading.
                const QChar other = point == QChar('.') ? QChar(',') : QChar('.');
                const value_text::TypedNumber o = value_text::typed_number(t, units, other);
                if (o.status != S::number || o.value != r.decimal)
                    return QStringLiteral("\"%1\" is not %2 where \"%3\" is the decimal point")
                        .arg(t)
                        .arg(r.decimal)
                        .arg(other);
            }
        }
        // Where the language has no say, a number of one reading reads the same in both.
        const value_text::TypedNumber p = value_text::typed_number(t, units, QChar('.'));
        const value_text::TypedNumber c = value_text::typed_number(t, units, QChar(','));
        // When neither way finds two readings, both give the same status and value.
        if (!p.grouped && !c.grouped && (p.status != c.status || p.value != c.value))
            return QStringLiteral("\"%1\" reads otherwise in the two ways of writing numbers").arg(t);
    }
    return {};
}

QString text_file(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes = view(data, size);
    // Decoding gives one character per byte, so the sizes must match.
    const QString text = text_file::decode(bytes);
    if (text.size() != bytes.size())
        return QStringLiteral("%1 bytes decoded to %2 characters").arg(size).arg(text.size());
    QByteArray back;
    // Encoding the decoded text must return the input bytes, byte for byte.
    if (!text_file::encode(text, back) || back != bytes)
        return QStringLiteral("decoded bytes do not encode back to themselves");
    // Decoded text is always representable.
    if (!text_file::representable(text)) return QStringLiteral("decoded text said unrepresentable");

    // The lines split from the text and the byte ranges found by for_each_line must be the same
    // lines.
    const QStringList lines = text_file::split_lines(text);
    QStringList ranges;
    text_file::for_each_line(bytes, [&](qsizetype start, qsizetype length) {
        ranges.append(text_file::decode(bytes.sliced(start, length)));
    });
    if (lines != ranges)
        return QStringLiteral("the text splits into %1 lines, its bytes into %2")
            .arg(lines.size())
            .arg(ranges.size());
    // lines_of over the bytes also gives the same lines.
    if (text_file::lines_of(bytes) != lines) return QStringLiteral("the file's lines differ from the text's");
    // A line limit from 0 to 7, taken from the first byte: lines_of(bytes, most) gives the first
    // `most` lines; mid gives fewer when the text has fewer.
    const qsizetype most = size > 0 ? data[0] % 8 : 0;
    if (text_file::lines_of(bytes, most) != lines.mid(0, most))
        return QStringLiteral("the first %1 lines differ from the text's").arg(most);
    // The separator is '\r' when the text holds one, else '\n'; no line may keep it.
    const QChar separator = text.contains(QChar('\r')) ? QChar('\r') : QChar('\n');
    for (const QString &l : lines) {
        if (l.contains(separator)) return QStringLiteral("a line holds its separator");
    }

    QByteArray written;
    // Lines written with encode_lines read back unchanged.
    if (!text_file::encode_lines(lines, written)) return QStringLiteral("decoded lines not encoded");
    if (text_file::lines_of(written) != lines) return QStringLiteral("written lines read back otherwise");

    // The same bytes taken as UTF-16 text, as a field would hand it over.
    std::vector<char16_t> units(size / 2);
    // memcpy is skipped when there are no units to copy.
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const QString typed = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    QByteArray encoded;
    const bool ok = text_file::encode(typed, encoded);
    // encode succeeds exactly when representable says yes, and what it encodes decodes back to the
    // same text.
    if (ok != text_file::representable(typed))
        return QStringLiteral("encoding and the representable test disagree");
    if (ok && text_file::decode(encoded) != typed) return QStringLiteral("encoded text decodes otherwise");
    return {};
}

// The graph window's settings file: whatever it holds, the window gets its 150 lines (element 0
// empty), a short file is completed with the default lines, and what the close writes reads
// back as the same lines.
QString graph_settings(const std::uint8_t *data, std::size_t size) {
    // Whatever the bytes, parse yields count + 1 lines, the first of them empty, so lines are
    // numbered from one.
    const graph_settings::Loaded l = graph_settings::parse(view(data, size));
    constexpr int count = graph_settings::nb_lignes_graph_ini;
    if (l.lines.size() != count + 1)
        return QStringLiteral("%1 lines held instead of 151").arg(l.lines.size());
    if (!l.lines[0].isEmpty()) return QStringLiteral("element 0 holds \"%1\"").arg(l.lines[0]);
    // The default lines are built once, on the first call.
    static const QStringList defaults = graph_settings::default_lines();
    // The lines as the byte splitter finds them; only the first 150 are looked at.
    const QByteArrayView bytes = view(data, size);
    QStringList read;
    qsizetype lines = 0;
    // Counts every line the byte splitter finds but keeps only the first `count`, since the rest
    // are ignored.
    text_file::for_each_line(bytes, [&](qsizetype start, qsizetype length) {
        if (++lines <= count) read.append(text_file::decode(bytes.sliced(start, length)));
    });
    for (int k = 1; k <= count; ++k) {
        // Line k must be the file's k-th line when there is one, and otherwise the default line k.
        const QString &expected = k <= read.size() ? read[k - 1] : defaults[k - 1];
        if (l.lines[k] != expected) return QStringLiteral("line %1 read as \"%2\"").arg(k).arg(l.lines[k]);
    }
    // completed is set exactly when the file had fewer than `count` lines.
    if (l.completed != (lines < count)) return QStringLiteral("completed said otherwise");
    for (int k = 75; k <= 82; ++k)
        graph_settings::colour(l.lines[k]);

    QByteArray encoded;
    // The lines written and parsed again must be the same lines, and need no completion.
    if (!graph_settings::encode(l.lines, encoded)) return QStringLiteral("lines not written");
    const graph_settings::Loaded again = graph_settings::parse(encoded);
    if (again.lines != l.lines || again.completed) return QStringLiteral("written lines read back otherwise");
    return {};
}

namespace {

// A field as the data file writes it: a TAB, CR or LF inside it becomes a blank.
QString flattened(const QString &field) {
    // The copy is changed in place; every other character is kept.
    QString s = field;
    for (QChar &c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
}

// `rows` written as a data file read back as the same rows, their fields flattened.
QString da1_round_trip(const iks_data_file::Titles &titles, const std::vector<iks_rows::Row> &rows) {
    QByteArray bytes;
    own_messages::Message error;
    // Writes rows and titles into `bytes` in memory, with "f" as the file's name for messages.
    if (!iks_data_file::bytes(titles, rows, bytes, &error, QStringLiteral("f")))
        return QStringLiteral("a data file was not written: %1").arg(error.english());
    const iks_data_file::ReadResult back = iks_data_file::parse(bytes, QStringLiteral("f"));
    // The reading must succeed with no message.
    if (back.status != iks_data_file::Status::ok || !back.message.isEmpty())
        return QStringLiteral("a written data file was not read back: %1").arg(back.error);
    if (back.contents.rows.size() != rows.size())
        return QStringLiteral("%1 rows read back as %2").arg(rows.size()).arg(back.contents.rows.size());
    // Value fields, from first_value_field up to source_field, are expected with commas as points:
    // "1,5" reads back as "1.5".
    for (int f = 0; f < iks_rows::field_count; ++f) {
        QString expected = flattened(titles[f]);
        if (f >= iks_rows::first_value_field && f < iks_rows::source_field) expected.replace(u',', u'.');
        if (back.contents.titles[f] != expected)
            return QStringLiteral("title %1 read back otherwise").arg(f + 1);
    }
    // Every field of every row is compared in the same way as the titles.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int f = 0; f < iks_rows::field_count; ++f) {
            QString expected = flattened(rows[r].field(f));
            if (f >= iks_rows::first_value_field && f < iks_rows::source_field) expected.replace(u',', u'.');
            if (back.contents.rows[r].field(f) != expected)
                return QStringLiteral("row %1 field %2 read back otherwise").arg(r + 1).arg(f + 1);
        }
    }
    return {};
}

} // namespace

QString iks_file(const std::uint8_t *data, std::size_t size) {
    // Parses an owning copy of the input under the name "f.iks".
    const iks_file::ReadResult r = iks_file::parse(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), QStringLiteral("f.iks"));
    // A refusal must carry a message; an accepted file has at least four lines.
    if (!r.ok) return r.message.isEmpty() ? QStringLiteral("a refusal without a message") : QString();
    if (r.lines.count() < 4) return QStringLiteral("a file of %1 kept lines accepted").arg(r.lines.count());
    // Only channels 0 and 7 are given settings; the others stay value-initialised.
    iks_file::Channels channels{};
    channels[0] = {true, 30, 20};
    channels[7] = {true, 1e300, -1e300};
    // The source name holds a TAB, so the check below can see how it is flattened.
    const iks_file::Imported a = iks_file::import(r.lines, 2005, channels, {}, QStringLiteral("f\tx.iks"));
    // Each kept line after the first three gives one row, with one mark per row.
    if (qsizetype(a.rows.size()) != r.lines.count() - 3 || a.marks.size() != a.rows.size())
        return QStringLiteral("%1 rows from %2 kept lines").arg(a.rows.size()).arg(r.lines.count());
    qsizetype ticked = 0;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        ticked += a.marks[i].ticked;
        // With no accepted rows given, no row can be marked a duplicate.
        if (a.marks[i].duplicate) return QStringLiteral("a duplicate without accepted rows");
        for (int f = 0; f < iks_rows::field_count; ++f) {
            // No field holds a control character, except TAB in the field first_value_field + 7.
            for (QChar c : a.rows[i].view(f))
                if (iks_rows::is_control(c) && !(f == iks_rows::first_value_field + 7 && c == u'\t'))
                    return QStringLiteral("row %1 field %2 holds a control character").arg(i + 1).arg(f + 1);
        }
        // The TAB in the source name has become a blank.
        if (a.rows[i].view(iks_rows::source_field) != u"f x.iks")
            return QStringLiteral("the source name changed");
    }
    // The count of ticked rows returned must equal the marks that are ticked.
    if (ticked != a.nb_cochées)
        return QStringLiteral("%1 ticked rows counted %2").arg(ticked).arg(a.nb_cochées);
    // Every pass gives the same rows, and each row is a duplicate of itself once accepted.
    std::vector<iks_rows::Row> accepted = a.rows;
    iks_rows::sort(accepted);
    const iks_file::Imported b = iks_file::import(r.lines, 2005, {}, accepted, QStringLiteral("f\tx.iks"));
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        // The second pass must give the same rows, each marked as a duplicate of an accepted row.
        if (!(a.rows[i] == b.rows[i])) return QStringLiteral("row %1 differs at a second pass").arg(i + 1);
        if (!b.marks[i].duplicate)
            return QStringLiteral("row %1 not found among the accepted rows").arg(i + 1);
    }
    // The sort leaves no row that `before` puts ahead of the row preceding it.
    for (std::size_t i = 1; i < accepted.size(); ++i)
        if (iks_rows::before(accepted[i], accepted[i - 1]))
            return QStringLiteral("the sort left rows out of order");
    // Titles from the file's header: date and time titles, the eight channel titles, and "src" for
    // the source field.
    const iks_file::Header h = iks_file::header(r.lines);
    iks_data_file::Titles titles{h.date_title, h.time_title};
    for (int k = 0; k < 8; ++k)
        titles[iks_rows::first_value_field + k] = h.channels[k];
    titles[iks_rows::source_field] = QStringLiteral("src");
    // The imported rows must then survive a write and a read as a data file.
    return da1_round_trip(titles, a.rows);
}

QString iks_data_file(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const iks_data_file::ReadResult r = iks_data_file::parse(bytes, QStringLiteral("f.da1"));
    // The bytes as the reading hands them over, in pieces cut by the input's first byte.
    const qsizetype piece = size ? qsizetype(data[0] % 97) + 1 : 1;
    const iks_data_file::ReadResult p = iks_data_file::parse_in_pieces(bytes, QStringLiteral("f.da1"), piece);
    // Reading in pieces must give the same status, message, titles and rows as reading all at
    // once.
    if (p.status != r.status || p.message.number != r.message.number || p.message.args != r.message.args ||
        p.contents.titles != r.contents.titles || p.contents.rows.size() != r.contents.rows.size())
        return QStringLiteral("read in pieces of %1 bytes otherwise").arg(piece);
    for (std::size_t k = 0; k < r.contents.rows.size(); ++k)
        if (p.contents.rows[k].fields() != r.contents.rows[k].fields())
            return QStringLiteral("row %1 read in pieces of %2 bytes otherwise").arg(k + 1).arg(piece);
    // A refusal must carry a message; an empty problem is returned when it does.
    if (r.status != iks_data_file::Status::ok)
        return r.message.isEmpty() ? QStringLiteral("a refusal without a message") : QString();
    // A value field as read never holds a comma.
    for (const iks_rows::Row &row : r.contents.rows)
        for (int f = iks_rows::first_value_field; f < iks_rows::source_field; ++f)
            if (row.view(f).contains(u',')) return QStringLiteral("a comma kept in a value");
    // What was read round trips through a write and a read.
    const QString problem = da1_round_trip(r.contents.titles, r.contents.rows);
    if (!problem.isEmpty()) return problem;
    QByteArray csv;
    if (!iks_data_file::csv_bytes(r.contents.titles, r.contents.rows, csv, nullptr, QStringLiteral("f")))
        return QStringLiteral("the CSV was not made");
    // One line per row and the titles, whatever the fields hold.
    qsizetype quotes = 0, lines = 0;
    // Counts the line ends that stand outside quotes: a quoted field holding "a\nb" has an odd
    // quote count at its newline, which is not counted.
    for (char c : csv) {
        quotes += c == '"';
        if (c == '\n' && quotes % 2 == 0) ++lines;
    }
    // One line per row plus the titles' line.
    if (lines != qsizetype(r.contents.rows.size()) + 1)
        return QStringLiteral("a CSV of %1 rows has %2 lines").arg(r.contents.rows.size()).arg(lines);
    return {};
}

QString iks_ini(const std::uint8_t *data, std::size_t size) {
    // Any bytes parse into exactly nb_lignes_iks_ini lines.
    const QStringList lines = iks_ini::parse(view(data, size));
    if (lines.size() != iks_ini::nb_lignes_iks_ini) return QStringLiteral("%1 lines read").arg(lines.size());
    // Channels 1 to 8; parameter_line gives a line number from one, hence the - 1, and each
    // channel names a parameter from 0 to 12.
    for (int k = 1; k <= 8; ++k) {
        const int p = iks_ini::parameter_index(lines[iks_ini::parameter_line(k) - 1]);
        if (p < 0 || p > 12) return QStringLiteral("channel %1 names parameter %2").arg(k).arg(p);
    }
    QByteArray written;
    // A line Windows-1252 cannot hold came from no Windows-1252 file.
    if (!iks_ini::encode(lines, written)) return QStringLiteral("iks.ini not written");
    if (iks_ini::parse(written) != lines) return QStringLiteral("iks.ini read back otherwise");
    return {};
}

QString pub_page(const std::uint8_t *data, std::size_t size) {
    // Pages come as text from the transfer; any byte is a character here.
    const QString page = text_file::decode(view(data, size));
    // No piece is longer than the page, and none holds a character below 32.
    const QStringList pieces = pub_page::pieces(page);
    for (const QString &p : pieces) {
        if (p.size() > page.size()) return QStringLiteral("a piece longer than its page");
        for (QChar c : p)
            if (c.unicode() < 32) return QStringLiteral("a piece holds a control character");
    }
    // The page is a product page exactly when its first piece is "Merovandilstek".
    if (pub_page::is_product_page(pieces) !=
        (!pieces.isEmpty() && pieces[0] == QLatin1String("Merovandilstek")))
        return QStringLiteral("the product check disagrees with piece 1");
    // The language key is the third piece when there is one, else "(Fr)".
    const QString key = pieces.size() > 2 ? pieces[2] : QStringLiteral("(Fr)");
    const pub_page::Section s = pub_page::language_section(pieces, key);
    // A section found opens with its key and is no longer than the page's pieces.
    if (s.found && (s.lines.isEmpty() || s.lines.first() != key))
        return QStringLiteral("a section that does not open with its key");
    if (s.lines.size() > pieces.size()) return QStringLiteral("a section longer than the page");
    const pub_page::Content c = pub_page::blocks(s.lines);
    // Neither banner list exceeds max_banners.
    if (c.ban1.size() > pub_page::max_banners || c.ban2.size() > pub_page::max_banners)
        return QStringLiteral("more than %1 banners").arg(pub_page::max_banners);
    // A non-empty community list opens with a count that is a number from 0 to its number of lines
    // after the first.
    for (const QStringList *list : {&c.rooms, &c.classes}) {
        if (list->isEmpty()) continue;
        bool number = false;
        const int count = list->first().toInt(&number);
        if (!number || count < 0 || count > list->size() - 1)
            return QStringLiteral("a community list counts \"%1\" of %2 lines")
                .arg(list->first())
                .arg(list->size() - 1);
    }
    if (c.flash_found && !c.flash_message.isEmpty()) {
        const QString ticker = pub_page::ticker_text(c.flash_message);
        // A ticker is 100 characters plus whole copies of the message with 5 more each, and the
        // copies hold more than 100 characters: a 20-character message gives 6 copies and 100 + 6
        // × 25 = 250.
        const qsizetype copies = (ticker.size() - 100) / (5 + c.flash_message.size());
        if ((ticker.size() - 100) % (5 + c.flash_message.size()) != 0 ||
            copies * c.flash_message.size() <= 100)
            return QStringLiteral("a ticker text of %1 characters").arg(ticker.size());
    }
    // Called only so that the second piece goes through it; the result is not used.
    if (pieces.size() > 1) pub_page::newer_version(pieces[1], u" Version 1.31");
    return {};
}

QString counter_reply(const std::uint8_t *data, std::size_t size) {
    const QString reply = text_file::decode(view(data, size));
    // An address found contains no double quote and stands between two quotes in the reply.
    const QString address = pub_page::counter_address(reply);
    if (address.contains(QChar('"'))) return QStringLiteral("an address holding a double quote");
    if (!address.isEmpty() && !reply.contains(QChar('"') + address + QChar('"')))
        return QStringLiteral("an address that does not stand between quotes in the reply");
    return {};
}

QString feed(const std::uint8_t *data, std::size_t size) {
    const QString reply = text_file::decode(view(data, size));
    // parse takes what it reads from the front of `rest`, so what is left must be the reply's end.
    QString rest = reply;
    const feed::Table t = feed::parse(rest);
    if (!reply.endsWith(rest)) return QStringLiteral("what is left is not the end of the reply");
    // Rows 1 to 10: a title is at most max_title characters and appears in the reply; row 1's link
    // does too.
    for (int row = 1; row <= 10; ++row) {
        if (t[row].title.size() > feed::max_title)
            return QStringLiteral("row %1 has a title of %2 characters").arg(row).arg(t[row].title.size());
        if (!reply.contains(t[row].title))
            return QStringLiteral("row %1's title is not in the reply").arg(row);
        if (row == 1 && !reply.contains(t[row].link))
            return QStringLiteral("the channel link is not in the reply");
    }
    // Parsing the same reply again leaves the same text and gives the same titles and links.
    QString again = reply;
    const feed::Table second = feed::parse(again);
    if (again != rest) return QStringLiteral("two parses of one reply left different texts");
    for (int row = 1; row <= 10; ++row)
        if (second[row].title != t[row].title || second[row].link != t[row].link)
            return QStringLiteral("two parses of one reply differ at row %1").arg(row);
    return {};
}

QString links_file(const std::uint8_t *data, std::size_t size) {
    // What the reading repairs is written back and read again: that reading needs no repair.
    const links_file::Parsed l = links_file::parse(view(data, size));
    // Any bytes give exactly nb_liens lines.
    if (l.lines.size() != links_file::nb_liens)
        return QStringLiteral("%1 link lines instead of %2").arg(l.lines.size()).arg(links_file::nb_liens);
    for (int caption = 27; caption <= 33; caption += 2)
        if (l.lines[caption - 1] == links_file::marker)
            return QStringLiteral("line %1 left unrepaired").arg(caption);
    QByteArray written;
    // A line Windows-1252 cannot hold came from no Windows-1252 file.
    if (!text_file::encode_lines(l.lines, written)) return QStringLiteral("the links not written");
    const links_file::Parsed again = links_file::parse(written);
    if (again.repair || again.lines != l.lines) return QStringLiteral("a repaired file reads back otherwise");
    return {};
}

QString community_lists(const std::uint8_t *data, std::size_t size) {
    // The input's lines are both lists as the advertisement page hands them over; the first
    // byte, when there is one, chooses the user's level.
    const QString text = text_file::decode(view(data, size));
    // Split on '\n' only, so a '\r' stays in its line.
    const QStringList lines = text.split(QChar('\n'));
    const QVector<QString> list(lines.begin(), lines.end());
    // The count read is from 0 up to the number of lines after the first.
    const int n = community_lists::line_count(list);
    if (n < 0 || n > list.size() - 1)
        return QStringLiteral("a count of %1 for %2 lines").arg(n).arg(list.size() - 1);
    const QStringList classes = community_lists::class_entries(list);
    // At most one class per three counted lines, rounded up: a count of 7 allows 3.
    if (classes.size() > (n + 2) / 3) return QStringLiteral("more classes than triples");
    // A level from 0 to 100 from the first byte, tried with levels 0 to 3 and the all-rooms level.
    const int level = size > 0 ? int(data[0]) % 101 : 0;
    for (int l : {level, 0, 1, 2, 3, community_lists::all_rooms_level}) {
        const auto rooms = community_lists::rooms_for_level(list, list, l);
        // At most one room per two counted lines; the all-rooms level gives exactly that many.
        if (rooms.size() > n / 2) return QStringLiteral("more rooms than pairs at level %1").arg(l);
        if (l == community_lists::all_rooms_level && rooms.size() != n / 2)
            return QStringLiteral("the all-rooms level left a room out");
        const community_lists::Status s = community_lists::status_for(list, l);
        // The status is desactivated exactly when the count is zero.
        if ((n == 0) != (s.kind == community_lists::Status::desactivated))
            return QStringLiteral("an empty list not shown as desactivated");
    }
    return {};
}

QString media_catalogue(const std::uint8_t *data, std::size_t size) {
    const QString reply = text_file::decode(view(data, size));
    // Each category has a three-character number, and neither number nor label keeps a blank or a
    // control character.
    for (const catalogue::Category &c : catalogue::read_categories(reply)) {
        if (c.number.size() != 3)
            return QStringLiteral("a category number of %1 characters").arg(c.number.size());
        for (QChar ch : c.number + c.label)
            if (ch.unicode() < 33) return QStringLiteral("a blank or control character kept in a category");
    }
    const catalogue::Records r = catalogue::read_videos(reply);
    // A reading of the videos has four tables, each with one entry per record and no control
    // character.
    if (r.records < 0 || r.fields.size() != 4) return QStringLiteral("a reading without its four tables");
    for (const QStringList &table : r.fields) {
        if (table.size() != r.records)
            return QStringLiteral("a table of %1 entries for %2 records").arg(table.size()).arg(r.records);
        for (const QString &value : table)
            for (QChar ch : value)
                if (ch.unicode() < 32) return QStringLiteral("a control character kept in a value");
    }
    // A record ends at a line that closes its Category, as the reader sees the lines: without
    // their control characters, which may have stood inside the tag, and up to the root's end.
    qsizetype closing = 0;
    // Counts the cleaned lines, cut with 32 and the video root, that close a Category; each record
    // needs one.
    for (const QString &line : catalogue::clean_lines(reply, 32, catalogue::video_root))
        closing += line.contains(QStringLiteral("</Category>")) ? 1 : 0;
    if (r.records > closing) return QStringLiteral("more records than lines closing a Category");
    // A second reading of the same reply gives the same tables.
    const catalogue::Records again = catalogue::read_videos(reply);
    if (again.fields != r.fields) return QStringLiteral("two readings of one reply differ");
    const catalogue::Records synchro = catalogue::read_synchro(reply);
    // No synchronisation time is longer than eight characters.
    for (const QString &time : synchro.fields.at(0))
        if (time.size() > 8) return QStringLiteral("a synchro time of %1 characters").arg(time.size());
    return {};
}

QString kept_files(const std::uint8_t *data, std::size_t size) {
    // The list of kept files as a start reads it: what it read, noted again, reads back the same.
    const QByteArrayView bytes = view(data, size);
    // No path read is empty, and the paths noted again read back the same, for inputs of up to 1
    // MiB.
    const QStringList paths = kept_files::parse_list(bytes);
    QByteArray noted;
    for (const QString &p : paths) {
        if (p.isEmpty()) return QStringLiteral("an empty path read");
        noted += kept_files::list_line(p);
    }
    if (size <= (1 << 20) && kept_files::parse_list(noted) != paths)
        return QStringLiteral("the noted paths read back otherwise");
    // The same bytes as the path of a data file or of the controller's: noted, it reads back as
    // it is, and every name an end gives its kept file is one the start looks for.
    const QString file = QString::fromUtf8(bytes);
    if (!file.isEmpty() && size <= (1 << 18) &&
        kept_files::parse_list(kept_files::list_line(file)) != QStringList{file})
        return QStringLiteral("a path noted reads back otherwise");
    // For three numbers, the kept copies of a data file and of a controller file both get names
    // the start recognises as kept.
    for (int n : {1, 2, 17}) {
        for (const QString &kept : {data_file::kept_path(QStringLiteral("/k"), file, n),
                                    iks_data_file::kept_path(QStringLiteral("/k"), file, n)}) {
            // The name is what follows the last '/'; without one, it is the whole path.
            const QString name = kept.mid(kept.lastIndexOf(QChar(u'/')) + 1);
            if (!kept_files::is_kept_name(name))
                return QStringLiteral("\"%1\" not taken for a kept name").arg(name);
        }
    }
    return {};
}

} // namespace fuzz_targets
