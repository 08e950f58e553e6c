#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/own_messages.h"

// The 50-line settings file "merovandilstek.ini": what a new file holds, what an unset line
// is repaired to, and the three fields of the advertisement line.
namespace settings_lines {

inline constexpr int line_count = 50;
// The lines of the oldest files: a file shorter than that lost lines of its own, not ones that
// later versions added.
inline constexpr int oldest_line_count = 30;
inline const QString unset = QStringLiteral("Réservé Status");
inline const QString file_name = QStringLiteral("merovandilstek.ini");
// Fifty short lines: a larger file is not a settings file, and is not read into memory.
inline constexpr qint64 max_file_size = 1 << 20;

// Lines 1 to `count` of a newly created file.
QStringList new_file(int count = line_count);

enum class Repair { none, saved, in_memory };
// What reading the file does with `line` when it holds exactly the unset marker.
Repair repair_kind(int line);
QString repair_text(int line);

// Lines that hold a whole number the program cannot run without; a line that is not one is
// set back to its new-file value.
bool must_be_integer(int line);

// What reading the file makes of its lines. Every repair gives a line its new-file or repair
// text; nothing here touches the disk.
struct Repaired {
    QStringList lines; // the lines as the program holds them once read
    QStringList file;  // the same without the repairs kept in memory only: what a save writes
    bool save = false; // the file is to be written back
    QList<int> reset;  // lines whose number did not fit the integer its reader takes, in order
};

// The first part of the reading, before the first-start test: the file's lines cut or padded
// to `count` (padding asks for a save: a missing line up to `oldest_line_count` takes its
// new-file value, a later one the unset marker), the whole-number lines, and the lines whose number
// would not fit the integer its reader takes, which go back to their new-file value and are
// saved. A text without a leading number keeps its meaning (it reads as 0, and the unset
// marker keeps its repairs).
Repaired read(const QStringList &file_lines, int count = line_count);
// The rest, after the first-start dialog: line 5 trimmed, the advertisement line, the unset
// lines repaired and saved, line 27 given `new_guid` when it has no GUID, then the unset lines
// repaired in memory only.
Repaired complete(const QStringList &lines, const QString &new_guid);
// Both parts, as a start without the first-start dialog does them.
Repaired repair(const QStringList &file_lines, const QString &new_guid, int count = line_count);

// The message that names the file and the lines whose number did not fit.
own_messages::Message reset_note(const QString &path, const QList<int> &lines);

struct AdSetting {
    int mode = 0;    // 255: no advertisements
    int refresh = 0; // minutes
    QString address; // download counter
    // A field whose number does not fit the 16 bits its reader takes reads as its new-file
    // value (mode 0, refresh 10) and is flagged here.
    bool mode_reset = false;
    bool refresh_reset = false;
};
AdSetting parse_ad_setting(const QString &line);
QString format_ad_setting(const AdSetting &s);
// Three digits: the last three of "000" followed by the number.
QString three_digits(long long value);

} // namespace settings_lines
