#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

#include "platform/core/command_line.h"
#include "platform/core/failure_reports.h"
#include "platform/core/startup_error.h"
#include "platform/core/task.h"
#include "records/core/record_kind.h"
#include "records/core/shown_record.h"
#include "widgets/dialog.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

class AdminMenu;
class Advertising;
class AnalysisPages;
class Community;
class DataFileCommands;
class Feeds;
class Iks;
class IdleView;
class Graphs;
class KindPage;
class KindPages;
class LanguageTexts;
class Media;
class OnlineTransfer;
class Options;
class Output;
class Photos;
class PondSelector;
class ProgramEnd;
class QAction;
class QMenu;
class RecordEditor;
class RecordList;
class RecordSheet;
class RecordStore;
class Settings;
class ShownRecord;
class SidePanel;
class SettingsFile;
class UsageStats;
class WebLinks;
class IdleCountdown;
class frm_start;

// The main window as a frame: menu bar, status bar, the layout pass, start-up and shutdown. It
// owns one object per part and hands them out by accessor; each part owns its controls, its
// state and its procedures, and reaches the others through the frame it was given.
class frm_merovandilstek : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_merovandilstek(QWidget *parent = nullptr);
    ~frm_merovandilstek() override;

    // ---------------------------------------------------------------- life cycle
    // Runs the start-up. Returns false when the program must end without entering the event
    // loop (the reason was already shown to the user).
    bool Form_Load(const QString &command_line = QString());
    void Form_Resize();
    void Form_Unload();
    void Form_Terminate();
    void mnu_quitter_Click();
    void mnu_help_Click();
    void mnu_a_propos_Click();
    bool unloaded() const { return déchargé; }

    // One message per file for the failures of a start-up or of one command.
    FailureReports &reported_failures() { return reported_failures_; }

    // ---------------------------------------------------------------- parts
    // The settings lines and whether they are saved.
    Settings &settings() { return *settings_; }
    const Settings &settings() const { return *settings_; }
    SettingsFile &settings_file() { return *settings_file_; }
    LanguageTexts &texts() { return *texts_; }
    const LanguageTexts &texts() const { return *texts_; }
    Options &options() { return *options_; }
    AdminMenu &admin() { return *admin_; }
    // The records of the open data file: record n holds entries (n - 1) × lignes_par_fiche + 1
    // to n × lignes_par_fiche.
    RecordStore &records() { return *records_; }
    const RecordStore &records() const { return *records_; }
    // The record on show, its kind and its edit state.
    ShownRecord &shown() const { return *shown_; }
    DataFileCommands &data_file_commands() { return *data_file_commands_; }
    RecordSheet &sheet() const { return *sheet_; }
    RecordList &list() const { return *list_; }
    Photos &photos() const { return *photos_; }
    PondSelector &pond_selector() const { return *pond_selector_; }
    // The analysis, logbook and disease pages, their filters and the parameter names.
    AnalysisPages &analysis_pages() const { return *analysis_pages_; }
    // The pond, fish, plant and equipment pages.
    KindPages &kind_pages() const { return *kind_pages_; }
    // Add, Modify, Cancel, Accept and Delete of the record sheet.
    RecordEditor &editor() const { return *editor_; }
    // The measurement graphs: their mode flags and their window.
    Graphs &graphs() const { return *graphs_; }
    // The controller import window and its menu entry.
    Iks &iks() const { return *iks_; }
    // The search, the export, the printed sheets and grid, the clipboard texts and the mails.
    Output &output() const { return *output_; }
    // The links menu, its file and call_internet; the usage record sent at shutdown.
    WebLinks &links() const { return *links_; }
    UsageStats &usage_stats() const { return *usage_stats_; }
    // The community login, level and upload manager.
    Community &community() const { return *community_; }
    // The banners, thumbnails, ticker and refresh cycle, and the community lists of the page.
    Advertising &advertising() const { return *advertising_; }
    // The forum and news feeds, their lists, the NEW marker and the news window frm_css.
    Feeds &feeds() const { return *feeds_; }
    // The side panel of a wide window: photo slide show, juke-box lists, chat.
    SidePanel &side_panel() const { return *side_panel_; }
    // The media juke boxes, their windows and the new-programme notice.
    Media &media() const { return *media_; }
    // The background and the idle view.
    IdleView &idle() const { return *idle_; }
    // The countdown to the idle view, which every part restarts as the user works.
    IdleCountdown &idle_countdown() const { return *idle_countdown_; }
    // The ends that come from outside the window: signals, the session manager, an exit().
    ProgramEnd &end() const { return *end_; }
    // The transfer control through which the online services fetch their pages.
    OnlineTransfer &online_transfer() const { return *online_transfer_; }
    // The page of each record kind; null until the part that builds the page registers it.
    KindPage *page(RecordKind kind) const { return pages_[static_cast<int>(kind)]; }
    void set_page(RecordKind kind, KindPage *page) { pages_[static_cast<int>(kind)] = page; }
    // The hooks of every part that the seams left unset, by name: none in a frame wired whole.
    QStringList missing_hooks() const;

    // ---------------------------------------------------------------- secondary windows
    Dialog *dialog() { return dialogs_.get(); }
    // Whether the shared question window shows a question or has one waiting.
    bool question_open() const { return dialogs_.question_open(); }
    frm_start *start_window();
    // The switches of the command line, read once by the start-up.
    const CommandLine &command_line() const { return command_line_; }
    void read_command_line(const QString &line);
    void unload_windows(bool terminate);

    // ---------------------------------------------------------------- menus and status bar
    QAction *menu(const QString &name) const { return menus_.action(name); }
    QMenu *submenu(const QString &name) const { return menus_.submenu(name); }
    // The status bar's seven panels, which the parts write.
    StatusPanels *StatusBar1() const { return StatusBar1_; }
    void stop_timers();

    // ================================================================ layout and controls
    // (controls of the main window, placement, resize)
    // Lays the controls out at the window's inner size and sets the caption; run once at start-up.
    std::optional<StartupError> placement_boutons();
    // Opening one of these menus counts as working with the program.
    void mnu_fichiers_Click();
    void mnu_fiche_Click();
    void mnu_langue_Click();
    void mnu_affichage_Click();
    void mnu_qvr_Click();
    // The window's inner area: below the menu bar, the status bar included.
    QSize inner_size() const;
    // Creates every control of the window at its design place (the constructor calls it).
    void create_controls();

