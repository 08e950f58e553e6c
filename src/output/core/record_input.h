#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class RecordTable;

// What the output composers share: the language texts by number, the lines of one record as
// texts, and the line end every generated text uses.
namespace output {

// Language text N. The composers never read the language part: a caller hands this in.
using TextOf = std::function<QString(int)>;

inline const QString crlf = QStringLiteral("\r\n");

// Lines 0 to 19 of the record whose first line is `first`, each as text.
QStringList record_lines(const RecordTable &table, qsizetype first, int lines_per_record = 20);

// A remarks or treatment line with every "#" turned into a CR: a stored break ("#" and the LF
// kept after it) becomes CR LF.
QString hashes_to_cr(const QString &stored);

} // namespace output
