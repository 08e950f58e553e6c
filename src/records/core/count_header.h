#pragma once

#include <QString>

namespace list_rows {

// The column header that carries the row count: the header's text alone while the list has no
// row, else the text, ": (", the count, a blank, the word for records in lower case and ")".
QString count_header(const QString &text, qsizetype count, const QString &records_word);

} // namespace list_rows
