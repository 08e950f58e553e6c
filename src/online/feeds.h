#pragma once

#include <functional>

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <utility>

#include "online/core/feed.h"
#include "platform/core/hook.h"
#include "platform/core/task.h"
#include "platform/inet.h"

class Advertising;
class DialogHost;
class LanguageTexts;
class Menus;
class Output;
class QTreeWidget;
class QWidget;
class RecordList;
class Settings;
class SettingsFile;
class WebLinks;
class frm_css;

// The forum and news feeds: their download (rss_call) and reading (charge_rss), the texts they
// leave, the forum and news lists of the main window and of the news window frm_css, and the NEW
// marker that tells the user the newest news item is one they have not opened yet.
class Feeds : public QObject {
    Q_OBJECT
public:
    // `window` is the main window: the parent of the lists' messages, and the start-up's steps
    // wait until it is shown and no question of `dialogs` is open.
    struct Owners {
        QWidget &window;
        Settings &settings;
        SettingsFile &settings_file;
        LanguageTexts &texts;
        Menus &menus;
        inet::Transfer &transfer;
        DialogHost &dialogs;
        RecordList &list;
        Output &output;
        WebLinks &links;
        Advertising &advertising;
    };
    explicit Feeds(Owners owners);
    // Whether the program is ending (the window was unloaded): a run stops at its next step.
    void set_unloaded(std::function<bool()> unloaded) { unloaded_ = std::move(unloaded); }
    // Whether the side panel, made after this part, is shown: the start-up's news window is
    // then not opened beside it.
    void set_side_panel_shown(std::function<bool()> shown) { side_panel_shown_ = std::move(shown); }
    ~Feeds() override;
    // The hooks no seam set.
    QStringList missing_hooks() const;

    // Where the main window's two lists go. They are made hidden at their first use, not at
    // start-up: the side panel places and shows them, the downloads fill them.
    void create_controls(QWidget *area) { area_ = area; }
    void connect_menu();
    bool main_lists_made() const { return ListView_forum != nullptr; }
    // Lays the two lists out below the record list for the side panel, each with its one
    // column headed by the minutes left to the next refresh; shown when `visible`.
    void place_main_lists(bool visible);
    void show_main_lists(bool visible);

    // Fetches the forum feed, then the news feed of settings line 30, and rebuilds the lists:
    // started now, going on from each answer. Does nothing while another transfer of the
    // program is under way: a refresh that comes during one is skipped. A request that fails
    // (or a line 30 outside 1 to 6) leaves that feed's texts as they were, and a run the memory
    // could not hold leaves both. While it runs the lists and the Update buttons are disabled,
    // the news window's saying so.
    void rss_call();
    // The same, for a run that goes on after it.
    Task feeds_run();
    // The news window's Update: the lists rebuilt, the download, the lists rebuilt again once
    // it has ended; the button says "Sendravolique Forum Updating" meanwhile.
    void update_from_window();
    // Ends the run under way at once as if the server had not answered (the window closes).
    void cancel_run();
    // Reads texte_rss into table_rss.
    void charge_rss();
    // Rebuilds the four lists from the texts and sets the NEW marker.
    void rss_log();

    // The start-up's deferred steps: the advertisement page, the feeds, the new-programme
    // notices and the news window, each after the one before has ended. Each step waits until
    // the main window is shown and no question is open, so a message of the start-up or a
    // notice is answered first.
    void start_after_page();
    // Whether the deferred steps have all run.
    bool start_up_over() const { return start_up_over_; }
    // Run between the start-up's feeds and its news window (the new-programme notices).
    void set_between_feeds_and_news(std::function<Task()> run) { between_feeds_and_news_ = std::move(run); }

    // One tick of the flash timer for the news column: while the NEW marker is set, the caption
    // alternates between titre_colonne_news and the same followed by " ( !! NEW !! )". Returns
    // whether the marker is set (the timer then leaves the captions alone otherwise).
    bool blink_new_marker();
    // The captions of the main lists' columns, as the refresh cycle writes them.
    void set_news_caption(const QString &caption);
    void set_forum_caption(const QString &caption);
    // The minutes left to the next refresh in both main columns, the news column's as
    // titre_colonne_news: "Next News …" from the refresh minute, "Last News …" from the ticker.
    enum class Countdown { next, last };
    void write_countdown(int minutes_left, Countdown words);

