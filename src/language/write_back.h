#pragma once

#include <QString>

#include "platform/core/file_stamp.h"

class LanguageTexts;
class QWidget;

// The files a window reads whole when it opens and writes back whole when it closes (its settings
// files, the links file): what such a write may go over.
namespace write_back {

// The file at `path` as a read left it: `stamp` taken before the read (a change while it was read
// then shows as a change), `read` whether the file was read, `created` whether the reader wrote
// a new file there because none was.
void note_read(KnownFile &known, const QString &path, const FileStamp &stamp, bool read, bool created);

// Whether the file at `path` may be written over now: yes where nothing lies or the file is the
// one read or last written, unchanged; a file changed on disk since is replaced only when the user
// says so; a file the program did not read is left as it is, and the user is told.
bool allowed(QWidget *parent, LanguageTexts &texts, const KnownFile &known, const QString &path);

} // namespace write_back
