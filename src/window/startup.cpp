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
#include <QSessionManager>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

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
#include "platform/session_manager_link.h"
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
#include "window/session_requests.h"

namespace {
const QString kNoLanguageFile = QStringLiteral("Pas de fichier langue disponnible, le programme sera fermé");

// Qt's session manager hands the manager's "die" to the application as its quit event, sent on the
// spot; the program's own quit comes once its window has ended.
class QuitWatch : public QObject {
public:
    // `on_quit` (never empty): whether the quit event was taken, and goes no further.
    explicit QuitWatch(std::function<bool()> on_quit) : on_quit_(std::move(on_quit)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        return watched == QCoreApplication::instance() && event->type() == QEvent::Quit && on_quit_();
    }

private:
    std::function<bool()> on_quit_;
};

// The window whose records an exit the program did not make itself still has to keep.
frm_merovandilstek *window_at_exit = nullptr;

void keep_records_at_exit() {
    if (window_at_exit) window_at_exit->save_at_exit();
}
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
    watch_the_end();
    return true;
}

void frm_merovandilstek::watch_the_end() {
    end_watch_ = std::make_unique<EndSignals::Watch>();
    connect(&EndSignals::instance(), &EndSignals::end_requested, this, [this] { end_unattended(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // Asking the manager whether questions may be put is what lets them be put.
        const bool may_ask = manager.allowsInteraction();
        if (!session_save_request(may_ask)) manager.cancel();
        if (may_ask) manager.release();
    });
    session_->die_watch = std::make_unique<QuitWatch>([this] {
        if (déchargé) return false;
        session_dies();
        return true;
    });
    qApp->installEventFilter(session_->die_watch.get());
    // A manager that goes away leaves the program running, without a session.
    session_manager_link::outlive_the_manager();
    // Qt ends the process itself where the display's connection breaks: the records are written
    // on the way out.
    static const bool at_exit = std::atexit(keep_records_at_exit) == 0;
    Q_UNUSED(at_exit);
    window_at_exit = this;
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
    if (window_at_exit == this) window_at_exit = nullptr;
    // A second request to end while the program ends takes the signal's default.
    end_watch_.reset();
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

bool frm_merovandilstek::session_save_request(bool may_ask) {
    // An end under way saves what it can by itself.
    if (déchargé || session_->dying || prompts::unattended()) return true;
    session_->declined_at_save_request = false;
    if (!may_ask) {
        // As an unattended end's first save: written where that needs no question.
        const prompts::Unattended no_one_to_ask;
        return data_file_commands().Enregistrer_fichiers(SaveStart::program);
    }
    const FailureReports::Scope one_message_per_file(reported_failures());
    // A question window of its own, over whatever is open: the shared one may be asking already,
    // its loop running below, and nothing is closed or unloaded here, since the loops of the
    // windows open below this request still have to return. A checkpoint looks the same, and the
    // program goes on after it.
    if (!session_->question) session_->question = std::make_unique<Dialog>(*this);
    const bool kept = data_file_commands().session_save_question(*session_->question);
    if (déchargé || session_->dying) return true;
    session_->declined_at_save_request = kept && !records().data_sauvegardé();
    return kept;
}

void frm_merovandilstek::session_dies() {
    if (déchargé || session_->dying) return;
    if (!session_->declined_at_save_request || records().data_sauvegardé()) {
        end_unattended();
        return;
    }
    // The user chose not to save at the save request: nothing is written and nothing more is asked.
    session_->dying = true;
    if (!no_one_to_ask_) no_one_to_ask_ = std::make_unique<prompts::Unattended>();
    stop_timers();
    end_after_die();
}

bool frm_merovandilstek::wait_for_open_loops(int &waits, void (frm_merovandilstek::*again)()) {
    // A window waiting for an answer runs an event loop of its own, with the code that opened it
    // still below: it is closed as its close box closes it, and the end comes once that code has
    // gone on. A loop that does not end soon is not waited for.
    QWidget *waiting = QApplication::activePopupWidget();
    if (!waiting) waiting = QApplication::activeModalWidget();
    if ((!waiting && QThread::currentThread()->loopLevel() <= 1) || waits >= 100) return false;
    ++waits;
    if (waiting) waiting->close();
    QTimer::singleShot(20, this, [this, again] { (this->*again)(); });
    return true;
}

void frm_merovandilstek::end_after_die() {
    if (déchargé) return;
    if (wait_for_open_loops(session_->die_waits, &frm_merovandilstek::end_after_die)) return;
    iks().unload_window(true);
    finish(false);
    hide();
}

void frm_merovandilstek::save_at_exit() {
    if (déchargé) return;
    // No window may run now, nor will the event loop turn again: the records and settings are
    // written where that needs no question, and no view follows.
    const prompts::Unattended no_one_to_ask;
    const QSignalBlocker records_quiet(&records());
    const QSignalBlocker settings_quiet(&settings());
    data_file_commands().Enregistrer_fichiers(SaveStart::program);
    // Records their data file cannot take go into a file of their own, as at any other end.
    keep_unsaved_records(true);
}

void frm_merovandilstek::end_unattended() {
    if (déchargé) return;
    if (!no_one_to_ask_) {
        // From now on no one is there to answer, whatever code runs until the end.
        no_one_to_ask_ = std::make_unique<prompts::Unattended>();
        stop_timers();
        // The record being added or modified is part of what the close question's Yes keeps.
        data_file_commands().accept_edit_in_progress();
        // As Quit's last save: written where no question is needed; a file that may be written
        // over only on the user's word is left as it is, and the records go into a file of their
        // own. At once: the code below a question that waits goes on once the question is closed
        // (as No, which drops what it asked about), and may end the program itself.
        data_file_commands().Enregistrer_fichiers(SaveStart::program);
        keep_unsaved_records(false);
        iks().keep_at_end();
    }
    if (wait_for_open_loops(end_waits_, &frm_merovandilstek::end_unattended)) return;
    iks().unload_window(true);
    // What the code below a closed question did since.
    data_file_commands().Enregistrer_fichiers(SaveStart::program);
    keep_unsaved_records(true);
    finish(true);
    hide();
}

void frm_merovandilstek::keep_unsaved_records(bool report) {
    QString kept, error;
    const bool done = data_file_commands().keep_unsaved_records(&kept, &error);
    exit_status_ = done ? 0 : 1;
    if (!report) return;
    // No window is left to tell it in, and the next start could not name a file.
    if (!done)
        std::fprintf(stderr,
                     "merovandilstek: the unsaved records could not be kept in any file, and are lost: %s\n",
                     qPrintable(error));
    else if (!error.isEmpty())
        std::fprintf(stderr,
                     "merovandilstek: the unsaved records were kept in \"%s\", which the next start will not "
                     "name: %s\n",
                     qPrintable(kept), qPrintable(error));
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
