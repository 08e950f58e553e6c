#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "language/language_texts.h"
#include "media/frm_video.h"
#include "media/media.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "online/frm_css.h"
#include "online/web_links.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "platform/core/vb_timer.h"
#include "platform/inet.h"
#include "platform/media.h"
#include "platform/prompts.h"
#include "records/record_fixtures.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "support/words_shown.h"
#include "widgets/dialog.h"
#include "widgets/status_panels.h"
#include "window/frm_merovandilstek.h"

// The maker's advertisements as the user meets them: the page fetched at start-up and at each
// refresh, the rotating banners, the thumbnails, the ticker, the version notice and the clicks.
class TestAdvertising : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startup_in_mode_0_fetches_through_the_counter();
    void banners_rotate_with_their_own_times();
    void display_times_data();
    void display_times();
    void broken_thumbnail_says_picture_error();
    void unchanged_page_costs_one_request();
    void four_failures_then_the_rescue_page();
    void backup_server_in_mode_88();
    void advertising_off_in_mode_255();
    void page_without_the_language_section();
    void version_notice_data();
    void version_notice();
    void notices_wait_their_turn_data();
    void notices_wait_their_turn();
    void startup_message_then_the_deferred_steps();
    void slow_server_leaves_the_window_free();
    void clicks_open_only_web_addresses();
    void ticker_scrolls_in_from_the_right();
    void refresh_cycle_counts_the_minutes();
    void update_button_fetches_again();
    void a_large_picture_is_dropped();
    void silent_server_holds_nothing_up();
    void run_started_while_a_transfer_waits_is_skipped();
    void silent_host_is_asked_again_after_its_rest();
    void closed_port_ends_quickly();
    void version_notice_answered_late_data();
    void version_notice_answered_late();
    void closing_while_the_page_is_awaited_data();
    void closing_while_the_page_is_awaited();
    void refresh_tick_while_its_notice_is_open();
    void startup_page_comes_after_a_transfer_under_way();
};