    void ListView_forum_Click();
    void ListView_News_Click();
    void ListView_forum_ColumnClick();
    void ListView_News_ColumnClick();
    void mnu_rss_Click();

    // The news window, made hidden when it does not exist; closing it unloads it.
    frm_css *css();
    frm_css *css_if_loaded() const;
    void unload_css();

    // Opens a link of a list: http and https addresses in the user's browser, a plain mail
    // address in the mail program; anything else is refused with a message.
    void open_link(QWidget *owner, const QString &link);
    // A feed list as the main window and the news window have it: one column, one row chosen
    // at a time, nothing to edit.
    static QTreeWidget *make_feed_list(QWidget *parent, const char *name);
    // A feed list: the caption in its one column (narrower than the list by `caption_margin`)
    // and rows 1 to 10 of `titles`, in the list font size.
    void fill_list(QTreeWidget *list, const QString &caption, int caption_margin,
                   const std::array<QString, 11> &titles);

    // Row k (1 to 10) of the lists as the last download left them: the forum's and the news'
    // titles and links. Index 0 is not used.
    const std::array<QString, 11> &forum_titles() const { return forum_titre; }
    const std::array<QString, 11> &forum_links() const { return forum_lien; }
    const std::array<QString, 11> &news_titles() const { return news_titre; }
    const std::array<QString, 11> &news_links() const { return news_lien; }
    // The NEW marker: the newest news item is one the user has not opened yet.
    bool news_marked() const { return flag_news; }
    // The news column's caption without the marker.
    QString news_caption() const { return titre_colonne_news; }

    // How long one feed request may wait for its answer.
    void set_request_deadline(int ms) { timeout_ms = ms; }

    // Limits of one feed request: how large its answer may be, and how long a host that let one
    // time out is left alone.
    static constexpr qint64 max_bytes = 2 * 1024 * 1024;
    static constexpr int rest_ms = 30000;

signals:
    // The lists can be updated again (true) or are being updated: the administrator menu's
    // update button, which sits above the online parts, follows.
    void update_offered(bool enabled);

private:
    // The main window's forum and news lists, made when they do not exist yet.
    std::pair<QTreeWidget *, QTreeWidget *> main_lists();

    Hook<Task()> between_feeds_and_news_{"Feeds::between_feeds_and_news"};
    Hook<bool()> unloaded_{"Feeds::unloaded"}, side_panel_shown_{"Feeds::side_panel_shown"};
    bool unloaded() const { return unloaded_(); }

    // Null until main_lists() made them.
    QTreeWidget *ListView_forum = nullptr;
    QTreeWidget *ListView_News = nullptr;

    QString texte_rss;
    feed::Table table_rss;
    // Row k (1 to 10) of the lists: forum_titre[k] is the k-th forum title, and so on. Index 0
    // is not used.
    std::array<QString, 11> forum_titre, forum_lien, news_titre, news_lien;
    bool flag_news = false;
    QString titre_colonne_news;
    bool clignotement_new = false;

    // How long one request may take; the whole run, both feeds.
    int timeout_ms = 5000;
    int run_budget_ms = 10000;

    // One request; fetched stays false (texte_rss unchanged) when it failed.
    Task fetch(QString address, bool &fetched);
    // Both feeds' requests and their texts; ends where the run stops being its own.
    Task download();
    // Whether the run under way goes on after a wait: not cancelled, the window not closed.
    bool still_own() const;
    Task deferred_steps();
    void set_enabled(bool enabled);
    void record_newest_title();
    // A main list's link, kept in adresse_url while it is handed on.
    void open_main_list_link(const QString &link);

    QWidget &window_;
    Settings &settings_;
    SettingsFile &settings_file_;
    LanguageTexts &texts_;
    Menus &menus_;
    inet::Transfer &transfer_;
    DialogHost &dialogs_;
    RecordList &list_;
    Output &output_;
    WebLinks &links_;
    Advertising &advertising_;
    QWidget *area_ = nullptr;
    QPointer<frm_css> css_;
    bool en_cours = false;
    bool run_cancelled_ = false;
    bool start_up_over_ = false;
    inet::RunBudget budget_;
    // A run returns at once while another is under way, which goes on.
    TaskSlot run_task_{TaskSlot::Rule::keep_running}, start_task_;
};
