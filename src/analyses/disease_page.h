#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "analyses/analysis_owners.h"
#include "records/kind_page.h"
#include "records/list_content.h"

class AnalysisPages;

// The disease page: the disease records of the chosen pond with their treatment text and dates.
class DiseasePage : public KindPage {
public:
    DiseasePage(AnalysisPages &pages, const AnalysisOwners &owners);
    RecordKind kind() const override { return RecordKind::disease; }
    void open() override { cmd_maladie_Click(); }
    void build_list() override { maladie_log(); }
    void prepare_sheet() override;
    void display() override { affichage_maladie(); }

    void cmd_maladie_Click();
    void maladie_log();
    void affichage_maladie();
    ListBuild make_list();
    // The treatment text between its stored form ("#" for a line break) and the box's.
    QString Remet_cr_maladie() const;
    QString retire_cr_maladie() const;
    const std::vector<qsizetype> &rows() const { return rows_; }

private:
    AnalysisPages &pages_;
    AnalysisOwners o_;
    std::vector<qsizetype> rows_;
};
