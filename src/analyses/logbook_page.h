#pragma once

#include <QtGlobal>
#include <vector>

#include "analyses/analysis_owners.h"
#include "records/kind_page.h"
#include "records/list_content.h"

class AnalysisPages;

// The logbook page: the dated entries of the chosen pond, the period and category filters, the
// identical and similar searches and the sum of the listed amounts.
class LogbookPage : public KindPage {
public:
    LogbookPage(AnalysisPages &pages, const AnalysisOwners &owners);
    RecordKind kind() const override { return RecordKind::logbook; }
    void open() override { cmd_logbook_Click(); }
    void build_list() override { logbook_log(); }
    void prepare_sheet() override;
    void display() override { affichage_logbook(); }
    // A picked entry is what the identical and similar searches start from.
    void record_picked(qsizetype first) override;

    void cmd_logbook_Click();
    void logbook_log();
    void affichage_logbook();
    // A category picked in the category box: its subject suggestions.
    void cbo_tab1_2_Click();
    ListBuild make_list();
    const std::vector<qsizetype> &rows() const { return rows_; }

private:
    // The sheet made ready with no current record, beside the list of the last build.
    void prepare_sheet_of_list();
    AnalysisPages &pages_;
    AnalysisOwners o_;
    std::vector<qsizetype> rows_;
};
