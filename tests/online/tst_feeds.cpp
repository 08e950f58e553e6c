/*
 * Drives the program's forum and news feeds end to end against a local HTTP server. Each test
 * writes a settings file, starts the main window and starts a feeds run through the menu, a header
 * click, the update button, a timer tick or a direct rss_call. It then waits for the runs and
 * checks the requests the server received, the rows and captions of the main lists and of the news
 * window, the NEW marker and the saved settings. Helpers in the anonymous namespace build RSS
 * bodies, read rows and request paths, click rows and headers, put a mail program of their own
 * first on the PATH, make a run fail with bad_alloc and measure pauses of the event loop. Each
 * X_data table feeds its X, which QtTest runs once per row.
 */
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <new>
#include <utility>

#include "media/media.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "online/frm_css.h"
#include "online/side_panel.h"
#include "online/web_links.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "platform/core/vb_timer.h"
#include "platform/inet.h"
#include "platform/prompts.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "widgets/status_panels.h"
#include "window/frm_merovandilstek.h"
#include "window/idle_view.h"

// The forum and news feeds as the user meets them: the lists of the main window and of the news
// window, their clicks, the NEW marker and the downloads behind them.
class TestFeeds : public QObject {
    Q_OBJECT
private slots:
    // Each slot ending in _data only builds the table of columns and rows for the slot of the same
    // name without it; QtTest calls it first and then runs the test once per row, and QFETCH reads
    // that row's values.
    void requests_by_language_data();
    void requests_by_language();
    void lists_show_the_feeds();
    void failed_request_keeps_texts_data();
    void failed_request_keeps_texts();
    void new_marker_data();
    void new_marker();
    void newest_news_click_clears_marker_data();
    void newest_news_click_clears_marker();
    void news_window_click_only_opens();
    void rows_open_their_links_data();
    void rows_open_their_links();
    void mail_links_data();
    void mail_links();
    void refused_links_say_so_data();
    void refused_links_say_so();
    void menu_does_nothing_without_advertising();
    void column_click_downloads_without_showing_data();
    void column_click_downloads_without_showing();
    void update_button_downloads_again();
    void controls_disabled_while_downloading();
    void closed_window_comes_back_filled();
    void refresh_during_a_transfer_is_skipped();
    void closing_during_a_download_leaves_no_window();
    void startup_after_the_page_data();
    void startup_after_the_page();
    void marker_blinks();
    void refresh_and_ticker_ticks_write_the_captions();
    void run_out_of_memory_gives_everything_back_data();
    void run_out_of_memory_gives_everything_back();
    void idle_view_and_narrow_window_hide_the_lists();
    void silent_server_costs_one_wait();
    void closed_port_ends_quickly();
};

namespace {
const QString forum_path = QStringLiteral("/aquaforum/rss.php");
// Five spaces and one character: the start of every item row and of every empty row in a list.
// Expected item texts are built as prefix plus title, and the rows past the last item hold the
// prefix alone.
const QString prefix = QStringLiteral("     ") + QChar(0xBB);

// One feed item; an empty link gives an item whose row opens nothing when clicked.
struct Item {
    QString title;
    QString link;
};

// A feed as the sites write them: the channel's title and link, an image block, then the items.
QByteArray rss(const QString &channel, const QString &channel_link, const QList<Item> &items) {
    // Lines end in CRLF. The image block has a title and link of its own that must not become the
    // channel's: lists_show_the_feeds expects row 1 to read the channel title, not the image's.
    QString t = QStringLiteral("<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel>\r\n<title>") +
                channel + QStringLiteral("</title>\r\n<link>") + channel_link +
                QStringLiteral(
                    "</link>\r\n<image><title>logo</title><link>http://127.0.0.1:9/logo</link></image>\r\n");
    // Each item gets a fixed description, so only the title and link tell the items apart.
    for (const Item &i : items)
        t += QStringLiteral("<item><title>") + i.title + QStringLiteral("</title><link>") + i.link +
             QStringLiteral("</link><description>text</description></item>\r\n");
    t += QStringLiteral("</channel></rss>\r\n");
    // Sent as UTF-8 bytes, so accented titles reach the program as written.
    return t.toUtf8();
}

// The tag is added to the channel title and to every item title, so that two downloads (for
// example tags " (1)" and " (2)") can be told apart in the lists.
QByteArray forum_feed(const QString &tag = QStringLiteral("")) {
    // The first item's link holds an escaped ampersand; lists_show_the_feeds checks that it
    // reaches the link table as a plain one.
    return rss(
        QStringLiteral("Aquaforum") + tag, QStringLiteral("http://127.0.0.1:9/aquaforum/"),
        {{QStringLiteral("Green water in May") + tag, QStringLiteral("http://127.0.0.1:9/t?id=1&amp;p=2")},
         {QStringLiteral("Which pump?") + tag, QStringLiteral("http://127.0.0.1:9/t?id=2")},
         {QStringLiteral("Heron again") + tag, QStringLiteral("http://127.0.0.1:9/t?id=3")}});
}

// The first item is the newest one, which the NEW marker compares with the recorded title; passing
// an empty link gives a newest item that opens no address.
QByteArray news_feed(const QString &newest, const QString &link = QStringLiteral("http://127.0.0.1:9/n1")) {
    // Two items, so the news lists show the channel row, two item rows and then empty rows.
    return rss(QStringLiteral("Pond news"), QStringLiteral("http://127.0.0.1:9/news/"),
               {{newest, link}, {QStringLiteral("Spring care"), QStringLiteral("http://127.0.0.1:9/n2")}});
}

// Texts of column 0 of the top-level rows, in list order; index 0 is the channel row, index 1 the
// first item.
QStringList rows(QTreeWidget *list) {
    QStringList r;
    for (int k = 0; k < list->topLevelItemCount(); ++k)
        r << list->topLevelItem(k)->text(0);
    return r;
}

// Paths of the requests the server recorded, in the order server.requests holds them; tests clear
// that record first when only the next run's requests count.
QStringList paths(const HttpServer &server) {
    QStringList p;
    for (const HttpServer::Request &r : server.requests)
        p << r.path;
    return p;
}

// Clicks row `row` (1 to 10) of a list, as the user does.
void click_row(QTreeWidget *list, int row) {
    // Rows are counted from 1 here, so row 1 is item 0, the channel row.
    QTreeWidgetItem *item = list->topLevelItem(row - 1);
    // QVERIFY returns from this helper only; the failure is still recorded for the running test.
    QVERIFY(item);
    // An empty rectangle means the row is not laid out (hidden list or row scrolled off), and a
    // click there would hit nothing.
    const QRect r = list->visualItemRect(item);
    QVERIFY(!r.isEmpty());
    // Clicking the centre of the row's rectangle on the viewport passes through the list's own
    // mouse handling, as a user's click would, rather than setting the current item directly.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks the header 20 pixels into section 0, half way down, which lands on the single column's
// caption.
void click_header(QTreeWidget *list) {
    QHeaderView *h = list->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(0) + 20, h->height() / 2));
}

