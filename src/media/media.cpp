#include "media/media.h"

#include <new>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

#include "language/language_texts.h"
#include "media/core/juke_box.h"
#include "media/frm_audio.h"
#include "media/frm_video.h"
#include "media/frm_viewer.h"
#include "media/frm_wmp.h"
#include "media/player_view.h"
#include "online/advertising.h"
#include "online/usage_stats.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "platform/media.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"
#include "widgets/menus.h"

Media::Media(Owners owners)
    : settings_(owners.settings), settings_file_(owners.settings_file), texts_(owners.texts),
      menus_(owners.menus), dialogs_(owners.dialogs), usage_stats_(owners.usage_stats),
      advertising_(owners.advertising) {
    make_player_ = [](QObject *parent) { return new media::Player(parent); };
}

Media::~Media() {
    terminate();
}

frm_video *Media::video_if_loaded() const {
    return video_;
}
frm_wmp *Media::wmp_if_loaded() const {
    return wmp_;
}
frm_audio *Media::audio_if_loaded() const {
    return audio_;
}
frm_viewer *Media::viewer_if_loaded() const {
    return viewer_;
}

frm_video *Media::video() {
    if (!video_) video_ = new frm_video(JukeBoxWindow::Owners{texts_, usage_stats_, advertising_}, *this);
    return video_;
}

frm_wmp *Media::wmp() {
    if (!wmp_) wmp_ = new frm_wmp(make_player(nullptr));
    return wmp_;
}

frm_audio *Media::audio() {
    if (!audio_) audio_ = new frm_audio(JukeBoxWindow::Owners{texts_, usage_stats_, advertising_}, *this);
    return audio_;
}

frm_viewer *Media::viewer() {
    if (!viewer_) viewer_ = new frm_viewer;
    return viewer_;
}

void Media::unload_video(bool restart_refresh) {
    if (!video_) return;
    video_->Form_Unload(restart_refresh);
    delete video_.data();
}

void Media::unload_wmp() {
    if (!wmp_) return;
    wmp_->player()->stop();
    delete wmp_.data();
}

void Media::unload_audio(bool restart_refresh) {
    if (!audio_) return;
    audio_->Form_Unload(restart_refresh);
    delete audio_.data();
}

void Media::unload_viewer() {
    delete viewer_.data();
}

void Media::unload_all(bool restart_refresh) {
    unload_video(restart_refresh);
    unload_audio(restart_refresh);
    unload_wmp();
    unload_viewer();
}

void Media::terminate() {
    if (wmp_) wmp_->player()->stop();
    if (audio_) audio_->stop_playing();
    unload_all(false);
}

void Media::video_closed() {
    // Unloaded after the close event returns: the window is still inside its own handler. An
    // opening before then makes a new one.
    if (frm_video *v = video_) {
        video_ = nullptr;
        v->deleteLater();
    }
}

void Media::audio_closed() {
    if (frm_audio *a = audio_) {
        audio_ = nullptr;
        a->deleteLater();
    }
}

bool Media::juke_box_shown() const {
    return (video_ && video_->isVisible()) || (audio_ && audio_->isVisible());
}

void Media::stop_refresh() {
    advertising_.set_refresh_running(false);
}

void Media::restart_refresh() {
    if (!advertising_.refresh_armed()) return;
    advertising_.set_refresh_running(true);
}

void Media::juke_box_closing(const QWidget *closing, bool restart_refresh) {
    // The other juke box, open, keeps the entries and the refresh cycle as it set them.
    const bool other_open = (video_ && video_ != closing && video_->isVisible()) ||
                            (audio_ && audio_ != closing && audio_->isVisible());
    if (other_open) return;
    set_entries_enabled(true);
    if (restart_refresh) this->restart_refresh();
}

void Media::set_entries_enabled(bool on) {
    if (on && notice_step_) return; // the start-up's notice enables them at its end
    if (QAction *a = menus_.action(QStringLiteral("mnu_viewer"))) a->setEnabled(on);
    if (QAction *a = menus_.action(QStringLiteral("mnu_qtv"))) a->setEnabled(on);
    emit side_lists_enabled(on);
}

void Media::show_side_video_titles(const QStringList &titles) {
    emit video_titles_read(titles);
}

void Media::show_side_radio_titles(const QStringList &titles) {
    emit radio_titles_read(titles);
}

namespace {
SettingsLine announced_line(bool video) {
    return video ? SettingsLine::video_programmes_announced : SettingsLine::audio_programmes_announced;
}
} // namespace

void Media::store_count(bool video, int count) {
    const SettingsLine line = announced_line(video);
    settings_.set(line, QString::number(count));
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
}

void Media::mnu_qtv_Click() {
    store_count(true, nb_vidéos_);
    wmp()->setWindowTitle(QStringLiteral("SendraVolique TV"));
    set_entries_enabled(false);
    stop_refresh(); // no refresh while a juke box is shown
    const bool fresh = !video_;
    frm_video *v = video();
    v->show();
    if (fresh) v->Form_Load();
}

