#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "analyses/analysis_owners.h"
#include "analyses/core/analysis_rows.h"
#include "records/kind_page.h"
#include "records/list_content.h"

class AnalysisPages;
namespace analysis_lists {
class AnalysisContent;
}

// The analysis page: the water analyses of the chosen pond, newest first, with the computed CO2
// column, the sampling-point and period filters and the mini chart of the newest analyses.
class AnalysisPage : public KindPage {
public:
    AnalysisPage(AnalysisPages &pages, const AnalysisOwners &owners);
    RecordKind kind() const override { return RecordKind::analysis; }
    void open() override { cmd_analyse_Click(); }
    void build_list() override { analyse_log(); }
    // The chart shows the analyses the page would list, while the list shows another page's rows.
    void prepare_sheet() override;
    void display() override { affichage_analyse(); }
    // The chart follows the values just written, and is usable again after a Modify.
    void edit_ended() override { affichage_graphique(); }

    void cmd_analyse_Click();
    // Rebuilds the list: names and ticks the sampling-point entries first, then lists.
    void analyse_log();
    void affichage_analyse();
    // Draws the mini chart from the rows of the last build.
    void affichage_graphique();
    // The list as analyse_log hands it to the record list (the entries named and ticked first).
    ListBuild make_list();
    // The first lines of the listed analyses, newest first, as the last build left them.
    const std::vector<qsizetype> &rows() const { return rows_; }

    // The analyses as the list shows them, while it shows the list of the last build.
    analysis_rows::Listed listed() const;

private:
    // The list of analyse_log without its chart.
    void list_analyses();
    // The sheet and the chart of the rows of the last build, made ready with no current record.
    void prepare_sheet_of_rows();
    AnalysisPages &pages_;
    AnalysisOwners o_;
    std::vector<qsizetype> rows_;
    // The content the last build handed to the list, and whether it is still alive: the list
    // shows the analyses only while it shows that content.
    const analysis_lists::AnalysisContent *listed_ = nullptr;
    std::weak_ptr<const bool> listed_alive_;
};
