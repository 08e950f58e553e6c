#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

#include "records/core/sort_keys.h"

// What a page's list builder hands the record list: its columns, the records it lists and how
// each cell reads. The list asks for a cell only when it paints or sorts it, so a page of any
// length costs the builder one pass over the record table.
struct ListColumn {
    QString header; // the language text; the count column gets its count added by the list
    int width = 0;  // pixels; the hidden "index" column has 0
    sort_keys::Type sort = sort_keys::Type::text;
};

class ListContent {
public:
    virtual ~ListContent() = default;
    // Every column, the last one the hidden "index" column.
    virtual QVector<ListColumn> columns() const = 0;
    // The text of `column` (0-based) in the row of the record whose first line is `first`.
    virtual QString cell(qsizetype first, int column) const = 0;
    virtual sort_keys::Key sort_key(qsizetype first, int column) const = 0;
    // The order of `column` as one whole number a record, in the order of `records`: numbers in
    // the order of the column's keys, equal for equal keys. A long list is sorted on them without
    // a text key a row. False when the content cannot give them for this column.
    virtual bool order_numbers(const QVector<qsizetype> &records, int column,
                               std::vector<quint64> &out) const {
        (void)records;
        (void)column;
        (void)out;
        return false;
    }
    // The row is shown in red (gone fish and plants, equipment out of service).
    virtual bool red(qsizetype first) const {
        (void)first;
        return false;
    }
    // The records changed (an edit, a removal that renumbered them): whatever the content
    // worked out once from the records it lists is worked out again.
    virtual void records_changed() {}
};

// One build of the list, as a page's builder makes it.
struct ListBuild {
    std::unique_ptr<ListContent> content;
    // First lines of the listed records, in record-table order (or in the shown order when
    // `in_order` says so).
    QVector<qsizetype> records;
    // The column whose header carries the count of listed rows.
    int count_column = 0;
    // The order the rows are shown in: the key column and the direction. The pages whose
    // order settings line 10 keeps name their pair; a list with its own fixed order (the
    // analyses, newest first) has no pair, and a header click re-sorts it by its current key
    // without storing anything.
    int sort_column = 0;
    bool descending = false;
    bool has_sort_pair = true;
    // The builder handed `records` already in the order of the key column and direction (the
    // analyses, newest first): the list shows them as they are and reads no key until a header
    // click sorts it.
    bool in_order = false;
};
