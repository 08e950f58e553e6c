#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/hook.h"
#include "platform/core/task.h"

class Advertising;
class DialogHost;
class LanguageTexts;
class Menus;
class QWidget;
class Settings;
class SettingsFile;
class UsageStats;
class frm_audio;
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
    Q_OBJECT
public:
    // The settings keep the counts of programmes announced; the advertising part's mode and
    // refresh cycle, and the usage record's identifier, go to the juke boxes.
    struct Owners {
        Settings &settings;
        SettingsFile &settings_file;
        LanguageTexts &texts;
        Menus &menus;
        DialogHost &dialogs;
        UsageStats &usage_stats;
        Advertising &advertising;
    };
    explicit Media(Owners owners);
    // Whether the program is ending (the window was unloaded): the start-up's notice step stops
    // at its next step.
    void set_unloaded(std::function<bool()> unloaded) { unloaded_ = std::move(unloaded); }
    ~Media() override;
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(unloaded_); }

    // The count of the last catalogue read, the row to play (from 1) and whether the juke box
    // opens to play it (a title chosen in the side panel), for the videos and the radio.
    qint16 nb_vidéos() const { return nb_vidéos_; }
    qint16 index_vidéo() const { return index_vidéo_; }
    bool vidéo_depuis_panneau() const { return vidéo_depuis_panneau_; }
    qint16 index_émission() const { return index_émission_; }
    bool audio_depuis_panneau() const { return audio_depuis_panneau_; }
    void set_nb_vidéos(int count) { nb_vidéos_ = qint16(std::min(count, 32767)); }
    void set_index_vidéo(int row) { index_vidéo_ = qint16(row); }
    void set_vidéo_depuis_panneau(bool from_panel) { vidéo_depuis_panneau_ = from_panel; }
    void set_nb_émissions(int count) { nb_émissions_ = qint16(std::min(count, 32767)); }
    void set_index_émission(int row) { index_émission_ = qint16(row); }
    void set_audio_depuis_panneau(bool from_panel) { audio_depuis_panneau_ = from_panel; }

    void mnu_qtv_Click();
    void mnu_viewer_Click();
    // Announces grown catalogues through the shared dialog (video first, then radio).
    Task pop_up();
    // The start-up's announcement: the notice unless advertisements are off, then the media
    // windows go unless the user opened a juke box from it. It runs after the start-up's feeds,
    // once the main window has been painted and the advertisement page has come; `announced`
    // tells it ran.
    Task announce();
    bool announced() const { return announced_; }

    // The titles of the last catalogues read, in the juke boxes' order, for the side panel's
    // two lists (see the signals).
    void show_side_video_titles(const QStringList &titles);
    void show_side_radio_titles(const QStringList &titles);
    // A title chosen in the side panel's lists, at `position` from 1: the juke box opens and
    // plays that row once its catalogue is in.
    void play_video_from_panel(int position);
    void play_radio_from_panel(int position);

    // The windows, made when first asked for.
    frm_video *video();
    frm_wmp *wmp();
    frm_audio *audio();
    frm_viewer *viewer();
    frm_video *video_if_loaded() const;
    frm_wmp *wmp_if_loaded() const;
    frm_audio *audio_if_loaded() const;
    frm_viewer *viewer_if_loaded() const;
    // A juke box's unloading runs its closing, which restarts the refresh cycle, unless the
    // program ends (`restart_refresh` false).
    void unload_video(bool restart_refresh = true);
    void unload_wmp();
    void unload_audio(bool restart_refresh = true);
    void unload_viewer();
    // Start-up, when no juke box was opened from the notice: all four windows go.
    void unload_all(bool restart_refresh = true);
    // The program ends: both players stop and the four windows close, restarting no timer.
    void terminate();

    // Whether a juke box is shown: the refresh cycle waits while one is.
    bool juke_box_shown() const;
    // The refresh cycle stops while a programme plays and comes back when its juke box closes,
    // when the advertisement client had armed it.
    void stop_refresh();
    void restart_refresh();

    // The juke-box menu entries and the side panel's two lists. From the start of the
    // start-up's notice until its end they stay disabled, whatever closes meanwhile.
    void set_entries_enabled(bool on);
    // A juke box closes (`closing`): the entries come back and the refresh cycle with them
    // (`restart_refresh`), unless the other juke box is still open.
    void juke_box_closing(const QWidget *closing, bool restart_refresh);
    // Whether a new-programme check is under way (its catalogues, its question).
    bool notice_under_way() const { return *notice_under_way_; }

    // How the juke boxes get their players: the program's own unless a test gives players with a
    // clock of their own.
    void set_player_maker(std::function<media::Player *(QObject *parent)> make) {
        make_player_ = std::move(make);
    }
    media::Player *make_player(QObject *parent) { return make_player_(parent); }

    // A juke box the user closed: it is unloaded once its close is over.
    void video_closed();
    void audio_closed();

signals:
    // The side panel's two lists show the titles of the last catalogues read; they take no
    // click while a juke box is open.
    void video_titles_read(const QStringList &titles);
    void radio_titles_read(const QStringList &titles);
    void side_lists_enabled(bool on);

private:
    // One half of the notice; true when the user opened the juke box from it.
    Task notice(bool video);
    void store_count(bool video, int count);
    bool unloaded() const { return unloaded_(); }
    Settings &settings_;
    SettingsFile &settings_file_;
    LanguageTexts &texts_;
    Menus &menus_;
    DialogHost &dialogs_;
    UsageStats &usage_stats_;
    Advertising &advertising_;
    Hook<bool()> unloaded_{"Media::unloaded"};
    std::function<media::Player *(QObject *parent)> make_player_;
    qint16 nb_vidéos_ = 0, index_vidéo_ = 0;
    bool vidéo_depuis_panneau_ = false;
    qint16 nb_émissions_ = 0, index_émission_ = 0;
    bool audio_depuis_panneau_ = false;
    bool announced_ = false;
    // The start-up's notice step is under way: the juke-box entries stay disabled.
    bool notice_step_ = false;
    // Shared with the check's run, which clears it however it ends (also when it is dropped).
    std::shared_ptr<bool> notice_under_way_ = std::make_shared<bool>(false);
    // The user opened a juke box from the start-up's notice: its menu entries stay as it set them.
    bool médias_ouverts = false;
    QPointer<frm_video> video_;
    QPointer<frm_wmp> wmp_;
    QPointer<frm_audio> audio_;
    QPointer<frm_viewer> viewer_;
};
