#pragma once

#include "records/core/record_range.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

class RecordTable;

// The suggestion lists of the sheet's combo boxes: the values that records of the same kind in
// the same pond already hold in a line, then a few texts of the language file, each value once
// in the order first met. Empty values are left out.
namespace suggestions {

struct Request {
    QString kind_word; // records of this kind count
    int line = 0;      // the line whose values are collected
    // When not 0, only records whose line `filter_line` reads `filter_text` count (the fish
    // descriptors of one variety).
    int filter_line = 0;
    QString filter_text;
    QString pond;            // the pond selector's text: the owning pond (line 19) of the records
    bool every_pond = false; // the pond page: records of every pond count
};

// One pass over the records: linear in their number. `end` is the last line of the records.
// `only`, when given, holds the records that can count (those of the kind, of the pond unless
// every pond counts), in table order.
QStringList build(const RecordTable &table, qsizetype end, const Request &request, const QStringList &texts,
                  const RecordFirsts *only = nullptr);

// The lists of several lines of one kind and pond (a kind page fills its combos at once), in
// one pass: each record is looked at once for all its lines, so the lists cost what one of
// them costs. `lines[k]` gives list k, each the list build() gives for its line. No filter line.
// `only` as for build().
QVector<QStringList> build_lines(const RecordTable &table, qsizetype end, const QString &kind_word,
                                 const QString &pond, bool every_pond, const QVector<int> &lines,
                                 const QStringList &texts, const RecordFirsts *only = nullptr);

// The texts added after the records' values for a line of a kind (none with a filter line).
QStringList built_in(const QString &kind_word, int line, int filter_line, const QStringList &texts);

} // namespace suggestions
