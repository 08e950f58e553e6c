#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

#include "online/core/pub_page.h"
#include "platform/core/hook.h"
#include "platform/core/task.h"
#include "platform/inet.h"
#include "settings/core/settings_lines.h"
#include "widgets/arrangement.h"

class DialogHost;
class LanguageTexts;
class LayoutPass;
class Output;
class QLabel;
class QRect;
class QRectF;
class QWidget;
class StatusPanels;
class UsageStats;
class VbTimer;
class WebLinks;

// The maker's advertisements: the page fetched from the maker's server (or its backup), the two
// rotating banners, the four thumbnails, the scrolling ticker and the one-minute refresh cycle
// that fetches the page again. It also keeps the community rooms and classes the page carries.
// Pictures are kept and decoded in memory; nothing the server sends becomes a file name.
class Advertising : public QObject {
    Q_OBJECT
public:
    // The transfer is the online parts' own; the status panels' sixth tells whether advertising
    // is on; the version in the usage record is the one a newer program is compared with.
    struct Owners {
        StatusPanels &status;
        inet::Transfer &transfer;
        LanguageTexts &texts;
        DialogHost &dialogs;
        UsageStats &usage_stats;
        WebLinks &links;
        Output &output;
    };
    explicit Advertising(Owners owners);
    // Whether the program is ending (the window was unloaded): a run stops at its next step.
    void set_unloaded(std::function<bool()> unloaded) { unloaded_ = std::move(unloaded); }

    // The administrator menu, which sits above the online parts: the source it ticks. The frame
    // hands it in.
    void set_admin_option(std::function<pub_page::AdminOption()> ticked);
    // The hooks no seam set.
    QStringList missing_hooks() const;
    ~Advertising() override;

    // The ticker goes low in the stacking order (just above the background), the banners and
    // thumbnails above the photos: the frame calls each at its place.
    void create_ticker(QWidget *area);
    void create_boxes(QWidget *area);
    // The layout pass: the ticker along the bottom of a work area of `width` × `height` (its top
    // comes back), then the banners from `banners_left` and the thumbnails from
    // `thumbnails_left`, hidden until there is something to show in them (the band of the two
    // banners comes back).
    double lay_out_ticker(LayoutPass &pass, double width, double height);
    QRectF lay_out_boxes(LayoutPass &pass, double banners_left, double thumbnails_left);

    // One fetch of the page and everything it carries, started now and going on from each
    // answer. Skipped while another transfer of the program waits for its answer, or while a
    // run is under way. charge_pub_finished tells its end.
    void charge_pub();
    // The same, for a run that goes on after it (the refresh cycle, the start-up).
    Task page_run();
    // Whether a page run is under way; whether a refresh (its page, feeds or notice) is.
    bool running() const { return en_cours_; }
    bool refreshing() const { return refresh_task_.running(); }
    // Ends the run under way at once as if the server had not answered (the window closes).
    void cancel_run();
    // At start-up the page is chosen at once (status panel 6 tells the later steps whether
    // advertising is on); the start-up's deferred steps fetch it with startup_page() once the
    // window is shown, so the window waits neither for the server nor for the network code.
    void charge_pub_at_startup();
    Task startup_page();
    // Whether the start-up's page is still to be asked for.
    bool startup_page_pending() const { return start_pending_; }

    void Timer_ban1_Timer();
    void Timer_ban2_Timer();
    void Timer_flash_Timer();
    void Timer_update_Timer();
    void pct_ban1_Click();
    void pct_ban2_Click();
    void pct_vign1_Click() { thumbnail_click(1); }
    void pct_vign2_Click() { thumbnail_click(2); }
    void pct_vign3_Click() { thumbnail_click(3); }
    void pct_vign4_Click() { thumbnail_click(4); }

    void stop_timers();
    // The timers that wait while the closing question is asked.
    QList<VbTimer *> timers() const;
    // Whether the run ended with advertising off (the other parts read status panel 6 too).
    bool no_ads() const;
    // The advertisement setting as the settings reader found it: the mode (code_pub; 255 for no
    // advertisements), the minutes between two fetches and the download counter. The settings
    // are written back from it.
    const settings_lines::AdSetting &options_pub() const { return options_pub_; }
    void set_options_pub(const settings_lines::AdSetting &setting) { options_pub_ = setting; }
    int code_pub() const { return options_pub_.mode; }

