#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/iks.h"
#include "platform/core/file_stamp.h"

class IksListModel;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;
class AnalysisPages;
class IdleCountdown;
class Iks;
class LanguageTexts;
class RecordEditor;
class RecordList;
class RecordSheet;
class ShownRecord;
class VbTimer;

// The controller import window "MeroVandilStek IKS": the import list of the measurements read
// from a controller's export file, checked against the accepted measurements and the limits of
// each channel; the accepted data set, kept in a data file of its own and written as CSV; and
// the export of one accepted measurement as a water analysis of the main window. The channel
// settings live in "iks.ini" in the program folder, read when the window opens and written when
// it closes.
class frm_iks : public QMainWindow {
public:
    // `iks` opens the graphs over the accepted set; the owners are those of the part.
    frm_iks(const Iks &iks, const Iks::Owners &owners);
    ~frm_iks() override;

    // ---------------------------------------------------------------- life cycle
    void Form_Load();
    // The closing steps: the save question, iks.ini, the main window given back. False when the
    // window stays open (the user chose to save and the accepted set was not written). At the
    // release of the window (`terminate`) it always closes. They run once per opening.
    bool Form_Unload(bool terminate = false);
    bool loaded() const { return chargé; }
    // The program ends with no one there to answer: the accepted measurements not yet saved go
    // into the data file where that needs no question, whatever question is open meanwhile, else
    // into a new file under a free name (`kept`), beside the data file or in the program folder,
    // which the next start names. False, with `error` saying why, when no file took them; a file
    // kept that the next start will not name comes with an `error` too.
    bool keep_at_end(QString *kept = nullptr, QString *error = nullptr);
    // What the session's save question says of the accepted measurements not yet saved (the data
    // set's caption); empty when there are none.
    QString unsaved_summary() const;
    // The session's save question was answered "save": the measurements are saved as the Save
    // button saves them. True when they were written.
    bool save_for_session() { return cmd_sauver_Click(); }
    void check_status();
    void Timer1_Timer() { check_status(); }

    // ---------------------------------------------------------------- channels and iks.ini
    void charge_ini();
    void cbo_iks_Click(int k);
    void txt_iks_max_Change(int k) { limit_changed(k, true); }
    void txt_iks_min_Change(int k) { limit_changed(k, false); }

    // ---------------------------------------------------------------- import
    void mnu_nouveau_Click();
    void mnu_ajouter_Click();
    void cmd_ajouter_Click() { mnu_ajouter_Click(); }

    // ---------------------------------------------------------------- review
    void cmd_accepter_Click();
    void cmd_effacer_Click();
    void cmd_raz_Click();
    void ListView1_ItemCheck();

    // ---------------------------------------------------------------- data file
    // True when the accepted set was written.
    bool cmd_sauver_Click();
    void mnu_sauver_Click() { cmd_sauver_Click(); }
    bool mnu_sauver_sous_Click();
    void mnu_charger_Click();
    void mnu_csv_Click();

    // ---------------------------------------------------------------- export
    void ListView2_ItemClick(int row);
    void cmd_exporter_Click();
    // Opens the measurement graphs over the accepted set.
    void cmd_graph_Click();

    // The lines of "iks.ini" as they stand (line n at n - 1): what the close writes.
    const QStringList &settings() const { return lignes_iks_ini; }
    // Whether the accepted set is written as it stands.
    bool saved() const { return data_iks_sauvegardé; }
    QAction *menu(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // ---------------------------------------------------------------- state
    QStringList lignes_iks_ini; // lines 1 to 50 at 0 to 49
    QString chemin_iks_ini, fichier_data_iks;
    iks_file::Lines lignes_iks;
    QString chemin_iks, nom_iks;
    int année_iks = 0; // the year entered for the file in hand
    qsizetype nb_cochées = 0;
    bool entêtes_identiques = true;
    int ligne_choisie = 0; // 1-based row of the accepted set; 0 for none
    bool data_iks_sauvegardé = true;
    // An unattended end tried to save the accepted set as it stands, and whether it was kept.
    bool kept_at_end_tried = false;
    bool kept_at_end_done = true;
    QString kept_at_end_error;
    // The file an unattended end kept the accepted set in, its own to write again.
    QString kept_file;
    bool chargement_en_cours = false;
    bool mode_ajout = false;
    QString nom_data;
    // Whether the main window's idle timer ran when this window opened.
    bool timer_bg_actif = false;

    // ---------------------------------------------------------------- controls
    QMenu *mnu_fichier = nullptr;
    QPushButton *cmd_graph = nullptr, *cmd_exporter = nullptr, *cmd_sauver = nullptr, *cmd_accepter = nullptr,
                *cmd_ajouter = nullptr, *cmd_effacer = nullptr, *cmd_raz = nullptr;
    std::array<QGroupBox *, 8> fra_iks{};
    std::array<QLabel *, 8> lbl_iks{};
    std::array<QComboBox *, 8> cbo_iks{};
    std::array<QLineEdit *, 8> txt_iks_max{}, txt_iks_min{};
    QLabel *lbl_listview1 = nullptr, *lbl_listview2 = nullptr;
    QTreeView *ListView1 = nullptr, *ListView2 = nullptr;
    IksListModel *import_list = nullptr, *accepted_list = nullptr;
    VbTimer *Timer1 = nullptr;

    void create_controls();
    // The accepted set into a file of its own, which replaces nothing.
    // `kept_file` then names it; `error` says why it could not be written or noted.
    bool keep_in_new_file(QString *error);
    void limit_changed(int k, bool upper);
    // The import pass over the kept lines: the import, or (`again`) a re-check of them. False,
    // with a message naming the file, when their rows or marks find no room in memory; the
    // list then shows what it showed before.
    bool import_pass(bool again);
    iks_file::Channels channels() const;
    // The folder the data-file dialogs open in.
    QString start_folder() const;
    // Refuses a path the files cannot store, with a message.
    bool storable(const QString &path);
    void show_lists_look(QTreeView *view, int point_size);
    void set_columns(QTreeView *view);
    // The accepted set from a file just read, and what goes with it.
    void ouvrir_data(iks_data_file::Contents contents);
    // The data file as it was read or written; `partly_read` when its load left lines out.
    void note_data_file(const QString &path, const FileStamp &stamp, bool partly_read);
    void accepted_changed();
    // The year the user typed; nothing once the program ends with no one there to answer.
    std::optional<int> year_answer();
    QString text(int n) const;

    const Iks &iks_;
    QWidget &window_;
    LanguageTexts &texts_;
    IdleCountdown &idle_countdown_;
    ShownRecord &shown_;
    RecordSheet &sheet_;
    const PondSelector &ponds_;
    RecordList &list_;
    AnalysisPages &analysis_pages_;
    RecordEditor &editor_;
    bool chargé = false;
    // The rows the last import made of `lignes_iks`, in the list's order, as it made them.
    std::shared_ptr<std::vector<iks_rows::Row>> rows_importées;
    // The data file the accepted set was last read from or written to, and "iks.ini" as read or
    // last written: what a save may write over without asking.
    KnownFile data_file_known_, ini_known_;
    // The data file was loaded without the lines after the rows its count announces: a save
    // over it asks first, as over a file changed since, and keeps its bytes in a copy beside it.
    bool data_file_partly_read_ = false;
    // The copy an earlier Yes made: a save that failed after it does not make a second one.
    KeptCopy data_file_copy_;
};
