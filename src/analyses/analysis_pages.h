#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "analyses/analysis_owners.h"
#include "analyses/core/analysis_rows.h"
#include "analyses/core/filters.h"
#include "analyses/core/sampling_points.h"
#include "analyses/core/subject_words.h"
#include "platform/core/hook.h"
#include "records/core/record_kind.h"

class AnalysisPage;
class KindPage;
class DiseasePage;
class LogbookPage;
class QAction;
class QPushButton;

// The analysis, logbook and disease pages as one part: the three pages, the filters of their
// lists with their menus and indicator, the analysis-parameter names and the subject words of
// the similar search.
class AnalysisPages {
public:
    using Owners = AnalysisOwners;
    explicit AnalysisPages(const Owners &owners);
    ~AnalysisPages();
    // Wires the kind buttons, the filter menus and the identical and similar commands; the frame
    // calls it once its controls exist.
    void connect_pages();

    // What the part asks of the frame: the page of a kind (null until the part that builds it
    // registers it).
    struct FrameHooks {
        Hook<KindPage *(RecordKind)> page{"AnalysisPages::page"};
    };
    void set_frame_hooks(FrameHooks hooks);

    // The options dialog's boxes this part reads and writes: the word boxes of the similar
    // search and the parameter-name boxes. The dialog sits above this part; the frame hands
    // their reading and writing in.
    struct OptionBoxes {
        Hook<std::array<bool, subject_words::count>()> words_ticked{"AnalysisPages::words_ticked"};
        Hook<void(int k, const QString &caption)> show_word{"AnalysisPages::show_word"};
        Hook<void(int k, const QString &name)> show_parameter_name{"AnalysisPages::show_parameter_name"};
    };
    void set_option_boxes(OptionBoxes boxes);
    // The hooks no seam set.
    QStringList missing_hooks() const;

    AnalysisPage &analysis() { return *analysis_; }
    LogbookPage &logbook() { return *logbook_; }
    DiseasePage &disease() { return *disease_; }
    // The analyses the analysis list shows, with the parameter names, as the graphs chart them.
    analysis_rows::Listed listed_analyses() const;

    // ---------------------------------------------------------------- parameter names
    // Settings line 28 into the language texts of the twelve names, the options dialog's boxes
    // and nom_paramètre.
    void nom_paramètres();
    // The names for other windows, 1 to 12 (0 unused).
    const std::array<QString, 13> &nom_paramètre() const { return nom_paramètre_; }
    // The parameters (1 to 11) that carry the pH and KH markers while the CO2 column is set up;
    // 0 for none.
    int num_ph() const { return num_ph_; }
    int num_kh() const { return num_kh_; }
    void set_markers(int ph, int kh);

    // ---------------------------------------------------------------- filters
    // The filters of the lists, which the view menus' check marks show and settings lines 5, 6,
    // 7, 21 and 22 to 26 keep.
    const AnalysisFilters &filters() const { return filters_; }
    // Status panel 5: language text 174 while any list filter is on, else empty.
    void test_filtre();
    // The sampling-point entries: their captions from the analyses of the chosen pond ...
    void afp();
    // ... and their ticks from settings lines 22 to 26, then the indicator.
    void ini_filtre_afp();
    // The five entries as the filters hold them.
    const sampling_points::Entries &points() const { return filters_.points; }
    void mnu_afp_Click(int k);
    void analysis_period_Click(int period);
    void logbook_period_Click(int days);
    void logbook_category_Click(int filter);
    void mnu_tout_voir_Click();
    // The logbook list's days (0 for all) and category (0 for none), the analysis list's years
    // (0 for all) and the year they count back from.
    int période_logbook() const { return filters_.logbook_period; }
    int filtre_logbook() const { return filters_.logbook_category; }
    int période_analyses() const { return filters_.analysis_period; }
    int année_courante() const { return année_courante_; }
    void set_période_logbook(int days) { filters_.logbook_period = days; }
    void set_filtre_logbook(int category) { filters_.logbook_category = category; }
    void set_année_courante(int year) { année_courante_ = year; }
    // Show-all as settings line 5 was read: the list and the menu's check mark follow.
    void set_show_all(bool all);
    // The three filters and their menu ticks from settings lines 6, 7 and 21, where a line
    // holds one of the values a menu offers; a line that holds none leaves its filter alone.
    void restore_filters();

    // ---------------------------------------------------------------- identical and similar
    // Cuts the current entry's subject into the words of the similar search and shows them on
    // the options dialog's word boxes.
    void Coupe_sujet();
    void mnu_fiche_identique_Click();
    void mnu_fiche_semblable_Click();
    void cmd_identique_Click();
    void cmd_semblable_Click();
    // An entry picked: its category and subject become the keys of the identical and similar
    // commands, which the list's click offers.
    void logbook_entry_picked(qsizetype first);
    // Withdraws the identical and similar commands (every rebuild of the logbook list does).
    void withdraw_identical_commands();

    // The keys of the identical and similar searches: the category and subject of the entry
    // picked, and the words of the subject.
    const QString &clé_catégorie() const { return clé_catégorie_; }
    const QString &clé_sujet() const { return clé_sujet_; }
    const subject_words::Words &mots_sujet() const { return mots_sujet_; }
    // The logbook list shows the identical or the similar entries.
    bool mode_identique() const { return mode_identique_; }
    bool mode_semblable() const { return mode_semblable_; }
    // The sum of the amounts the logbook list shows.
    double somme_montants() const { return somme_montants_; }
    void set_somme_montants(double sum) { somme_montants_ = sum; }

private:
    OptionBoxes option_boxes_;
    FrameHooks frame_;
    std::array<QString, 13> nom_paramètre_;
    int num_ph_ = 0, num_kh_ = 0;
    QString clé_catégorie_, clé_sujet_;
    subject_words::Words mots_sujet_{};
    bool mode_identique_ = false, mode_semblable_ = false;
    double somme_montants_ = 0;

    QAction *afp_menu(int k) const;
    void save_settings();
    // The check marks of one group of filter menus as the filters stand.
    void show_logbook_period();
    void show_logbook_category();
    void show_analysis_period();
    void show_show_all();

    Settings &settings_;
    SettingsFile &settings_file_;
    LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    StatusPanels &status_;
    Menus &menus_;
    IdleCountdown &idle_;
    QWidget &window_;
    RecordSheet &sheet_;
    RecordList &list_;
    PondSelector &ponds_;
    AnalysisFilters filters_;
    int année_courante_ = 0;
    std::unique_ptr<AnalysisPage> analysis_;
    std::unique_ptr<LogbookPage> logbook_;
    std::unique_ptr<DiseasePage> disease_;
};
