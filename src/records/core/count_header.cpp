/*
 * Appends a record count to a list's header text, and leaves the text bare when there are no
 * records.
 */
#include "records/core/count_header.h"

namespace list_rows {

QString count_header(const QString &text, qsizetype count, const QString &records_word) {
    if (count <= 0) return text;
    // For example, "Mail", 3, "Records" gives "Mail: (3 records)".
    return text + QStringLiteral(": (") + QString::number(count) + QChar(' ') + records_word.toLower() +
           QChar(')');
}

} // namespace list_rows