namespace {
const QString key = QStringLiteral("Francais");
const QString folder_path = QStringLiteral("/merovandilstek/merovandilstek_pub/");
const QString backup_path = QStringLiteral("/annonces/merovandilstek_pub/");
const QString counter_path = QStringLiteral("/pds-download/out.php");

QByteArray png(const QColor &colour, QSize size = QSize(40, 20)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A page as the maker's server writes one: each piece an element of its own, one a line.
QByteArray page(const QStringList &pieces) {
    QByteArray out = "<html><body>\r\n";
    for (const QString &p : pieces)
        out += "<metqvr=\"" + p.toUtf8() + "\">\r\n";
    return out + "</body></html>\r\n";
}

const QString message30 = QStringLiteral("Spring sale on all pond pumps!"); // 30 characters

QStringList section_pieces() {
    return {key,
            QStringLiteral("zh room"),
            QStringLiteral("Salon"),
            QStringLiteral("end zh room"),
            QStringLiteral("zh classes"),
            QStringLiteral("1 Bronze"),
            QStringLiteral("2 Argent"),
            QStringLiteral("end zh classes"),
            QStringLiteral("ban1"),
            QStringLiteral("5"),
            QStringLiteral("b1.png"),
            QStringLiteral("http://pumps.example/a"),
            QStringLiteral("Pumps &amp; co"),
            QStringLiteral("ban1"),
            QStringLiteral("10"),
            QStringLiteral("b2.png"),
            QString(),
            QStringLiteral("Second"),
            QStringLiteral("ban1"),
            QStringLiteral("3"),
            QStringLiteral("b3.png"),
            QStringLiteral("http://pumps.example/c"),
            QStringLiteral("Third"),
            QStringLiteral("ban2"),
            QStringLiteral("4"),
            QStringLiteral("c1.png"),
            QStringLiteral("http://koi.example/"),
            QStringLiteral("Koi"),
            QStringLiteral("vign1"),
            QStringLiteral("v1.png"),
            QStringLiteral("http://filters.example/"),
            QStringLiteral("Filters"),
            QStringLiteral("vign2"),
            QStringLiteral("v2.png"),
            QStringLiteral("http://plants.example/"),
            QStringLiteral("Plants"),
            QStringLiteral("vign3"),
            QStringLiteral("v3.png"),
            QStringLiteral("file:///tmp/http/x"),
            QStringLiteral("Odd"),
            QStringLiteral("flash"),
            message30,
            QStringLiteral("http://sale.example/"),
            QStringLiteral("end ") + key};
}

QByteArray full_page(const QString &version = QStringLiteral("1.31")) {
    return page(QStringList{QStringLiteral("Merovandilstek"), version} + section_pieces());
}

void serve_pictures(HttpServer &server, const QString &folder) {
    server.serve(folder + QStringLiteral("b1.png"), png(Qt::red), "image/png");
    server.serve(folder + QStringLiteral("b2.png"), png(Qt::green), "image/png");
    server.serve(folder + QStringLiteral("b3.png"), png(Qt::blue), "image/png");
    server.serve(folder + QStringLiteral("c1.png"), png(Qt::yellow), "image/png");
    server.serve(folder + QStringLiteral("v1.png"), png(Qt::red), "image/png");
    server.serve(folder + QStringLiteral("v2.png"), QByteArray("this is no picture"), "image/png");
    server.serve(folder + QStringLiteral("v3.png"), png(Qt::cyan), "image/png");
}

// The counter's reply names the page between its first two double quotes.
void serve_counter(HttpServer &server, const QString &page_path) {
    server.serve(counter_path,
                 QByteArray("<a href=\"") + (server.base_url() + page_path).toUtf8() + "\">go</a>");
}

// The colour at the centre of what a box shows.
QColor shown_colour(const QLabel *box) {
    const QImage image = box->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool shows_picture_error(const QLabel *box) {
    return box->property("picture_error").toBool();
}

// Start-up with a settings line 8 of `mode` and period 10, waiting for the first page's run.
struct Session {
    ProgramFolder folder;
    HttpServer server;
    std::unique_ptr<frm_merovandilstek> w;
    Advertising *ads = nullptr;

    explicit Session(int mode, const std::function<void(Session &)> &before_start = {},
                     const Advertising::Limits *limits = nullptr) {
        server.use_as_maker_server();
        folder.write_settings({{8, QStringLiteral("%1010").arg(mode, 3, 10, QChar('0')) +
                                       QStringLiteral("http://counter.example/")}});
        if (before_start) before_start(*this);
        w = std::make_unique<frm_merovandilstek>();
        ads = &w->advertising();
        if (limits) ads->set_request_limits(*limits);
        QSignalSpy done(ads, &Advertising::charge_pub_finished);
        if (!w->Form_Load()) qFatal("start-up failed");
        if (done.isEmpty()) done.wait(10000);
        // The start-up's feeds follow the page.
        wait_for_start_up(*w);
    }
    // The advertisement page's requests; the start-up's feeds and catalogues that follow it
    // are left out.
    QStringList paths() const {
        QStringList out;
        for (const HttpServer::Request &r : server.requests)
            if (!r.path.startsWith(QStringLiteral("/aquaforum/")) &&
                !r.path.startsWith(QStringLiteral("/radio/")) &&
                !r.path.startsWith(QStringLiteral("/rss/")) && !r.path.startsWith(QStringLiteral("/feeds/")))
                out += r.path;
        return out;
    }
    QString panel6() const { return w->StatusBar1()->text(6); }
    QString ticker() const { return box("lbl_flash")->text(); }
    // A box of the main window and a timer of the advertisements, found by name.
    QLabel *box(const char *name) const { return control<QLabel>(*w, QString::fromUtf8(name)); }
    VbTimer *timer(const char *name) const { return control<VbTimer>(*ads, QString::fromUtf8(name)); }
};

void serve_main_page(HttpServer &server, const QByteArray &body) {
    server.serve(folder_path + QStringLiteral("merovandilstek_pub.htm"), body);
}
} // namespace

void TestAdvertising::init() {
    prompts::record().clear();
}

void TestAdvertising::startup_in_mode_0_fetches_through_the_counter() {
    Session s(0, [](Session &s) {
        serve_counter(s.server, folder_path + QStringLiteral("merovandilstek_pub.htm"));
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    // The counter first, then the page it names, then the pictures in page order.
    QCOMPARE(s.paths(),
             (QStringList{counter_path, folder_path + QStringLiteral("merovandilstek_pub.htm"),
                          folder_path + QStringLiteral("b1.png"), folder_path + QStringLiteral("b2.png"),
                          folder_path + QStringLiteral("b3.png"), folder_path + QStringLiteral("c1.png"),
                          folder_path + QStringLiteral("v1.png"), folder_path + QStringLiteral("v2.png"),
                          folder_path + QStringLiteral("v3.png")}));
    QCOMPARE(s.server.requests.first().query, QStringLiteral("id_lien=17"));
    QCOMPARE(s.panel6(), QStringLiteral("QVR server"));
    QVERIFY(!s.ads->page_offline());
    QVERIFY(s.ads->page_loaded());
    // The community lists: the count, then the lines through the block's end.
    QCOMPARE(s.ads->community_rooms(), (QVector<QString>{"1", "Salon", "end zh room"}));
    QCOMPARE(s.ads->community_classes(), (QVector<QString>{"2", "1 Bronze", "2 Argent", "end zh classes"}));
    // The ticker: 100 blanks, then four times " *** " and the 30-character message.
    const QString ticker = QString(100, QChar(' ')) + QStringLiteral(" *** ") + message30 +
                           QStringLiteral(" *** ") + message30 + QStringLiteral(" *** ") + message30 +
                           QStringLiteral(" *** ") + message30;
    // The flash timer runs from the page's arrival, so on a slow machine it may already have
    // scrolled the text a step or two before this line: each step drops one leading blank.
    const QString scrolled = s.ads->ticker_text();
    QVERIFY2(scrolled.size() > ticker.size() - 50 && ticker.endsWith(scrolled), qPrintable(scrolled));
    QVERIFY(s.timer("Timer_flash")->isActive());
    QCOMPARE(s.timer("Timer_flash")->interval(), 500);
    QVERIFY(!s.box("lbl_flash")->isHidden());
    // Banners wait for their first tick, a second from now; thumbnails show at once.
    QVERIFY(s.box("pct_ban1")->isHidden());
    QCOMPARE(s.timer("Timer_ban1")->interval(), 1000);
    QVERIFY(s.timer("Timer_ban1")->isActive());
    QVERIFY(s.timer("Timer_ban2")->isActive());
    QVERIFY(!s.box("pct_vign1")->isHidden());
    QCOMPARE(shown_colour(s.box("pct_vign1")), QColor(Qt::red));
    QVERIFY(s.box("pct_vign4")->isHidden());
    // The refresh cycle runs.
    QVERIFY(s.timer("Timer_update")->isActive());
    QCOMPARE(s.timer("Timer_update")->interval(), 60000);
    QCOMPARE(s.ads->minutes_left(), s.ads->refresh_minutes());
    // The real first tick comes about a second after the page.
    QSignalSpy shown(s.timer("Timer_ban1"), &QTimer::timeout);
    QVERIFY(shown.wait(3000));
    QTRY_VERIFY(!s.box("pct_ban1")->isHidden());
    save_screenshot(s.w.get(), QStringLiteral("advertising_startup"));
}

void TestAdvertising::banners_rotate_with_their_own_times() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    Advertising &a = *s.ads;
    s.timer("Timer_ban1")->stop(); // the test gives the ticks itself
    // A click before the first tick opens nothing.
    UrlCatcher catcher;
    QTest::mouseClick(s.box("pct_ban1"), Qt::LeftButton);
    QVERIFY(catcher.urls().isEmpty());

    const struct {
        int index, interval;
        QColor colour;
        bool hand;
    } expected[] = {{1, 5000, Qt::red, true},
                    {2, 10000, Qt::green, false},
                    {3, 3000, Qt::blue, true},
                    {1, 5000, Qt::red, true}};
    for (const auto &e : expected) {
        a.Timer_ban1_Timer();
        QCOMPARE(a.banner_shown(1), e.index);
        QCOMPARE(s.timer("Timer_ban1")->interval_ms(), e.interval);
        QVERIFY(!s.box("pct_ban1")->isHidden());
        QCOMPARE(shown_colour(s.box("pct_ban1")), e.colour);
        QCOMPARE(s.box("pct_ban1")->cursor().shape(), e.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The tooltip shows the server's text as it stands, never as mark-up.
    QVERIFY(s.box("pct_ban1")->toolTip().contains(QStringLiteral("Pumps &amp;amp; co")));
    QTest::mouseClick(s.box("pct_ban1"), Qt::LeftButton);
    QCOMPARE(catcher.urls(), (QList<QUrl>{QUrl(QStringLiteral("http://pumps.example/a"))}));
    a.Timer_ban2_Timer();
    QCOMPARE(shown_colour(s.box("pct_ban2")), QColor(Qt::yellow));
    QCOMPARE(s.timer("Timer_ban2")->interval_ms(), 4000);
}

void TestAdvertising::display_times_data() {
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("running");
    QTest::newRow("zero stops on the record") << "0" << 0 << false;
    QTest::newRow("one and a half") << "1.5" << 1500 << true;
    QTest::newRow("65 seconds") << "65" << 65000 << true;
    QTest::newRow("above the timer's range is clamped") << "70" << 65535 << true;
    QTest::newRow("no number keeps the interval") << "soon" << 1000 << true;
    QTest::newRow("negative keeps the interval") << "-4" << 1000 << true;
}

void TestAdvertising::display_times() {
    QFETCH(QString, seconds);
    QFETCH(int, interval);
    QFETCH(bool, running);
    Session s(123, [&](Session &s) {
        serve_main_page(s.server, page({QStringLiteral("Merovandilstek"), QStringLiteral("1.0"), key,
                                        QStringLiteral("ban1"), seconds, QStringLiteral("b1.png"), QString(),
                                        QString(), QStringLiteral("end ") + key}));
        serve_pictures(s.server, folder_path);
    });
    s.ads->Timer_ban1_Timer();
    QCOMPARE(s.timer("Timer_ban1")->interval_ms(), interval);
    QCOMPARE(s.timer("Timer_ban1")->isActive(), running);
    // One record only: the same picture comes back at each tick, and no message box.
    s.ads->Timer_ban1_Timer();
    QCOMPARE(s.ads->banner_shown(1), 1);
    QCOMPARE(shown_colour(s.box("pct_ban1")), QColor(Qt::red));
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

void TestAdvertising::broken_thumbnail_says_picture_error() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
        // A banner whose download fails shows the error too, never another picture.
        s.server.serve(folder_path + QStringLiteral("b2.png"), QByteArray("gone"), "text/plain", 404);
    });
    Advertising &a = *s.ads;
    QVERIFY(!s.box("pct_vign2")->isHidden());
    QVERIFY(shows_picture_error(s.box("pct_vign2")));
    // Written in bold on the cleared box: dark text on the box's background, none of the
    // thumbnail pictures' colours.
    const QImage shown = s.box("pct_vign2")->pixmap().toImage();
    QCOMPARE(shown.size(), s.box("pct_vign2")->size());
    int dark = 0;
    for (int y = 20; y < std::min(shown.height(), 40); ++y)
        for (int x = 10; x < std::min(shown.width(), 90); ++x)
            if (shown.pixelColor(x, y).lightness() < 80) ++dark;
    QVERIFY(dark > 20);
    for (int x = 0; x < 10; ++x)
        QVERIFY(shown.pixelColor(x, 5).lightness() > 80);
    QVERIFY(!shows_picture_error(s.box("pct_vign1")));
    QCOMPARE(shown_colour(s.box("pct_vign1")), QColor(Qt::red));
    QCOMPARE(shown_colour(s.box("pct_vign3")), QColor(Qt::cyan));
    s.timer("Timer_ban1")->stop();
    a.Timer_ban1_Timer();
    a.Timer_ban1_Timer();
    QVERIFY(shows_picture_error(s.box("pct_ban1")));
    QVERIFY(shown_colour(s.box("pct_ban1")) != QColor(Qt::red));
    a.Timer_ban1_Timer();
    QCOMPARE(shown_colour(s.box("pct_ban1")), QColor(Qt::blue));
    save_screenshot(s.w.get(), QStringLiteral("advertising_picture_error"));
}

void TestAdvertising::unchanged_page_costs_one_request() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    Advertising &a = *s.ads;
    s.timer("Timer_ban1")->stop();
    a.Timer_ban1_Timer();
    a.Timer_ban1_Timer();
    const int before = s.server.requests.size();
    a.charge_pub();
    wait_for_runs();
    QCOMPARE(s.server.requests.size(), before + 1);
    // The rotation goes on where it was.
    QCOMPARE(a.banner_shown(1), 2);
    QVERIFY(s.timer("Timer_flash")->isActive());
    QVERIFY(s.timer("Timer_update")->isActive());
    QVERIFY(!s.box("pct_vign1")->isHidden());
    // A changed page is read again, with its pictures.
    serve_main_page(s.server, full_page(QStringLiteral("1.30")));
    a.charge_pub();
    wait_for_runs();
    QCOMPARE(s.server.requests.size(), before + 1 + 8);
    QCOMPARE(a.banner_shown(1), 0);
}

void TestAdvertising::four_failures_then_the_rescue_page() {
    // Nothing is served: the counter answers 404.
    Session s(0);
    Advertising &a = *s.ads;
    for (int failure = 1; failure <= 4; ++failure) {
        if (failure > 1) a.charge_pub();
        wait_for_runs();
        QCOMPARE(s.ticker(),
                 QStringLiteral("Sendravolique server not reachable try n° ") + QString::number(failure));
        QCOMPARE(prompts::count(QStringLiteral("beep")), failure);
        QCOMPARE(a.failed_fetches(), failure);
        // The next minute of the refresh cycle tries again.
        QCOMPARE(a.minutes_left(), 1);
        QVERIFY(s.timer("Timer_update")->isActive());
        QVERIFY(s.box("pct_ban1")->isHidden());
        QVERIFY(!s.timer("Timer_ban1")->isActive());
    }
    QCOMPARE(s.server.requests_for(counter_path).size(), 4);
    // The fifth run, through the refresh cycle's next minute, asks the backup server's rescue page.
    s.server.serve(backup_path + QStringLiteral("merovandilstek_pub_secours.htm"), full_page());
    serve_pictures(s.server, folder_path);
    a.Timer_update_Timer();
    wait_for_runs();
    QCOMPARE(s.server.requests_for(counter_path).size(), 4);
    QCOMPARE(s.server.requests_for(backup_path + QStringLiteral("merovandilstek_pub_secours.htm")).size(), 1);
    QCOMPARE(s.panel6(), QStringLiteral("Rescue server"));
    QCOMPARE(a.failed_fetches(), 0);
    QVERIFY(a.page_loaded());
    // The pictures stay with the maker's folder.
    QCOMPARE(s.server.requests_for(folder_path + QStringLiteral("b1.png")).size(), 1);
}

void TestAdvertising::backup_server_in_mode_88() {
    Session s(88, [](Session &s) {
        s.server.serve(backup_path + QStringLiteral("merovandilstek_pub.htm"), full_page());
        serve_pictures(s.server, backup_path);
    });
    QCOMPARE(s.panel6(), QStringLiteral("DORVANEL server"));
    QCOMPARE(s.paths().first(), backup_path + QStringLiteral("merovandilstek_pub.htm"));
    for (const QString &p : s.paths())
        QVERIFY2(p.startsWith(backup_path), qPrintable(p));
    QVERIFY(s.ads->page_loaded());
    // Failures never lead to the rescue page; after the fifth the first ticker text changes.
    s.server.serve(backup_path + QStringLiteral("merovandilstek_pub.htm"), QByteArray("down"), "text/plain",
                   500);
    QStringList first_texts;
    for (int run = 0; run < 6; ++run) {
        // Read while the page is awaited.
        QString first;
        QObject peek;
        QTimer::singleShot(0, &peek, [&first, &s] { first = s.ticker(); });
        s.ads->charge_pub();
        wait_for_runs();
        first_texts += first;
    }
    QCOMPARE(s.server.requests_for(backup_path + QStringLiteral("merovandilstek_pub_secours.htm")).size(), 0);
    QCOMPARE(s.ads->failed_fetches(), 6);
    QCOMPARE(first_texts.last(), QStringLiteral("Finding rescue server"));
    QCOMPARE(first_texts.first(), QStringLiteral("Finding Sendravolique server try  1"));
}

void TestAdvertising::advertising_off_in_mode_255() {
    Session s(255, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    QCOMPARE(s.panel6(), QStringLiteral("PAS DE PUB"));
    QVERIFY(s.ads->no_ads());
    QVERIFY(s.server.requests.isEmpty());
    for (QLabel *box : {s.box("lbl_flash"), s.box("pct_ban1"), s.box("pct_ban2"), s.box("pct_vign1"),
                        s.box("pct_vign2"), s.box("pct_vign3"), s.box("pct_vign4")})
        QVERIFY(box->isHidden());
    for (VbTimer *t :
         {s.timer("Timer_update"), s.timer("Timer_ban1"), s.timer("Timer_ban2"), s.timer("Timer_flash")})
        QVERIFY(!t->isActive());
    QVERIFY(s.ads->page_offline());
    wait_for_runs();
    QVERIFY(s.server.requests.isEmpty());
}

void TestAdvertising::page_without_the_language_section() {
    const QStringList cases[] = {
        {QStringLiteral("Merovandilstek"), QStringLiteral("1.0"), QStringLiteral("English"),
         QStringLiteral("ban1"), QStringLiteral("5"), QStringLiteral("b1.png"), QString(), QString(),
         QStringLiteral("end English")},
        // The key only as the last piece opens no section.
        {QStringLiteral("Merovandilstek"), QStringLiteral("1.0"), key},
    };
    for (const QStringList &pieces : cases) {
        Session s(123, [&](Session &s) {
            serve_main_page(s.server, page(pieces));
            serve_pictures(s.server, folder_path);
        });
        QCOMPARE(s.ticker(), QStringLiteral("No data available for this language"));
        QVERIFY(!s.ads->page_loaded());
        QVERIFY(!s.timer("Timer_update")->isActive());
        QVERIFY(!s.timer("Timer_ban1")->isActive());
        QVERIFY(s.box("pct_ban1")->isHidden());
        QCOMPARE(s.paths().size(), 1);
        // The community lists keep what the start gave them.
        QCOMPARE(s.ads->community_classes().first(), QStringLiteral("0"));
    }
}

void TestAdvertising::version_notice_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("button"); // empty: no notice
    QTest::addColumn<bool>("opened");
    QTest::newRow("newer, Download") << "1.32"
                                     << "OKButton" << true;
    QTest::newRow("newer, Cancel") << "1.32"
                                   << "CancelButton" << false;
    QTest::newRow("digits 14 read older") << "1.4"
                                          << "" << false;
    QTest::newRow("same") << "1.31"
                          << "" << false;
}

void TestAdvertising::version_notice() {
    QFETCH(QString, version);
    QFETCH(QString, button);
    QFETCH(bool, opened);
    UrlCatcher catcher;
    bool shown = false;
    QString title, ok_caption, cancel_caption, kind, text;
    // The title's words inside the window, once and whole, not only on its title bar.
    qsizetype title_inside = 0;
    QString title_hidden;
    int countdown = 0;
    if (!button.isEmpty()) {
        when_modal<Dialog>([&](Dialog *d) {
            shown = true;
            title = d->windowTitle();
            const QList<QWidget *> inside = widgets_showing(*d, title);
            title_inside = inside.size();
            for (QWidget *w : inside)
                title_hidden += hidden_part(*d, *w);
            ok_caption = control<QPushButton>(*d, "OKButton")->text();
            cancel_caption = control<QPushButton>(*d, "CancelButton")->isVisible()
                                 ? control<QPushButton>(*d, "CancelButton")->text()
                                 : QString();
            kind = control<QLabel>(*d, "Label1")->text();
            text = control<QPlainTextEdit>(*d, "txt_texte")->isVisible()
                       ? control<QPlainTextEdit>(*d, "txt_texte")->toPlainText()
                       : QString();
            countdown =
                control<QTimer>(*d, "Timer1")->isActive() ? control<QTimer>(*d, "Timer1")->interval() : 0;
            save_screenshot(d, QStringLiteral("advertising_notice"));
            QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
        });
    }
    Session s(123, [&](Session &s) {
        serve_main_page(s.server, full_page(version));
        serve_pictures(s.server, folder_path);
    });
    QCOMPARE(shown, !button.isEmpty());
    if (shown) {
        QCOMPARE(title, s.w->texts().at(233));
        QCOMPARE(title_inside, qsizetype(1));
        QVERIFY2(title_hidden.isEmpty(), qPrintable(title_hidden));
        QCOMPARE(ok_caption, QStringLiteral("Download"));
        QCOMPARE(cancel_caption, s.w->texts().at(45));
        QCOMPARE(kind, QStringLiteral("maj"));
        QCOMPARE(text, s.w->texts().at(234));
        QCOMPARE(countdown, 20000);
        QVERIFY(control<QLabel>(*s.w->dialog(), "Label1")->text().isEmpty());
        QVERIFY(!control<QTimer>(*s.w->dialog(), "Timer1")->isActive());
    }
    QList<QUrl> expected;
    if (opened) expected.append(QUrl(s.w->links().lien(22)));
    QCOMPARE(catcher.urls(), expected);
    if (button == QStringLiteral("CancelButton"))
        QVERIFY(static_cast<media::SoundPlayer *>(control<QObject>(*s.w->dialog(), "wmp"))
                    ->url()
                    .endsWith(QStringLiteral("Hou la.mp3")));
    // The run goes on after the notice.
    QVERIFY(s.ads->page_loaded());
}

void TestAdvertising::notices_wait_their_turn_data() {
    QTest::addColumn<QString>("version_button");
    QTest::addColumn<QString>("radio_button");
    QTest::addColumn<bool>("download_opened");
    QTest::addColumn<bool>("juke_box_opened");
    QTest::newRow("download, then juke box") << "OKButton"
                                             << "OKButton" << true << true;
    QTest::newRow("cancel, then juke box") << "CancelButton"
                                           << "OKButton" << false << true;
    QTest::newRow("download, then close") << "OKButton"
                                          << "close" << true << false;
}

// The version notice is open when the new-programme notice falls due: that one waits until the
// first is answered, and each answer acts on its own question only.
void TestAdvertising::notices_wait_their_turn() {
    QFETCH(QString, version_button);
    QFETCH(QString, radio_button);
    QFETCH(bool, download_opened);
    QFETCH(bool, juke_box_opened);
    const QByteArray categories =
        "<?xml version=\"1.0\"?>\r\n<DSCategory>\r\n  <Category>\r\n    <Id>1</Id>\r\n"
        "    <Lib>Koi</Lib>\r\n  </Category>\r\n</DSCategory>";
    UrlCatcher catcher;
    QStringList seen; // each notice's title and kind, as it is shown
    QList<QUrl> urls_at_second;
    std::function<void(Dialog *)> answer = [&](Dialog *d) {
        seen << d->windowTitle() + QStringLiteral("|") + control<QLabel>(*d, "Label1")->text();
        const QString button = seen.size() == 1 ? version_button : radio_button;
        if (seen.size() == 2) urls_at_second = catcher.urls();
        if (button == QStringLiteral("close"))
            d->close();
        else
            QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
        if (seen.size() == 1) when_modal<Dialog>(answer);
    };
    when_modal<Dialog>(answer);
    Session s(123, [&](Session &s) {
        s.folder.write_settings({{8, QStringLiteral("123010http://counter.example/")}, {35, "2"}, {36, "0"}});
        serve_main_page(s.server, full_page(QStringLiteral("1.32")));
        serve_pictures(s.server, folder_path);
        s.server.serve(QStringLiteral("/radio/emission/Category.xml"), categories, "text/xml");
        QByteArray videos = "<?xml version=\"1.0\"?>\r\n<DSVid>\r\n";
        for (int k = 1; k <= 4; ++k)
            videos += "  <Vid>\r\n    <File>" + s.server.base_url().toUtf8() +
                      "/media/bars.webm</File>\r\n    <Title>Film " + QByteArray::number(k) +
                      "</Title>\r\n    <Id>" + QByteArray::number(k) +
                      "</Id>\r\n    <Category>1</Category>\r\n  </Vid>\r\n";
        s.server.serve(QStringLiteral("/radio/video.xml"), videos + "</DSVid>", "text/xml");
    });
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 30000);
    wait_for_start_up(*s.w);
    QCOMPARE(seen, (QStringList{s.w->texts().at(233) + QStringLiteral("|maj"),
                                s.w->texts().at(309) + QStringLiteral("|vidéo")}));
    // The download page opened on the version's answer, before the second notice showed, and
    // the second answer opened nothing more.
    QList<QUrl> download;
    if (download_opened) download.append(QUrl(s.w->links().lien(22)));
    QCOMPARE(urls_at_second, download);
    QCOMPARE(catcher.urls(), download);
    QCOMPARE(bool(s.w->media().video_if_loaded() && s.w->media().video_if_loaded()->isVisible()),
             juke_box_opened);
    const QStringList lines = s.folder.read_settings();
    QCOMPARE(lines.value(34), juke_box_opened ? QStringLiteral("4") : QStringLiteral("2"));
    QCOMPARE(lines.value(35), QStringLiteral("0"));
    QVERIFY(s.ads->page_loaded());
}

// A start-up message answered by the user (a pond without a region) holds the deferred steps
// only while it is open: after the answer they go on by themselves, with no further click or
// paint of the window.
void TestAdvertising::startup_message_then_the_deferred_steps() {
    // The message opens as the user meets it, a real window answered with the keyboard.
    struct RealWindows {
        ~RealWindows() { prompts::set_test_mode(true); }
    } real_windows;
    QString message;
    int boxes = 0;
    when_modal<QMessageBox>([&](QMessageBox *box) {
        ++boxes;
        message = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    const QByteArray feed =
        "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel>\r\n<title>Pond</title>\r\n"
        "<link>http://127.0.0.1:9/</link>\r\n<item><title>Green water</title>"
        "<link>http://127.0.0.1:9/t?id=1</link><description>text</description></item>\r\n"
        "</channel></rss>\r\n";
    Session s(123, [&](Session &s) {
        const QString qvr = s.folder.file(QStringLiteral("ponds.qvr"));
        QStringList lines =
            fixtures::record(QStringLiteral("ETANG"), {{10, QString()},
                                                       {18, fixtures::header() + QStringLiteral("x")},
                                                       {19, QStringLiteral("Pond 0")}});
        lines += fixtures::record(QStringLiteral("POISSON"),
                                  {{18, fixtures::header()}, {19, QStringLiteral("Pond 0")}});
        fixtures::write_file(qvr, fixtures::data_file_bytes(lines));
        s.folder.write_settings({{4, qvr}, {8, QStringLiteral("123010http://counter.example/")}});
        // The program folder's fixture turns the prompts' test hook on: off again for this start.
        prompts::set_test_mode(false);
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
        s.server.serve(QStringLiteral("/aquaforum/rss.php"), feed, "text/xml");
        s.server.serve(QStringLiteral("/rss/news/rss.php"), feed, "text/xml");
    });
    QCOMPARE(boxes, 1);
    QCOMPARE(message, s.w->texts().at(321));
    // The deferred steps all ran: the page, the feeds, the programme notices, the news window.
    QVERIFY(s.w->feeds().start_up_over());
    QVERIFY(s.ads->page_loaded());
    QCOMPARE(s.server.requests_for(QStringLiteral("/aquaforum/rss.php")).size(), 1);
    QVERIFY(s.w->menu(QStringLiteral("mnu_qtv"))->isEnabled());
    QVERIFY(s.w->menu(QStringLiteral("mnu_radio"))->isEnabled());
    QVERIFY(s.w->menu(QStringLiteral("mnu_viewer"))->isEnabled());
    QVERIFY(s.w->feeds().css_if_loaded() && s.w->feeds().css_if_loaded()->isVisible());
}

// A server that answers every request after a second: the start-up's runs wait without holding
// the window, and still ask in the start-up's order and show what came.
void TestAdvertising::slow_server_leaves_the_window_free() {
    ProgramFolder folder;
    HttpServer server;
    server.use_as_maker_server();
    const auto slow = [&server](const QString &path, const QByteArray &body, const QByteArray &type) {
        HttpServer::Response r;
        r.body = body;
        r.content_type = type;
        r.delay_ms = 1000;
        server.serve(path, r);
    };
    const QString page_path = folder_path + QStringLiteral("merovandilstek_pub.htm");
    slow(counter_path, QByteArray("<a href=\"") + (server.base_url() + page_path).toUtf8() + "\">go</a>",
         "text/html");
    slow(page_path, full_page(), "text/html");
    const QStringList pictures{QStringLiteral("b1.png"), QStringLiteral("b2.png"), QStringLiteral("b3.png"),
                               QStringLiteral("c1.png"), QStringLiteral("v1.png"), QStringLiteral("v2.png"),
                               QStringLiteral("v3.png")};
    for (const QString &p : pictures)
        slow(folder_path + p, png(p == QStringLiteral("v1.png") ? QColor(Qt::red) : QColor(Qt::blue)),
             "image/png");
    const QByteArray feed =
        "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel>\r\n<title>Pond</title>\r\n"
        "<link>http://127.0.0.1:9/</link>\r\n<item><title>Green water</title>"
        "<link>http://127.0.0.1:9/t?id=1</link><description>text</description></item>\r\n"
        "</channel></rss>\r\n";
    slow(QStringLiteral("/aquaforum/rss.php"), feed, "text/xml");
    slow(QStringLiteral("/rss/news/rss.php"), feed, "text/xml");
    slow(QStringLiteral("/radio/emission/Category.xml"),
         "<?xml version=\"1.0\"?>\r\n<DSCategory>\r\n  <Category>\r\n    <Id>1</Id>\r\n    <Lib>Koi</Lib>\r\n"
         "  </Category>\r\n</DSCategory>",
         "text/xml");
    slow(QStringLiteral("/radio/video.xml"),
         "<?xml version=\"1.0\"?>\r\n<DSVid>\r\n  <Vid>\r\n    <File>" + server.base_url().toUtf8() +
             "/media/bars.webm</File>\r\n    <Title>Koi</Title>\r\n    <Id>1</Id>\r\n    "
             "<Category>1</Category>\r\n  </Vid>\r\n</DSVid>",
         "text/xml");
    slow(QStringLiteral("/radio/emission/config.xml"), "<DSParamEmission>\n</DSParamEmission>", "text/xml");
    // Mode 0 asks the counter first; the one video is known already, so no notice opens.
    folder.write_settings({{8, QStringLiteral("000010http://counter.example/")}, {35, "1"}, {36, "0"}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());

    // While a run waits for an answer, a click on the menu bar opens the menu and a key closes it.
    QTRY_VERIFY_WITH_TIMEOUT(inet::Transfer::busy(), 30000);
    QMenu *files = w.submenu(QStringLiteral("mnu_fichiers"));
    QVERIFY(files);
    QMenuBar *bar = w.menuBar();
    bool waiting_when_shown = false;
    connect(files, &QMenu::aboutToShow, files, [&waiting_when_shown, &w] {
        waiting_when_shown = inet::Transfer::busy() && !w.feeds().start_up_over();
    });
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(files->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(files->isVisible(), 30000);
    QVERIFY(waiting_when_shown);
    const bool waiting_at_key = inet::Transfer::busy() && !w.feeds().start_up_over();
    QTest::keyClick(files, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!files->isVisible(), 30000);
    QVERIFY(waiting_at_key);

    // Every request in the start-up's order: counter, page, pictures, feeds, catalogues.
    QTRY_VERIFY_WITH_TIMEOUT(w.feeds().start_up_over(), 120000);
    wait_for_runs();
    QStringList paths;
    for (const HttpServer::Request &r : server.requests)
        paths += r.path;
    QStringList expected{counter_path, page_path};
    for (const QString &p : pictures)
        expected += folder_path + p;
    QCOMPARE(paths.mid(0, expected.size()), expected);
    const QStringList feeds = paths.mid(expected.size(), 2);
    QCOMPARE(feeds, (QStringList{QStringLiteral("/aquaforum/rss.php"), QStringLiteral("/rss/news/rss.php")}));
    for (const QString &p : paths.mid(expected.size() + 2))
        QVERIFY2(p.startsWith(QStringLiteral("/radio/")), qPrintable(p));
    QVERIFY(paths.contains(QStringLiteral("/radio/video.xml")));
    // What came is shown.
    QVERIFY(w.advertising().page_loaded());
    QCOMPARE(shown_colour(control<QLabel>(w, QStringLiteral("pct_vign1"))), QColor(Qt::red));
    QCOMPARE(w.feeds().news_titles()[1], QStringLiteral("Pond"));
    QCOMPARE(w.media().nb_vidéos(), 1);
    QVERIFY(w.feeds().css_if_loaded() && w.feeds().css_if_loaded()->isVisible());
}

void TestAdvertising::clicks_open_only_web_addresses() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    UrlCatcher catcher;
    QTest::mouseClick(s.box("pct_vign1"), Qt::LeftButton);
    QCOMPARE(catcher.urls(), (QList<QUrl>{QUrl(QStringLiteral("http://filters.example/"))}));
    // A link holding "http" that is no web address is refused, and the user is told.
    QTest::mouseClick(s.box("pct_vign3"), Qt::LeftButton);
    QCOMPARE(catcher.urls().size(), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QVERIFY(prompts::record().last().text.contains(QStringLiteral("file:///tmp/http/x")));
    // A thumbnail without a record does nothing.
    QTest::mouseClick(s.box("pct_vign4"), Qt::LeftButton);
    QCOMPARE(catcher.urls().size(), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
}

void TestAdvertising::ticker_scrolls_in_from_the_right() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    Advertising &a = *s.ads;
    s.timer("Timer_flash")->stop();
    const QString start = a.ticker_text();
    // The message comes in behind a hundred blanks and its own " *** ". The flash timer may
    // already have ticked while the start-up went on: the blanks still in front are what is left.
    qsizetype blanks = 0;
    while (blanks < start.size() && start.at(blanks) == QChar(' '))
        ++blanks;
    QVERIFY2(blanks >= 2 && blanks <= 101, qPrintable(QStringLiteral("%1 blanks").arg(blanks)));
    QVERIFY(start.mid(blanks - 1).startsWith(QStringLiteral(" *** ")));
    a.Timer_flash_Timer();
    QCOMPARE(s.ticker(), start.mid(1));
    QCOMPARE(s.box("lbl_flash")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    for (qsizetype tick = 2; tick <= blanks - 1; ++tick)
        a.Timer_flash_Timer();
    // The blanks are gone; the message then turns round, a character a tick.
    QCOMPARE(s.ticker(), start.mid(blanks - 1));
    a.Timer_flash_Timer();
    QCOMPARE(s.ticker(), start.mid(blanks) + QChar(' '));
    a.Timer_flash_Timer();
    QCOMPARE(s.ticker(), start.mid(blanks + 1) + QStringLiteral(" *"));
}

void TestAdvertising::refresh_cycle_counts_the_minutes() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    Advertising &a = *s.ads;
    QStringList calls;
    QObject::connect(&a, &Advertising::refresh_counted, &a,
                     [&calls](int left) { calls += QStringLiteral("left %1").arg(left); });
    a.set_feeds_refresh([&calls, &s]() -> Task {
        calls += QStringLiteral("rss_call after %1 requests").arg(s.server.requests.size());
        co_return;
    });
    a.set_juke_box_notice([&calls]() -> Task {
        calls += QStringLiteral("pop_up");
        co_return;
    });
    const int before = s.server.requests.size();
    for (int minute = 1; minute <= 9; ++minute) {
        a.Timer_update_Timer();
        wait_for_runs();
    }
    QCOMPARE(s.server.requests.size(), before);
    QCOMPARE(a.minutes_left(), 1);
    a.Timer_update_Timer();
    wait_for_runs();
    QCOMPARE(a.minutes_left(), 10);
    QCOMPARE(s.server.requests.size(), before + 1);
    QCOMPARE(calls, (QStringList{"left 9", "left 8", "left 7", "left 6", "left 5", "left 4", "left 3",
                                 "left 2", "left 1", "left 0",
                                 QStringLiteral("rss_call after %1 requests").arg(before + 1), "pop_up"}));
}

void TestAdvertising::update_button_fetches_again() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    frm_menu_secret *m = s.w->admin().menu_secret();
    s.w->admin().txt_remarques_DblClick();
    QTest::keyClicks(control<QLineEdit>(*m, "txt_passe"), QStringLiteral("gendolt"));
    QTest::mouseClick(control<QPushButton>(*m, "cmd_ok"), Qt::LeftButton);
    QVERIFY(control<QPushButton>(*m, "cmd_update")->isVisible());
    // The test page, chosen by the administrator.
    s.server.serve(folder_path + QStringLiteral("test_pub.htm"), full_page(QStringLiteral("1.0")));
    QTest::mouseClick(control<QRadioButton>(*m, "opt_QVR_test"), Qt::LeftButton, {},
                      QPoint(8, control<QRadioButton>(*m, "opt_QVR_test")->height() / 2));
    QVERIFY(control<QRadioButton>(*m, "opt_QVR_test")->isChecked());
    QTest::mouseClick(control<QPushButton>(*m, "cmd_update"), Qt::LeftButton);
    // Disabled while the page is awaited.
    QVERIFY(!control<QPushButton>(*m, "cmd_update")->isEnabled());
    wait_for_runs();
    QCOMPARE(s.server.requests_for(folder_path + QStringLiteral("test_pub.htm")).size(), 1);
    QCOMPARE(s.panel6(), QStringLiteral("QVR server test page"));
    QVERIFY(control<QPushButton>(*m, "cmd_update")->isEnabled());
    // No advertising, at once.
    save_screenshot(m, QStringLiteral("advertising_admin_menu"));
    QTest::mouseClick(control<QRadioButton>(*m, "opt_rien"), Qt::LeftButton, {},
                      QPoint(8, control<QRadioButton>(*m, "opt_rien")->height() / 2));
    QVERIFY(control<QRadioButton>(*m, "opt_rien")->isChecked());
    QTest::mouseClick(control<QPushButton>(*m, "cmd_update"), Qt::LeftButton);
    wait_for_runs();
    QCOMPARE(s.panel6(), QStringLiteral("PAS DE PUB"));
    QVERIFY(s.box("pct_vign1")->isHidden());
    QVERIFY(!s.timer("Timer_update")->isActive());
    QVERIFY(control<QPushButton>(*m, "cmd_update")->isEnabled());
    m->hide();
}

void TestAdvertising::a_large_picture_is_dropped() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
        // Thumbnail 1 is far beyond what a picture may weigh.
        s.server.serve(folder_path + QStringLiteral("v1.png"),
                       png(Qt::red, QSize(2000, 2000)) + QByteArray(1100000, 'x'), "image/png");
    });
    QVERIFY(shows_picture_error(s.box("pct_vign1")));
    QCOMPARE(shown_colour(s.box("pct_vign3")), QColor(Qt::cyan));
}

void TestAdvertising::silent_server_holds_nothing_up() {
    ProgramFolder folder;
    folder.write_settings();
    HttpServer server;
    server.use_as_maker_server();
    server.never_answer(counter_path);
    frm_merovandilstek w;
    Advertising &a = w.advertising();
    Advertising::Limits short_deadline = a.request_limits();
    short_deadline.deadline_ms = 300;
    a.set_request_limits(short_deadline);
    QSignalSpy done(&a, &Advertising::charge_pub_finished);
    // The window answers while the page is awaited: the event loop goes round between the
    // request and the end of the run, however slow the machine.
    int beats_while_waiting = 0;
    QTimer beat;
    beat.setInterval(5);
    connect(&beat, &QTimer::timeout, &beat, [&beats_while_waiting, &server, &done] {
        if (!server.requests.isEmpty() && done.isEmpty()) ++beats_while_waiting;
    });
    QString ticker_during_wait, panel_during_wait;
    connect(&beat, &QTimer::timeout, &beat, [&ticker_during_wait, &panel_during_wait, &server, &w] {
        if (ticker_during_wait.isEmpty() && !server.requests.isEmpty()) {
            ticker_during_wait = control<QLabel>(w, QStringLiteral("lbl_flash"))->text();
            panel_during_wait = w.StatusBar1()->text(6);
        }
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(w.Form_Load());
    const qint64 startup_ms = clock.elapsed();
    beat.start();
    // The short deadline ends the run, not the standard 5 s one.
    QVERIFY(done.wait(4000));
    const qint64 page_ms = clock.elapsed();
    beat.stop();
    qInfo("silent server: start-up %lld ms, first page run ended after %lld ms (1 request, 300 ms deadline), "
          "%d turns of the event loop while waiting",
          startup_ms, page_ms, beats_while_waiting);
    QCOMPARE(server.requests_for(counter_path).size(), 1);
    // No page was read: the program is still offline, so no feed is asked for after it.
    QVERIFY(a.page_offline());
    QVERIFY(beats_while_waiting >= 2);
    // The first start as the user sees it while the server is looked for.
    QCOMPARE(ticker_during_wait, QStringLiteral("Finding Sendravolique server try  1"));
    QCOMPARE(panel_during_wait, QStringLiteral("QVR server"));

    // The refresh minute that tries again: the silent host is left alone for a while, so the
    // tick costs no second wait.
    QCOMPARE(a.minutes_left(), 1);
    clock.restart();
    a.Timer_update_Timer();
    wait_for_runs();
    qInfo("silent server: refresh tick ended after %lld ms", clock.elapsed());
    // The rest holds requests that wait no longer than the one that ran out: the page's. The
    // juke boxes' catalogues, which wait longer than this short deadline, may still ask.
    QCOMPARE(server.requests_for(counter_path).size(), 1);
    QCOMPARE(a.failed_fetches(), 2);
}

void TestAdvertising::closed_port_ends_quickly() {
    // The tests' server address is a closed local port.
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QSignalSpy done(&w.advertising(), &Advertising::charge_pub_finished);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(w.Form_Load());
    QVERIFY(done.wait(5000));
    const qint64 ms = clock.elapsed();
    qInfo("closed port: start-up and first page run ended after %lld ms", ms);
    QVERIFY(ms < 1000);
    QCOMPARE(w.advertising().failed_fetches(), 1);
    // A refresh minute with the host still closed ends as quickly.
    clock.restart();
    w.advertising().Timer_update_Timer();
    wait_for_runs();
    QVERIFY(clock.elapsed() < 1000);
}

void TestAdvertising::run_started_while_a_transfer_waits_is_skipped() {
    Session s(123, [](Session &s) {
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
    });
    Advertising &a = *s.ads;
    Advertising::Limits short_deadline = a.request_limits();
    short_deadline.deadline_ms = 300;
    a.set_request_limits(short_deadline);
    s.server.never_answer(folder_path + QStringLiteral("merovandilstek_pub.htm"));
    const int before = s.paths().size();
    // The refresh minute comes round while the page is awaited.
    QObject context;
    bool second_ran = false;
    QTimer::singleShot(50, &context, [&a, &second_ran] {
        while (a.minutes_left() > 1)
            a.Timer_update_Timer();
        a.Timer_update_Timer();
        second_ran = true;
    });
    QSignalSpy done(&a, &Advertising::charge_pub_finished);
    a.charge_pub();
    wait_for_runs();
    QVERIFY(second_ran);
    QCOMPARE(done.count(), 1);
    QCOMPARE(s.paths().size(), before + 1);
    // Counted once: the skipped run is no failure.
    QCOMPARE(a.failed_fetches(), 1);
}

void TestAdvertising::silent_host_is_asked_again_after_its_rest() {
    Advertising::Limits short_limits;
    short_limits.deadline_ms = 200;
    // Long enough that a loaded machine still asks again within it.
    short_limits.rest_ms = 2000;
    Session s(
        123,
        [](Session &s) { s.server.never_answer(folder_path + QStringLiteral("merovandilstek_pub.htm")); },
        &short_limits);
    Advertising &a = *s.ads;
    QCOMPARE(s.paths().size(), 1);
    QCOMPARE(a.failed_fetches(), 1);
    // Within the rest nothing is asked, and the run fails at once.
    a.charge_pub();
    wait_for_runs();
    QCOMPARE(s.paths().size(), 1);
    QCOMPARE(a.failed_fetches(), 2);
    // After it, the host is asked again. The rest is real time on the system's clock, the thing
    // under test: it is waited out in full, which holds on any machine.
    QTest::qWait(2050);
    a.charge_pub();
    wait_for_runs();
    QCOMPARE(s.paths().size(), 2);
    QCOMPARE(a.failed_fetches(), 3);
}

void TestAdvertising::version_notice_answered_late_data() {
    QTest::addColumn<QString>("answer"); // a button of the notice, or "itself" for its own time-out
    QTest::newRow("Download") << "OKButton";
    QTest::newRow("Cancel") << "CancelButton";
    QTest::newRow("closes itself") << "itself";
}

// The notice of a newer version is answered long after the page's whole time budget would have
// run out: the time the user takes is not network time, so the pictures still come.
void TestAdvertising::version_notice_answered_late() {
    QFETCH(QString, answer);
    Advertising::Limits limits;
    limits.run_budget_ms = 1500;
    // Answered well after the budget's length, however fast or slow the machine is.
    const int answer_after_ms = limits.run_budget_ms + 500;
    UrlCatcher catcher;
    bool shown = false;
    bool answered = false;
    when_modal<Dialog>([&](Dialog *d) {
        shown = true;
        QTimer::singleShot(answer_after_ms, d, [&answered, d, answer] {
            answered = true;
            if (answer == QStringLiteral("itself"))
                d->Timer1_Timer();
            else
                QTest::mouseClick(d->findChild<QPushButton *>(answer), Qt::LeftButton);
        });
    });
    Session s(
        123,
        [](Session &s) {
            serve_main_page(s.server, full_page(QStringLiteral("1.32")));
            serve_pictures(s.server, folder_path);
        },
        &limits);
    QVERIFY(shown);
    QVERIFY(answered);
    // Every picture the page names was asked for and is shown.
    for (const char *p : {"b1.png", "b2.png", "b3.png", "c1.png", "v1.png", "v2.png", "v3.png"})
        QCOMPARE(s.server.requests_for(folder_path + QString::fromLatin1(p)).size(), 1);
    QVERIFY(!shows_picture_error(s.box("pct_vign1")));
    QCOMPARE(shown_colour(s.box("pct_vign1")), QColor(Qt::red));
    QCOMPARE(shown_colour(s.box("pct_vign3")), QColor(Qt::cyan));
    s.timer("Timer_ban1")->stop();
    s.ads->Timer_ban1_Timer();
    QVERIFY(!shows_picture_error(s.box("pct_ban1")));
    QCOMPARE(shown_colour(s.box("pct_ban1")), QColor(Qt::red));
    QVERIFY(s.timer("Timer_update")->isActive());
    QVERIFY(s.ads->page_loaded());
    QCOMPARE(catcher.urls().isEmpty(), answer != QStringLiteral("OKButton"));
}

void TestAdvertising::closing_while_the_page_is_awaited_data() {
    QTest::addColumn<QString>("awaited"); // the path the run waits for when the window closes
    QTest::newRow("the page") << "merovandilstek_pub.htm";
    QTest::newRow("a banner") << "b2.png";
    QTest::newRow("a thumbnail") << "v1.png";
}

// The user closes the main window while the start-up's page run waits for the server: the
// cancelled run ends without a bell, a message or a change on screen, and arms no timer.
void TestAdvertising::closing_while_the_page_is_awaited() {
    QFETCH(QString, awaited);
    ProgramFolder folder;
    folder.write_settings({{8, QStringLiteral("123010http://counter.example/")}});
    HttpServer server;
    server.use_as_maker_server();
    serve_main_page(server, full_page());
    serve_pictures(server, folder_path);
    server.never_answer(folder_path + awaited);
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for(folder_path + awaited).size(), 1, 30000);
    QVERIFY(w.advertising().running());
    QMap<QString, bool> boxes;
    for (const char *name : {"pct_ban1", "pct_ban2", "pct_vign1", "pct_vign2", "pct_vign3", "pct_vign4"})
        boxes.insert(QString::fromLatin1(name), control<QLabel>(w, QString::fromLatin1(name))->isVisible());
    prompts::record().clear();
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    w.close();
    QVERIFY(w.unloaded());
    wait_for_runs();
    QTRY_VERIFY_WITH_TIMEOUT(!w.advertising().running(), 30000);
    QTest::qWait(0);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 0);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    for (VbTimer *t : w.advertising().timers())
        QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        QLabel *box = control<QLabel>(w, it.key());
        QCOMPARE(box->isVisible(), it.value());
        QVERIFY2(!shows_picture_error(box), qPrintable(it.key()));
    }
    // Nothing more is asked once the window has gone.
    const int asked = server.requests.size();
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 30000);
    QTest::qWait(0);
    QCOMPARE(server.requests.size(), asked);
}