// A stand-in mail program first on the PATH: it writes its arguments, one a line.
struct FakeMailer {
    // Declared before out and old_path: members are built in declaration order, and out needs the
    // folder's path.
    QTemporaryDir bin;
    QString out = bin.path() + QStringLiteral("/arguments");
    // Saved when the object is built, before the constructor prepends its folder, so the
    // destructor can put the original back.
    QByteArray old_path = qgetenv("PATH");
    FakeMailer() {
        // The script takes the name of the desktop mail helper, so the program starts it when it
        // opens a mail address.
        QFile f(bin.path() + QStringLiteral("/xdg-email"));
        f.open(QIODevice::WriteOnly);
        // The script writes its arguments, one per line, to a .part file and then renames it, so
        // arguments() either finds no file or the whole list, never a half-written one.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + out.toUtf8() + ".part\"\nmv \"" + out.toUtf8() +
                ".part\" \"" + out.toUtf8() + "\"\n");
        f.close();
        // Owner-only permissions including execute; without execute the shell lookup on the PATH
        // would skip the script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Prepended, so the lookup by name finds this script before any mail program installed on
        // the system.
        qputenv("PATH", bin.path().toUtf8() + ":" + old_path);
    }
    // Restores PATH before the temporary folder and its script are removed.
    ~FakeMailer() { qputenv("PATH", old_path); }
    QStringList arguments() const {
        QFile f(out);
        // No file yet means the script has not run (or not finished its rename); the empty list
        // lets QTRY_VERIFY keep polling.
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Empty lines are dropped, so the trailing newline of printf adds no empty argument.
        return QString::fromUtf8(f.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
    }
};

// The main window's feed lists.
QTreeWidget *main_forum(const frm_merovandilstek &w) {
    // The lists are looked up by object name, so both the main window's and the news window's
    // lists use the same names.
    return control<QTreeWidget>(w, QStringLiteral("ListView_forum"));
}

QTreeWidget *main_news(const frm_merovandilstek &w) {
    return control<QTreeWidget>(w, QStringLiteral("ListView_News"));
}

// The counter names the maker's page, which carries the product's name and nothing else.
void serve_product_page(HttpServer &server) {
    // Page path on the test server; the counter's answer points to it.
    const QString page_path = QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm");
    // The counter answers with one anchor whose href is the page's full address on this test
    // server, so the address the program follows stays local.
    server.serve(QStringLiteral("/pds-download/out.php"),
                 "<a href=\"" + (server.base_url() + page_path).toUtf8() + "\">go</a>");
    // Body written as the program is to read it from the page, CRLF-separated; serving it lets the
    // start-up's page run end with the page read.
    server.serve(page_path, "<metqvr=\"Merovandilstek\">\r\n<metqvr=\"1.0\">\r\n");
}

// A started program whose feeds come from `server`; the main lists shown as the side panel
// shows them.
std::unique_ptr<frm_merovandilstek> start(const ProgramFolder &folder, const QMap<int, QString> &lines = {}) {
    // Keys are settings line numbers; lines not given keep what write_settings writes by default.
    folder.write_settings(lines);
    auto w = std::make_unique<frm_merovandilstek>();
    // A start-up that fails gives no window; callers check for null with QVERIFY(w).
    if (!w->Form_Load()) return nullptr;
    Feeds &f = w->feeds();
    // The main lists are shown as the side panel shows them, so that clicks and caption checks
    // have visible widgets.
    f.show_main_lists(true);
    // Fixed geometry makes sizes known: lists_show_the_feeds expects the forum column 330 - 39 =
    // 291 pixels wide.
    main_forum(*w)->setGeometry(10, 40, 330, 200);
    main_news(*w)->setGeometry(350, 40, 330, 200);
    // The start-up's own steps end first; each test starts from a window without the news
    // window and with every host asked afresh.
    wait_for_start_up(*w);
    // Drops the news window the start-up may have made, so tests that check css_if_loaded see only
    // what their own run made.
    f.unload_css();
    // Hosts that timed out during start-up are asked again in the test.
    inet::Transfer::forget_resting_servers();
    return w;
}

// Memory runs out in the middle of the next feeds run: once the run has disabled the lists, its
// next look at whether the program is ending throws, as an allocation that failed there would.
class RunOutOfMemory {
public:
    // Replaces the check that Feeds makes on whether the program is ending. The two flags are
    // shared pointers so that this object, the replaced check and the signal connection all see
    // the same two values.
    void set_up(frm_merovandilstek &w) {
        frm_merovandilstek *frame = &w;
        w.feeds().set_unloaded([frame, armed = armed_, thrown = thrown_] {
            // exchange clears the flag as it reads it, so at most one call throws; every later
            // call goes to the window's own unloaded().
            if (std::exchange(*armed, false)) {
                *thrown = true;
                throw std::bad_alloc();
            }
            // After the throw, or before arming, the real state of the window is returned, so
            // closing still ends runs.
            return frame->unloaded();
        });
        // update_offered(false) is taken as the run disabling its lists; arming there makes the
        // throw land after the lists are disabled, which is the state the test wants to see
        // restored.
        QObject::connect(&w.feeds(), &Feeds::update_offered, &w.feeds(),
                         [armed = armed_, thrown = thrown_](bool offered) {
                             // Once a throw has happened the flag is never armed again, so later
                             // runs, such as the next refresh the test checks, go through.
                             if (!offered && !*thrown) *armed = true;
                         });
    }
    bool thrown() const { return *thrown_; }

private:
    std::shared_ptr<bool> armed_ = std::make_shared<bool>(false);
    std::shared_ptr<bool> thrown_ = std::make_shared<bool>(false);
};

// The refresh cycle's ticks up to the end of its period, which refreshes.
void tick_to_refresh(Advertising &a) {
    // Ticks until one minute is left, then once more; from 10 minutes that is nine ticks to reach
    // 1 and a tenth that starts the refresh.
    while (a.minutes_left() > 1)
        a.Timer_update_Timer();
    a.Timer_update_Timer();
}

// The largest pause of the event loop while it runs, measured by a 5 ms timer.
class GapMeter {
public:
    // A 5 ms timer: in a loop that keeps turning, the gap between two timeouts stays near 5 ms,
    // and any longer gap is time the loop was held.
    GapMeter() {
        timer_.setInterval(5);
        // Each timeout takes the time since the previous one (restart returns it and starts again)
        // and keeps the largest.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            largest_ = std::max(largest_, clock_.restart());
            ++turns_;
        });
        // Started before the timer, so the first gap is measured from the meter's creation.
        clock_.start();
        timer_.start();
    }
    qint64 largest() const { return largest_; }
    // How often the event loop came round to the meter: a run that held the loop while it
    // waited would leave one turn at most, however fast the machine.
    int turns() const { return turns_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 largest_ = 0;
    int turns_ = 0;
};
} // namespace

void TestFeeds::requests_by_language_data() {
    QTest::addColumn<QString>("line30");
    QTest::addColumn<QString>("news_path");
    // Numbers 1 to 6 each name a news path; the Italian one ends in a slash, a page address rather
    // than a feed file.
    QTest::newRow("French") << "1"
                            << "/rss/news/rss.php";
    QTest::newRow("English") << "2"
                             << "/feeds/en/news.xml";
    QTest::newRow("German") << "3"
                            << "/feeds/de/rss.xml";
    QTest::newRow("Dutch") << "4"
                           << "/feeds/nl/rss.xml";
    QTest::newRow("Spanish") << "5"
                             << "/feeds/es/rss.xml";
    QTest::newRow("Italian home page") << "6"
                                       << "/feeds/it/";
    // Numbers outside 1 to 6, and text that is no number, leave the news path empty: only the
    // forum is asked for.
    QTest::newRow("0") << "0"
                       << "";
    QTest::newRow("7") << "7"
                       << "";
    QTest::newRow("no number") << "x"
                               << "";
}

