#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/core/own_messages.h"

// The web links file "internet.dat": 34 lines, caption and address of 17 links in turn, written
// as Windows-1252 with CR LF like the program's other small files. The main window and the
// graph window read it through this one reader.
namespace links_file {

inline constexpr int nb_liens = 34;
// What a line missing from a short file reads as.
inline const QString marker = QStringLiteral("Réservé Internet");
// The most a links file ever holds; a larger one is refused rather than read into memory.
inline constexpr qint64 max_bytes = 1024 * 1024;

// The 34 lines of a new file, with the maker's hosts of the moment.
QStringList defaults();

struct Loaded {
    bool ok = false;      // the file was read (after being written or repaired when needed)
    QStringList lines;    // always nb_liens entries: what was read, however far it got
    bool written = false; // the file was created or repaired on disk
    own_messages::Message error;
};

// Reads the file, writing the defaults first when it is missing; a file shorter than 34 lines
// gets the marker in its missing lines, the defaults in lines 27 to 34 where they hold the
// marker, and is rewritten and read again. Lines beyond the 34th are not read.
Loaded charge(const QString &path);

// One reading of a file of these bytes: its 34 lines, a missing line as the marker, the defaults
// in lines 27 to 34 where they hold the marker; `repair` when the file must be rewritten with
// them (it was short or had such a marker).
struct Parsed {
    QStringList lines;
    bool repair = false;
};
Parsed parse(QByteArrayView bytes);

// Every line the file holds, as many as there are (the graph window's own copy); an empty
// list when it cannot be read.
QStringList read_all(const QString &path);

// Writes `lines` (nb_liens of them) replacing the file; false with `error` naming the file.
bool write(const QString &path, const QStringList &lines, own_messages::Message *error = nullptr);

// The shape of a user link's address that is stored: longer than "http" and starting with it
// in small letters; anything else resets the link.
bool user_address_accepted(const QString &address);

} // namespace links_file
