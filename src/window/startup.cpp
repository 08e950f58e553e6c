// Start-up and shutdown of the main window.
#include "settings/core/idle_countdown.h"
#include "window/frm_merovandilstek.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "analyses/analysis_pages.h"
#include "iks/iks.h"
#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "media/media.h"
#include "online/advertising.h"
#include "online/community.h"
#include "online/feeds.h"
#include "online/online_transfer.h"
#include "online/side_panel.h"
#include "online/usage_stats.h"
#include "online/web_links.h"
#include "options/admin_menu.h"
#include "options/options_transfer.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "platform/inet.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"
#include "widgets/picture_box.h"
#include "window/core/layout_screen.h"
#include "window/frm_start.h"
#include "window/idle_view.h"
#include "window/program_end.h"

namespace {
const QString kNoLanguageFile = QStringLiteral("Pas de fichier langue disponnible, le programme sera fermé");
} // namespace

void frm_merovandilstek::show_startup_error(const StartupError &e) {
    if (e.number == 53) {
        prompts::message(this, kNoLanguageFile);
        return;
    }
    prompts::message(this, value_text::number_with_sign_blank(e.number) +
                               QStringLiteral("Private Sub Form_Load()") + QChar('\n') + e.description);
}

bool frm_merovandilstek::Form_Load(const QString &command_line) {
    const FailureReports::Scope one_message_per_file(reported_failures());
    en_chargement = true;
    const std::optional<StartupError> failure = startup_steps(command_line);
    en_chargement = false;
    if (failure) {
        show_startup_error(*failure);
        // Nothing may stay behind hidden: the shutdown runs as if the window were closed.
        Form_Unload();
        return false;
    }
    end_->watch();
    return true;
}