void TestFeeds::requests_by_language() {
    QFETCH(QString, line30);
    QFETCH(QString, news_path);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    // All six news paths are served, each with a newest title that names its own path, so the
    // title in the lists shows which path was fetched.
    for (const char *p : {"/rss/news/rss.php", "/feeds/en/news.xml", "/feeds/de/rss.xml", "/feeds/nl/rss.xml",
                          "/feeds/es/rss.xml", "/feeds/it/"})
        server.serve(QString::fromLatin1(p), news_feed(QStringLiteral("News of ") + QString::fromLatin1(p)));
    ProgramFolder folder;
    auto w = start(folder, {{30, line30}});
    QVERIFY(w);
    // Clears what the start-up asked for, so only the menu's run is compared.
    server.requests.clear();
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    // The forum always comes first, then the news path when there is one.
    const QStringList expected =
        news_path.isEmpty() ? QStringList{forum_path} : QStringList{forum_path, news_path};
    QCOMPARE(paths(server), expected);
    const Feeds &f = w->feeds();
    // Title arrays count from 1: index 1 is the channel title and index 2 the first item, which is
    // row 1 of a list.
    QCOMPARE(f.forum_titles()[2], prefix + QStringLiteral("Green water in May"));
    // Without a news request the news texts stay as they were: empty before the first one.
    QCOMPARE(f.news_titles()[2],
             news_path.isEmpty() ? QString() : prefix + QStringLiteral("News of ") + news_path);
    QCOMPARE(f.news_titles()[1], news_path.isEmpty() ? QString() : QStringLiteral("Pond news"));
}

void TestFeeds::lists_show_the_feeds() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Koi show in Lyon")));
    ProgramFolder folder;
    auto w = start(folder, {{8, QStringLiteral("000015")}});
    QVERIFY(w);
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    Feeds &f = w->feeds();
    // The menu's run makes the news window and shows it.
    frm_css *css = f.css_if_loaded();
    QVERIFY(css);
    QVERIFY(css->isVisible());
    QCOMPARE(css->windowTitle(), QStringLiteral("Forum / News SendraVolique"));
    // The window's size and the places of its button and lists are checked to the pixel, so a
    // layout change shows here.
    QCOMPARE(css->size(), QSize(398, 369));
    QCOMPARE(control<QPushButton>(*css, QStringLiteral("cmd_update"))->geometry(), QRect(72, 336, 241, 25));
    QCOMPARE(control<QPushButton>(*css, QStringLiteral("cmd_update"))->text(), QStringLiteral("Update"));
    QVERIFY(control<QPushButton>(*css, QStringLiteral("cmd_update"))->isEnabled());
    QCOMPARE(control<QTreeWidget>(*css, QStringLiteral("ListView_forum"))->geometry().top(), 112);
    QCOMPARE(control<QTreeWidget>(*css, QStringLiteral("ListView_News"))->geometry().top(), 224);
    QCOMPARE(control<QTreeWidget>(*css, QStringLiteral("ListView_forum"))->height(), 105);

    // Ten rows: the channel row, the three items, then six rows holding only the prefix.
    const QStringList forum{QStringLiteral("Aquaforum"),
                            prefix + QStringLiteral("Green water in May"),
                            prefix + QStringLiteral("Which pump?"),
                            prefix + QStringLiteral("Heron again"),
                            prefix,
                            prefix,
                            prefix,
                            prefix,
                            prefix,
                            prefix};
    QCOMPARE(rows(main_forum(*w)), forum);
    QCOMPARE(rows(control<QTreeWidget>(*css, QStringLiteral("ListView_forum"))), forum);
    // Only the first three rows are checked here; the rest are the empty rows, and the next check
    // makes both news lists match.
    QCOMPARE(rows(main_news(*w)).mid(0, 3),
             (QStringList{QStringLiteral("Pond news"), prefix + QStringLiteral("Koi show in Lyon"),
                          prefix + QStringLiteral("Spring care")}));
    QCOMPARE(rows(control<QTreeWidget>(*css, QStringLiteral("ListView_News"))), rows(main_news(*w)));
    QCOMPARE(control<QTreeWidget>(*css, QStringLiteral("ListView_forum"))->headerItem()->text(0),
             QStringLiteral("Last messages on the Forum"));
    QCOMPARE(control<QTreeWidget>(*css, QStringLiteral("ListView_News"))->headerItem()->text(0),
             QStringLiteral("Last News"));
    QCOMPARE(main_forum(*w)->headerItem()->text(0),
             QStringLiteral("Last messages on the Forum Updating in: 15 min."));
    // The news column's caption is the refresh cycle's; none has run yet.
    QCOMPARE(main_news(*w)->headerItem()->text(0), QString());
    // Column width is the list width less 39 in the main window (330 - 39 = 291) and less 3 in the
    // news window.
    QCOMPARE(main_forum(*w)->columnWidth(0), 330 - 39);
    QCOMPARE(control<QTreeWidget>(*css, QStringLiteral("ListView_News"))->columnWidth(0),
             control<QTreeWidget>(*css, QStringLiteral("ListView_News"))->width() - 3);
    // The first escaped ampersand of an item link is a plain one; the others stay.
    QCOMPARE(f.forum_links()[2], QStringLiteral("http://127.0.0.1:9/t?id=1&p=2"));
    // Screenshots are saved for visual checking; they are not compared.
    save_screenshot(css, QStringLiteral("frm_css"));
    save_screenshot(w.get(), QStringLiteral("feeds_main_lists"));
}

void TestFeeds::failed_request_keeps_texts_data() {
    // Status the forum path answers with on the second run.
    QTest::addColumn<int>("forum_status");
    // When true, the second forum body has 2 MB of spaces added on top of the feed, so it exceeds
    // 2 MB.
    QTest::addColumn<bool>("forum_too_large");
    QTest::addColumn<QString>("line30");
    QTest::addColumn<bool>("forum_kept");
    QTest::addColumn<bool>("news_kept");
    // A failed forum answer keeps the forum texts, but the news is still asked for and updated.
    QTest::newRow("forum answers 500") << 500 << false << "1" << true << false;
    QTest::newRow("forum larger than 2 MB") << 200 << true << "1" << true << false;
    QTest::newRow("line 30 is 9") << 200 << false << "9" << false << true;
    QTest::newRow("all well") << 200 << false << "1" << false << false;
}

void TestFeeds::failed_request_keeps_texts() {
    QFETCH(int, forum_status);
    QFETCH(bool, forum_too_large);
    QFETCH(QString, line30);
    QFETCH(bool, forum_kept);
    QFETCH(bool, news_kept);
    HttpServer server;
    server.use_as_maker_server();
    // First run: titles tagged (1) and news "First news", which the second run may or may not
    // replace.
    server.serve(forum_path, forum_feed(QStringLiteral(" (1)")));
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("First news")));
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    Feeds &f = w->feeds();
    QCOMPARE(f.forum_titles()[2], prefix + QStringLiteral("Green water in May (1)"));

    QByteArray second = forum_feed(QStringLiteral(" (2)"));
    if (forum_too_large) second += QByteArray(2 * 1024 * 1024, ' ');
    // Served again with the status under test; the news feed changes too, so a kept news text can
    // be told from an updated one.
    server.serve(forum_path, second, "text/xml", forum_status);
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Second news")));
    // Changed before the second run, so the news path is chosen from the new value.
    w->settings().set(SettingsLine::language_code, line30);
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QCOMPARE(f.forum_titles()[2], prefix + (forum_kept ? QStringLiteral("Green water in May (1)")
                                                       : QStringLiteral("Green water in May (2)")));
    QCOMPARE(f.news_titles()[2],
             prefix + (news_kept ? QStringLiteral("First news") : QStringLiteral("Second news")));
    // Row 1 of each main list shows title 2 of its array, so the lists follow the kept or new
    // texts.
    QCOMPARE(rows(main_forum(*w))[1], f.forum_titles()[2]);
    QCOMPARE(rows(main_news(*w))[1], f.news_titles()[2]);
    // The run re-enables the forum list after a failure too, and shows no message box for it.
    QVERIFY(main_forum(*w)->isEnabled());
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

