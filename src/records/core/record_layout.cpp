#include "records/core/record_layout.h"

#include <vector>

#include "platform/core/value_text.h"
#include "records/core/data_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace record_layout {

QString storable(QStringView kind, int line, const QString &text) {
    if (line == header_line || (line == treatment_line && kind == disease))
        return record_codecs::remarks_breaks_stored(text);
    // An owner names its pond whole, as the pond's own line 19 holds it: an LF of the name is
    // kept, which the file reads back within its line; a CR would end the line.
    if (line == pond_line && !text.contains(QChar('\r'))) return text;
    return value_text::one_line(text);
}

QString storable_entry(const RecordTable &table, qsizetype i, const QString &text) {
    if (i < 1) return value_text::one_line(text);
    const int line = int((i - 1) % lines_per_record);
    if (line == treatment_line) return storable(table.text(i - line), line, text);
    return storable(QStringView(), line, text);
}

QVector<qsizetype> first_generation_photo_records(const RecordTable &table, qsizetype end) {
    static_assert(lines_per_record == RecordTable::lines_per_block && kind_line == 0);
    QVector<qsizetype> found;
    // The kinds the load noted, so that a record's kind line is not cut again.
    std::vector<char> analysis_first;
    for (const QString &kind : table.first_texts())
        analysis_first.push_back(kind == analysis ? 1 : 0);
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        RecordTable::Noted note;
        const bool is_analysis = table.noted(first, note) ? analysis_first[size_t(note.first)] != 0
                                                          : table.text_is(first + kind_line, analysis);
        if (is_analysis || table.is_empty_alone(first + photos_line)) continue;
        if (table.text(first + photos_line).contains(QStringLiteral("[001]"))) break;
        found.append(first);
    }
    return found;
}

int fill_default_analysis_times(RecordTable &table, qsizetype end) {
    static_assert(lines_per_record == RecordTable::lines_per_block && kind_line == 0);
    int changed = 0;
    // A record the load noted tells its kind and whether its time is empty without its bytes
    // being visited again.
    std::vector<char> analysis_first;
    const bool watched = table.watched() == time_line;
    if (watched) {
        for (const QString &kind : table.first_texts())
            analysis_first.push_back(kind == analysis ? 1 : 0);
    }
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        // A file saved by this program has every time: the records noted with theirs, and
        // those of other kinds, are passed over without a look at each.
        if (watched) first = table.next_noted_empty(first, analysis_first);
        if (first > end) break;
        RecordTable::Noted note;
        if (!analysis_first.empty() && table.noted(first, note)) {
            if (analysis_first[size_t(note.first)] && note.watched_empty) {
                table.set(first + time_line, default_analysis_time);
                ++changed;
            }
            continue;
        }
        // Every record's kind is read: their bytes are asked for some records ahead.
        table.will_read(first + 8 * lines_per_record, true);
        if (table.text_is(first + kind_line, analysis) && table.is_empty(first + time_line)) {
            table.set(first + time_line, default_analysis_time);
            ++changed;
        }
    }
    return changed;
}

qsizetype first_pond(const RecordTable &table, qsizetype end, const RecordFirsts *only) {
    for (qsizetype first : RecordRange(end, only)) {
        if (table.text_is(first + kind_line, pond)) return first;
    }
    return 0;
}

int ponds_without_region(const RecordTable &table, qsizetype end, const QStringList &unset_texts,
                         const RecordFirsts *only) {
    int count = 0;
    for (qsizetype first : RecordRange(end, only)) {
        if (!table.text_is(first + kind_line, pond)) continue;
        const QString region = table.text(first + region_line);
        if (unset_texts.contains(region) || region.size() <= 4) ++count;
    }
    return count;
}

ImportedPhotoTotals rebuild_imported_photo_lines(RecordTable &table, qsizetype end,
                                                 const QString &photo_folder) {
    ImportedPhotoTotals totals;
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        const qsizetype line = first + photos_line;
        if (table.text_is(first + kind_line, analysis) || table.is_empty(line)) continue;
        const data_file::ImportedPhotos r =
            data_file::rebuild_imported_photos(table.text(line), photo_folder);
        table.set(line, r.line);
        totals.dropped += r.dropped;
        totals.refused += r.refused;
    }
    return totals;
}

} // namespace record_layout
