#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "iks/core/iks_rows.h"
#include "platform/core/file_stamp.h"
#include "platform/core/own_messages.h"

// The data file of the accepted measurements (".da1") and their CSV export. A data file holds
// the row count " N ", the eleven column titles and one line per row, every field followed by a
// TAB, every line ended by CR LF, in Windows-1252.
namespace iks_data_file {

using Titles = std::array<QString, iks_rows::field_count>;

inline constexpr qint64 max_bytes = qint64(2) * 1024 * 1024 * 1024;

enum class Status { ok, missing, refused };

struct Contents {
    Titles titles;
    std::vector<iks_rows::Row> rows; // in file order
};

struct ReadResult {
    Status status = Status::refused;
    QString error; // in English
    // Why the file was refused; with ok, a warning (a count above or below the rows the file
    // holds).
    own_messages::Message message;
    // The file holds lines after the rows its count announces, which were not loaded: a save
    // over it would lose them.
    bool partly_read = false;
    Contents contents;
    FileStamp stamp; // the file as it was read, by `read`
};
// Reads a whole data file before anything is shown. Refused, naming the file: a file that cannot
// be read, has no title line, or has a title or row line with fewer than ten TABs. Only the rows
// the count announces are read; a count above the rows present loads the rows there are, with a
// warning; a count below the lines present loads the rows it announces, with a warning, and the
// file counts as partly read. Field 11 loses the TAB that ends it (nothing else); "," becomes "." in fields 3
// to 10.
ReadResult read(const QString &path);
ReadResult parse(const QByteArray &bytes, const QString &name);
// As `parse`, the bytes handed over `piece` at a time as `read` gets them from the system: a file
// loads the same whatever pieces it arrives in.
ReadResult parse_in_pieces(const QByteArray &bytes, const QString &name, qsizetype piece);

// The bytes of a data file. A TAB, CR or LF inside a field is written as a blank, so the fields
// never shift when the file is read back. False (and `error` set) when a text has a character
// Windows-1252 cannot hold.
bool bytes(const Titles &titles, const std::vector<iks_rows::Row> &rows, QByteArray &out,
           own_messages::Message *error, const QString &path);
// Writes the file through a temporary file renamed over the old one; the old file stays after
// any failure, which `error` names. `stamp`, when given, receives the written file's stamp.
bool write(const QString &path, const Titles &titles, const std::vector<iks_rows::Row> &rows,
           own_messages::Message *error, FileStamp *stamp = nullptr);
// The same into a new file only: nothing that lies at `path`, or comes there while the file is
// written, is replaced (the writing then fails, the file there untouched).
bool write_new(const QString &path, const Titles &titles, const std::vector<iks_rows::Row> &rows,
               own_messages::Message *error);

// The CSV form for spreadsheets: fields separated by ";", titles and file names quoted, "." of
// the channel values written ",". A field holding ";", a quote or a line break is quoted with its
// quotes doubled, so it stays one field.
bool csv_bytes(const Titles &titles, const std::vector<iks_rows::Row> &rows, QByteArray &out,
               own_messages::Message *error, const QString &path);
bool write_csv(const QString &path, const Titles &titles, const std::vector<iks_rows::Row> &rows,
               own_messages::Message *error);

// Where the bytes of a data file that was not read whole are kept before a save writes over it,
// beside it: set.da1 gives set_as_read.da1, and for a `try_number` above 1, when that name is
// taken, set_as_read_2.da1, set_as_read_3.da1, ...
QString as_read_copy_path(const QString &path, int try_number = 1);

// Where accepted measurements that could not be written into their data file at an unattended
// end are kept, in `folder`: set.da1 gives set_kept.da1, and for a `try_number` above 1
// set_kept_2.da1, ...
QString kept_path(const QString &folder, const QString &path, int try_number = 1);

// The name shown for a data file: a blank, a quote, the file name without its extension, a
// blank and a quote.
QString display_name(const QString &path);

} // namespace iks_data_file