void TestFeeds::new_marker_data() {
    QTest::addColumn<QString>("line40");
    QTest::addColumn<QString>("newest");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("line40_after");
    // With nothing recorded, the first download records the newest title without setting the
    // marker.
    QTest::newRow("first download records") << ""
                                            << "Koi show" << false << prefix + "Koi show";
    QTest::newRow("same title") << prefix + "Koi show"
                                << "Koi show" << false << prefix + "Koi show";
    // Titles are compared with letter case, so a change of case alone sets the marker, while the
    // recorded title stays as it was.
    QTest::newRow("letter case differs") << prefix + "Koi show"
                                         << "koi show" << true << prefix + "Koi show";
    // When the marker is set the record is not changed; clicking the newest item records it.
    QTest::newRow("new title") << prefix + "Koi show"
                               << "Heron alert" << true << prefix + "Koi show";
    // The settings reader takes the unset marker as the empty text.
    QTest::newRow("unset marker reads as empty")
        << QStringLiteral("Réservé Status") << "Koi show" << false << prefix + "Koi show";
    // A newest title of 4 characters neither sets the marker nor gets recorded; one of 5 sets it.
    QTest::newRow("4 characters, nothing recorded") << ""
                                                    << "Koi!" << false << "";
    QTest::newRow("4 characters, no marker") << prefix + "Koi show"
                                             << "Koi!" << false << prefix + "Koi show";
    QTest::newRow("5 characters") << prefix + "Koi show"
                                  << "Koi!!" << true << prefix + "Koi show";
}

void TestFeeds::new_marker() {
    QFETCH(QString, line40);
    QFETCH(QString, newest);
    QFETCH(bool, marked);
    QFETCH(QString, line40_after);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(newest));
    ProgramFolder folder;
    auto w = start(folder, {{40, line40}});
    QVERIFY(w);
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QCOMPARE(w->feeds().news_marked(), marked);
    // Both the settings in memory and the file on disk must hold the expected record.
    QCOMPARE(w->settings().get(SettingsLine::last_news_title), line40_after);
    QCOMPARE(folder.read_settings().value(39), line40_after);
}

void TestFeeds::newest_news_click_clears_marker_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("with a link") << "http://127.0.0.1:9/n1";
    QTest::newRow("without a link") << "";
}

void TestFeeds::newest_news_click_clears_marker() {
    QFETCH(QString, link);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    // The newest item's link comes from the data row; an empty link gives an item that opens
    // nothing.
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Heron alert"), link));
    ProgramFolder folder;
    // Recorded title differs from the newest one, so the run sets the marker.
    auto w = start(folder, {{40, prefix + QStringLiteral("Koi show")}});
    QVERIFY(w);
    UrlCatcher catcher;
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    Feeds &f = w->feeds();
    QVERIFY(f.news_marked());
    // Row 2 is the newest item, row 1 being the channel.
    click_row(main_news(*w), 2);
    QVERIFY(!f.news_marked());
    // The click records the newest title, with the prefix, in the settings file.
    QCOMPARE(folder.read_settings().value(39), prefix + QStringLiteral("Heron alert"));
    // No link, no address opened, yet the marker is still cleared and the title recorded.
    QCOMPARE(catcher.urls().size(), link.isEmpty() ? 0 : 1);
    if (!link.isEmpty()) QCOMPARE(catcher.urls()[0].toString(), link);
    // The click leaves no pending address behind.
    QVERIFY(w->links().adresse_url().isEmpty());
    // The next download brings the same newest item: no marker.
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QVERIFY(!f.news_marked());
}

void TestFeeds::news_window_click_only_opens() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Heron alert")));
    ProgramFolder folder;
    auto w = start(folder, {{40, prefix + QStringLiteral("Koi show")}});
    QVERIFY(w);
    UrlCatcher catcher;
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    frm_css *css = w->feeds().css_if_loaded();
    QVERIFY(css);
    // The same newest row in the news window rather than the main list.
    click_row(control<QTreeWidget>(*css, QStringLiteral("ListView_News")), 2);
    QCOMPARE(catcher.urls().size(), 1);
    QCOMPARE(catcher.urls()[0].toString(), QStringLiteral("http://127.0.0.1:9/n1"));
    // Clicking in the news window opens the link but keeps the marker and does not record the
    // title.
    QVERIFY(w->feeds().news_marked());
    QCOMPARE(folder.read_settings().value(39), prefix + QStringLiteral("Koi show"));
    // No address is left pending in the news window either.
    QVERIFY(css->lien_css().isEmpty());
}

void TestFeeds::rows_open_their_links_data() {
    QTest::addColumn<bool>("news_window");
    QTest::addColumn<bool>("news_list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("url");
    // Row 1 opens the channel link; item rows start at row 2, so row 3 is the second item.
    QTest::newRow("main forum, channel") << false << false << 1 << "http://127.0.0.1:9/aquaforum/";
    QTest::newRow("main forum, item") << false << false << 3 << "http://127.0.0.1:9/t?id=2";
    // Rows past the last item hold only the prefix and open nothing.
    QTest::newRow("main forum, empty row") << false << false << 6 << "";
    QTest::newRow("main news, channel") << false << true << 1 << "http://127.0.0.1:9/news/";
    QTest::newRow("main news, empty row") << false << true << 10 << "";
    QTest::newRow("window forum, item") << true << false << 4 << "http://127.0.0.1:9/t?id=3";
    QTest::newRow("window forum, empty row") << true << false << 5 << "";
    QTest::newRow("window news, channel") << true << true << 1 << "http://127.0.0.1:9/news/";
    // Second news item, the one with link n2.
    QTest::newRow("window news, item") << true << true << 3 << "http://127.0.0.1:9/n2";
}

void TestFeeds::rows_open_their_links() {
    QFETCH(bool, news_window);
    QFETCH(bool, news_list);
    QFETCH(int, row);
    QFETCH(QString, url);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Koi show")));
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    UrlCatcher catcher;
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    Feeds &f = w->feeds();
    // Picks the list by the two flags: the news window's lists when news_window is set, else the
    // main window's.
    QTreeWidget *list =
        news_window ? (news_list ? control<QTreeWidget>(*f.css_if_loaded(), QStringLiteral("ListView_News"))
                                 : control<QTreeWidget>(*f.css_if_loaded(), QStringLiteral("ListView_forum")))
                    : (news_list ? main_news(*w) : main_forum(*w));
    click_row(list, row);
    // An empty expected address means the click must open nothing; either way no message box
    // appears.
    QCOMPARE(catcher.urls().size(), url.isEmpty() ? 0 : 1);
    if (!url.isEmpty()) QCOMPARE(catcher.urls()[0].toString(), url);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

void TestFeeds::mail_links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain address") << "club@example.net"
                                   << "club@example.net"
                                   << "";
    QTest::newRow("mailto") << "mailto:club@example.net"
                            << "club@example.net"
                            << "";
    // An at sign inside a web address keeps it a web address: it is opened, not mailed.
    QTest::newRow("web address with an at sign") << "http://127.0.0.1:9/u/@club"
                                                 << ""
                                                 << "http://127.0.0.1:9/u/@club";
}

void TestFeeds::mail_links() {
    QFETCH(QString, link);
    QFETCH(QString, recipient);
    QFETCH(QString, url);
    HttpServer server;
    server.use_as_maker_server();
    // Feed without items whose channel link is the link under test, so clicking row 1 uses it.
    server.serve(forum_path, rss(QStringLiteral("Aquaforum"), link, {}));
    ProgramFolder folder;
    auto w = start(folder, {{30, QStringLiteral("7")}});
    QVERIFY(w);
    UrlCatcher catcher;
    // Built before the run, so PATH names its script when the program looks for the mail program.
    FakeMailer mailer;
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    click_row(main_forum(*w), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    if (recipient.isEmpty()) {
        QCOMPARE(catcher.urls().size(), 1);
        QCOMPARE(catcher.urls()[0].toString(), url);
        // The link is an address to open: no mail program is started for it.
        QVERIFY(mailer.arguments().isEmpty());
    } else {
        QVERIFY(catcher.urls().isEmpty());
        // Polled, because the mail program runs as a separate process and writes its file later.
        QTRY_VERIFY(!mailer.arguments().isEmpty());
        // The mail program is handed one mailto: address: the recipient, no subject, no text.
        QCOMPARE(mailer.arguments(), QStringList{QStringLiteral("mailto:") + recipient});
    }
}

void TestFeeds::refused_links_say_so_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("message");
    // Links with a scheme other than web ones, and mail addresses with a second at sign or a
    // comma, are refused with a message naming the link.
    QTest::newRow("file") << "file:///etc/passwd"
                          << "is not a web address";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "is not a web address";
    QTest::newRow("capital scheme word") << "HTTP:/x"
                                         << "is not a web address";
    QTest::newRow("two at signs") << "a@b@example.net"
                                  << "is not a plain mail address";
    QTest::newRow("mail with a comma") << "a@example.net,b@example.net"
                                       << "is not a plain mail address";
}

void TestFeeds::refused_links_say_so() {
    QFETCH(QString, link);
    QFETCH(QString, message);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, rss(QStringLiteral("Aquaforum"), link, {}));
    ProgramFolder folder;
    // English, so the message can be read here.
    auto w =
        start(folder, {{30, QStringLiteral("7")}, {2, source_resources() + QStringLiteral("/English.lng")}});
    QVERIFY(w);
    UrlCatcher catcher;
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    click_row(main_forum(*w), 1);
    // A refused link opens nothing and shows exactly one message.
    QVERIFY(catcher.urls().isEmpty());
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    const QString shown = prompts::record().last().text;
    // The message must name the link and say why; the text is printed when the check fails.
    QVERIFY2(shown.contains(link) && shown.contains(message), qPrintable(shown));
}

