/*
 * Turns stored record lines into the texts the output composers use.
 */
#include "output/core/record_input.h"

#include "records/core/record_table.h"

namespace output {

QStringList record_lines(const RecordTable &table, qsizetype first, int lines_per_record) {
    QStringList lines;
    lines.reserve(lines_per_record);
    for (int k = 0; k < lines_per_record; ++k)
        lines.append(table.text(first + k));
    return lines;
}

QString hashes_to_cr(const QString &stored) {
    QString s = stored;
    // Each "#" becomes one CR, so "a#\nb" turns into "a\r\nb".
    s.replace(QChar('#'), QChar('\r'));
    return s;
}

} // namespace output
