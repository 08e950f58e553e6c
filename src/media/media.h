#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/core/task.h"

class QTreeWidget;
class frm_audio;
class frm_merovandilstek;
class frm_video;
class frm_viewer;
class frm_wmp;
namespace media {
class Player;
}

// The media juke boxes as the main window sees them: their menu entries, the new-programme
// notice, the counts and choices the side panel and the notice share with them, and their four
// windows, each made on first use.
class Media : public QObject {
public:
    explicit Media(frm_merovandilstek &w);
    ~Media() override;

    qint16 nb_vidéos = 0, index_vidéo = 0;
    bool vidéo_depuis_panneau = false;
    qint16 nb_émissions = 0, index_émission = 0;
    bool audio_depuis_panneau = false;

    void mnu_qtv_Click();
    void mnu_viewer_Click();
    // Announces grown catalogues through the shared dialog (video first, then radio).
    Task pop_up();
    // The start-up's announcement: the notice unless advertisements are off, then the media
    // windows go unless the user opened a juke box from it. It runs after the start-up's feeds,
    // once the main window has been painted and the advertisement page has come; `announced`
    // tells it ran.
    Task announce();
    bool announced = false;

    // The side panel's two lists, filled by the juke boxes; null until the panel exists.
    QTreeWidget *side_video = nullptr, *side_audio = nullptr;
    // A click in the side panel's lists: the juke box opens and plays that row.
    void ListView_vidéo_ItemClick(QTreeWidget *side_list);
    void ListView_audio_ItemClick(QTreeWidget *side_list);

    // The windows, made when first asked for.
    frm_video *video();
    frm_wmp *wmp();
    frm_audio *audio();
    frm_viewer *viewer();
    frm_video *video_if_loaded() const;
    frm_wmp *wmp_if_loaded() const;
    frm_audio *audio_if_loaded() const;
    frm_viewer *viewer_if_loaded() const;
    void unload_video();
    void unload_wmp();
    void unload_audio();
    void unload_viewer();
    // Start-up, when no juke box was opened from the notice: all four windows go.
    void unload_all();
    // The program ends: both players stop and the four windows close, restarting no timer.
    void terminate();

    // Whether a juke box is shown: the refresh cycle waits while one is.
    bool juke_box_shown() const;
    // The refresh cycle stops while a programme plays and comes back when its juke box closes,
    // when the advertisement client had armed it. Until that client tells, it counts as unarmed.
    std::function<bool()> refresh_armed;
    void stop_refresh();
    void restart_refresh();

    // The juke-box menu entries and the side panel's two lists.
    void set_entries_enabled(bool on);

    // How the juke boxes get their players (the tests give players with a clock of their own).
    std::function<media::Player *(QObject *parent)> make_player;

    // A juke box the user closed: it is unloaded once its close is over.
    void video_closed();
    void audio_closed();

protected:
private:
    // One half of the notice; true when the user opened the juke box from it.
    Task notice(bool video);
    frm_merovandilstek &w_;
    // The user opened a juke box from the start-up's notice: its menu entries stay as it set them.
    bool médias_ouverts = false;
    QPointer<frm_video> video_;
    QPointer<frm_wmp> wmp_;
    QPointer<frm_audio> audio_;
    QPointer<frm_viewer> viewer_;
};
