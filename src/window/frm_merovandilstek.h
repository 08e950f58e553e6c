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

#include "platform/core/failure_reports.h"
#include "platform/core/vb_timer.h"
#include "platform/inet.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_table.h"
#include "widgets/status_panels.h"
#include "window/startup_error.h"

class QAction;
class RecordStore;
class AdminMenu;
class DataFileCommands;
class Options;
class LanguageTexts;
class Settings;
class SettingsFile;
class QMenu;
class Dialog;
class frm_start;
class PictureBox;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTimeEdit;
class QTreeWidget;

// The main window. It owns the state every part of the program shares (settings lines,
// language texts, the record table, saved flags, the kind selector) and the secondary windows,
// which it creates on first use. Its member functions are defined in the folder of the
// subsystem they belong to.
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
    FailureReports reported_failures;

    // ---------------------------------------------------------------- parts
    SettingsFile &settings_file() { return *settings_file_; }
    DataFileCommands &data_file_commands() { return *data_file_commands_; }
    LanguageTexts &texts() { return *texts_; }
    Options &options() { return *options_; }
    AdminMenu &admin() { return *admin_; }
    const LanguageTexts &texts() const { return *texts_; }

    // ---------------------------------------------------------------- secondary windows
    Dialog *dialog();
    frm_start *start_window();
    void unload_windows(bool terminate);

    // ---------------------------------------------------------------- menus and status bar
    QAction *menu(const QString &name) const { return menus_.value(name); }
    QMenu *submenu(const QString &name) const { return submenus_.value(name); }
    StatusPanels *StatusBar1 = nullptr;
    void stop_timers();

    // ---------------------------------------------------------------- shared state
    // The settings lines and whether they are saved.
    Settings &settings() { return *settings_; }
    const Settings &settings() const { return *settings_; }

    int lignes_par_fiche = 20;
    QString prix_kwh;
    QString fond_choisi;
    int période_logbook = 360;
    int filtre_logbook = 0;
    int période_analyses = 0;
    QVector<QString> options_pub = QVector<QString>(4); // elements 1..3
    int code_pub = 0;
    // Show-all: gone fish, plants and equipment are listed too (settings line 5, "1").
    bool tout_voir = false;
    int période_maj = 10;
    QString guid_stat;
    QString couleur_liste;
    QString couleur_ambiance;

    bool mode_poisson = false, mode_plante = false, mode_matériel = false, mode_analyse = false,
         mode_logbook = false, mode_étang = false, mode_maladie = false;
    bool ajout_en_cours = false, suppression_en_cours = false;
    int photo_en_cours = 0;
    bool pub_chargée = false, pub_hors_ligne = true;
    bool graph_iks = false, graph_analyses = false;
    int taille_police = 9;
    QString chaîne_pub;
    int max_photos = 100;
    int nb_liens = 34;
    QString nom_procédure;
    int année_courante = 0;
    QString heure_début;
    bool médias_ouverts = false;
    bool qvr_plus_actif = false;
    bool z_h_actif = false;
    QVector<QString> liste_salles_z_h, liste_classes_z_h;

    // Timers stopped at shutdown.
    VbTimer *Timer_ban1 = nullptr, *Timer_ban2 = nullptr, *Timer_update = nullptr, *Timer_flash = nullptr,
            *Timer1 = nullptr;

    // ================================================================ layout and controls
    // (controls of the main window, placement, resize, idle background mode)
    // Lays the controls out at the window's inner size and sets the caption; run once at start-up.
    std::optional<StartupError> placement_boutons();
    // Paints the background area from settings line 11 (a colour number or a picture path).
    void affiche_background();
    // Restarts the idle countdown (settings line 20 minutes; 0 leaves the timer alone).
    void initialisationTimer_bg();
    void Timer_bg_Timer();
    // Leaves the idle view: every pane the idle view hid comes back.
    void Montre_controles();
    void Form_Click();
    void Pct_background_Click();
    void mnu_fichiers_Click();
    void mnu_fiche_Click();
    void mnu_langue_Click();
    void mnu_affichage_Click();
    void mnu_qvr_Click();
    // The window's inner area: below the menu bar, the status bar included.
    QSize inner_size() const;

    VbTimer *Timer_bg = nullptr;
    qint16 compteur_bg = 0;
    bool mode_veille = false;

    QLabel *lbl_flash = nullptr;
    PictureBox *Pct_background = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLabel *pct_image = nullptr;
    QLineEdit *txt_photo = nullptr;
    QChartView *MSChart1 = nullptr;
    QPushButton *cmd_ajouter_image = nullptr, *cmd_modifier_image = nullptr, *cmd_supprimer_image = nullptr,
                *cmd_insérer = nullptr;
    QPushButton *cmd_image_moins = nullptr, *cmd_slide_show = nullptr, *cmd_image_plus = nullptr;
    QComboBox *cbo_photos = nullptr;
    QPushButton *cmd_annuler = nullptr, *cmd_supprimer = nullptr, *cmd_ajouter = nullptr,
                *cmd_accepter = nullptr, *cmd_modifier = nullptr;
    QPushButton *cmd_sortir_sauver = nullptr;
    QPushButton *cmd_semblable = nullptr, *cmd_identique = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QPushButton *cmd_internet = nullptr;
    QPushButton *cmd_poisson = nullptr, *cmd_plante = nullptr, *cmd_matériel = nullptr,
                *cmd_analyse = nullptr, *cmd_logbook = nullptr, *cmd_étang = nullptr, *cmd_maladie = nullptr;
    QPlainTextEdit *txt_remarques = nullptr;
    QLabel *pct_ban1 = nullptr, *pct_ban2 = nullptr;
    QLabel *pct_vign1 = nullptr, *pct_vign2 = nullptr, *pct_vign3 = nullptr, *pct_vign4 = nullptr;
    QComboBox *cbo_nom = nullptr;
    // Sheet fields and their caption boxes.
    QComboBox *cbo_tab1_1 = nullptr, *cbo_tab1_2 = nullptr, *cbo_tab1_3 = nullptr, *cbo_tab1_4 = nullptr;
    QComboBox *cbo_tab2_1 = nullptr, *cbo_tab2_2 = nullptr, *cbo_tab2_3 = nullptr, *cbo_tab2_4 = nullptr,
              *cbo_tab2_5 = nullptr;
    QComboBox *cbo_tab3_2 = nullptr;
    QComboBox *cbo_tab4_1 = nullptr, *cbo_tab4_2 = nullptr, *cbo_tab4_3 = nullptr;
    QComboBox *cbo_tab5_1 = nullptr, *cbo_tab5_2 = nullptr, *cbo_tab5_3 = nullptr, *cbo_tab5_4 = nullptr,
              *cbo_tab5_5 = nullptr;
    QLineEdit *txt_cbo_tab1_1 = nullptr, *txt_cbo_tab1_2 = nullptr, *txt_cbo_tab1_3 = nullptr,
              *txt_cbo_tab1_4 = nullptr;
    QLineEdit *txt_cbo_tab2_1 = nullptr, *txt_cbo_tab2_2 = nullptr, *txt_cbo_tab2_3 = nullptr,
              *txt_cbo_tab2_4 = nullptr, *txt_cbo_tab2_5 = nullptr;
    QLineEdit *txt_cbo_tab3_2 = nullptr;
    QLineEdit *txt_cbo_tab4_1 = nullptr, *txt_cbo_tab4_2 = nullptr, *txt_cbo_tab4_3 = nullptr;
    QLineEdit *txt_cbo_tab5_1 = nullptr, *txt_cbo_tab5_234 = nullptr, *txt_cbo_tab5_5 = nullptr;
    QDateEdit *dtp_tab1_1 = nullptr, *dtp_tab2_1 = nullptr, *dtp_tab2_2 = nullptr, *dtp_tab2_3 = nullptr,
              *dtp_tab3_1 = nullptr;
    QLineEdit *txt_dtp_tab2_1 = nullptr, *txt_dtp_tab2_2 = nullptr, *txt_dtp_tab2_3 = nullptr,
              *txt_dtp_tab3_1 = nullptr;
    QTimeEdit *DTP_time = nullptr;
    QCheckBox *chk_tab2_1 = nullptr, *chk_tab2_2 = nullptr, *chk_tab3_1 = nullptr, *chk_tab5_1 = nullptr;
    QPlainTextEdit *txt_tab1_1 = nullptr, *txt_tab4_1 = nullptr, *txt_tab4_2 = nullptr, *txt_tab5_1 = nullptr;
    // Analysis parameters; "cbo_t°" and "txt_cbo_t°" are their object names.
    QComboBox *cbo_t_deg = nullptr, *cbo_ph = nullptr, *cbo_gh = nullptr, *cbo_kh = nullptr,
              *cbo_no2 = nullptr, *cbo_no3 = nullptr, *cbo_nh3 = nullptr, *cbo_µS = nullptr,
              *cbo_o2 = nullptr, *cbo_redox = nullptr, *cbo_po4 = nullptr, *cbo_co2 = nullptr;
    QLineEdit *txt_cbo_t_deg = nullptr, *txt_cbo_ph = nullptr, *txt_cbo_gh = nullptr, *txt_cbo_kh = nullptr,
              *txt_cbo_no2 = nullptr, *txt_cbo_no3 = nullptr, *txt_cbo_nh3 = nullptr, *txt_cbo_µS = nullptr,
              *txt_cbo_o2 = nullptr, *txt_cbo_redox = nullptr, *txt_cbo_po4 = nullptr, *txt_cbo_co2 = nullptr;
    QPushButton *cmd_velostrym = nullptr;
    QComboBox *cbo_internet = nullptr;
    QLineEdit *txt_internet = nullptr;
    QTabBar *TabStrip2 = nullptr;
    // Invisible loader of pictures; sizes itself to the picture it holds.
    QLabel *pct_bg = nullptr;
    // Creates every control of the window at its design place (the constructor calls it).
    void create_controls();
    // The photo caption and the three navigation buttons, which come and go together.
    QList<QWidget *> photo_commands() const;

    // The transfer control through which the online services fetch their pages; the options
    // give it its proxy settings.
    inet::Transfer *const Inet1 = new inet::Transfer(this);

    // ================================================================ records
    // (data file, record table, codecs, photo list, saved state)
    // The records of the open data file: record n holds entries (n - 1) × lignes_par_fiche + 1
    // to n × lignes_par_fiche.
    RecordStore &records() { return *records_; }
    const RecordStore &records() const { return *records_; }
    // First line of the record shown on the sheets, 0 for none.
    int index_fiche = 0;
    bool tous_les_étangs = false;
    // The upload header of the record shown.
    QString guid_fiche, flag_a_fiche, flag_b_fiche;
    // General-purpose values through which procedures hand over their results.
    QString var_travail_1, var_travail_2, var_travail_3, var_travail_4, var_travail_5, var_travail_6,
        var_travail_7;
    // The photos of the record shown, entries 1 to max_photos (entry 0 unused).
    QVector<PhotoEntry> table_photos = QVector<PhotoEntry>(101);
    int nb_photos = 0;
    int photo_courante = 0;

    void check_étang();
    void remplire_photos();
    void remplir_liste_photo();
    void check_multi_photo();
    // Line 18 of the record shown, its line breaks restored (the remarks start after the 43
    // characters of the header); gives an old record its header first.
    QString Remet_CR();
    QString Retire_CR(const QString &remarques);
    QString assemble_internet();
    record_codecs::WebLink sépare_internet(int index);
    record_codecs::DatePair Séparer_date();

signals:
    // The program has ended (Quit, or the window was closed): the event loop should stop.
    void program_ended();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build_menus();
    void build_status_bar();
    void make_timers();
    void delete_temp_folder();
    void show_startup_error(const StartupError &e);
    // The steps of Form_Load; the first failure that ends the start-up is the result.
    std::optional<StartupError> startup_steps(const QString &command_line);
    void finish(bool terminate);

    Settings *const settings_;
    RecordStore *const records_;
    std::unique_ptr<SettingsFile> settings_file_;
    std::unique_ptr<DataFileCommands> data_file_commands_;
    std::unique_ptr<LanguageTexts> texts_;
    std::unique_ptr<Options> options_;
    std::unique_ptr<AdminMenu> admin_;
    QHash<QString, QAction *> menus_;
    QHash<QString, QMenu *> submenus_;
    std::unique_ptr<Dialog> dialog_;
    std::unique_ptr<frm_start> start_;
    bool déchargé = false;
    bool en_chargement = false;
};