void Media::mnu_viewer_Click() {
    store_count(false, nb_émissions_);
    set_entries_enabled(false);
    stop_refresh();
    const bool fresh = !audio_;
    frm_audio *a = audio();
    a->show();
    if (fresh) a->Form_Load();
}

void Media::play_video_from_panel(int position) {
    vidéo_depuis_panneau_ = true;
    index_vidéo_ = qint16(position);
    mnu_qtv_Click();
}

void Media::play_radio_from_panel(int position) {
    audio_depuis_panneau_ = true;
    index_émission_ = qint16(position);
    mnu_viewer_Click();
}

Task Media::announce() {
    if (unloaded()) co_return;
    // Every way into a juke box stays shut until the step has ended: the menu bar's two
    // entries, the QVR submenu's radio and the side panel's lists.
    set_entries_enabled(false);
    notice_step_ = true;
    // However the step ends, a juke box's closing opens the entries again. The step may be
    // dropped with the start-up's run after these juke boxes have gone.
    const auto step_over = qScopeGuard([media = QPointer<Media>(this)] {
        if (media) media->notice_step_ = false;
    });
    const bool notice = advertising_.options_pub().mode != 255;
    try {
        if (notice) {
            menus_.action(QStringLiteral("mnu_radio"))->setEnabled(false);
            co_await pop_up();
            if (unloaded()) co_return;
        }
    } catch (const std::bad_alloc &) {
        // A notice the memory could not hold ends as one whose catalogues did not come: the
        // step ends as always, and the start-up goes on to the news window.
    }
    if (notice) menus_.action(QStringLiteral("mnu_radio"))->setEnabled(true);
    notice_step_ = false;
    if (!médias_ouverts) unload_all();
    // A juke box opened from the notice keeps them disabled until it closes.
    set_entries_enabled(!juke_box_shown());
    médias_ouverts = false;
    announced_ = true;
}

Task Media::pop_up() {
    if (juke_box_shown()) co_return; // the user is in a juke box: its lists stay as they are
    // One check at a time: a refresh that finds one waiting (for a catalogue or for its
    // question) leaves it be, so its notice comes once.
    if (*notice_under_way_) co_return;
    struct UnderWay {
        std::shared_ptr<bool> flag;
        explicit UnderWay(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
        ~UnderWay() { *flag = false; }
    } under_way(notice_under_way_);
    co_await notice(true);
    co_await notice(false);
}

Task Media::notice(bool is_video) {
    const SettingsLine line = announced_line(is_video);
    auto close = [&] {
        if (is_video) {
            unload_video();
            unload_wmp();
        } else {
            unload_audio();
            unload_viewer();
        }
    };
    // A juke box the user has open is theirs: the check leaves it, its lists and its count
    // alone, also when the user opens it while the check waits for its catalogue.
    auto window = [&]() -> JukeBoxWindow * {
        if (is_video) return video_.data();
        return audio_.data();
    };
    if (window() && window()->isVisible()) co_return;
    // The catalogue is read once: the title shown is the one of this reading.
    if (!window()) {
        const QPointer<JukeBoxWindow> made =
            is_video ? static_cast<JukeBoxWindow *>(video()) : static_cast<JukeBoxWindow *>(audio());
        if (is_video)
            co_await video_->load();
        else
            co_await audio_->load();
        if (!made || window() != made || made->isVisible()) co_return;
    }
    const bool read = window()->catalogue_lu();
    const QString title = window()->first_title();
    if (!read) { // nothing known: the counts stay as they are
        close();
        co_return;
    }
    const int count = is_video ? nb_vidéos_ : nb_émissions_;
    const juke_box::Reconciled r = juke_box::reconcile(settings_.get(line), count);
    if (r.store) store_count(is_video, r.store->toInt());
    close();
    if (!r.notify) co_return;

    Dialog *d = dialogs_.get();
    // Shown once no other question is open; a window closed without an answer never reads a
    // stale "OK".
    Dialog::Request notice;
    notice.kind = is_video ? QStringLiteral("vidéo") : QStringLiteral("audio");
    notice.timeout_ms = 20000;
    notice.ok_text = QStringLiteral("Juke Box");
    notice.title = texts_.at(is_video ? 309 : 312);
    notice.text = texts_.at(is_video ? 310 : 311) + QStringLiteral("\r\n\r\n") + title;
    notice.sound = QStringLiteral("Waouh.mp3");
    // Named before it is awaited: no temporary lives across the wait.
    Dialog::Question question = d->ask(std::move(notice));
    const Dialog::Answer answer = (co_await question).answer;
    if (answer == Dialog::Answer::ok) {
        médias_ouverts = true;
        if (is_video)
            mnu_qtv_Click();
        else
            mnu_viewer_Click();
    }
    if (answer == Dialog::Answer::none || answer == Dialog::Answer::cancel)
        d->play_sound(QStringLiteral("Hou la.mp3"));
}
