#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/core/own_messages.h"

class RecordTable;

// The export: a chosen selection of the records, with copies of their photos, written into a
// new export folder that the import reads back. The open data file is never changed.
namespace export_run {

// The kinds in export order; ponds are always exported.
enum Kind : int { fish, plant, equipment, analysis, logbook, disease, pond, kind_count };

// The export dialog's choices.
struct Request {
    std::array<bool, kind_count> kinds = {true, true, true, false, false, false, true};
    bool removed = false; // gone fish and plants, equipment out of service
    bool pictures = true; // photo lines and photo copies
    bool prices = false;  // price lines (a logbook entry's amount)
    bool retailers = false;
};

// The kind of the record whose first line is `first`, by its exact kind word; -1 for none.
int kind_of(const RecordTable &table, qsizetype first);
// Gone fish and plants (line 9 the number 1), equipment out of service (line 9 begins with 1).
bool is_gone(const RecordTable &table, qsizetype first, int kind);
// The one selection rule that the dialog's counts and the run share: a record of a kind is
// taken unless it is gone while removed records are not asked for. The kind's box is not
// looked at here.
bool taken(const RecordTable &table, qsizetype first, int kind, bool removed);
// The photos of a photo line: its entries with a path.
int photo_count(const QString &photo_line);

struct Counts {
    std::array<int, kind_count> records{};
    std::array<int, kind_count> photos{}; // analyses have none: their line 7 is a parameter
    // The photos of the ticked kinds and of the ponds: the copies a run makes with pictures on.
    int photo_total = 0;
};
Counts count(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request);

// The lines of the export file: the marker, the count and every taken record's lines in print
// form. Photo lines are rewritten by the run; here they are as `photo_line` gives them.
struct Collected {
    QVector<qsizetype> firsts; // the taken records, in export order
    QStringList lines;         // without the marker and the count
};
Collected collect(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request);

// A name that names one entry of a folder: not empty, no "/", not "." or "..", no control
// character.
bool is_one_component(const QString &name);
// `name`, or the first of name_2, name_3, ... (before its extension) that `used` does not hold.
QString unique_name(const QString &name, const QSet<QString> &used);

struct Result {
    bool ok = false;
    bool folder_exists = false;    // the export folder is there already: nothing was written
    own_messages::Message failure; // what stopped the run, naming the file and the cause
    QString removed_folder;        // the export folder the failed run had made and took away again
    QStringList missing_photos;    // photos that were not there (or not regular files) to copy
    int records = 0;
    int copies = 0;
};

// Creates `target`/`name`, its "photo" folder, the photo copies and the export file
// `name`.exp, written whole or not at all. `progress` is told the copies made so far. A photo
// file that is not there, no regular file or larger than any photo is not copied: its entry
// stays, by its bare name. A run that fails once its folder is made removes the folder.
Result run(const RecordTable &table, qsizetype end, int lines_per_record, const Request &request,
           const QString &target, const QString &name, const std::function<void(int)> &progress = {});

} // namespace export_run
