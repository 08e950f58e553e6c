#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "records/core/count_header.h"

class RecordTable;
class RecordValue;

// What the three lists of this page group share: reading a record's date and time once for a
// whole list, the date column's form, the count header and the forms of the hidden "index"
// column.
namespace list_rows {

// A record line read as a date: a date value, or a text in the data file's date form, day and
// month of one or two digits and a year of four (blanks around it allowed). Invalid when it is
// neither; such a record has an empty date cell and no period test applies to it.
QDate read_date(const RecordTable &table, qsizetype line);
QDate read_date(const RecordValue &value);
// A record line read as a time of day ("H:MM:SS", "HH:MM:SS" or "HH:MM"); invalid otherwise.
QTime read_time(const RecordTable &table, qsizetype line);

// The date column: "yyyy/mm/dd", empty for an unreadable date.
QString date_cell(const QDate &date);

// The hidden "index" column of the analysis and logbook lists: the first line's index with the
// blank of a non-negative number before it (" 41").
QString index_cell(qsizetype first);
// The disease list writes the bare digits ("41").
QString plain_index_cell(qsizetype first);

} // namespace list_rows
