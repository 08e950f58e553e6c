#pragma once

#include <QString>
#include <QStringList>

class RecordTable;

// Pond names: how a typed name is stored, which names a pond may not take, and carrying a new
// name into the records of the pond.
namespace pond_names {

// A pond name holds at most 30 characters, and the same value goes into the pond's own lines 1
// and 19 and into line 19 of its records: cut in one place and whole in another, the selector
// (built from line 1) would lose the records.
inline constexpr int name_length = 30;
QString stored_name(const QString &typed);

// The most characters of a pond's name the selector shows and the pond lists go by: what a pond's
// name keeps, and what the selector's box takes. Only a damaged or foreign file has a longer name
// line (an earlier version kept a long name whole in line 19; one of a gigabyte holds the start-up
// for many seconds when it is read whole); such a name is cut there, and only that much of the
// line is read. The line itself stays as it is in the records.
inline constexpr qsizetype most_shown = name_length;
// `name` as the selector's box shows it: cut to `most_shown` characters, each line end a blank, a
// form the box takes as it stands. Only shown and compared, never written: the records keep the
// name as they hold it.
QString shown_name(const QString &name);
// Line `line` of the table in that form, without decoding more of a longer line than that.
QString shown_name(const RecordTable &table, qsizetype line);
// What the selector's entries show of ponds of the whole names `wholes`: each its shown form,
// unless two would read alike; those show their line ends by a mark (¶) and, longer than the box,
// their start, "…" and their end, so that two ponds are two entries the keeper tells apart.
QStringList entries(const QStringList &wholes);
// A pond's whole name: its own line 19, as its records' owner lines hold it; line 1 where line 19
// is empty. Line 1 may hold it cut to `most_shown`.
QString whole_name(const RecordTable &table, qsizetype first);
// Whether owner line `line` of the table files its record under the pond whose whole name is
// `pond`: the whole name, or the pond's shown form where no pond is so named whole (an earlier
// version filed records under the name cut as the selector showed it). Two ponds whose whole
// names differ keep their records apart.
bool names(const RecordTable &table, qsizetype line, const QString &pond);

// The five all-ponds entries of the selector, and the loaded language's own one.
bool is_all_ponds(const QString &text, const QString &own_all_ponds_text);

enum class Problem {
    none,
    empty,     // nothing, or only blanks
    all_ponds, // the all-ponds entry: records would be stored under "every pond"
    no_pond,   // the owner that the deletion of a pond gives to its records
    taken,     // another pond has it whole: records of the two ponds would merge for good
};
// Whether `name` (as stored) may name a pond; another pond's whole name is taken. `own_first` is
// the first line of the pond being renamed, 0 for a new one: its own name is not "taken". `end`
// is the last line of the records.
Problem check(const RecordTable &table, qsizetype end, const QString &name, qsizetype own_first,
              const QString &all_ponds_text, const QString &no_pond_text);

// Whether a pond record of the table is named `name` (its line 1, or its line 19 where an earlier
// version kept a longer name whole).
bool names_a_pond(const RecordTable &table, qsizetype end, const QString &name);

// Every record whose owning pond (line 19) is one of `old_names`, each compared whole, gets
// `new_name` there, whatever its kind. Returns how many records changed.
int rename(RecordTable &table, qsizetype end, const QStringList &old_names, const QString &new_name);

} // namespace pond_names