void TestFeeds::menu_does_nothing_without_advertising() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    QVERIFY(w->menu(QStringLiteral("mnu_rss")));
    QCOMPARE(w->menu(QStringLiteral("mnu_rss"))->text(), QStringLiteral("Forum/News"));
    // With panel 6 of the status bar holding this text, the menu's command does nothing.
    w->StatusBar1()->set_text(6, QStringLiteral("PAS DE PUB"));
    server.requests.clear();
    // What the start-up's download left is not touched.
    const QStringList before = rows(main_forum(*w));
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QVERIFY(!w->feeds().css_if_loaded());
    // No request and no news window: the command returned before any run.
    QVERIFY(server.requests.isEmpty());
    QCOMPARE(rows(main_forum(*w)), before);
}

void TestFeeds::column_click_downloads_without_showing_data() {
    QTest::addColumn<bool>("news");
    QTest::newRow("forum list") << false;
    QTest::newRow("news list") << true;
}

void TestFeeds::column_click_downloads_without_showing() {
    QFETCH(bool, news);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Koi show")));
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    // The start-up's own run already happened; only the header click's requests are compared.
    server.requests.clear();
    // Either list's header starts a run of both feeds.
    click_header(news ? main_news(*w) : main_forum(*w));
    wait_for_runs();
    QCOMPARE(paths(server), (QStringList{forum_path, QStringLiteral("/rss/news/rss.php")}));
    QVERIFY(w->feeds().css_if_loaded());
    // The header click makes the news window without showing it.
    QVERIFY(!w->feeds().css_if_loaded()->isVisible());
    QCOMPARE(rows(main_forum(*w))[0], QStringLiteral("Aquaforum"));
}

void TestFeeds::update_button_downloads_again() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed(QStringLiteral(" (1)")));
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Koi show")));
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    frm_css *css = w->feeds().css_if_loaded();
    QVERIFY(css);
    // Second forum body tagged (2), so the button's run can be told from the menu's.
    server.serve(forum_path, forum_feed(QStringLiteral(" (2)")));
    server.requests.clear();
    // Clicked as a widget, not as a list row: the update button of the news window.
    QTest::mouseClick(control<QPushButton>(*css, QStringLiteral("cmd_update")), Qt::LeftButton);
    wait_for_runs();
    QCOMPARE(paths(server), (QStringList{forum_path, QStringLiteral("/rss/news/rss.php")}));
    // The run fills both the news window's list and the main list.
    QCOMPARE(rows(control<QTreeWidget>(*css, QStringLiteral("ListView_forum")))[1],
             prefix + QStringLiteral("Green water in May (2)"));
    QCOMPARE(rows(main_forum(*w))[1], prefix + QStringLiteral("Green water in May (2)"));
    // The button's caption goes back to Update once the run is over.
    QCOMPARE(control<QPushButton>(*css, QStringLiteral("cmd_update"))->text(), QStringLiteral("Update"));
}

void TestFeeds::controls_disabled_while_downloading() {
    HttpServer server;
    server.use_as_maker_server();
    // A forum that never answers keeps the run waiting until the 300 ms deadline set below.
    server.never_answer(forum_path);
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    Feeds &f = w->feeds();
    f.set_request_deadline(300);
    // Defaults are true, so if the sampling lambda never ran the check on disabled controls fails
    // rather than passing.
    struct Seen {
        QString caption;
        bool button = true, forum = true, news = true, admin = true;
    } seen;
    // Fires 100 ms in, while the run waits on the silent forum; the news window is shown by then,
    // and its caption and the state of every control are read.
    QTimer::singleShot(100, w.get(), [&seen, &f, &w] {
        frm_css *css = f.css_if_loaded();
        seen = {css ? control<QPushButton>(*css, QStringLiteral("cmd_update"))->text() : QString(),
                css && control<QPushButton>(*css, QStringLiteral("cmd_update"))->isEnabled(),
                main_forum(*w)->isEnabled(), main_news(*w)->isEnabled(),
                control<QPushButton>(*w->admin().menu_secret(), "cmd_update")->isEnabled()};
    });
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    // During the run the update button carries this caption in place of Update.
    QCOMPARE(seen.caption, QStringLiteral("Sendravolique Forum Updating"));
    QVERIFY(!seen.button && !seen.forum && !seen.news && !seen.admin);
    // After the deadline everything is enabled again and the caption restored.
    frm_css *css = f.css_if_loaded();
    QCOMPARE(control<QPushButton>(*css, QStringLiteral("cmd_update"))->text(), QStringLiteral("Update"));
    QVERIFY(control<QPushButton>(*css, QStringLiteral("cmd_update"))->isEnabled() &&
            main_forum(*w)->isEnabled() && main_news(*w)->isEnabled());
    QVERIFY(control<QPushButton>(*w->admin().menu_secret(), "cmd_update")->isEnabled());
}