    // What the page runs left: whether no page was read yet (offline), whether the page's
    // section for the language was read and shown, how many fetches failed one after another.
    bool page_offline() const { return pub_hors_ligne; }
    bool page_loaded() const { return pub_chargée; }
    int failed_fetches() const { return essais_pub; }
    // Forgets the page before the start-up chooses one.
    void forget_page();
    // The minutes between two fetches, and those left before the next one.
    int refresh_minutes() const { return période_maj; }
    int minutes_left() const { return période_maj - compteur_maj; }
    // The refresh cycle was armed by the last page run; a juke box holds it while it is shown
    // and lets it run again when it closes.
    bool refresh_armed() const { return refresh_armed_; }
    void set_refresh_running(bool running);
    // The banner each banner box shows (1 to its count; 0 before the first).
    int banner_shown(int which) const { return which == 1 ? index_ban1 : index_ban2; }
    // The ticker's whole text (the box shows the part of it that has scrolled in) and its link.
    QString ticker_text() const { return texte_flash; }
    QString ticker_link() const { return lignes_flash[2]; }
    // Empties the ticker, in small centred type, for the end of the program.
    void blank_ticker();
    // The community rooms and classes the page carries: element 0 the count as text, then the
    // rooms (classes) through the block's end line.
    const QVector<QString> &community_rooms() const { return liste_salles_z_h; }
    const QVector<QString> &community_classes() const { return liste_classes_z_h; }
    void set_community_lists(const QVector<QString> &classes, const QVector<QString> &rooms);

    // ---------------------------------------------------------------- places in the window
    // The ticker along the bottom; its top, under which nothing else goes.
    void place_ticker(const QRect &r);
    int ticker_top() const;
    // The second banner right of the first's width from `tabs_left` (the sheet's tab strip),
    // further off in a narrow window; an upright photo covers its place, so it hides while one
    // is shown and comes back with a page loaded.
    void place_second_banner(Arrangement arrangement, int tabs_left);
    void set_second_banner_covered(bool covered);
    // The top of the banners and the right edge of the second.
    int banners_top() const;
    int banners_right() const;
    // The four thumbnails in one column from `left`, each at its height.
    void move_thumbnails(int left);
    // The four thumbnails right of the photo's caption at `caption`, further off in a narrow
    // window.
    void place_thumbnails_beside(Arrangement arrangement, const QRect &caption);

    // ---------------------------------------------------------------- seams to other parts
    // Run after the page at each refresh, in this order, each after the end of the one before:
    // the feeds, then the juke boxes' notice.
    void set_feeds_refresh(std::function<Task()> run) { rss_call_ = std::move(run); }
    void set_juke_box_notice(std::function<Task()> run) { pop_up_ = std::move(run); }
    // Whether the refresh cycle is held (a juke box is shown): it stays armed but does not run.
    void set_refresh_held(std::function<bool()> held) { refresh_held_ = std::move(held); }

    // How long and how much one request may take; after a time-out the host rests.
    struct Limits {
        int deadline_ms = 5000;
        qint64 page_bytes = 2 * 1024 * 1024;
        qint64 picture_bytes = 1024 * 1024;
        int rest_ms = 30000;
        // The whole run: the page and every picture it names.
        int run_budget_ms = 15000;
    };
    const Limits &request_limits() const { return limits; }
    void set_request_limits(const Limits &l) { limits = l; }

    // The folders of the two servers.
    static QString maker_folder();
    static QString backup_folder();

signals:
    // A run of charge_pub has ended (also when it was skipped or advertising is off).
    void charge_pub_finished();
    // The user clicked the ticker.
    void ticker_clicked();
    // The ticker tick's first half: the news list's NEW marker and countdown captions follow.
    void ticker_ticked();
    // A refresh tick, with the minutes left in the period.
    void refresh_counted(int minutes_left);
    // The community rooms and classes of a new page were read.
    void community_lists_read();
    // The administrator menu's update button is offered, or taken away.
    void update_offered(bool enabled);
    // The search left the test page: the administrator menu's tick of it goes.
    void test_page_dropped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct BannerRecord {
        pub_page::Banner text; // display seconds, picture name, link, tooltip
        QByteArray picture;    // the bytes received; empty when the download failed
    };