signals:
    // The program has ended (Quit, or the window was closed): the event loop should stop.
    void program_ended();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The owners of state come first: the parts are made with them.
    Settings *const settings_;
    RecordStore *const records_;
    ShownRecord *const shown_;
    FailureReports reported_failures_;
    CommandLine command_line_;
    Menus menus_;
    DialogHost dialogs_;
    StatusPanels *StatusBar1_ = nullptr;
    // Made first and gone last of the parts: other parts still restart the countdown as they
    // close.
    IdleCountdown *idle_countdown_;
    std::unique_ptr<OnlineTransfer> online_transfer_;
    void build_menus();
    void build_status_bar();
    void delete_temp_folder();
    void show_startup_error(const StartupError &e);
    // The steps of Form_Load; the first failure that ends the start-up is the result.
    std::optional<StartupError> startup_steps(const QString &command_line);
    void finish(bool terminate, bool send_usage = true);

    std::unique_ptr<SettingsFile> settings_file_;
    std::unique_ptr<LanguageTexts> texts_;
    std::unique_ptr<DataFileCommands> data_file_commands_;
    std::unique_ptr<Options> options_;
    std::unique_ptr<AdminMenu> admin_;
    std::unique_ptr<RecordSheet> sheet_;
    std::unique_ptr<PondSelector> pond_selector_;
    std::unique_ptr<RecordList> list_;
    std::unique_ptr<Photos> photos_;
    std::unique_ptr<AnalysisPages> analysis_pages_;
    std::unique_ptr<KindPages> kind_pages_;
    std::unique_ptr<RecordEditor> editor_;
    std::unique_ptr<Graphs> graphs_;
    std::unique_ptr<Iks> iks_;
    std::unique_ptr<Output> output_;
    std::unique_ptr<WebLinks> links_;
    std::unique_ptr<UsageStats> usage_stats_;
    std::unique_ptr<Community> community_;
    std::unique_ptr<Advertising> advertising_;
    std::unique_ptr<Feeds> feeds_;
    std::unique_ptr<SidePanel> side_panel_;
    std::unique_ptr<Media> media_;
    // Made after the parts it hides and shows; its controls are still made first (create_controls).
    std::unique_ptr<IdleView> idle_;
    KindPage *pages_[7] = {};
    TaskSlot shutdown_task_; // the end of the program, once the usage statistic has gone
    std::unique_ptr<frm_start> start_;
    bool déchargé = false;
    // Quit runs: its saves asked what there was to ask about the settings file.
    bool quitting_ = false;
    bool en_chargement = false;
    std::unique_ptr<ProgramEnd> end_;
    friend class ProgramEnd; // ends the program through finish()
};
