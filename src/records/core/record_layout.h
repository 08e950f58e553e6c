#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <span>

class RecordTable;

// The first lines of some records, in table order, as the record index keeps them.
using RecordFirsts = std::span<const qsizetype>;

// What the lines of a record hold, counted from its first line (the kind word).
namespace record_layout {

// Every layout counts on 20 lines a record, and the passes over the records step 20 lines
// whatever settings line 1 says.
inline constexpr int lines_per_record = 20;

inline const QString pond = QStringLiteral("ETANG");
inline const QString fish = QStringLiteral("POISSON");
inline const QString plant = QStringLiteral("PLANTE");
inline const QString equipment = QStringLiteral("MATERIEL");
inline const QString analysis = QStringLiteral("ANALYSE");
inline const QString logbook = QStringLiteral("LOGBOOK");
inline const QString disease = QStringLiteral("MALADIE");

enum Line : int {
    kind_line = 0,
    dates_line = 4,   // equipment: start and end date
    photos_line = 7,  // every kind but analyses
    ticks_line = 9,   // equipment: out of service, counted in the electricity figures
    region_line = 10, // pond
    link_line = 12,
    usage_line = 13,     // equipment: hours, days, months
    treatment_line = 13, // disease: the treatment, its line breaks stored as the remarks' are
    time_line = 14,      // analysis: time of the sample
    header_line = 18,
    pond_line = 19,
};

// `text` as line `line` of a record of kind word `kind` may be written into the data file, whose
// lines end at CR: the remarks (line 18) and a disease's treatment keep each line break in their
// "#" form; an owner (line 19) without a CR is the pond's whole name and stays as it is; in every
// other line each line end becomes a blank, as in a field of one line.
QString storable(QStringView kind, int line, const QString &text);
// The same for entry `i` of the table, its record's kind read from the table.
QString storable_entry(const RecordTable &table, qsizetype i, const QString &text);

// The time an analysis without one is taken at.
inline const QString default_analysis_time = QStringLiteral("14:30:00");

// The first lines of the records whose photo line is still a bare path, in table order, up to
// the first record (not an analysis) whose photo line already holds "[001]": a file is
// converted from its start, so the visit stops there. `end` is the last line of the table.
QVector<qsizetype> first_generation_photo_records(const RecordTable &table, qsizetype end);

// Gives every analysis without a time of day the default one; returns how many were changed.
int fill_default_analysis_times(RecordTable &table, qsizetype end);

// The first line of the first pond record, 0 when there is none. `only`, when given, holds the
// records to look at (the index's ponds).
qsizetype first_pond(const RecordTable &table, qsizetype end, const RecordFirsts *only = nullptr);

// How many ponds have a region that is still unset: one of `unset_texts`, or four characters
// or fewer, too short to be a real one. `only` as for first_pond.
int ponds_without_region(const RecordTable &table, qsizetype end, const QStringList &unset_texts,
                         const RecordFirsts *only = nullptr);

// The photo totals of an import: entries left out as unreadable or past the hundredth photo,
// and entries refused for naming a file outside the export's photo folder.
struct ImportedPhotoTotals {
    int dropped = 0;
    int refused = 0;
};
// Every photo line of an imported table (analyses have none) rebuilt so that its bare file
// names point into `photo_folder`.
ImportedPhotoTotals rebuild_imported_photo_lines(RecordTable &table, qsizetype end,
                                                 const QString &photo_folder);

} // namespace record_layout
