#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/core/vb_timer.h"
#include "shell/status_bar.h"

class QAction;
class QMenu;
class Dialog;
class frm_start;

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
};