void TestFeeds::closed_window_comes_back_filled() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Koi show")));
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    Feeds &f = w->feeds();
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    // QPointer becomes null when the window is deleted, which shows that closing destroys it.
    QPointer<frm_css> first = f.css_if_loaded();
    first->close();
    // Polled, because the deletion happens later in the event loop, not inside close().
    QTRY_VERIFY(!first);
    QVERIFY(!f.css_if_loaded());
    // The next download waits on a silent server: the window shows the texts already held.
    server.never_answer(forum_path);
    f.set_request_deadline(300);
    QStringList during;
    bool visible = false;
    // Sampled at 100 ms, while the second run still waits.
    QTimer::singleShot(100, w.get(), [&f, &visible, &during] {
        if (frm_css *css = f.css_if_loaded()) {
            visible = css->isVisible();
            during = rows(control<QTreeWidget>(*css, QStringLiteral("ListView_forum")));
        }
    });
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QVERIFY(visible);
    // value(1) gives an empty text instead of failing if the sample found no window.
    QCOMPARE(during.value(1), prefix + QStringLiteral("Green water in May"));
}

void TestFeeds::refresh_during_a_transfer_is_skipped() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    // The other transfer's address never answers, so that transfer stays busy until its own limit.
    server.never_answer(QStringLiteral("/page"));
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    server.requests.clear();
    // Nothing of the start-up's download is left in the list, and the next download brings
    // other titles.
    main_forum(*w)->clear();
    // A run that went through would bring titles tagged (2).
    server.serve(forum_path, forum_feed(QStringLiteral(" (2)")));
    // Another transfer of the program waits for its answer.
    inet::Transfer other;
    inet::Reply r;
    // The transfer, address and reply are parameters, not captures: a coroutine lambda's captures
    // live in the closure, which is a temporary gone after this statement, while parameters are
    // copied into the coroutine's frame. The referenced objects outlive the task.
    Task waiting = [](inet::Transfer &t, QString address, inet::Reply &out) -> Task {
        out = co_await t.get_text(address, {400, 0, 0, QDeadlineTimer(QDeadlineTimer::Forever)});
    }(other, server.base_url() + QStringLiteral("/page"), r);
    // The task is started and then suspended on the silent request.
    waiting.start();
    QVERIFY(!waiting.done());
    // The refresh that comes meanwhile is skipped at once.
    w->feeds().rss_call();
    // Read just after the skipped call: a skipped refresh must not disable the lists.
    const bool forum_enabled = main_forum(*w)->isEnabled();
    // Waits for the other transfer to reach its limit; only the /page request must have been made,
    // none for the feeds.
    QTRY_VERIFY_WITH_TIMEOUT(waiting.done(), 10000);
    QVERIFY(r.timed_out);
    QCOMPARE(paths(server), QStringList{QStringLiteral("/page")});
    QVERIFY(forum_enabled);
    QCOMPARE(main_forum(*w)->topLevelItemCount(), 0);
    // Title 1 is the channel title; it must not carry the (2) tag a fetched feed would give it.
    QVERIFY(!w->feeds().forum_titles()[1].endsWith(QStringLiteral(" (2)")));
    // Once the other transfer is over, the next refresh goes through.
    w->feeds().rss_call();
    wait_for_runs();
    QCOMPARE(w->feeds().forum_titles()[1], QStringLiteral("Aquaforum (2)"));
}

void TestFeeds::closing_during_a_download_leaves_no_window() {
    HttpServer server;
    server.use_as_maker_server();
    server.never_answer(forum_path);
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    // A 3 s deadline that the test must beat: ending under 2 s shows the close ended the wait, not
    // the deadline.
    w->feeds().set_request_deadline(3000);
    // Closes the window 100 ms into the run, while the forum request is still waiting.
    QTimer::singleShot(100, w.get(), [&w] { w->close(); });
    QElapsedTimer clock;
    clock.start();
    w->feeds().rss_call();
    wait_for_runs();
    QVERIFY(w->unloaded());
    QVERIFY(clock.elapsed() < 2000);
    // The run that ends because the program closes makes no news window.
    QVERIFY(!w->feeds().css_if_loaded());
}

void TestFeeds::startup_after_the_page_data() {
    // Whether the maker's page is served, so the start-up's page run reads it or ends without it.
    QTest::addColumn<bool>("page_read");
    // Text for panel 6 of the status bar, set before the start-up's feeds run; PAS DE PUB stops
    // the window being shown.
    QTest::addColumn<QString>("panel6");
    QTest::addColumn<bool>("side_panel");
    // Whether the start-up's run asks for the forum; it does only after the page is read.
    QTest::addColumn<bool>("fetched");
    // Whether the news window is visible at the end of start-up.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("language");
    QTest::newRow("page read") << true << "" << false << true << true << "Français";
    // The counter names no page: the page run ends without a page.
    QTest::newRow("page not read") << false << "" << false << false << true << "Français";
    // The user chose German before this start.
    QTest::newRow("page not read, in German") << false << "" << false << false << true << "deutsche";
    QTest::newRow("no advertising") << true << "PAS DE PUB" << false << true << false << "Français";
    // With the side panel open the feeds are fetched, but the news window stays hidden.
    QTest::newRow("side panel open") << true << "" << true << true << false << "Français";
}

void TestFeeds::startup_after_the_page() {
    QFETCH(bool, page_read);
    QFETCH(QString, panel6);
    QFETCH(bool, side_panel);
    QFETCH(bool, fetched);
    QFETCH(bool, shown);
    QFETCH(QString, language);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Koi show")));
    if (page_read) serve_product_page(server);
    ProgramFolder folder;
    const bool german = language == QStringLiteral("deutsche");
    folder.write_settings({{2, source_resources() + QChar('/') + language + QStringLiteral(".lng")},
                           {30, german ? QStringLiteral("3") : QStringLiteral("1")}});
    // Built by hand, not through start(), which would wait for the whole start-up and show the
    // main lists.
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The start-up returns before the feeds are fetched; the advertisement page decides them.
    // Neither the news window nor the main lists are made for the start-up.
    QVERIFY(!w.feeds().css_if_loaded());
    // The main lists do not exist yet, so findChild finds nothing.
    QVERIFY(!w.findChild<QTreeWidget *>(QStringLiteral("ListView_forum")));
    QVERIFY(!w.findChild<QTreeWidget *>(QStringLiteral("ListView_News")));
    // Nothing was asked for before the page run ends.
    QVERIFY(server.requests_for(forum_path).isEmpty());
    // The outcome of the advertisement page is set here, once that page's run has ended.
    wait_for_startup_page(w);
    // The page run counts the page as offline when it is not served.
    QCOMPARE(w.advertising().page_offline(), !page_read);
    // Panel 6 and the side panel are set after the page run and before the feeds run that follows
    // it, which is what decides whether the window is shown.
    w.StatusBar1()->set_text(6, panel6);
    if (side_panel) w.side_panel().qvr_plus();
    // Up to 30 s, since without the page the start-up's steps may wait on network limits.
    QTRY_VERIFY_WITH_TIMEOUT(w.feeds().start_up_over(), 30000);
    QVERIFY(w.feeds().css_if_loaded());
    QCOMPARE(server.requests_for(forum_path).size(), fetched ? 1 : 0);
    frm_css *css = w.feeds().css_if_loaded();
    QCOMPARE(css->isVisible(), shown);
    QTreeWidget *forum = control<QTreeWidget>(*css, QStringLiteral("ListView_forum"));
    QTreeWidget *news = control<QTreeWidget>(*css, QStringLiteral("ListView_News"));
    // Ten rows when fetched; with no fetch the lists stay empty, yet their headers must still be
    // whole.
    QCOMPARE(forum->topLevelItemCount(), fetched ? 10 : 0);
    // Each list is headed by its own name, whole, whether or not the feeds came, in every
    // language.
    QCOMPARE(forum->headerItem()->text(0), QStringLiteral("Last messages on the Forum"));
    QCOMPARE(news->headerItem()->text(0), QStringLiteral("Last News"));
    for (QTreeWidget *list : {forum, news}) {
        QCOMPARE(list->columnCount(), 1);
        // One column, three pixels narrower than the list, in both lists and in every language.
        QCOMPARE(list->columnWidth(0), list->width() - 3);
        // A header may only be hidden when the window itself is not shown.
        QVERIFY(list->header()->isVisible() || !shown);
    }
    // Screenshots are taken only of a shown window with empty lists, the case the header checks
    // are about.
    if (shown && !fetched)
        save_screenshot(css, QStringLiteral("frm_css_at_start_up_") +
                                 (german ? QStringLiteral("de") : QStringLiteral("fr")));
}

