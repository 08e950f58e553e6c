#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/core/failure_reports.h"
#include "platform/core/vb_timer.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_table.h"
#include "platform/inet.h"
#include "shell/status_bar.h"

class QAction;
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

// Values of the main window that Sauve_ini copies back into settings lines.
enum LoadedValue : unsigned {
    loaded_chemin_lng = 1u << 0,
    loaded_période_logbook = 1u << 1,
    loaded_filtre_logbook = 1u << 2,
    loaded_options_pub = 1u << 3,
    loaded_période_analyses = 1u << 4,
    loaded_points = 1u << 5,
};

// A failure of the start-up that ends it: the number and description the user is shown.
struct StartupError {
    int number = 0;
    QString description;
};

// The main window. It owns the state every part of the program shares (settings lines,
// language texts, the record table, saved flags, the kind selector) and the secondary windows,
// which it creates on first use. Its member functions are defined in the folder of the
// subsystem they belong to.
class frm_merovandilstek : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_merovandilstek(QWidget *parent = nullptr);
    ~frm_merovandilstek() override;

    // The one main window, for the secondary windows; null when none exists.
    static frm_merovandilstek *instance();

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

    // ---------------------------------------------------------------- settings file
    void charge_ini();
    // Writes the settings when they changed. Returns false (after telling the user, naming the
    // file) when the write failed; `ini_sauvegardé` then stays False.
    bool Sauve_ini();
    QString CreateGUID() const;
    // The first-start condition: no country, no language file or no country index.
    bool premier_démarrage_requis() const;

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
    QVector<QString> lignes_ini;   // settings lines 1..50 (index 0 unused)
    int nb_lignes_ini = 50;
    QString chemin_ini;
    bool ini_sauvegardé = true;
    bool data_sauvegardé = true;

    QVector<QString> textes_lng;   // language texts from 1 (index 0 unused)
    QString nom_fichier_lng;
    QString chemin_lng;
    QString langue_défaut = QStringLiteral("Français");
    int num_pays = 0;
    int num_langue = 0;
    QString code_langue;

    int lignes_par_fiche = 20;
    QString prix_kwh;
    QString chemin_qvr;
    QString fond_choisi;
    int période_logbook = 360;
    int filtre_logbook = 0;
    int période_analyses = 0;
    QVector<QString> options_pub = QVector<QString>(4); // elements 1..3
    int code_pub = 0;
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
    VbTimer *Timer_ban1 = nullptr, *Timer_ban2 = nullptr, *Timer_update = nullptr,
            *Timer_flash = nullptr, *Timer1 = nullptr;

    // Which values that Sauve_ini copies back into their lines the start-up has loaded yet
    // (a mask of LoadedValue): until then the line read from the file is written back unchanged.
    unsigned valeurs_chargées = 0;

    // ================================================================ language texts and menus
    // (language files, captions, language menus, language and country dialog)
    // Loads the language file `chemin_lng` into textes_lng, sets the menu captions, the public
    // copies, status panel 1 and the view and filter check marks. Throws StartupError 53 when
    // no language file can be opened.
    void charge_lng();
    void mnu_français_Click();
    void mnu_english_Click();
    void mnu_allemand_Click();
    void mnu_néerlandais_Click();
    void mnu_espagnol_Click();
    void mnu_italien_Click();
    void mnu_choisir_langue_Click();
    void Choisir_fichier_langue();
    void Vérifier_fichier_langue(const QString &chemin_choisi);
    void Message_langue();
    // Settings line 28 empty or unset: the twelve default parameter names of the loaded
    // language go into it, and the settings are saved.
    void fill_default_parameter_names();
    // The language and country dialog, shown until both are chosen; writes lines 2, 9, 29, 30.
    void choix_pays();
    class Dialog1 *dialog1();

    QString langue_choisie;
    // Show-all: gone fish, plants and equipment are listed too (settings line 5, "1").
    bool tout_voir = false;
    // Copies of language texts for the other windows.
    QString lng_4, lng_5, lng_13, lng_16, lng_18, lng_42, lng_43, lng_44, lng_45, lng_94, lng_101, lng_266,
        lng_267, lng_268, lng_269, lng_270, lng_271, lng_272, lng_273, lng_275, lng_276, lng_277, lng_278,
        lng_279, lng_280, lng_281, lng_282, lng_283, lng_284, lng_285, lng_286, lng_287, lng_288, lng_289,
        lng_290, lng_291, lng_292, lng_294, lng_295, lng_296, lng_297, lng_298, lng_299, lng_300, lng_301,
        lng_302, lng_303, lng_304, lng_313, lng_314, lng_318, lng_319, lng_322, lng_323;
    // The twelve analysis-parameter names, the language's defaults until the user's own replace them.
    QString nom_paramètre_1, nom_paramètre_2, nom_paramètre_3, nom_paramètre_4, nom_paramètre_5,
        nom_paramètre_6, nom_paramètre_7, nom_paramètre_8, nom_paramètre_9, nom_paramètre_10,
        nom_paramètre_11, nom_paramètre_12;
    // nom_paramètre_<k> for k from 1 to 12.
    QString &nom_paramètre(int k);

