#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/core/own_messages.h"

// The files an end no one saw (a signal, the session's end, a lost display) kept records or
// measurements in, which the next start names, once. Each is noted in a list in the program folder
// as it is written; the start also looks, in every folder such a file can go, for files of the
// names the program gives them, so that a file the list could not take is named all the same.
namespace kept_files {

// The folders a file kept at an end goes into, the first that takes it: beside `file` (the data
// file or controller file it could not go into; none when empty), the program folder, the user's
// documents folder, the temporary folder. The start looks for kept files in the same folders.
QStringList places(const QString &file);

// Notes `path` for the next start. Copies of the program ending at once each add their own note:
// no note is written over another's. False, `error` naming the list, where the program folder
// does not take the note (the next start still finds the file where it looks).
bool note(const QString &path, own_messages::Message *error = nullptr);

// Where a file kept at an end goes in `folder`, for the data file or controller file whose name
// without its suffix is `base`: "<base>_kept.<suffix>", and "<base>_kept_<n>.<suffix>" for a
// `try_number` above 1. A name that leaves no base (".qvr") gives the program's, as where no file
// was chosen, so that every kept file is of a name the start looks for.
QString kept_path(const QString &folder, const QString &base, int try_number, const QString &suffix);

// The paths a list of kept files holds (the noted ones and the named ones alike): one full path a
// line (`list_line`), empty lines left out; at most the first MB is read, a longer list not being
// the program's.
QStringList parse_list(QByteArrayView bytes);
// The line of a list that holds `path`: its UTF-8; a path holding a line feed (a file name may)
// starts its line with "%", its "%" and line feeds then written as "%25" and "%0A".
QByteArray list_line(const QString &path);

// Whether `file_name` is a name the program gives a kept file: "<name>_kept.qvr",
// "<name>_kept_<n>.qvr", and the same with ".da1".
bool is_kept_name(const QString &file_name);

// The kept files to be named at this start: those noted since the last start (the list goes), then
// those of a kept name lying in `folders` (regular files of this user) that no start has named
// yet; each once, those gone left out.
QStringList to_name(const QStringList &folders);

// `paths` have been named: later starts leave them unnamed for as long as each lies there (the
// user may open one and save it as a data file of his own). Where the program folder does not
// take that note, they are named again at the next start.
void named(const QStringList &paths);

} // namespace kept_files