std::optional<StartupError> frm_merovandilstek::startup_steps(const QString &command_line) {
    hide();
    photos().set_nom_procédure(QStringLiteral("form load"));
    read_command_line(command_line);
    start_window()->stop_countdown();

    shown().clear_kind();
    shown().set_edit(ShownRecord::Edit::viewing);
    photos().stop_slide_show();
    settings().set_saved(true);
    advertising().forget_page();
    list().set_taille_police(9);

    menu(QStringLiteral("mnu_fiche_identique"))->setEnabled(false);
    menu(QStringLiteral("mnu_fiche_semblable"))->setEnabled(false);
    sheet().show_search_buttons(false);
    menu(QStringLiteral("mnu_zuvela_hof"))->setEnabled(false);
    menu(QStringLiteral("mnu_grille"))->setEnabled(false);
    StatusBar1_->set_panel_visible(7, false);
    menu(QStringLiteral("mnu_qtv"))->setEnabled(false);
    menu(QStringLiteral("mnu_viewer"))->setEnabled(false);

    analysis_pages().set_année_courante(value_text::date(QDate::currentDate()).right(4).toInt());

    if (auto e = settings_file().charge_ini()) return e;

    texts().set_chemin_lng(settings().get(SettingsLine::language_file));
    settings_file().mark_loaded(loaded_chemin_lng);
    // The reading has set back a number these could not hold.
    texts().set_num_pays(
        value_text::integer<qint16>(value_text::val(settings().get(SettingsLine::country_index)))
            .value_or(0));
    texts().set_num_langue(
        value_text::integer<qint16>(value_text::val(settings().get(SettingsLine::language_code)))
            .value_or(0));
    list().set_couleur_liste(settings().get(SettingsLine::ambience_colour));
    options().set_couleur_ambiance(settings().get(SettingsLine::ambience_colour));

    if (auto e = texts().charge_lng()) return e;
    texts().fill_default_parameter_names();

    data_file_commands().test_sauvegardé();
    data_file_commands().load_at_start();
    links().Charge_internet();
    photos().check_multi_photo();
    photos().hide_choices();
    photos().boutons_photo_off();

    if (auto e = placement_boutons()) return e;
    pond_selector().Charge_nom_étangs();
    pond_selector().check_étang();
    sheet().tout_invisible();
    idle().affiche_background();
    options().Charge_option();
    options().Applique_option();
    analysis_pages().test_filtre();

    // A screen of exactly 1024 pixels at 96 dpi is the size the window was laid out for.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && layout_screen::maximise_at_start(screen->geometry().width()))
        setWindowState(windowState() | Qt::WindowMaximized);
    options().allow_full_screen(screen && layout_screen::full_screen_allowed(screen->geometry().width()));

    show();

    using Button = RecordSheet::Button;
    for (Button b : {Button::modifier, Button::accepter, Button::annuler, Button::supprimer})
        sheet().enable(b, false);
    photos().disable_edit_commands();

    // The administrator menu is loaded hidden, with the normal advertisement page chosen.
    admin().tick_normal_page();

    // The first page: a file without a pond opens the pond page, so that a pond comes first.
    if (pond_selector().aucun_étang())
        kind_pages().cmd_étang_Click();
    else
        kind_pages().cmd_poisson_Click();

    data_file_commands().copy_first_pond_region();

    analysis_pages().afp();
    analysis_pages().ini_filtre_afp();
    // From now on every save of the settings stores the entries as they stand.
    settings_file().mark_loaded(loaded_points);

    QGuiApplication::clipboard()->clear();

    // The page is chosen now and fetched once the window runs.
    advertising().charge_pub_at_startup();

    start_window()->hide();
    show();
    if (value_text::val(settings().get(SettingsLine::full_screen)) == 1)
        setWindowState(windowState() | Qt::WindowMaximized);

    // One message for every pond whose region is still unset or too short to be real.
    const int unset_regions = record_layout::ponds_without_region(
        records().table_fiches(), records().end(), {texts().at(136), texts().at(63)},
        &records().index().of_kind(record_layout::pond));
    for (int k = 0; k < unset_regions; ++k)
        prompts::message(this, texts().at(321));

    if (command_line_.z_h) {
        StatusBar1_->set_panel_visible(7, true);
        StatusBar1_->set_text(7, value_text::val(settings().get(SettingsLine::community_auto_login)) == 1
                                     ? QStringLiteral(" Waiting for automatic login ")
                                     : QStringLiteral(" Zuvela Hof not connected "));
        community().login_at_start();
    } else {
        StatusBar1_->set_panel_visible(7, false);
    }

    // The feeds and the news window follow the advertisement page, once the start-up is over.
    feeds().start_after_page();

    switch (value_text::integer<qint16>(value_text::val(settings().get(SettingsLine::language_code)))
                .value_or(0)) {
    case 1:
        texts().set_code_langue(QStringLiteral("(Fr)"));
        break;
    case 2:
        texts().set_code_langue(QStringLiteral("(GB)"));
        break;
    case 3:
        texts().set_code_langue(QStringLiteral("(D)"));
        break;
    case 4:
        texts().set_code_langue(QStringLiteral("(NL)"));
        break;
    case 5:
        texts().set_code_langue(QStringLiteral("(E)"));
        break;
    case 6:
        texts().set_code_langue(QStringLiteral("(I)"));
        break;
    default:
        break;
    }

    texts().fill_default_parameter_names();
    data_file_commands().test_sauvegardé();

    community().set_z_h_actif();
    menu(QStringLiteral("mnu_zuvela_hof"))->setEnabled(true);
    return {};
}

void frm_merovandilstek::Form_Resize() {
    const QSize inner = inner_size();
    const int W = inner.width();
    const int H = inner.height();
    // A window lower than the layout assumes gets empty areas, never negative ones.
    advertising().place_ticker(QRect(0, H - 50, W, 27));
    idle().fit_background(W, advertising().ticker_top());

    if (!(windowState() & Qt::WindowMinimized) && W < 1200) {
        // Too narrow for the side panel: the editor buttons stand in one column beside the list.
        sheet().place_editor_buttons(Arrangement::narrow, list().geometry());
        advertising().place_thumbnails_beside(Arrangement::narrow, photos().caption_geometry());
        advertising().place_second_banner(Arrangement::narrow, sheet().tabs_left());
        side_panel().switch_off();
        side_panel().tout_invisible_2();
        side_panel().show_strip(false);
        side_panel().show_feed_lists(false);
        list().place_for(Arrangement::narrow, H);
        idle_countdown().wake();
    }
    if (W >= 1200 && !side_panel().qvr_plus_actif()) side_panel().qvr_plus();
    if (W >= 1200 && side_panel().qvr_plus_actif() && idle_countdown().idle()) {
        advertising().move_thumbnails(W - 125);
    }
}