// The refresh's new-programme notice waits for the user's answer over several refresh minutes:
// each tick that finds the refresh still under way leaves it alone, so one notice comes.
void TestAdvertising::refresh_tick_while_its_notice_is_open() {
    const QByteArray categories =
        "<?xml version=\"1.0\"?>\r\n<DSCategory>\r\n  <Category>\r\n    <Id>1</Id>\r\n"
        "    <Lib>Koi</Lib>\r\n  </Category>\r\n</DSCategory>";
    const auto videos = [](const QString &base, int count) {
        QByteArray out = "<?xml version=\"1.0\"?>\r\n<DSVid>\r\n";
        for (int k = 1; k <= count; ++k)
            out += "  <Vid>\r\n    <File>" + base.toUtf8() + "/media/bars.webm</File>\r\n    <Title>Film " +
                   QByteArray::number(k) + "</Title>\r\n    <Id>" + QByteArray::number(k) +
                   "</Id>\r\n    <Category>1</Category>\r\n  </Vid>\r\n";
        return out + "</DSVid>";
    };
    // The four videos of the catalogue are known: no notice at start-up.
    Session s(123, [&](Session &s) {
        s.folder.write_settings({{8, QStringLiteral("123010http://counter.example/")}, {35, "4"}, {36, "0"}});
        serve_main_page(s.server, full_page());
        serve_pictures(s.server, folder_path);
        s.server.serve(QStringLiteral("/radio/emission/Category.xml"), categories, "text/xml");
        s.server.serve(QStringLiteral("/radio/video.xml"), videos(s.server.base_url(), 4), "text/xml");
    });
    Advertising &a = *s.ads;
    QVERIFY(s.timer("Timer_update")->isActive());
    // Two new videos by the next refresh.
    s.server.serve(QStringLiteral("/radio/video.xml"), videos(s.server.base_url(), 6), "text/xml");
    // Every notice shown is counted; the first stays open until the test answers it.
    QStringList notices;
    QPointer<Dialog> first;
    QTimer watch;
    watch.setInterval(10);
    bool was_open = false;
    connect(&watch, &QTimer::timeout, &watch, [&notices, &first, &was_open] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        const bool open = d && d->isVisible();
        if (open && !was_open) {
            notices << control<QLabel>(*d, "Label1")->text();
            if (notices.size() == 1)
                first = d;
            else
                QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
        }
        was_open = open;
    });
    watch.start();
    const auto a_period = [&] {
        for (int minute = 1; minute <= a.refresh_minutes(); ++minute)
            a.Timer_update_Timer();
    };
    const int pages_before =
        s.server.requests_for(folder_path + QStringLiteral("merovandilstek_pub.htm")).size();
    a_period();
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 30000);
    QCOMPARE(notices.first(), QStringLiteral("vidéo"));
    // Two more refresh periods pass while the question waits.
    for (int period = 1; period <= 2; ++period) {
        a_period();
        QTRY_VERIFY_WITH_TIMEOUT(!a.running() && !inet::Transfer::busy(), 30000);
    }
    QVERIFY(first && first->isVisible());
    QCOMPARE(s.server.requests_for(folder_path + QStringLiteral("merovandilstek_pub.htm")).size(),
             pages_before + 1);
    QTest::mouseClick(control<QPushButton>(*first, "CancelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!a.refreshing() && !s.w->question_open(), 30000);
    QCOMPARE(notices.size(), 1);
    // The cycle goes on: the next period refreshes again.
    a_period();
    wait_for_runs();
    QCOMPARE(s.server.requests_for(folder_path + QStringLiteral("merovandilstek_pub.htm")).size(),
             pages_before + 2);
    watch.stop();
}

// The user opens the news window as the program starts, before the advertisement page is asked
// for: the page comes after the feeds, and the refresh cycle is armed.
void TestAdvertising::startup_page_comes_after_a_transfer_under_way() {
    ProgramFolder folder;
    folder.write_settings({{8, QStringLiteral("123010http://counter.example/")}});
    HttpServer server;
    server.use_as_maker_server();
    serve_main_page(server, full_page());
    serve_pictures(server, folder_path);
    const QByteArray feed =
        "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel>\r\n<title>Pond</title>\r\n"
        "<link>http://127.0.0.1:9/</link>\r\n<item><title>Green water</title>"
        "<link>http://127.0.0.1:9/t?id=1</link><description>text</description></item>\r\n"
        "</channel></rss>\r\n";
    HttpServer::Response slow_feed;
    slow_feed.body = feed;
    slow_feed.content_type = "text/xml";
    slow_feed.delay_ms = 300;
    server.serve(QStringLiteral("/aquaforum/rss.php"), slow_feed);
    server.serve(QStringLiteral("/rss/news/rss.php"), slow_feed);
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(w.advertising().startup_page_pending());
    w.menu(QStringLiteral("mnu_rss"))->trigger();
    QVERIFY(inet::Transfer::busy());
    wait_for_start_up(w);
    const QString page_path = folder_path + QStringLiteral("merovandilstek_pub.htm");
    QCOMPARE(server.requests_for(page_path).size(), 1);
    QStringList paths;
    for (const HttpServer::Request &r : server.requests)
        paths += r.path;
    QVERIFY2(paths.indexOf(page_path) > paths.indexOf(QStringLiteral("/aquaforum/rss.php")),
             qPrintable(paths.join(' ')));
    QVERIFY(w.advertising().page_loaded());
    QVERIFY(control<VbTimer>(w.advertising(), QStringLiteral("Timer_update"))->isActive());
    QVERIFY(w.advertising().refresh_armed());
}

QTEST_MAIN(TestAdvertising)
#include "tst_advertising.moc"
