#pragma once

#include <QString>
#include <array>
#include <memory>

#include "analyses/core/analysis_rows.h"
#include "analyses/core/logbook_rows.h"
#include "records/list_content.h"

class RecordStore;

// What the three lists of the analysis, logbook and disease pages show, read from the record
// store cell by cell as the list paints or sorts them. Columns are counted from 0 here, as the
// record list counts them.
namespace analysis_lists {

// The analysis list: eighteen columns, the hidden "index" and "rem" last; newest first by one
// key of date and time, which the date column's sort key carries.
class AnalysisContent : public ListContent {
public:
    // `headers`: the eighteen header texts; `cells`: whether the pond column shows the pond,
    // whether the CO2 column is computed and from which columns. The date column's key is read
    // from the record each time, so a date changed by an edit sorts where it now belongs.
    AnalysisContent(const RecordStore &store, QVector<QString> headers, analysis_rows::CellOptions cells);
    QVector<ListColumn> columns() const override;
    QString cell(qsizetype first, int column) const override;
    sort_keys::Key sort_key(qsizetype first, int column) const override;
    const analysis_rows::CellOptions &cell_options() const { return cells_; }
    // Expires when this content is gone: whoever keeps its address knows whether it still holds.
    std::weak_ptr<const bool> alive() const { return alive_; }

private:
    const RecordStore &store_;
    QVector<QString> headers_;
    analysis_rows::CellOptions cells_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The headers of the analysis list: the texts of columns 1 to 4 (`texts`: language texts by
// number), the twelve parameter names, "index" and "rem".
QVector<QString> analysis_headers(const std::array<QString, 4> &first_four,
                                  const QStringList &parameter_names);

// The logbook list: date, category, subject, remarks (with the count), the pond while all ponds
// are shown, the hidden "index".
class LogbookContent : public ListContent {
public:
    LogbookContent(const RecordStore &store, QVector<QString> headers, bool all_ponds);
    QVector<ListColumn> columns() const override;
    QString cell(qsizetype first, int column) const override;
    sort_keys::Key sort_key(qsizetype first, int column) const override;

private:
    const RecordStore &store_;
    QVector<QString> headers_;
    bool all_ponds_;
};

// The disease list: date, pond or fish, line 4, line 3 (with the count), the hidden "index".
class DiseaseContent : public ListContent {
public:
    DiseaseContent(const RecordStore &store, QVector<QString> headers, bool all_ponds);
    QVector<ListColumn> columns() const override;
    QString cell(qsizetype first, int column) const override;
    sort_keys::Key sort_key(qsizetype first, int column) const override;

private:
    const RecordStore &store_;
    QVector<QString> headers_;
    bool all_ponds_;
};

} // namespace analysis_lists