private:
    // The shipped file of language `number` (1 to 6) in the resource folder, whatever the case
    // of its letters; the plain resource path when the folder lacks it.
    QString standard_language_path(int number) const;
    // A language file that cannot be found where `path` says: the file of that name in the
    // resource folder, found ignoring case; empty when there is none either.
    QString relocated_language_file(const QString &path) const;
    void set_language_captions();
    void restore_view_check_marks();
    // A language menu: stores the shipped file of language `number` and the menu's word.
    void choose_standard_language(int number, const QString &word);
    std::unique_ptr<class Dialog1> dialog1_;

public:
    // ================================================================ layout and controls
    // (controls of the main window, placement, resize, idle background mode)
    // Lays the controls out at the window's inner size and sets the caption; run once at start-up.
    void placement_boutons();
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

    // ================================================================ options
    // (options dialog, options transfer, administrator menu, connection settings)
    // The options menu entry: the settings into the options dialog, the dialog shown, and after
    // OK the options back into the settings and into force.
    void mnu_option_Click();
    // Settings lines 12 to 20, 37 and 39 into the options dialog.
    void Charge_option();
    // The options dialog into settings lines 11 to 20, 37 to 39, then into force: background,
    // proxy of Inet1, idle countdown; then the settings are saved.
    void Applique_option();
    // Opens the administrator menu, which asks for its password again.
    void txt_remarques_DblClick();
    class Dialog3 *dialog3();
    class frm_menu_secret *menu_secret();
    // Wires the options menu entry and the remarks box's double click (the constructor calls it).
    void connect_options();

    // The transfer control through which the online services fetch their pages; the options
    // give it its proxy settings.
    inet::Transfer *const Inet1 = new inet::Transfer(this);
    // The community level of the running program (0 without a login).
    qint16 niveau_z_h = 0;

private:
    std::unique_ptr<class Dialog3> dialog3_;
    std::unique_ptr<class frm_menu_secret> menu_secret_;

public:

    // ================================================================ records
    // (data file, record table, codecs, photo list, saved state)
    // The records of the open data file: record n holds entries (n - 1) × lignes_par_fiche + 1
    // to n × lignes_par_fiche.
    RecordTable table_fiches;
    int nb_fiches = 0;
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

    // Loads the data file chemin_qvr. False (the user was told) when it could not be read: the
    // table, the path, the saved flags and the panels then stay as they were.
    bool Charge_qvr();
    // Writes the data file and its backup copy when the data are unsaved (asking for a new file
    // when none is open), then the settings. False when unsaved data were not written.
    bool Enregistrer_fichiers();
    // The path of a new, empty data file the user named; empty when none was made.
    QString créer_nouveau_qvr();
    bool vérifier_fichier_qvr(const QString &chemin);
    void mnu_nouveau_Click();
    void mnu_charger_Click();
    void mnu_enregistrer_Click();
    void mnu_enregistrer_sous_Click();
    void mnu_import_Click();
    void cmd_sortir_sauver_Click();
    void test_sauvegardé();
    // Asks before unsaved data or settings are lost and saves on the first button. False only
    // when the user chose to save and the data were not written: the caller then stops.
    bool sauvegarde();
    void check_étang();
    void remplire_photos();
    void remplir_liste_photo();
    void check_multi_photo();
    // The "_old.qvr" copy that could not be made since the data file was last loaded: the
    // start-up's second look at the photo lines must not report it again.
    QString old_copy_failed;
    // Line 18 of the record shown, its line breaks restored (the remarks start after the 43
    // characters of the header); gives an old record its header first.
    QString Remet_CR();
    QString Retire_CR(const QString &remarques);
    QString assemble_internet();
    record_codecs::WebLink sépare_internet(int index);
    record_codecs::DatePair Séparer_date();
    // Wires the File menu's data-file commands and the save button; the constructor calls it.
    void connect_records();
    // The save question of closing the window; false keeps the window open.
    bool save_before_unload();
    // The saves of Quit; false (the user was told) keeps the program running.
    bool quit_saves();
    // No data file could be loaded at start: status panel 2 and the File menu say so.
    void show_no_data_file();
    // The first pond's region goes into settings line 31 when it differs.
    void copy_first_pond_region();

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
    void copy_window_values_to_lines();
    bool write_settings_file();
    void finish(bool terminate);

    QHash<QString, QAction *> menus_;
    QHash<QString, QMenu *> submenus_;
    std::unique_ptr<Dialog> dialog_;
    std::unique_ptr<frm_start> start_;
    bool déchargé = false;
    bool en_chargement = false;
    FailureReports reported_failures;
};
