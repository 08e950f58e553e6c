/*
 * Supplies the record list with what its analysis, logbook and disease lists show: each content
 * class lays out the columns with their widths and sort types, and hands cell text and sort keys
 * to the row helpers of its kind, which read the record store's fiches table. The list counts
 * columns from 0, while the row helpers number them from 1, so every call adds one before asking.
 * Each content keeps only a reference to the store, which must outlive it.
 */
#include "analyses/analysis_lists.h"

#include <QDate>
#include <QTime>

#include "analyses/core/disease_rows.h"
#include "analyses/core/list_rows.h"
#include "records/core/record_store.h"
#include "records/core/record_value.h"

namespace analysis_lists {

namespace {
// Eighteen widths in column order; the two zero widths are the hidden "index" and "rem" columns.
constexpr int analysis_widths[analysis_rows::column_count] = {83, 88, 146, 78, 37, 37, 37, 37, 37,
                                                              37, 37, 37,  37, 37, 37, 37, 0,  0};
// Offsets from a record's first line to its time and date lines.
constexpr qsizetype analysis_time_line = 14, analysis_date_line = 15;
// The remarks column takes the space of the pond column when only one pond is listed.
constexpr int logbook_column_width = 150, logbook_remarks_all = 270, logbook_remarks_one = 420;
// The trailing zero is the hidden "index" column.
constexpr int disease_widths[disease_rows::column_count] = {100, 150, 200, 400, 0};

// The analysis date column orders by the date and then the time of day, as one number: the list
// shows the newest analysis first and a later analysis of the same day above an earlier one.
sort_keys::Key instant_key(const RecordTable &table, qsizetype first) {
    // A record with no readable date gets this fixed key instead of a number key.
    const QDate date = list_rows::read_date(table, first + analysis_date_line);
    if (!date.isValid()) return sort_keys::Key{0, {}, true};
    const QTime time = list_rows::read_time(table, first + analysis_time_line);
    // The time adds milliseconds plus one, so a missing time gives 0 and sorts below any valid
    // time of the same day, midnight included (which gives 1).
    const double t = time.isValid() ? time.msecsSinceStartOfDay() + 1 : 0;
    // The largest time part is 86,400,000, below the day multiplier: day J at 23:59:59.999 gives
    // J·86,400,001 + 86,400,000, still below day J+1 with no time.
    return sort_keys::number_key(double(date.toJulianDay()) * 86'400'001.0 + t);
}
} // namespace

QVector<QString> analysis_headers(const std::array<QString, 4> &first_four,
                                  const QStringList &parameter_names) {
    QVector<QString> h;
    h.reserve(analysis_rows::column_count);
    for (const QString &t : first_four)
        h.append(t);
    // value() yields an empty header for any name that parameter_names does not reach.
    for (int k = 0; k < 12; ++k)
        h.append(parameter_names.value(k));
    h.append(QStringLiteral("index"));
    h.append(QStringLiteral("rem"));
    return h;
}

AnalysisContent::AnalysisContent(const RecordStore &store, QVector<QString> headers,
                                 analysis_rows::CellOptions cells)
    : store_(store), headers_(std::move(headers)), cells_(cells) {}

QVector<ListColumn> AnalysisContent::columns() const {
    QVector<ListColumn> c;
    for (int i = 0; i < analysis_rows::column_count; ++i) {
        ListColumn col{headers_.value(i), analysis_widths[i], sort_keys::Type::text};
        // Converts to the row helpers' 1-based numbering before comparing with their column
        // constants.
        const int column = i + 1;
        if (column == analysis_rows::date_column)
            col.sort = sort_keys::Type::number;
        else if (column == analysis_rows::time_column)
            col.sort = sort_keys::Type::time;
        else if (column >= analysis_rows::first_parameter_column && column <= analysis_rows::co2_column)
            col.sort = sort_keys::Type::number;
        else if (column == analysis_rows::index_column)
            col.sort = sort_keys::Type::number;
        c.append(col);
    }
    return c;
}

QString AnalysisContent::cell(qsizetype first, int column) const {
    return analysis_rows::cell(store_.table_fiches(), first, column + 1, cells_);
}

sort_keys::Key AnalysisContent::sort_key(qsizetype first, int column) const {
    const int c = column + 1;
    if (c == analysis_rows::date_column) return instant_key(store_.table_fiches(), first);
    if (c == analysis_rows::time_column)
        return sort_keys::time_key(list_rows::read_time(store_.table_fiches(), first + analysis_time_line));
    // The hidden index sorts by the record's first line in the table, that is, by its place in the
    // store.
    if (c == analysis_rows::index_column) return sort_keys::number_key(double(first));
    if (c >= analysis_rows::first_parameter_column && c <= analysis_rows::co2_column)
        return sort_keys::number_key(RecordValue(cell(first, column)));
    return sort_keys::text_key(cell(first, column));
}

LogbookContent::LogbookContent(const RecordStore &store, QVector<QString> headers, bool all_ponds)
    : store_(store), headers_(std::move(headers)), all_ponds_(all_ponds) {}

QVector<ListColumn> LogbookContent::columns() const {
    QVector<ListColumn> c;
    c.append({headers_.value(0), logbook_column_width, sort_keys::Type::date});
    c.append({headers_.value(1), logbook_column_width, sort_keys::Type::text});
    c.append({headers_.value(2), logbook_column_width, sort_keys::Type::text});
    c.append(
        {headers_.value(3), all_ponds_ ? logbook_remarks_all : logbook_remarks_one, sort_keys::Type::text});
    // The pond column exists only for all ponds, which shifts the index column; sort_key asks
    // logbook_rows for that position with the same flag.
    if (all_ponds_) c.append({headers_.value(4), logbook_column_width, sort_keys::Type::text});
    c.append({QStringLiteral("index"), 0, sort_keys::Type::number});
    return c;
}

QString LogbookContent::cell(qsizetype first, int column) const {
    return logbook_rows::cell(store_.table_fiches(), first, column + 1, all_ponds_);
}

sort_keys::Key LogbookContent::sort_key(qsizetype first, int column) const {
    const int c = column + 1;
    // The logbook date is read from the record's second line, not from the cell text.
    if (c == logbook_rows::date_column)
        return sort_keys::date_key(list_rows::read_date(store_.table_fiches(), first + 1));
    if (c == logbook_rows::index_column(all_ponds_)) return sort_keys::number_key(double(first));
    return sort_keys::text_key(cell(first, column));
}

DiseaseContent::DiseaseContent(const RecordStore &store, QVector<QString> headers, bool all_ponds)
    : store_(store), headers_(std::move(headers)), all_ponds_(all_ponds) {}

QVector<ListColumn> DiseaseContent::columns() const {
    QVector<ListColumn> c;
    for (int i = 0; i < disease_rows::column_count; ++i)
        c.append({i + 1 == disease_rows::index_column ? QStringLiteral("index") : headers_.value(i),
                  disease_widths[i], sort_keys::Type::text});
    // The first column is the date; every other column, except the index, sorts as text.
    c[0].sort = sort_keys::Type::date;
    c[disease_rows::index_column - 1].sort = sort_keys::Type::number;
    return c;
}

QString DiseaseContent::cell(qsizetype first, int column) const {
    return disease_rows::cell(store_.table_fiches(), first, column + 1, all_ponds_);
}

sort_keys::Key DiseaseContent::sort_key(qsizetype first, int column) const {
    const int c = column + 1;
    if (c == disease_rows::date_column)
        return sort_keys::date_key(list_rows::read_date(store_.table_fiches(), first + 1));
    if (c == disease_rows::index_column) return sort_keys::number_key(double(first));
    return sort_keys::text_key(cell(first, column));
}

} // namespace analysis_lists
