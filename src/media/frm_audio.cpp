/*
 * Runs the radio juke box window. Loading fetches the categories, then the emission catalogue,
 * names and filters its rows, and may play the emission asked for from the side panel. Playing
 * merges the configurations of every catalogue record that shares the chosen row's leading number
 * and sets the sound address. When a synchro file is given, it also reads the picture times and
 * names and opens the viewer. A half-second timer then refreshes the text panel, sends the
 * statistic once, and fetches each picture as the play position passes its time. Every fetch goes
 * through Inet1, which each step cancels first.
 */
#include "media/frm_audio.h"

#include <QUrl>

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "language/language_texts.h"
#include "media/core/viewer_schedule.h"
#include "media/frm_viewer.h"
#include "media/media.h"
#include "media/media_transfer.h"
#include "media/player_view.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/media.h"
#include "platform/prompts.h"

frm_audio::frm_audio(Owners owners, Media &media)
    : JukeBoxWindow(owners, media, QStringLiteral("cbo_audio"), QStringLiteral("ListView_audio"),
                    QStringLiteral("ID")) {
    setObjectName(QStringLiteral("frm_audio"));
    media::Player *player = media.make_player(this);
    WMP1 = new PlayerView(player, false, this);
    WMP1->setGeometry(8, 408, 369, 28);
    connect(selector, &QComboBox::activated, this, [this] { cbo_audio_Click(); });
    connect(list, &QTreeWidget::itemClicked, this, [this] { ListView_audio_ItemClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frm_audio::~frm_audio() = default;

void frm_audio::stop_playing() {
    WMP1->player()->stop();
}

void frm_audio::Form_Load() {
    load_task_.start(load());
}

Task frm_audio::load() {
    // Stays set for the whole run, so cbo_audio_Click ignores any selector choice made meanwhile
    // instead of starting a second catalogue load.
    chargement_en_cours = true;
    setWindowTitle(QStringLiteral("QVR Radio viewer Juke Box"));
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true); // the columns still sort, by our own hand
    rows.clear();
    list->clear();
    media_.show_side_radio_titles({});
    co_await charge_catégories();
    // Closed meanwhile (the new-programme check loads it without a run of its own).
    if (unloaded_) co_return;
    co_await charge_émission();
    if (unloaded_) co_return;
    catégorisation();
    filtre();
    // The side panel's request is cleared before it is played, so a later load does not play it
    // again.
    if (media_.audio_depuis_panneau()) {
        media_.set_audio_depuis_panneau(false);
        co_await play();
    }
    chargement_en_cours = false;
}

Task frm_audio::charge_émission() {
    selector->setEnabled(false);
    Inet1->cancel();
    const QString address =
        hosts::address(hosts::Server::media, QStringLiteral("/radio/emission/config.xml"));
    co_await Inet1->text(address);
    const catalogue::Records r = catalogue::read_emissions(Inet1->last().text);
    dossiers_émission = r.fields.at(0);
    titres_émission = r.fields.at(1);
    numéros_émission = r.fields.at(2);
    catégories_émission = r.fields.at(3);
    // Only a successful fetch updates the media owner's count. nb_émissions_catalogue, which
    // bounds the record loop in play, is set either way from what the read returned.
    catalogue_lu_ = Inet1->last().ok;
    if (catalogue_lu_) media_.set_nb_émissions(r.records);
    nb_émissions_catalogue = r.records;
    media_.show_side_radio_titles(show_catalogue(r, 1, 2, 3));
    selector->setEnabled(true);
}

void frm_audio::cbo_audio_Click() {
    // Ignored while a load runs, and while load_categories refills the selector, so that its item
    // changes do not start another catalogue load.
    if (chargement_en_cours || filling_) return;
    rows.clear();
    list->clear();
    // The coroutine takes the window as a parameter, so the pointer is kept in the coroutine frame
    // and not in the lambda object, which ends with this statement.
    load_task_.start([](frm_audio *self) -> Task {
        self->chargement_en_cours = true;
        co_await self->charge_émission();
        self->catégorisation();
        self->filtre();
        self->chargement_en_cours = false;
    }(this));
}

void frm_audio::ListView_audio_ItemClick() {
    media_.set_index_émission(selected_position());
    lire_audio();
}

void frm_audio::lire_audio() {
    play_task_.start(play());
}

Task frm_audio::play() {
    // Everything the previous emission set is cleared first, so a record lacking a value cannot
    // inherit it from the last emission, and both picture counters restart at 0 (nothing shown).
    media_.stop_refresh();
    dossier_images.clear();
    son_128.clear();
    son_64.clear();
    image_webcam.clear();
    fichier_synchro.clear();
    media::Player *player = WMP1->player();
    player->stop();
    Inet1->cancel();
    if (frm_viewer *v = media_.viewer_if_loaded()) v->hide();
    heures_images.clear();
    noms_images.clear();
    image_affichée = 0;
    image_à_afficher = 0;
    stat_envoyée = false;

    // A step that fails ends the play here and says which address failed and why.
    auto failed = [this](const QString &address) {
        const inet::Reply &r = Inet1->last();
        const QString cause = r.message.number ? owners_.texts.own(r.message) : r.error;
        prompts::message(this, address + QStringLiteral("\n") + cause);
    };

    const int at = media_.index_émission() - 1;
    QString wanted;
    if (at >= 0 && at < rows.size()) {
        wanted = rows.at(at).number;
        titre_en_cours = rows.at(at).title;
    }
    // The value is -1 when no row is chosen. Otherwise each catalogue record whose leading number
    // equals the chosen row's leading number takes part in the merge below.
    const int value = at >= 0 && at < rows.size() ? catalogue::leading_number(wanted) : -1;
    for (int k = 0; k < nb_émissions_catalogue; ++k) {
        if (catalogue::leading_number(numéros_émission.at(k)) != value) continue;
        numéro_en_cours = numéros_émission.at(k);
        Inet1->cancel();
        const QString address = dossiers_émission.at(k) + QStringLiteral("/configEmission.xml");
        // Each matching record's configuration is fetched in turn; a failed fetch ends the whole
        // play before any sound address is set.
        co_await Inet1->text(address);
        if (!Inet1->last().ok) {
            failed(address);
            co_return;
        }
        const QStringList values = catalogue::read_configuration(Inet1->last().text);
        // A value this configuration lacks keeps what an earlier record of the same number gave.
        QString *targets[] = {&dossier_images, &son_128, &son_64, &image_webcam, &fichier_synchro};
        // Five values are taken in the order of targets. A null value leaves its target unchanged,
        // while a present but empty value overwrites it.
        for (int f = 0; f < 5; ++f)
            if (!values.at(f).isNull()) *targets[f] = values.at(f);
    }
    if (!fichier_synchro.isEmpty()) {
        Inet1->cancel();
        co_await Inet1->text(fichier_synchro);
        if (!Inet1->last().ok) {
            failed(fichier_synchro);
            co_return;
        }
        const catalogue::Records r = catalogue::read_synchro(Inet1->last().text);
        heures_images = r.fields.at(0);
        noms_images = r.fields.at(1);
    }
    const QString sound = son_128.isEmpty() ? son_64 : son_128;
    // The 128 sound is used unless it is empty. An empty address goes to the player as it is; a
    // non-empty one that is not a web address is refused with a message, and the player gets an
    // empty address.
    if (!sound.isEmpty() && !MediaTransfer::is_web_address(sound)) {
        Text1->setPlainText(owners_.texts.own({own_messages::not_web_address, {sound}}));
        player->set_url(QString());
    } else {
        player->set_url(sound);
    }
    // Without a synchro file there are no pictures, so neither the viewer nor the timer, which
    // writes the text panel and sends the statistic, is started.
    if (fichier_synchro.isEmpty()) co_return;
    start_viewer();
}

void frm_audio::start_viewer() {
    frm_viewer *v = media_.viewer();
    v->set_fermé_par_utilisateur(false);
    image_affichée = 0;
    Timer1->set_enabled(true);
    v->show_picture_file(paths::find_resource(QStringLiteral("QVR_radio_player.jpg")));
    v->adaptation();
    place_beside(v);
    v->show();
}

void frm_audio::Timer1_Timer() {
    // A tick while this window's own request waits returns: others' transfers (the feeds,
    // the advertisements, the statistic) never hold the display.
    if (Inet1->waiting()) return;
    media::Player *player = WMP1->player();
    // While the duration reads 00:00:00 the media length is taken as not yet known, and the
    // statistic waits for a later tick.
    const QString duration = juke_box::duration_text(double(player->duration_ms()) / 1000.0);
    if (!stat_envoyée && duration != QLatin1String("00:00:00")) {
        durée_en_cours = duration;
        stat_audio();
        stat_envoyée = true;
    }
    frm_viewer *v = media_.viewer();
    place_beside(v);
    const QString own =
        player->url().isEmpty() ? QString() : juke_box::player_position_text(player->position_ms());
    position_lecteur = juke_box::shown_position(own);
    QString text = titre_en_cours + QStringLiteral("\r\nPosition Lecteur: ") + position_lecteur +
                   QStringLiteral("\r\nDurée de l'émission: ") + duration + QStringLiteral("\r\n");
    Text1->setPlainText(text);
    image_à_afficher = viewer_schedule::due(heures_images, position_lecteur, image_à_afficher);
    // A different picture within 1..nb_images is fetched. show_due_picture writes the state line
    // itself once the picture arrives, hence the early return.
    if (image_à_afficher != image_affichée && image_à_afficher >= 1 && image_à_afficher <= nb_images()) {
        play_task_.start(show_due_picture(text));
        return;
    }
    Text1->setPlainText(text + viewer_schedule::state(heures_images, image_affichée, position_lecteur));
}

Task frm_audio::show_due_picture(QString text) {
    // The window waits for the picture with "Chargement ..." and takes no choice meanwhile;
    // the ticks that come before it is in return at once.
    setEnabled(false);
    selector->setEnabled(false);
    text += QStringLiteral("Chargement ...");
    Text1->setPlainText(text);
    Inet1->cancel();
    // The picture goes from memory to the viewer: no file named by the server is written; a
    // name with a blank is sent encoded.
    const int shown = image_à_afficher;
    const QString address =
        dossier_images + QString::fromLatin1(QUrl::toPercentEncoding(noms_images.at(shown - 1), "/"));
    co_await Inet1->bytes(address);
    frm_viewer *v = media_.viewer();
    if (v->show_picture(Inet1->last().bytes)) v->adaptation();
    // Marked as shown even when the bytes were not a picture, so a failed picture is not requested
    // again on every tick; the previous picture stays on screen.
    image_affichée = shown;
    setEnabled(true);
    selector->setEnabled(true);
    Text1->setPlainText(text + viewer_schedule::state(heures_images, image_affichée, position_lecteur));
}

void frm_audio::Form_Resize() {
    if (fichier_synchro.isEmpty()) return;
    frm_viewer *v = media_.viewer_if_loaded();
    if (!v) return;
    // Minimised hides the viewer; returning to normal shows it again unless the user closed it;
    // maximised changes nothing.
    if (windowState() & Qt::WindowMinimized)
        v->hide();
    else if (!(windowState() & Qt::WindowMaximized) && !v->fermé_par_utilisateur())
        v->show();
}

void frm_audio::changeEvent(QEvent *event) {
    JukeBoxWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frm_audio::Form_Unload(bool restart_refresh) {
    // A second call, such as closeEvent after an earlier unload, does nothing.
    if (unloaded_) return;
    unloaded_ = true;
    WMP1->player()->stop();
    // What the window fetches ends here without a word: its runs are dropped, not woken with
    // a cancelled reply.
    load_task_.stop();
    play_task_.stop();
    Inet1->cancel();
    // Cleared so that Form_Resize stops showing or hiding the viewer once the window is unloaded.
    fichier_synchro.clear();
    if (frm_viewer *v = media_.viewer_if_loaded()) v->hide();
    Timer1->set_enabled(false);
    media_.juke_box_closing(this, restart_refresh);
    media_.set_audio_depuis_panneau(false);
}

void frm_audio::closeEvent(QCloseEvent *event) {
    Form_Unload();
    event->accept();
    media_.audio_closed();
}
