#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/file_stamp.h"
#include "platform/core/own_messages.h"
#include "records/core/record_table.h"

// The data file (".qvr"): the marker line, the record count, then the record lines in table
// order, Windows-1252 with CR LF. The export file (".exp") read by the import has the same
// layout.
namespace data_file {

inline const QString marker = QStringLiteral("<torvalemnistro>");
// No data or export file is larger: 2 GiB is about nine million records, and entries keep
// 32-bit offsets into the file's bytes.
inline constexpr qint64 max_file_size = qint64(1) << 31;

enum class Status {
    ok,
    missing,
    unreadable,
    empty,
    wrong_marker,
    too_large,
    no_memory, // the memory the file's records need could not be had
    changing,  // another program wrote the file again during every reading
};

struct Contents {
    Status status = Status::unreadable;
    QString error; // why it was not read, naming the file (not for a wrong marker), in English
    own_messages::Message message; // the same, to be shown in the user's language
    RecordTable table;             // entries 1 to nb_fiches × lines per record
    int nb_fiches = 0;             // the count the table holds
    int announced = 0;             // the count line of the file
    qint64 lines = 0;              // record lines in the file, empty lines past the count left out
    bool short_file = false;       // fewer lines than the count announces: the count follows the lines
    bool long_file = false;        // more lines than the count announces: the count follows the lines
    // Line ends no writer makes: a CR without its LF in a file whose other lines end with CR LF
    // (mixed_line_ends), or lines past the announced records, empty ones included, which the
    // reading drops (empty_lines_past). Either may be a line split in two or a line lost, and the
    // records after it read one line off, though the count seems right. A file whose lines all
    // end with a lone CR reads as it announces.
    bool stray_line_ends = false;
    bool mixed_line_ends = false;
    bool empty_lines_past = false;
    FileStamp stamp; // the file as it was read

    // Read as its count line announces: a file written back from a table read otherwise would
    // not hold what the file held.
    bool as_announced() const { return !short_file && !long_file && !stray_line_ends; }
};

// What makes a file read otherwise than it announces, to be told in the user's language; no
// message for a file read as it announces.
own_messages::Message finding(const Contents &c);

// Reads a whole file into memory and cuts it into records. A line ends only at CR, an LF right
// after it belonging to the line end and any other LF to the line, so a file whose CR were lost
// has no marker line. Every line after the count line
// goes into the next entry; the lines, not the count, decide how many records there are: a
// damaged count must not make up empty records that the next save would write. The records are
// whole: a part record at the end is completed with empty entries. Empty lines after the
// announced records hold nothing and are dropped, though the file then does not count as read as
// it announces (stray_line_ends).
// A file written by another program while it is read (its stamp before the reading differs from
// its stamp after) is read anew; one changed in the last two seconds is read twice and taken
// only when both readings give the same bytes. One written again through every reading is refused
// (`changing`), and so is one whose records need more memory than the program may have
// (`no_memory`): either way the message names the file, and nothing is kept of it.
Contents read(const QString &path, int lines_per_record);
// The same over bytes already read; `path` is the file named in a refusal.
Contents parse(const QByteArray &bytes, const QString &path, int lines_per_record);
Contents parse(const FileBytes &bytes, const QString &path, int lines_per_record);

// Only whether the first line is the marker, ended by CR or by the end of the file.
Status check_marker(const QString &path, own_messages::Message *error = nullptr);
// The same over the file's first bytes (the marker's length and one more are enough).
Status check_marker_bytes(const QByteArray &head, const QString &path,
                          own_messages::Message *error = nullptr);

enum class Form {
    data,     // the count and numbers as plain decimal text
    backup,   // the count and numbers in print form (a blank before and after)
    imported, // the count in print form, the entries as they stand
};
// The whole file. An entry holding a CR or an LF, which would end its line early, is written as
// record_layout::storable_entry() gives it: the file always reads as it announces. False when an
// entry holds a character the file cannot store; `error` then names the file and the record line.
bool encode(const RecordTable &table, int nb_fiches, int lines_per_record, Form form, QByteArray &out,
            const QString &path, own_messages::Message *error);
// Encodes and writes atomically (a temporary file renamed over the old one), a block at a time:
// the file never stands whole in memory. A character the file cannot store stops the writing
// before the old file is touched. `stamp`, when given, receives the written file's stamp.
bool write(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record, Form form,
           own_messages::Message *error, FileStamp *stamp = nullptr);

// The same as `Form::data`, into a new file only: nothing that lies at `path`, or comes there
// while the file is written, is replaced (the writing then fails, the file there untouched).
bool write_new(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record,
               own_messages::Message *error);

struct Saved {
    bool data = false;   // the data file was written
    bool backup = false; // and its backup copy too
    own_messages::Message data_error, backup_error;
    FileStamp data_stamp; // the data file as written
};
// The data file and its backup copy (backup_path()) in one pass over the records, each line
// encoded once where both files hold it alike. When the data file cannot be written neither
// file changes; a backup copy that cannot be written leaves the data file written.
Saved write_with_backup(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record);

// Names derived from a data file's path, from its real base name and suffix: pond.qvr gives
// pond.bak, pond_old.qvr and POND; garden.exp gives garden.qvr.
QString backup_path(const QString &path);
QString old_copy_path(const QString &path);
QString imported_path(const QString &export_path);
QString shown_name(const QString &path);
// Where the bytes of a data file that was not loaded as it announces are kept before the first
// save over it, beside it: pond.qvr gives pond_as_read.qvr, and for a `try_number` above 1, when
// that name is taken, pond_as_read_2.qvr, pond_as_read_3.qvr, ...
QString as_read_copy_path(const QString &path, int try_number = 1);
// Where the backup copy lying beside that file is kept at the same time, beside the copy of the
// file: pond.qvr gives pond_as_read.bak, then pond_as_read_2.bak, ...
QString as_read_backup_path(const QString &path, int try_number = 1);

// Where records that could not be written into the data file at an unattended end are kept, in
// `folder`: pond.qvr gives pond_kept.qvr, and for a `try_number` above 1 pond_kept_2.qvr, ...
QString kept_path(const QString &folder, const QString &path, int try_number = 1);

// A photo line of an export file rebuilt for the new data file: every photo, a bare file name,
// now named inside `photo_folder`. Names with a folder separator, "." and ".." are refused.
struct ImportedPhotos {
    QString line;
    int dropped = 0; // unreadable or past the hundredth photo
    int refused = 0; // names that would leave the photo folder
};
ImportedPhotos rebuild_imported_photos(const QString &line, const QString &photo_folder);

} // namespace data_file
