/*
 * Runs the video juke box window. Loading fetches the categories, then the video catalogue, names
 * and filters its rows, and may play the video asked for from the side panel. Playing hands the
 * chosen record's address to the separate player window and starts a half-second timer. The timer
 * keeps that window beside this one, sends the statistic once the duration is known, and writes
 * the title, duration and position to the text panel.
 */
#include "media/frm_video.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "language/language_texts.h"
#include "media/frm_wmp.h"
#include "media/media.h"
#include "media/media_transfer.h"
#include "media/player_view.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/media.h"

frm_video::frm_video(Owners owners, Media &media)
    : JukeBoxWindow(owners, media, QStringLiteral("cbo_vidéo"), QStringLiteral("ListView_vidéo"),
                    QStringLiteral("N°")) {
    setObjectName(QStringLiteral("frm_video"));
    setFixedSize(385, 410); // no player bar: the player is a window of its own
    connect(selector, &QComboBox::activated, this, [this] { cbo_vidéo_Click(); });
    connect(list, &QTreeWidget::itemClicked, this, [this] { ListView_vidéo_ItemClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frm_video::~frm_video() = default;

void frm_video::Form_Load() {
    load_task_.start(load());
}

Task frm_video::load() {
    setWindowTitle(QStringLiteral("QVR Vidéo Juke box"));
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true); // the columns still sort, by our own hand
    rows.clear();
    list->clear();
    media_.show_side_video_titles({});
    co_await charge_catégorie();
    // Closed meanwhile (the new-programme check loads it without a run of its own).
    if (unloaded_) co_return;
    co_await charge_vidéo();
    if (unloaded_) co_return;
    catégorisation();
    filtre();
    // Cleared before playing, so the side panel's request is played by this load only.
    if (media_.vidéo_depuis_panneau()) {
        media_.set_vidéo_depuis_panneau(false);
        lire_vidéo();
    }
}

Task frm_video::charge_catégorie() {
    return load_categories();
}

Task frm_video::charge_vidéo() {
    selector->setEnabled(false);
    // Rows are emptied before the fetch, so no old row is shown or clicked while the new catalogue
    // is awaited.
    rows.clear();
    list->clear();
    media_.show_side_video_titles({});
    Inet1->cancel();
    const QString address = hosts::address(hosts::Server::media, QStringLiteral("/radio/video.xml"));
    co_await Inet1->text(address);
    const catalogue::Records r = catalogue::read_videos(Inet1->last().text);
    fichiers_vidéo = r.fields.at(0);
    titres_vidéo = r.fields.at(1);
    numéros_vidéo = r.fields.at(2);
    catégories_vidéo = r.fields.at(3);
    nb_vidéos_catalogue = r.records;
    // Only a successful fetch updates the media owner's count; the lists and nb_vidéos_catalogue
    // take whatever the read returned.
    catalogue_lu_ = Inet1->last().ok;
    if (catalogue_lu_) media_.set_nb_vidéos(r.records);
    media_.show_side_video_titles(show_catalogue(r, 1, 2, 3));
    selector->setEnabled(true);
}

void frm_video::cbo_vidéo_Click() {
    // Only the refill done by load_categories is ignored; unlike the audio window, a choice made
    // during a load still starts another catalogue run.
    if (filling_) return;
    load_task_.start([](frm_video *self) -> Task {
        co_await self->charge_vidéo();
        self->catégorisation();
        self->filtre();
    }(this));
}

void frm_video::ListView_vidéo_ItemClick() {
    media_.set_index_vidéo(selected_position());
    lire_vidéo();
}

void frm_video::lire_vidéo() {
    // The refresh cycle stops, and any pending request of this window is cancelled, before the new
    // video is set.
    media_.stop_refresh();
    Inet1->cancel();
    frm_wmp *player_window = media_.wmp();
    // Starting a video reopens a player window the user had closed.
    player_window->set_fermé_par_utilisateur(false);
    const int at = media_.index_vidéo() - 1;
    if (at >= 0 && at < rows.size()) {
        // Kept as the leading number written back as text, which send_statistic sends as the
        // programme number.
        numéro_en_cours = QString::number(catalogue::leading_number(rows.at(at).number));
        // The value is -1 when no record carries that number; nothing is then played, but the
        // player window is still placed and shown.
        const int k = juke_box::last_record_numbered(numéros_vidéo, rows.at(at).number);
        if (k >= 0) {
            const QString address = fichiers_vidéo.at(k);
            if (MediaTransfer::is_web_address(address)) {
                player_window->ensure_surface();
                player_window->player()->set_url(address);
                // The statistic flag is reset for each video started, and the timer runs from here
                // on.
                stat_envoyée = false;
                titre_en_cours = titres_vidéo.at(k);
                Timer1->set_enabled(true);
            } else {
                // Only the maker's web addresses play: a catalogue naming a file or a program
                // of the computer plays nothing.
                Text1->setPlainText(owners_.texts.own({own_messages::not_web_address, {address}}));
            }
        }
    }
    place_beside(player_window);
    player_window->show();
}

void frm_video::Timer1_Timer() {
    // A tick while this window's own request waits returns: others' transfers (the feeds,
    // the advertisements, the statistic) never hold the display.
    if (Inet1->waiting()) return;
    frm_wmp *player_window = media_.wmp();
    media::Player *player = player_window->player();
    // A window the user closed is neither moved nor shown; otherwise it follows this window and is
    // hidden while this one is minimised.
    if (!player_window->fermé_par_utilisateur()) {
        place_beside(player_window);
        player_window->setVisible(!(windowState() & Qt::WindowMinimized));
    }
    const QString duration = juke_box::duration_text(double(player->duration_ms()) / 1000.0);
    // Sent once per video, at the first tick where the duration is no longer 00:00:00.
    if (!stat_envoyée && duration != QLatin1String("00:00:00")) {
        durée_en_cours = duration;
        stat_vidéo();
        stat_envoyée = true;
    }
    const QString own =
        player->url().isEmpty() ? QString() : juke_box::player_position_text(player->position_ms());
    const QString position = juke_box::shown_position(own);
    Text1->setPlainText(titre_en_cours + QStringLiteral("\r\nDurée de la vidéo :") + duration +
                        QStringLiteral("\r\nPosition du lecteur :") + position);
}

void frm_video::Form_Unload(bool restart_refresh) {
    // A second call, such as closeEvent after an earlier unload, does nothing.
    if (unloaded_) return;
    unloaded_ = true;
    // wmp_if_loaded is used so that no player window is created just to be stopped and hidden.
    if (frm_wmp *player_window = media_.wmp_if_loaded()) {
        player_window->player()->stop();
        player_window->hide();
    }
    // What the window fetches ends here without a word: its runs are dropped, not woken with
    // a cancelled reply.
    load_task_.stop();
    play_task_.stop();
    Inet1->cancel();
    Timer1->set_enabled(false);
    media_.juke_box_closing(this, restart_refresh);
    media_.set_vidéo_depuis_panneau(false);
}

void frm_video::closeEvent(QCloseEvent *event) {
    Form_Unload();
    event->accept();
    media_.video_closed();
}