void TestFeeds::marker_blinks() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Heron alert")));
    ProgramFolder folder;
    // Recorded title differs from the newest one the server gives, so the menu's run sets the
    // marker.
    auto w = start(folder, {{40, prefix + QStringLiteral("Koi show")}});
    QVERIFY(w);
    UrlCatcher catcher;
    Feeds &f = w->feeds();
    // No page, so no download at the start: the menu's sets the marker.
    QVERIFY(!f.news_marked());
    QVERIFY(!f.blink_new_marker()); // no marker before the download
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QVERIFY(f.news_marked());
    // Writes the news caption with 7 minutes and the "Next News" wording, which the blinks below
    // alternate on.
    f.write_countdown(7, Feeds::Countdown::next);
    QCOMPARE(f.news_caption(), QStringLiteral("Next News Updating in: 7 min."));
    const auto news_head = [&] { return main_news(*w)->headerItem()->text(0); };
    QStringList captions;
    // The caption alternates starting plain: blink 1 plain, 2 marked, 3 plain, 4 marked.
    for (int k = 0; k < 4; ++k) {
        QVERIFY(f.blink_new_marker());
        captions << news_head();
    }
    const QString plain = QStringLiteral("Next News Updating in: 7 min.");
    const QString marked = plain + QStringLiteral(" ( !! NEW !! )");
    QCOMPARE(captions, (QStringList{plain, marked, plain, marked}));
    // Clicking the newest row clears the marker, after which blinking returns false and leaves the
    // caption as it was.
    click_row(main_news(*w), 2);
    QVERIFY(!f.news_marked());
    const QString caption = news_head();
    QVERIFY(!f.blink_new_marker());
    QCOMPARE(news_head(), caption);
    // A tick without the marker keeps the blink where it was: the next marker starts plain, as
    // the four blinks above left it.
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Pike alert")));
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QVERIFY(f.news_marked());
    QVERIFY(f.blink_new_marker());
    QCOMPARE(news_head(), plain);
    QVERIFY(f.blink_new_marker());
    QCOMPARE(news_head(), marked);
}

void TestFeeds::refresh_and_ticker_ticks_write_the_captions() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(forum_path, forum_feed());
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Heron alert")));
    // The maker's page is read at the start: the refresh period (ten minutes, from the settings)
    // starts from its beginning.
    serve_product_page(server);
    ProgramFolder folder;
    // Recorded title equals the newest one, so the start-up sets no marker.
    auto w = start(folder, {{40, prefix + QStringLiteral("Heron alert")}});
    QVERIFY(w);
    // Waits for the page run, after which the refresh period counts from 10.
    wait_for_startup_page(*w);
    Feeds &f = w->feeds();
    Advertising &a = w->advertising();
    // The test gives the ticks itself.
    control<VbTimer>(a, QStringLiteral("Timer_update"))->stop();
    control<VbTimer>(a, QStringLiteral("Timer_flash"))->stop();
    QCOMPARE(a.refresh_minutes(), 10);
    QCOMPARE(a.minutes_left(), 10);
    const auto forum_head = [&] { return main_forum(*w)->headerItem()->text(0); };
    const auto news_head = [&] { return main_news(*w)->headerItem()->text(0); };

    // A refresh minute counts down in both columns.
    for (int minute = 1; minute <= 4; ++minute)
        a.Timer_update_Timer();
    wait_for_runs();
    QCOMPARE(a.minutes_left(), 6);
    QCOMPARE(forum_head(), QStringLiteral("Last messages on the Forum Updating in: 6 min."));
    QCOMPARE(f.news_caption(), QStringLiteral("Next News Updating in: 6 min."));
    QCOMPARE(news_head(), f.news_caption());

    // Without a new news item the ticker's tick writes its own texts.
    QVERIFY(!f.news_marked());
    // Without a marker, the ticker's tick rewrites the news caption with "Last News" and keeps the
    // minutes.
    a.Timer_flash_Timer();
    QCOMPARE(f.news_caption(), QStringLiteral("Last News Updating in: 6 min."));
    QCOMPARE(news_head(), f.news_caption());
    QCOMPARE(forum_head(), QStringLiteral("Last messages on the Forum Updating in: 6 min."));

    // With one, the tick blinks the marker and leaves the forum column alone.
    server.serve(QStringLiteral("/rss/news/rss.php"), news_feed(QStringLiteral("Pike alert")));
    // The news feed's new newest title sets the marker.
    w->menu(QStringLiteral("mnu_rss"))->trigger();
    wait_for_runs();
    QVERIFY(f.news_marked());
    const QString forum_before = forum_head();
    // With the marker, each flash tick blinks only the news caption: first plain, then with the
    // NEW text; the forum caption stays.
    a.Timer_flash_Timer();
    QCOMPARE(news_head(), QStringLiteral("Last News Updating in: 6 min."));
    a.Timer_flash_Timer();
    QCOMPARE(news_head(), QStringLiteral("Last News Updating in: 6 min. ( !! NEW !! )"));
    QCOMPARE(forum_head(), forum_before);

    // The last minute of the period fetches the feeds again, after the page, which now fails.
    server.serve(QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm"),
                 QByteArray("down"), "text/plain", 500);
    const qsizetype forum_requests = server.requests_for(forum_path).size();
    // From 6 down to 1 minute, then the tick that refreshes.
    while (a.minutes_left() > 1)
        a.Timer_update_Timer();
    a.Timer_update_Timer();
    wait_for_runs();
    // A failed fetch sets the count one minute before the end, so that the next minute tries
    // again.
    QCOMPARE(a.minutes_left(), 1);
    QCOMPARE(server.requests_for(forum_path).size(), forum_requests + 1);
}

void TestFeeds::run_out_of_memory_gives_everything_back_data() {
    QTest::addColumn<bool>("at_start_up");
    // Whether the memory runs out in the start-up's run or in a refresh cycle's run; the checks
    // after are the same.
    QTest::newRow("the refresh cycle's run") << false;
    QTest::newRow("the start-up's run") << true;
}