void frm_merovandilstek::delete_temp_folder() {
    paths::remove_tree(paths::in_program_folder(QStringLiteral("temp")));
}

void frm_merovandilstek::finish(bool terminate, bool send_usage) {
    if (déchargé) return;
    déchargé = true;
    // A second request to end while the program ends takes the signal's default.
    end_->stop_watching();
    // The runs under way end at once, as if the server had not answered.
    advertising().cancel_run();
    feeds().cancel_run();
    online_transfer().Inet1()->cancel();
    // Once per program end, after the question about unsaved data. Its request is sent now;
    // the program ends when its answer is in or its two seconds have passed, the windows
    // already gone.
    Task statistic = send_usage ? usage_stats().qvr_stats() : Task();
    statistic.start();
    stop_timers();
    delete_temp_folder();
    unload_windows(terminate);
    // Nothing more is written to the program's folder: a copy started while the statistic is
    // still on its way, or while the chat's helper ends, finds the folder free.
    settings_file().let_go_of_folder();
    links().close_chat();
    if (statistic.done()) {
        emit program_ended();
        return;
    }
    shutdown_task_.start([](frm_merovandilstek *self, Task sent) -> Task {
        try {
            co_await sent;
        } catch (...) {
            // The statistic tells the user nothing: the program ends all the same.
        }
        emit self->program_ended();
    }(this, std::move(statistic)));
}

void frm_merovandilstek::Form_Unload() {
    // Nothing unsaved goes without a question; when the user chose to save and the records
    // were not written, the window stays.
    // The controller import window closes first, with its own question; when it stays open, so
    // does this window.
    if (!déchargé && !iks().unload_window(false)) return;
    if (!déchargé && !data_file_commands().save_before_unload(quitting_)) return;
    finish(false);
}

void frm_merovandilstek::Form_Terminate() {
    iks().unload_window(true);
    if (!déchargé) {
        stop_timers();
        data_file_commands().sauvegarde(true);
    }
    finish(true);
}

void frm_merovandilstek::mnu_quitter_Click() {
    // Quit saves twice and may ask once more on closing: a file that cannot be written is
    // reported the first time only.
    const FailureReports::Scope one_message_per_file(reported_failures());
    // Quit's saves ask once about a settings file the user left as it is; the closing question
    // of this Quit does not ask it again.
    const QScopedValueRollback<bool> quitting(quitting_, true);
    if (!data_file_commands().quit_saves()) return;
    stop_timers();
    data_file_commands().Enregistrer_fichiers(SaveStart::program);
    delete_temp_folder();
    close();
    if (!déchargé) Form_Unload();
}

void frm_merovandilstek::mnu_help_Click() {
    idle_countdown().restart();
    idle().Montre_controles();
    const QString help = paths::find_resource(QStringLiteral("AIDE_FR.html"));
    auto not_opened = [this](const QString &file) {
        prompts::message(this, texts().own(own_messages::help_not_opened).arg(file));
    };
    if (help.isEmpty()) {
        not_opened(paths::in_resource_folder(QStringLiteral("AIDE_FR.html")));
        return;
    }
    // The desktop tells only once its opener has ended whether a program took the file; the user
    // then hears why not in the words every hand-over uses.
    const bool started = shell::open_file(this, help, [this](const own_messages::Message &failure) {
        if (!failure.isEmpty())
            prompts::message(this, texts().own(failure), QString(), prompts::Icon::warning);
    });
    if (!started) not_opened(help);
}

void frm_merovandilstek::mnu_a_propos_Click() {
    frm_start *s = start_window();
    s->show();
    s->raise();
}