    Hook<Task()> rss_call_{"Advertising::feeds_refresh"}, pop_up_{"Advertising::juke_box_notice"};
    Hook<bool()> refresh_held_{"Advertising::refresh_held"};
    Hook<bool()> unloaded_{"Advertising::unloaded"};
    Hook<pub_page::AdminOption()> ticked_option_{"Advertising::ticked_option"};
    bool unloaded() const { return unloaded_(); }

    QLabel *lbl_flash = nullptr;
    QLabel *pct_ban1 = nullptr, *pct_ban2 = nullptr;
    QLabel *pct_vign1 = nullptr, *pct_vign2 = nullptr, *pct_vign3 = nullptr, *pct_vign4 = nullptr;
    VbTimer *Timer_ban1 = nullptr, *Timer_ban2 = nullptr, *Timer_update = nullptr, *Timer_flash = nullptr;

    QString page_pub, chaîne_pub, dossier_pub;
    int essais_pub = 0;
    bool pub_hors_ligne = true, pub_chargée = false;
    bool refresh_armed_ = false;
    QStringList morceaux_pub, lignes_section;
    QVector<QString> liste_salles_z_h, liste_classes_z_h;
    std::array<BannerRecord, pub_page::max_banners + 1> table_ban1, table_ban2; // 1 to 20
    int nb_ban1 = 0, nb_ban2 = 0, index_ban1 = 0, index_ban2 = 0;
    std::array<pub_page::Thumbnail, 5> table_vign; // 1 to 4
    QString lignes_flash[3];                       // 1 the message, 2 its link
    QString texte_flash;
    int image_en_cours = 0;
    int compteur_maj = 0;
    // Minutes between two fetches; below 1 it reads 10.
    int période_maj = 10;
    Limits limits;

    settings_lines::AdSetting options_pub_;
    std::array<QLabel *, 4> thumbnails() const { return {pct_vign1, pct_vign2, pct_vign3, pct_vign4}; }
    // One page run, from the choice of the server to the last picture; it goes on after each
    // wait only while still_own() holds.
    Task run();
    // Whether the run under way is still this object's to go on with: not cancelled, the
    // window not closed.
    bool still_own() const;
    void show_search_ticker(const pub_page::Choice &choice);
    // The chosen requests in turn; the last page that came is kept in page_pub.
    Task fetch_chosen_pages(const pub_page::Choice &choice);
    // The yellow ticker, shown from here on.
    void show_ticker_box();
    // The page is the one shown: it stays, and the refresh cycle is armed again.
    void keep_last_page();
    // A new page (or none): everything of the last page goes.
    void forget_last_page();
    // No maker's page came: counted as a failed fetch, and the next minute tries again.
    void server_not_found();
    // The page names a newer program: the user is asked whether to download it.
    Task offer_newer_version();
    // The section of the user's language read: the community lists are taken from it.
    pub_page::Content read_section(const pub_page::Section &section);
    Task fetch_banners(const pub_page::Content &content);
    Task fetch_thumbnails(const pub_page::Content &content);
    void start_ticker_message(const pub_page::Content &content);
    void start_rotations();
    Task refresh();
    pub_page::AdminOption ticked_option() const;
    Task fetch_page(pub_page::Fetch fetch);
    inet::Transfer::Get request(const QString &address, bool as_text, qint64 max_bytes);
    // A picture's address in the page's folder, its name percent-encoded.
    QString picture_address(const QString &name) const;
    void no_ads_state();
    void set_ticker(const QString &text);
    void enable_update();
    void banner_tick(int which);
    void link_click(const QString &link);
    void thumbnail_click(int k);
    void show_picture_error(QLabel *box, int x, int y);
    void set_cmd_update(bool enabled);

    StatusPanels &status_;
    inet::Transfer &transfer_;
    LanguageTexts &texts_;
    DialogHost &dialogs_;
    UsageStats &usage_stats_;
    WebLinks &links_;
    Output &output_;
    bool en_cours_ = false;
    bool run_cancelled_ = false;
    bool start_pending_ = false;
    inet::RunBudget budget_;
    // Their runs return at once while one of their kind is under way, which goes on.
    TaskSlot page_task_{TaskSlot::Rule::keep_running}, refresh_task_{TaskSlot::Rule::keep_running};
};