// A feeds run that runs out of memory ends as one whose feeds did not come, whoever awaited it:
// the lists keep what they had, with their headings, and are the user's again, and what follows
// the run (the juke boxes' notice, the news window, the next refresh) goes on.
void TestFeeds::run_out_of_memory_gives_everything_back() {
    QFETCH(bool, at_start_up);
    const QString news_path = QStringLiteral("/rss/news/rss.php");
    HttpServer server;
    server.use_as_maker_server();
    serve_product_page(server);
    server.serve(forum_path, forum_feed(QStringLiteral(" (1)")));
    server.serve(news_path, news_feed(QStringLiteral("First news")));
    ProgramFolder folder;
    // Settings as written by default; the page is served, so the start-up's run fetches the feeds.
    folder.write_settings();
    frm_merovandilstek w;
    // Built before Form_Load, so that the start-up case can be armed before its run starts.
    RunOutOfMemory failing;
    QVERIFY(w.Form_Load());
    // For the start-up case the check is replaced before the start-up's run, so that run throws.
    if (at_start_up) failing.set_up(w);
    wait_for_start_up(w);
    Feeds &f = w.feeds();
    Advertising &a = w.advertising();
    // The test gives the ticks itself.
    control<VbTimer>(a, QStringLiteral("Timer_update"))->stop();
    control<VbTimer>(a, QStringLiteral("Timer_flash"))->stop();
    // Start-up messages are cleared, so the count below covers only the failed run.
    prompts::record().clear();
    if (!at_start_up) {
        // For the refresh case the start-up's run went through, so the lists hold the (1) titles
        // before the failing run.
        QCOMPARE(f.forum_titles()[2], prefix + QStringLiteral("Green water in May (1)"));
        server.serve(forum_path, forum_feed(QStringLiteral(" (2)")));
        failing.set_up(w);
        // Ten ticks take the period from 10 to its end, which starts the run that throws.
        tick_to_refresh(a);
        wait_for_runs();
    }
    // The throw really happened; without it the checks below would pass for a run that went well.
    QVERIFY(failing.thrown());

    frm_css *css = f.css_if_loaded();
    QVERIFY(css);
    QTreeWidget *css_forum = control<QTreeWidget>(*css, QStringLiteral("ListView_forum"));
    QTreeWidget *css_news = control<QTreeWidget>(*css, QStringLiteral("ListView_News"));
    QPushButton *update = control<QPushButton>(*css, QStringLiteral("cmd_update"));
    // The memory ran out after the forum's answer came, before it was read: every list shows
    // what it showed before the run (nothing before the first).
    const QString forum_kept = at_start_up ? QString() : prefix + QStringLiteral("Green water in May (1)");
    const QString news_kept = at_start_up ? QString() : prefix + QStringLiteral("First news");
    // All four lists are enabled again and still have their ten rows.
    for (QTreeWidget *list : {main_forum(w), main_news(w), css_forum, css_news}) {
        QVERIFY2(list->isEnabled(), qPrintable(list->objectName()));
        QCOMPARE(list->topLevelItemCount(), 10);
    }
    QCOMPARE(rows(main_forum(w))[1], forum_kept);
    QCOMPARE(rows(css_forum)[1], forum_kept);
    QCOMPARE(rows(main_news(w))[1], news_kept);
    QCOMPARE(rows(css_news)[1], news_kept);
    // The main forum caption shows the full 10 minutes of the period that follows the run.
    QCOMPARE(main_forum(w)->headerItem()->text(0),
             QStringLiteral("Last messages on the Forum Updating in: 10 min."));
    QCOMPARE(main_news(w)->headerItem()->text(0), f.news_caption());
    QCOMPARE(css_forum->headerItem()->text(0), QStringLiteral("Last messages on the Forum"));
    QCOMPARE(css_news->headerItem()->text(0), QStringLiteral("Last News"));
    QVERIFY(update->isEnabled());
    QCOMPARE(update->text(), QStringLiteral("Update"));
    // A failed run shows no message to the user.
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    // What follows the run went on: the start-up's juke-box notice, whose end opens the ways
    // into the juke boxes.
    QVERIFY(w.media().announced());
    QVERIFY(w.menu(QStringLiteral("mnu_qtv"))->isEnabled());
    QVERIFY(w.menu(QStringLiteral("mnu_viewer"))->isEnabled());
    QVERIFY(w.menu(QStringLiteral("mnu_radio"))->isEnabled());

    // The next refresh asks for the feeds again, and their lists show them.
    server.serve(forum_path, forum_feed(QStringLiteral(" (3)")));
    // Counted before, since earlier runs already asked for the forum.
    const qsizetype asked = server.requests_for(forum_path).size();
    tick_to_refresh(a);
    wait_for_runs();
    QCOMPARE(server.requests_for(forum_path).size(), asked + 1);
    QCOMPARE(rows(main_forum(w))[1], prefix + QStringLiteral("Green water in May (3)"));
    QCOMPARE(rows(css_forum)[1], prefix + QStringLiteral("Green water in May (3)"));
    QVERIFY(main_forum(w)->isEnabled());
}

void TestFeeds::idle_view_and_narrow_window_hide_the_lists() {
    ProgramFolder folder;
    auto w = start(folder);
    QVERIFY(w);
    // Opens the side panel, which shows the main lists.
    w->side_panel().qvr_plus();
    // An idle delay of 1 so that one tick after the restart makes the window idle; the value is
    // set in memory without changing what is saved.
    w->settings().set_keeping_saved_state(SettingsLine::idle_delay, QStringLiteral("1"));
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    QVERIFY(w->idle_countdown().idle());
    // The idle view hides both lists; Montre_controles shows them again.
    QVERIFY(main_forum(*w)->isHidden() && main_news(*w)->isHidden());
    w->idle().Montre_controles();
    QVERIFY(!main_forum(*w)->isHidden() && !main_news(*w)->isHidden());
    // Too narrow for the side panel: the lists go with it.
    w->showNormal();
    w->resize(900, 700);
    QTRY_VERIFY(!w->side_panel().qvr_plus_actif());
    QVERIFY(main_forum(*w)->isHidden() && main_news(*w)->isHidden());
}

void TestFeeds::silent_server_costs_one_wait() {
    HttpServer server;
    server.use_as_maker_server();
    server.never_answer(forum_path);
    server.never_answer(QStringLiteral("/feeds/de/rss.xml"));
    ProgramFolder folder;
    auto w = start(folder, {{30, QStringLiteral("3")}});
    QVERIFY(w);
    // Each request waits at most 300 ms instead of the usual 5 s.
    w->feeds().set_request_deadline(300);
    server.requests.clear();
    const int requests = 2;
    qint64 ms = 0, gap = 0;
    int turns = 0;
    {
        GapMeter meter;
        QElapsedTimer clock;
        clock.start();
        // One run against the silent server; the meter counts how often the loop turned during it.
        w->feeds().rss_call();
        wait_for_runs();
        ms = clock.elapsed();
        gap = meter.largest();
        turns = meter.turns();
    }
    qInfo("feeds from a silent server: %lld ms, largest pause of the event loop %lld ms, %d turns", ms, gap,
          turns);
    // The short deadline ended the wait, not the standard 5 s one for each request.
    QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
    // At least two turns of the meter show the run kept the event loop going while it waited.
    QVERIFY2(turns >= 2, qPrintable(QString::number(turns)));
    Q_UNUSED(requests);
    // Every host here is the same server: after its time-out it is left alone.
    QCOMPARE(paths(server), QStringList{forum_path});
    // The next run asks nothing either: the request count stays at one, and the list is enabled
    // again.
    w->feeds().rss_call();
    wait_for_runs();
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(main_forum(*w)->isEnabled());
}

void TestFeeds::closed_port_ends_quickly() {
    // No server here: feed requests go to an address where nothing listens.
    ProgramFolder folder;
    auto w = start(folder, {{30, QStringLiteral("3")}}); // the tests' server address is a closed port
    QVERIFY(w);
    w->feeds().set_request_deadline(300);
    GapMeter meter;
    QElapsedTimer clock;
    clock.start();
    w->feeds().rss_call();
    wait_for_runs();
    const qint64 ms = clock.elapsed();
    qInfo("feeds from a closed port: %lld ms, largest pause of the event loop %lld ms", ms, meter.largest());
    // A refused connection ends well within a second, and the forum list keeps its ten rows.
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    QCOMPARE(main_forum(*w)->topLevelItemCount(), 10);
}

// QTEST_MAIN makes main, builds the application object and runs every private slot of TestFeeds.
QTEST_MAIN(TestFeeds)
#include "tst_feeds.moc"
