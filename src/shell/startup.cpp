// Start-up and shutdown of the main window.
#include "shell/frm_merovandilstek.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>

#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "shell/dialog.h"
#include "shell/frm_start.h"

namespace {
// The text shown for StartupError 53.
const QString kNoLanguageFile = QStringLiteral("Pas de fichier langue disponnible, le programme sera fermé");
}

// Error 53 shows only the fixed message. Any other error shows the number as formatted by
// value_text::number_with_sign_blank, the procedure title, and the description on a new line.
void frm_merovandilstek::show_startup_error(const StartupError &e) {
    if (e.number == 53) {
        prompts::message(this, kNoLanguageFile);
        return;
    }
    prompts::message(this, value_text::number_with_sign_blank(e.number) + QStringLiteral("Private Sub Form_Load()") +
                               QChar('\n') + e.description);
}

// The start window runs first, the mode flags are reset, and charge_ini reads the settings. The
// language path, country and language numbers and colours are then taken from their lines. A
// StartupError from any step is shown and the shutdown runs through Form_Unload; false tells the
// caller not to enter the event loop.
bool frm_merovandilstek::Form_Load(const QString &command_line) {
    en_chargement = true;
    try {
        // The window stays hidden until the settings are read and the start window has run.
        hide();
        nom_procédure = QStringLiteral("form load");
        langue_défaut = QStringLiteral("Français");
        start_window()->Form_Load(command_line);
        start_window()->Timer1->set_enabled(false);

        mode_poisson = mode_plante = mode_matériel = mode_analyse = mode_logbook = mode_étang = mode_maladie = false;
        ajout_en_cours = suppression_en_cours = false;
        photo_en_cours = 0;
        // Both saved flags start true, so nothing counts as unsaved until charge_ini finds a
        // missing or repaired file.
        data_sauvegardé = ini_sauvegardé = true;
        pub_chargée = false;
        pub_hors_ligne = true;
        graph_iks = graph_analyses = false;
        taille_police = 9;
        chaîne_pub.clear();
        max_photos = 100;
        // Must be set before charge_ini, which sizes lignes_ini from it.
        nb_lignes_ini = 50;
        nb_liens = 34;

        menu(QStringLiteral("mnu_fiche_identique"))->setEnabled(false);
        menu(QStringLiteral("mnu_fiche_semblable"))->setEnabled(false);
        menu(QStringLiteral("mnu_zuvela_hof"))->setEnabled(false);
        menu(QStringLiteral("mnu_grille"))->setEnabled(false);
        StatusBar1->set_panel_visible(7, false);
        menu(QStringLiteral("mnu_qtv"))->setEnabled(false);
        menu(QStringLiteral("mnu_viewer"))->setEnabled(false);

        // The year is the last four characters of value_text's date text.
        année_courante = value_text::date(QDate::currentDate()).right(4).toInt();
        heure_début = value_text::time(QTime::currentTime());

        charge_ini();

        chemin_lng = lignes_ini[2];
        valeurs_chargées |= loaded_chemin_lng;
        num_pays = static_cast<int>(value_text::val(lignes_ini[29]));
        num_langue = static_cast<int>(value_text::val(lignes_ini[30]));
        couleur_liste = lignes_ini[38];
        couleur_ambiance = lignes_ini[38];

        // A screen of exactly 1024 pixels at 96 dpi is the size the window was laid out for.
        const QScreen *screen = QGuiApplication::primaryScreen();
        // At 15 twips per pixel, 1024 × 15 = 15360. Any other width, or no screen, gives no match.
        const int screen_twips = screen ? screen->geometry().width() * 15 : 0;
        if (screen_twips == 15360)
            setWindowState(windowState() | Qt::WindowMaximized);

        show();

        QGuiApplication::clipboard()->clear();

        période_maj = static_cast<int>(value_text::val(options_pub[2]));
        liste_salles_z_h = QVector<QString>{QStringLiteral("0"), QString()};
        liste_classes_z_h = QVector<QString>{QStringLiteral("0"), QString()};

        start_window()->hide();
        show();
        if (value_text::val(lignes_ini[39]) == 1)
            setWindowState(windowState() | Qt::WindowMaximized);

        if (start_window()->mode_z_h) {
            StatusBar1->set_panel_visible(7, true);
            StatusBar1->set_text(7, value_text::val(lignes_ini[34]) == 1
                                        ? QStringLiteral(" Waiting for automatic login ")
                                        : QStringLiteral(" Zuvela Hof not connected "));
        } else {
            StatusBar1->set_panel_visible(7, false);
        }

        switch (static_cast<int>(value_text::val(lignes_ini[30]))) {
        case 1:
            code_langue = QStringLiteral("(Fr)");
            break;
        case 2:
            code_langue = QStringLiteral("(GB)");
            break;
        case 3:
            code_langue = QStringLiteral("(D)");
            break;
        case 4:
            code_langue = QStringLiteral("(NL)");
            break;
        case 5:
            code_langue = QStringLiteral("(E)");
            break;
        case 6:
            code_langue = QStringLiteral("(I)");
            break;
        default:
            break;
        }

        menu(QStringLiteral("mnu_qtv"))->setEnabled(true);
        menu(QStringLiteral("mnu_viewer"))->setEnabled(true);
        médias_ouverts = false;

        z_h_actif = true;
        menu(QStringLiteral("mnu_zuvela_hof"))->setEnabled(true);
    } catch (const StartupError &e) {
        // Loading ends before the message is shown and before the shutdown.
        en_chargement = false;
        show_startup_error(e);
        // Nothing may stay behind hidden: the shutdown runs as if the window were closed.
        Form_Unload();
        return false;
    }
    en_chargement = false;
    return true;
}

void frm_merovandilstek::Form_Resize() {}

void frm_merovandilstek::delete_temp_folder() { paths::remove_tree(paths::in_program_folder(QStringLiteral("temp"))); }

// déchargé lets only the first of Form_Unload, Form_Terminate or Quit do the shutdown. Timers stop
// before the temp folder goes, and program_ended is emitted last.
void frm_merovandilstek::finish(bool terminate) {
    if (déchargé)
        return;
    déchargé = true;
    stop_timers();
    delete_temp_folder();
    unload_windows(terminate);
    emit program_ended();
}

void frm_merovandilstek::Form_Unload() { finish(false); }

void frm_merovandilstek::Form_Terminate() { finish(true); }

// Timers and the temp folder are handled before close(). Form_Unload then runs only when close()
// did not already finish the shutdown.
void frm_merovandilstek::mnu_quitter_Click() {
    stop_timers();
    delete_temp_folder();
    close();
    if (!déchargé)
        Form_Unload();
}

// When the help file is not found, the message names its expected path in the resource folder.
// Otherwise it names the found file that could not be shown.
void frm_merovandilstek::mnu_help_Click() {
    const QString help = paths::find_resource(QStringLiteral("AIDE_FR.html"));
    if (help.isEmpty() || !shell::show_help(help))
        prompts::message(this, QStringLiteral("The help file \"%1\" cannot be opened.")
                                   .arg(help.isEmpty() ? paths::in_resource_folder(QStringLiteral("AIDE_FR.html")) : help));
}

// The start window serves as the About window: shown and brought to the front.
void frm_merovandilstek::mnu_a_propos_Click() {
    frm_start *s = start_window();
    s->show();
    s->raise();
}
