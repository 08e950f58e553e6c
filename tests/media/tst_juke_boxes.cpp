/*
 * Drives the programme's video and radio juke boxes end to end against a local HTTP server
 * standing in for the maker's servers. Each test writes settings into a temporary program folder,
 * serves catalogue XML, pictures and media, and starts the main window. It then opens a juke box
 * from its menu and checks lists, settings, requests and windows. ClockPlayer takes the real
 * player's place through the media object's player maker, so a test sets position and duration by
 * hand and calls the juke box's timer tick itself. After a click or tick, most checks first call
 * settle, which waits until no juke box is fetching, and WaitingRun bundles a server, folder and
 * window whose answers can be delayed, for the tests where the user acts while a request is
 * pending.
 */
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <new>
#include <utility>

#include "language/language_texts.h"
#include "media/frm_audio.h"
#include "media/frm_video.h"
#include "media/frm_viewer.h"
#include "media/frm_wmp.h"
#include "media/media.h"
#include "media/media_transfer.h"
#include "media/player_view.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "online/frm_css.h"
#include "online/usage_stats.h"
#include "platform/core/vb_timer.h"
#include "platform/inet.h"
#include "platform/media.h"
#include "platform/prompts.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "support/words_shown.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {

// A player with a clock the test moves: the radio's pictures follow its position.
class ClockPlayer : public media::Player {
public:
    using media::Player::Player;
    // at is what position_ms reports and what seek sets; length is what duration_ms reports. Both
    // stay under the test's hand, and set_url puts at back to 0, so each new address starts from
    // the beginning.
    qint64 at = 0, length = 0;
    // Every address given to set_url, in the order given; tests compare it to see which sound
    // played, or that nothing reached the player.
    QStringList urls;
    // Counts stop calls; a test reads it before closing a juke box and checks that it rose.
    int stops = 0;
    // Keeps the base class's url_ in step as well as the test's own list.
    void set_url(const QString &u) override {
        url_ = u;
        urls << u;
        at = 0;
    }
    // Only counts: no media is touched.
    void stop() override { ++stops; }
    qint64 position_ms() const override { return at; }
    qint64 duration_ms() const override { return length; }
    void seek(qint64 ms) override { at = ms; }
    // Always reports playing, never paused.
    bool paused() const override { return false; }
    // No video surface, so tests with this player check text, requests and the viewer, never a
    // picture.
    QWidget *video_surface(QWidget *) override { return nullptr; }
};

// Two categories: Id 1 is Koi, Id 2 is Plantes. videos() puts entry k in category k % 2 + 1, so
// odd ids fall in Plantes and even ids in Koi.
const QByteArray categories = "<?xml version=\"1.0\"?>\r\n<DSCategory>\r\n  <Category>\r\n    <Id>1</Id>\r\n"
                              "    <Lib>Koi</Lib>\r\n  </Category>\r\n  <Category>\r\n    <Id>2</Id>\r\n"
                              "    <Lib>Plantes</Lib>\r\n  </Category>\r\n</DSCategory>";

// Entry k gets the title titles[(k - 1) % 6], Id k and category k % 2 + 1, and every entry points
// at base/media/bars.webm. With the default 4: 1 Koi (Fr)/Plantes, 2 Teich (D)/Koi, 3 Pond
// life/Plantes, 4 Water lilies (FR)/Koi. From the seventh entry on, the titles repeat.
QByteArray videos(const QString &base, int count = 4) {
    const char *titles[] = {"Koi (Fr)", "Teich (D)", "Pond life", "Water lilies (FR)", "Filters", "Frogs"};
    QByteArray out = "<?xml version=\"1.0\"?>\r\n<DSVid>\r\n";
    for (int k = 1; k <= count; ++k)
        out += "  <Vid>\r\n    <File>" + base.toUtf8() + "/media/bars.webm</File>\r\n    <Title>" +
               titles[(k - 1) % 6] + "</Title>\r\n    <Id>" + QByteArray::number(k) +
               "</Id>\r\n    <Category>" + QByteArray::number(k % 2 + 1) + "</Category>\r\n  </Vid>\r\n";
    // The closing tag is added after the loop, so a count of 0 still gives a well-formed empty
    // catalogue.
    return out + "</DSVid>";
}

// Encodes a solid w×h PNG in memory. The tests tell which picture is on screen by the viewer's
// size, so the pictures served together get distinct sizes.
QByteArray picture(QColor c, int w = 320, int h = 240) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return bytes;
}

// The start-up, up to its media announcement, which comes once the window is painted. The wait
// is on the announcement, bounded only by the test function's own time-out.
bool start(frm_merovandilstek &w) {
    // A load that fails ends the start-up at once; the caller's QVERIFY reports it.
    if (!w.Form_Load()) return false;
    wait_for_startup_page(w);
    // qWaitFor keeps the event loop turning and returns false if announced() is still false after
    // 50000 ms.
    return QTest::qWaitFor([&] { return w.media().announced(); }, 50000);
}

// The juke boxes go on from each answer: what a step fetched is read once it has ended.
void settle(frm_merovandilstek &w) {
    // A juke box that is not loaded counts as not fetching, so settle returns at once when neither
    // window exists.
    const auto fetching = [&w] {
        const frm_video *v = w.media().video_if_loaded();
        const frm_audio *a = w.media().audio_if_loaded();
        return (v && v->fetching()) || (a && a->fetching());
    };
    // Polls while the event loop runs, so the answers the juke box waits for are handled during
    // the wait, for up to 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(!fetching(), 20000);
}

// Reads one column of the top-level rows in the order shown, so after a sort the result follows
// the new order.
QStringList titles_of(QTreeWidget *list, int column = 0) {
    QStringList out;
    for (int k = 0; k < list->topLevelItemCount(); ++k)
        out << list->topLevelItem(k)->text(column);
    return out;
}

// Clicks the centre of the row in the viewport, as a user would, so the list's own click handling
// runs rather than a set selection.
void click_row(QTreeWidget *list, int row) {
    QTreeWidgetItem *item = list->topLevelItem(row);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// sectionViewportPosition gives the section's left edge in viewport coordinates; adding half its
// width and half the header's height lands the click in the section's middle.
void click_header(QTreeWidget *list, int column) {
    QHeaderView *h = list->header();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

} // namespace

// Each private slot is one QtTest case; a slot with a _data twin runs once per row of that table.
class TestJukeBoxes : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function. It forgets the hosts MediaTransfer has marked silent, so a
    // never-answering host from one case does not change what the next case asks for.
    void init() { MediaTransfer::forget_silent_hosts(); }
    void video_juke_box_from_the_menu();
    void video_address_not_web_plays_nothing();
    void row_click_plays_webm_over_http();
    void radio_pictures_follow_the_clock();
    void viewer_stays_within_the_screen_data();
    void viewer_stays_within_the_screen();
    void radio_failure_names_address();
    void real_mp3_plays();
    void sound_without_sound_server_stays_silent();
    void notice_data();
    void notice();
    void notice_both_grown();
    void notice_failed_download_keeps_count();
    void quit_while_playing();
    void dead_server_does_not_freeze_data();
    void dead_server_does_not_freeze();
    void user_acts_while_a_run_waits_data();
    void user_acts_while_a_run_waits();
    void start_up_notice_out_of_memory();
};

// Setting 35 starts at 3 while the catalogue holds 4. Setting 34 holds 0 after the first opening
// and 4 after the second, the count seen the first time.
void TestJukeBoxes::video_juke_box_from_the_menu() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve("/radio/video.xml", videos(server.base_url()), "text/xml");
    ProgramFolder folder;
    folder.write_settings({{8, "255010"}, {35, "3"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    QVERIFY(server.requests_for("/radio/video.xml").isEmpty()); // mode 255: no notice at start
    QVERIFY(!w.media().video_if_loaded());

    // trigger runs the entry's slot as a click on the menu would.
    w.menu("mnu_qtv")->trigger();
    settle(w);
    frm_video *v = w.media().video_if_loaded();
    QVERIFY(v);
    QVERIFY(v->isVisible());
    QCOMPARE(v->windowTitle(), QString("QVR Vidéo Juke box"));
    QCOMPARE(folder.read_settings().value(34), QString("0")); // the count known before loading
    QCOMPARE(w.media().nb_vidéos(), 4);
    // Both entries stay disabled while a juke box is open, so neither can be opened a second time;
    // closing enables them again, as checked below.
    QVERIFY(!w.menu("mnu_qtv")->isEnabled());
    QVERIFY(!w.menu("mnu_viewer")->isEnabled());
    // The player window is made with the juke box but stays hidden until a row is played.
    QCOMPARE(w.media().wmp_if_loaded()->windowTitle(), QString("SendraVolique TV"));
    QVERIFY(!w.media().wmp_if_loaded()->isVisible());

    QComboBox *cbo = v->findChild<QComboBox *>("cbo_vidéo");
    QTreeWidget *list = v->findChild<QTreeWidget *>("ListView_vidéo");
    QCOMPARE(cbo->count(), 4);
    // Entries 0 and 1 come from language texts 323 and 322, and the categories follow in catalogue
    // order.
    QCOMPARE(cbo->itemText(0), w.texts().at(323));
    QCOMPARE(cbo->itemText(1), w.texts().at(322));
    QCOMPARE(cbo->itemText(2), QString("Koi"));
    QCOMPARE(cbo->currentIndex(), 0);
    QCOMPARE(server.requests_for("/radio/video.xml").size(), 1); // filling ran no choice
    // Sorted by number, descending, so id 4 comes first.
    QCOMPARE(titles_of(list), QStringList({"Water lilies (FR)", "Pond life", "Teich (D)", "Koi (Fr)"}));
    QCOMPARE(titles_of(list, 1), QStringList({"004", "003", "002", "001"}));
    QCOMPARE(titles_of(list, 2), QStringList({"Koi", "Plantes", "Koi", "Plantes"}));
    save_screenshot(v, "frm_video");

    // The user's language: "(D)" goes, untagged titles stay, the tag in any case stays.
    cbo->setFocus();
    // The key press goes to the focused combo box, which moves its index as a user's choice would
    // and so runs its change handler.
    QTest::keyClick(cbo, Qt::Key_Down);
    settle(w); // the selector is disabled while the catalogue loads
    QCOMPARE(cbo->currentIndex(), 1);
    QCOMPARE(server.requests_for("/radio/video.xml").size(), 2); // a choice reads the catalogue again
    QCOMPARE(titles_of(list), QStringList({"Water lilies (FR)", "Pond life", "Koi (Fr)"}));
    QTest::keyClick(cbo, Qt::Key_Down);
    settle(w); // the selector is disabled while the catalogue loads
    // Category Koi keeps the even ids only, 4 and 2, still newest first.
    QCOMPARE(cbo->currentText(), QString("Koi"));
    QCOMPARE(titles_of(list), QStringList({"Water lilies (FR)", "Teich (D)"}));

    // One direction for all columns: descending, ascending, descending.
    QVERIFY(QTest::qWaitForWindowExposed(v));
    // Two steps up bring the index back to 0 and the full list of 4.
    QTest::keyClick(cbo, Qt::Key_Up);
    settle(w); // the selector is disabled while the catalogue loads
    QTest::keyClick(cbo, Qt::Key_Up);
    settle(w); // the selector is disabled while the catalogue loads
    QCOMPARE(titles_of(list).size(), 4);
    // Title column: Z to A. The click on column 1 turns the shared direction to ascending (001
    // first), and the click on column 2 turns it back to descending, Plantes before Koi.
    click_header(list, 0);
    QCOMPARE(titles_of(list), QStringList({"Water lilies (FR)", "Teich (D)", "Pond life", "Koi (Fr)"}));
    click_header(list, 1);
    QCOMPARE(titles_of(list, 1), QStringList({"001", "002", "003", "004"}));
    click_header(list, 2);
    QCOMPARE(titles_of(list, 2), QStringList({"Plantes", "Plantes", "Koi", "Koi"}));

    // The window is unloaded only after the event loop turns, hence the QTRY; the next trigger
    // builds a new one.
    v->close();
    QVERIFY(w.menu("mnu_qtv")->isEnabled());
    QVERIFY(w.menu("mnu_viewer")->isEnabled());
    QTRY_VERIFY(!w.media().video_if_loaded()); // unloaded: the next opening loads again
    w.menu("mnu_qtv")->trigger();
    settle(w);
    // Setting 34 now holds 4, the count the first opening saw.
    QCOMPARE(folder.read_settings().value(34), QString("4"));
    // 6 reads in all: the first opening, the four selector changes and the second opening read the
    // catalogue once each.
    QCOMPARE(server.requests_for("/radio/video.xml").size(), 6);
}

// One entry whose file is a local file: address. The juke box shows the address but gives the
// player nothing and starts no display timer. This catalogue has no XML declaration.
void TestJukeBoxes::video_address_not_web_plays_nothing() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve("/radio/video.xml",
                 "<DSVid>\n<File>file:///etc/passwd</File>\n<Title>Local</Title>\n<Id>1</Id>\n<Category>1</"
                 "Category>\n</DSVid>",
                 "text/xml");
    ProgramFolder folder;
    folder.write_settings({{8, "255010"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    int made = 0;
    ClockPlayer *player = nullptr;
    // Installed before the menu opens the juke box, so the player the juke box makes is this
    // ClockPlayer, and player points at it.
    w.media().set_player_maker([&made, &player](QObject *parent) {
        ++made;
        return player = new ClockPlayer(parent);
    });
    w.menu("mnu_qtv")->trigger();
    settle(w);
    frm_video *v = w.media().video_if_loaded();
    click_row(control<QTreeWidget>(*v, "ListView_vidéo"), 0);
    settle(w);
    QVERIFY(player);
    // The player was made but never received an address.
    QVERIFY(player->urls.isEmpty());
    // The address that was not played is written into the text box.
    QVERIFY(control<QPlainTextEdit>(*v, "Text1")->toPlainText().contains("file:///etc/passwd"));
    // No display timer runs, because nothing plays.
    QVERIFY(!control<QTimer>(*v, "Timer1")->isActive());
}

// Plays a real WebM over HTTP and checks the first frame, the statistic request, the text box,
// where the player window sits and the picture's colours. The test is skipped when the sample
// media was not built.
void TestJukeBoxes::row_click_plays_webm_over_http() {
#ifndef MEROVANDILSTEK_TEST_MEDIA
    QSKIP("gst-launch-1.0 was not found at build time: no sample media");
#else
    // MEROVANDILSTEK_TEST_MEDIA is a string literal from the build, joined to the file name by the
    // preprocessor.
    QFile webm(QStringLiteral(MEROVANDILSTEK_TEST_MEDIA "/bars.webm"));
    QVERIFY(webm.open(QIODevice::ReadOnly));
    HttpServer server;
    server.use_as_maker_server();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    // Two entries, ids 1 Koi (Fr) and 2 Teich (D), listed newest first, so row 1 is id 1.
    server.serve("/radio/video.xml", videos(server.base_url(), 2), "text/xml");
    server.serve("/media/bars.webm", webm.readAll(), "video/webm");
    server.serve("/radio/stat.php", "ok");
    ProgramFolder folder;
    folder.write_settings({{8, "000010"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    w.menu("mnu_qtv")->trigger();
    settle(w);
    frm_video *v = w.media().video_if_loaded();
    QVERIFY(v);
    QElapsedTimer clock;
    clock.start();
    click_row(control<QTreeWidget>(*v, "ListView_vidéo"), 1); // "Koi (Fr)", number 1
    frm_wmp *player_window = w.media().wmp_if_loaded();
    QVERIFY(player_window->isVisible());
    media::Player *player = player_window->player();
    // Waits for a decoded frame or for an error, whichever comes first; if a pipeline fails the
    // wait ends early, and the next line prints its error.
    QTRY_VERIFY_WITH_TIMEOUT(player->frames() > 0 || !player->error().isEmpty(), 20000);
    QVERIFY2(player->error().isEmpty(), qPrintable(player->error()));
    qInfo("click to first frame: %lld ms", clock.elapsed());
    const qint64 first = player->position_ms();
    // The position has to move beyond the first reading, which shows playback going on rather than
    // a single decoded frame.
    QTRY_VERIFY_WITH_TIMEOUT(player->position_ms() > first, 10000);
    // The statistic goes out in its own time; exactly one is expected, within 30 s.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for("/radio/stat.php").size(), 1, 30000);
    const QString query = server.requests_for("/radio/stat.php").first().query;
    // p3 is the video's id, 1. p4 is its duration as hh:mm:ss and starts 00:00:0 for this sample,
    // which is under ten seconds. p5 is 0 here, where the radio test expects 1.
    QVERIFY2(query.contains("&p3=1&p4=00:00:0") && query.contains("&p5=0&p6="), qPrintable(query));
    // The query begins with p1, set to the usage-stats GUID.
    QVERIFY(query.startsWith("p1=" + w.usage_stats().guid_stat()));
    // The programme's name for itself, with the version the start window shows.
    QVERIFY2(query.contains("&p2=QVR  Version 1.31_"), qPrintable(query));
    QTRY_VERIFY_WITH_TIMEOUT(control<QPlainTextEdit>(*v, "Text1")
                                 ->toPlainText()
                                 .startsWith("Koi (Fr)\nDurée de la vidéo :00:00:0"),
                             10000);
    QVERIFY(control<QPlainTextEdit>(*v, "Text1")->toPlainText().contains("\nPosition du lecteur :00:00:0"));
    // The player window's left edge is at or beyond the juke box's right edge, so the two do not
    // overlap.
    QVERIFY(player_window->x() >= v->frameGeometry().left() + v->width());
    // The picture the user sees: the programme's colour bars, light grey at the left, blue at
    // the right.
    const QImage frame = player->frame();
    QVERIFY(!frame.isNull());
    // Samples at 1/14 and 13/14 of the width, a third of the way down, in the first and last bars.
    const QColor left = frame.pixelColor(frame.width() / 14, frame.height() / 3);
    const QColor right = frame.pixelColor(frame.width() * 13 / 14, frame.height() / 3);
    QVERIFY2(left.red() > 150 && left.green() > 150 && left.blue() > 150, qPrintable(left.name()));
    // Blue has to exceed red and green by 80 each, which a grey or white pixel cannot do.
    QVERIFY2(right.blue() > right.red() + 80 && right.blue() > right.green() + 80, qPrintable(right.name()));
    QWidget *surface = nullptr;
    // Found by class name through inherits; if several match, the last one is kept.
    for (QWidget *child : player_window->findChildren<QWidget *>())
        if (child->inherits("QVideoWidget")) surface = child;
    QVERIFY(surface && surface->isVisible());
    save_screenshot(with_picture_over(player_window, surface, frame), "frm_wmp");
    // A tick while any request waits does nothing: the statistic's answer comes first.
    wait_for_runs();
    // Minimised, the player window goes at the next tick and comes back with the juke box.
    v->setWindowState(Qt::WindowMinimized);
    // Calls the tick by hand instead of waiting for Timer1. The minimised state is read at the
    // tick, so the player window hides only then.
    v->Timer1_Timer();
    settle(w);
    QVERIFY(!player_window->isVisible());
    v->setWindowState(Qt::WindowNoState);
    v->Timer1_Timer();
    settle(w);
    QVERIFY(player_window->isVisible());
    v->close();
    // Closing the juke box hides the player window with it.
    QVERIFY(!player_window->isVisible());
    // The refresh cycle comes back only when the advertisement page had armed it.
    QCOMPARE(control<VbTimer>(w.advertising(), "Timer_update")->isActive(), w.advertising().refresh_armed());
#endif
}

// Radio juke box driven by a ClockPlayer. It plays the 64 stream when the 128 one is empty, shows
// each picture from the sync list once the clock passes its time, keeps the last picture when one
// fails, and fetches again on a seek back.
void TestJukeBoxes::radio_pictures_follow_the_clock() {
    HttpServer server;
    server.use_as_maker_server();
    const QString base = server.base_url();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    // Two emissions, ids 7 and 3, listed in catalogue order.
    server.serve("/radio/emission/config.xml",
                 ("<DSParamEmission>\n<Emission>\n<Folder>" + base +
                  "/e1</Folder>\n<Title>Radio koi (Fr)</Title>\n"
                  "<Id>7</Id>\n<Category>1</Category>\n</Emission>\n<Emission>\n<Folder>" +
                  base +
                  "/e2</Folder>\n<Title>Talk</Title>\n<Id>3</Id>\n<Category>2</Category>\n</Emission>\n</"
                  "DSParamEmission>")
                     .toUtf8(),
                 "text/xml");
    // SoundFile128 is empty, so the 64 address is the one played; ImageFolder is the base for the
    // picture names in sync.xml.
    server.serve("/e1/configEmission.xml",
                 ("<DSEmission>\n<ImageFolder>" + base +
                  "/img/</ImageFolder>\n<SoundFile128></SoundFile128>\n"
                  "<SoundFile64>" +
                  base +
                  "/e1/s64.mp3</SoundFile64>\n<WebCamImageFile>w.jpg</WebCamImageFile>\n"
                  "<ImgSynchroFile>" +
                  base + "/e1/sync.xml</ImgSynchroFile>\n</DSEmission>")
                     .toUtf8(),
                 "text/xml");
    // Three pictures. The first time carries a date, which the count ignores, so it is due at 10
    // s; the others are due at 40 s and 70 s. ../x.png leaves ImageFolder, and gone.png is not
    // served, so it answers 404.
    server.serve(
        "/e1/sync.xml",
        "<DSSynchroImage>\n<I>\n<time>2006-12-16T00:00:10</time>\n<imagename>a.png</imagename>\n</I>\n"
        "<I>\n<time>00:00:40</time>\n<imagename>../x.png</imagename>\n</I>\n"
        "<I>\n<time>00:01:10</time>\n<imagename>gone.png</imagename>\n</I>\n</DSSynchroImage>",
        "text/xml");
    server.serve("/img/a.png", picture(Qt::red), "image/png");
    // Served under both paths, so the picture comes whether or not the dot segment is resolved
    // before the request.
    server.serve("/x.png", picture(Qt::blue, 160, 120), "image/png");
    server.serve("/img/../x.png", picture(Qt::blue, 160, 120), "image/png");
    server.serve("/radio/stat.php", "ok");
    ProgramFolder folder;
    folder.write_settings({{8, "000010"}, {36, "2"}});
    frm_merovandilstek w;
    QVERIFY(start(w)); // the notice reads the catalogue: 2 known, 2 found
    QCOMPARE(folder.read_settings().value(35), QString("2"));
    QVERIFY(!w.media().audio_if_loaded());
    ClockPlayer *player = nullptr;
    w.media().set_player_maker([&player](QObject *parent) { return player = new ClockPlayer(parent); });

    w.menu("mnu_viewer")->trigger();
    settle(w);
    frm_audio *a = w.media().audio_if_loaded();
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->windowTitle(), QString("QVR Radio viewer Juke Box"));
    QCOMPARE(titles_of(control<QTreeWidget>(*a, "ListView_audio")), QStringList({"Radio koi (Fr)", "Talk"}));
    QCOMPARE(titles_of(control<QTreeWidget>(*a, "ListView_audio"), 1), QStringList({"007", "003"}));
    QVERIFY(player);
    // The player starts at volume 50.
    QCOMPARE(player->volume(), 50);

    click_row(control<QTreeWidget>(*a, "ListView_audio"), 0);
    settle(w);
    QCOMPARE(player->urls, QStringList({base + "/e1/s64.mp3"})); // 128 empty: the 64 plays
    QCOMPARE(server.requests_for("/e1/configEmission.xml").size(), 1);
    QCOMPARE(server.requests_for("/e1/sync.xml").size(), 1);
    frm_viewer *viewer = w.media().viewer_if_loaded();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QString("SendraVolique Radio Viewer Player"));
    // Before any picture, the viewer has the size of its bundled background image.
    QCOMPARE(viewer->size(), QImage(source_resources() + "/QVR_radio_player.jpg").size());
    QVERIFY(control<QTimer>(*a, "Timer1")->isActive());

    // Puts the user's text on the clipboard; the check after the statistic shows the tick left it
    // alone.
    QApplication::clipboard()->setText("the user's own copy");
    player->length = 3725700; // 1:02:05.7
    a->Timer1_Timer();
    settle(w);
    // 3725700 ms cuts to 01:02:05, the .7 dropped. With the clock at 0 and the first picture due
    // at 10 s, the text reads 10 secondes.
    QCOMPARE(control<QPlainTextEdit>(*a, "Text1")->toPlainText(),
             QString("Radio koi (Fr)\nPosition Lecteur: 00:00:00\nDurée de l'émission: 01:02:05\n"
                     "Prochaine image (1/3) dans: 10 secondes"));
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for("/radio/stat.php").size(), 1, 30000);
    // p3 is the emission's id 7, p4 its duration and p5 is 1 for radio.
    QVERIFY(server.requests_for("/radio/stat.php").first().query.contains("&p3=7&p4=01:02:05&p5=1&"));
    QCOMPARE(QApplication::clipboard()->text(), QString("the user's own copy")); // never touched
    // A tick while any request waits does nothing: the statistic's answer comes first.
    wait_for_runs();

    // At exactly 10000 ms the first picture is not fetched yet; at 11000 it is.
    player->at = 10000;
    a->Timer1_Timer();
    settle(w);
    QVERIFY(server.requests_for("/img/a.png").isEmpty());
    player->at = 11000;
    a->Timer1_Timer();
    settle(w);
    QCOMPARE(server.requests_for("/img/a.png").size(), 1);
    // The viewer takes the red picture's 320×240.
    QCOMPARE(viewer->size(), QSize(320, 240));
    // The next picture is due at 40 s and the clock reads 11 s: 29 seconds.
    QVERIFY(control<QPlainTextEdit>(*a, "Text1")
                ->toPlainText()
                .endsWith("Prochaine image (2/3) dans: 29 secondes"));
    a->Timer1_Timer();
    settle(w);
    QCOMPARE(server.requests_for("/img/a.png").size(), 1); // each picture fetched once
    QElapsedTimer tick;
    tick.start();
    // 21 ticks with nothing due fetch nothing, and the mean time of one tick is printed in ms
    // (nanoseconds / 21 / 1e6).
    for (int k = 0; k < 21; ++k)
        a->Timer1_Timer();
    qInfo("a plain tick: %.3f ms", double(tick.nsecsElapsed()) / 21e6);
    QCOMPARE(server.requests_for("/img/a.png").size(), 1);
    save_screenshot(viewer, "frm_viewer");
    save_screenshot(a, "frm_audio");

    // "../x.png" goes to the server as an address and the picture is shown from memory:
    // nothing is written in the program folder.
    player->at = 41000;
    a->Timer1_Timer();
    settle(w);
    // The blue 160×120 picture is shown.
    QCOMPARE(viewer->size(), QSize(160, 120));
    QVERIFY(!QDir(folder.path()).exists("x.png"));
    QVERIFY(!QDir(folder.path() + "/temp").exists());

    // A picture that does not come keeps the one shown; the end says so.
    player->at = 71000;
    a->Timer1_Timer();
    settle(w);
    QCOMPARE(viewer->size(), QSize(160, 120));
    QVERIFY(control<QPlainTextEdit>(*a, "Text1")->toPlainText().endsWith("Dernière image"));
    QCOMPARE(server.requests_for("/radio/stat.php").size(), 1); // one statistic per emission

    // Seeking back between the first two pictures loads the first again.
    player->at = 20000;
    a->Timer1_Timer();
    settle(w);
    QCOMPARE(server.requests_for("/img/a.png").size(), 2);
    QCOMPARE(viewer->size(), QSize(320, 240));

    // Minimising the juke box hides the viewer at once, with no tick; restoring it shows the
    // viewer again at the same size.
    a->setWindowState(Qt::WindowMinimized);
    QVERIFY(!viewer->isVisible());
    a->setWindowState(Qt::WindowNoState);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->size(), QSize(320, 240));

    // A viewer the user closed stays closed until the next emission.
    viewer->close();
    a->Timer1_Timer();
    settle(w);
    QVERIFY(!viewer->isVisible());

    // The count is taken before closing, so the check only needs it to rise.
    const int stops = player->stops;
    a->close();
    QVERIFY(player->stops > stops);
    QVERIFY(!viewer->isVisible());
    QVERIFY(w.menu("mnu_viewer")->isEnabled());
}

// One size small enough for any screen, and a wide, a tall and a huge one larger than usual
// screens.
void TestJukeBoxes::viewer_stays_within_the_screen_data() {
    QTest::addColumn<QSize>("picture");
    QTest::newRow("small") << QSize(320, 240);
    QTest::newRow("wide") << QSize(6000, 1000);
    QTest::newRow("tall") << QSize(900, 5000);
    QTest::newRow("huge") << QSize(5000, 4000);
}

// The viewer takes the picture's size as long as the screen holds it; a larger picture is shown
// whole, smaller, in a window within the screen.
void TestJukeBoxes::viewer_stays_within_the_screen() {
    QFETCH(QSize, picture);
    frm_viewer viewer;
    // ::picture names the free function, which the local QSize picture hides.
    QVERIFY(viewer.show_picture(::picture(Qt::darkCyan, picture.width(), picture.height())));
    viewer.adaptation();
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const QRect screen = viewer.screen()->availableGeometry();
    const QSize shown = viewer.size();
    // Half the available screen on each side is the limit: within it the window matches the
    // picture exactly. For example, 320×240 on a 1920×1080 screen stays 320×240.
    if (picture.width() <= screen.width() / 2 && picture.height() <= screen.height() / 2) {
        QCOMPARE(shown, picture);
    } else {
        // The size is printed on failure.
        QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        // The whole picture, its proportions kept.
        const double ratio = double(shown.width()) / shown.height(),
                     wanted = double(picture.width()) / picture.height();
        // Width-to-height ratios have to agree within 2%, which leaves room for rounding of the
        // scaled size.
        QVERIFY2(qAbs(ratio - wanted) / wanted < 0.02,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        // Once scaled, the window still reaches half the screen on at least one side, so the
        // picture is not shrunk more than needed.
        QVERIFY(shown.width() >= screen.width() / 2 || shown.height() >= screen.height() / 2);
    }
    // The picture label covers the whole window.
    QCOMPARE(control<QLabel>(viewer, "pct_image")->size(), shown);
}

// An emission whose configuration answers 404. Exactly one message appears, naming the full
// address and the status; nothing plays and no display timer starts.
void TestJukeBoxes::radio_failure_names_address() {
    HttpServer server;
    server.use_as_maker_server();
    const QString base = server.base_url();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    // No enclosing elements: the catalogue is read from the bare Folder, Title, Id and Category
    // fields.
    server.serve(
        "/radio/emission/config.xml",
        ("<Folder>" + base + "/missing</Folder>\n<Title>T</Title>\n<Id>1</Id>\n<Category>1</Category>\n")
            .toUtf8(),
        "text/xml");
    ProgramFolder folder;
    folder.write_settings({{8, "255010"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    ClockPlayer *player = nullptr;
    w.media().set_player_maker([&player](QObject *parent) { return player = new ClockPlayer(parent); });
    w.menu("mnu_viewer")->trigger();
    settle(w);
    frm_audio *a = w.media().audio_if_loaded();
    // Cleared after the juke box opens, so only prompts from the click are counted.
    prompts::record().clear();
    click_row(control<QTreeWidget>(*a, "ListView_audio"), 0);
    settle(w);
    QCOMPARE(prompts::count("message"), 1);
    const QString shown = prompts::record().first().text;
    QVERIFY2(shown.contains(base + "/missing/configEmission.xml"), qPrintable(shown));
    QVERIFY2(shown.contains("404"), qPrintable(shown));
    // The player was made when the juke box opened, before any row was clicked, and its address
    // list is still empty.
    QVERIFY(player && player->urls.isEmpty());
    QVERIFY(!control<QTimer>(*a, "Timer1")->isActive());
}

// Plays a real MP3 through media::Player when a sound server runs.
void TestJukeBoxes::real_mp3_plays() {
#ifndef MEROVANDILSTEK_TEST_MEDIA
    QSKIP("gst-launch-1.0 was not found at build time: no sample media");
#else
    if (!media::sound_server_running())
        QSKIP("no sound server runs (scripts/test starts one): nothing can play");
    QFile mp3(QStringLiteral(MEROVANDILSTEK_TEST_MEDIA "/tone.mp3"));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    HttpServer server;
    server.use_as_maker_server();
    const QString base = server.base_url();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve(
        "/radio/emission/config.xml",
        ("<Folder>" + base + "/e</Folder>\n<Title>Tone</Title>\n<Id>1</Id>\n<Category>1</Category>\n")
            .toUtf8());
    // Only SoundFile128, with no ImgSynchroFile, so there is nothing to show.
    server.serve("/e/configEmission.xml",
                 ("<SoundFile128>" + base + "/e/tone.mp3</SoundFile128>\n").toUtf8());
    server.serve("/e/tone.mp3", mp3.readAll(), "audio/mpeg");
    ProgramFolder folder;
    folder.write_settings({{8, "255010"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    media::Player *player = nullptr;
    w.media().set_player_maker([&player](QObject *parent) { return player = new media::Player(parent); });
    w.menu("mnu_viewer")->trigger();
    settle(w);
    frm_audio *a = w.media().audio_if_loaded();
    click_row(control<QTreeWidget>(*a, "ListView_audio"), 0);
    settle(w);
    QVERIFY(player);
    // A position past 200 ms shows the sound advancing; an error ends the wait early.
    QTRY_VERIFY_WITH_TIMEOUT(player->position_ms() > 200 || !player->error().isEmpty(), 20000);
    QVERIFY2(player->error().isEmpty(), qPrintable(player->error()));
    QVERIFY(!control<QTimer>(*a, "Timer1")->isActive()); // no pictures: no display timer
    // The viewer, if it was made at all, stays hidden.
    QVERIFY(!w.media().viewer_if_loaded() || !w.media().viewer_if_loaded()->isVisible());
#endif
}

// Where no sound server runs (a virtual display, a bare console) a sound stays silent: the media
// libraries are not even loaded for it, so they print nothing.
void TestJukeBoxes::sound_without_sound_server_stays_silent() {
    // An empty runtime directory and no PULSE_SERVER leave the PulseAudio client no session server
    // to find.
    QTemporaryDir runtime;
    const QByteArray old_runtime = qgetenv("XDG_RUNTIME_DIR"), old_server = qgetenv("PULSE_SERVER");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qunsetenv("PULSE_SERVER");
    // Read while the environment is changed, so it is true only when a server is found anyway, the
    // system-wide case skipped below.
    const bool system_server = media::sound_server_running();
    media::Player sound;
    sound.set_url(QDir(source_resources()).filePath(QStringLiteral("Très bien.mp3")));
    // created() is read before the environment is put back, since it reflects the conditions of
    // set_url.
    const bool created = sound.created();
    // The environment is restored before any check that could end the test.
    qputenv("XDG_RUNTIME_DIR", old_runtime);
    if (!old_server.isEmpty()) qputenv("PULSE_SERVER", old_server);
    if (system_server) QSKIP("a system-wide sound server runs on this machine");
    // Nothing was created, so no error and no end are reported either.
    QVERIFY(!created);
    QCOMPARE(sound.error(), QString());
    QVERIFY(!sound.ended());
}

// answer is how the notice is dismissed: its OK button, closing its window, or its own timer tick.
// line35 is what setting 34 must hold afterwards, and opened says whether the video juke box ends
// up open.
void TestJukeBoxes::notice_data() {
    QTest::addColumn<QString>("answer"); // "OK", "close", "auto"
    QTest::addColumn<QString>("line35"); // afterwards
    QTest::addColumn<bool>("opened");
    QTest::newRow("Juke Box") << "OK"
                              << "4" << true;
    QTest::newRow("close box") << "close"
                               << "2" << false;
    QTest::newRow("auto") << "auto"
                          << "2" << false;
}

// Start-up notice with 4 videos in the catalogue. It checks the dialog's title, text and buttons,
// what each answer leaves in settings 34 and 35 and in the video juke box, and that the next
// question is left unchanged.
void TestJukeBoxes::notice() {
    QFETCH(QString, answer);
    QFETCH(QString, line35);
    QFETCH(bool, opened);
    HttpServer server;
    server.use_as_maker_server();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve("/radio/video.xml", videos(server.base_url()), "text/xml");
    ProgramFolder folder;
    folder.write_settings({{8, "000010"}, {35, "2"}, {36, "0"}});
    frm_merovandilstek w;
    QString title, text, ok_caption;
    bool cancel_visible = true;
    // The title's words inside the window, once and whole, not only on its title bar.
    qsizetype title_inside = 0;
    QString title_hidden;
    // Registered before start, so the handler runs inside the notice's modal loop, and every check
    // below reads values captured there.
    when_modal<Dialog>(
        [&](Dialog *d) {
            title = d->windowTitle();
            // Each widget that shows the title's words, with any part of it hidden from view
            // collected; exactly one widget has to show the title, and none may hide part of it.
            const QList<QWidget *> inside = widgets_showing(*d, title);
            title_inside = inside.size();
            for (QWidget *w : inside)
                title_hidden += hidden_part(*d, *w);
            text = control<QPlainTextEdit>(*d, "txt_texte")->toPlainText();
            ok_caption = control<QPushButton>(*d, "OKButton")->text();
            cancel_visible = control<QPushButton>(*d, "CancelButton")->isVisible();
            save_screenshot(d, "pop_up");
            if (answer == "OK")
                QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            else if (answer == "close")
                d->close();
            else
                d->Timer1_Timer();
        },
        &w);
    QVERIFY(start(w));
    QCOMPARE(title, w.texts().at(309));
    QCOMPARE(title_inside, qsizetype(1));
    QVERIFY2(title_hidden.isEmpty(), qPrintable(title_hidden));
    // The text ends with the newest title, Water lilies (FR), id 4.
    QCOMPARE(text, w.texts().at(310) + "\n\nWater lilies (FR)");
    QCOMPARE(ok_caption, QString("Juke Box"));
    QVERIFY(!cancel_visible);
    // Only the OK answer raises setting 34 to 4; closing or the timer keeps 2, while setting 35
    // ends at 0 in every case.
    QCOMPARE(folder.read_settings().value(34), line35);
    QCOMPARE(folder.read_settings().value(35), QString("0"));
    QCOMPARE(bool(w.media().video_if_loaded() && w.media().video_if_loaded()->isVisible()), opened);
    QCOMPARE(w.menu("mnu_qtv")->isEnabled(), !opened);
    // The notice leaves nothing behind: the next question shows its second button, and no kind.
    QCOMPARE(control<QLabel>(*w.dialog(), "Label1")->text(), QString());
    bool next_cancel_visible = false;
    // Handler for the next question: it records whether the cancel button shows, then presses it,
    // so ask returns cancel.
    when_modal<Dialog>([&](Dialog *d) {
        next_cancel_visible = control<QPushButton>(*d, "CancelButton")->isVisibleTo(d);
        control<QPushButton>(*d, "CancelButton")->click();
    });
    Dialog::Request next;
    next.title = w.texts().at(157);
    next.ok_text = w.texts().at(101);
    next.cancel_text = w.texts().at(158);
    QCOMPARE(w.dialog()->ask(next).answer().answer, Dialog::Answer::cancel);
    QVERIFY(next_cancel_visible);
    // Opening the juke box reads the catalogue a second time; otherwise only the start-up's read
    // counts.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for("/radio/video.xml").size(), opened ? 2 : 1, 30000);
}

// Both catalogues grew: 4 videos and 2 emissions, against 1 known of each. Two notices come in
// turn, the video one first, and each is closed.
void TestJukeBoxes::notice_both_grown() {
    HttpServer server;
    server.use_as_maker_server();
    const QString base = server.base_url();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve("/radio/video.xml", videos(base), "text/xml");
    server.serve("/radio/emission/config.xml",
                 ("<Folder>" + base +
                  "/e</Folder>\n<Title>Old</Title>\n<Id>1</Id>\n<Category>1</Category>\n"
                  "<Folder>" +
                  base + "/f</Folder>\n<Title>New</Title>\n<Id>2</Id>\n<Category>1</Category>\n")
                     .toUtf8());
    ProgramFolder folder;
    folder.write_settings({{8, "000010"}, {35, "1"}, {36, "1"}});
    frm_merovandilstek w;
    QStringList titles;
    // Records each notice's title with the last line of its text and closes it. After the first it
    // registers itself again, so the second notice is caught as well.
    std::function<void(Dialog *)> answer = [&](Dialog *d) {
        titles << d->windowTitle() + "|" +
                      control<QPlainTextEdit>(*d, "txt_texte")->toPlainText().section('\n', -1);
        d->close();
        if (titles.size() == 1) when_modal<Dialog>(answer, &w);
    };
    when_modal<Dialog>(answer, &w);
    QVERIFY(start(w));
    // Text 309 titles the video notice and 312 the radio one; New is the second emission.
    QCOMPARE(titles, QStringList({w.texts().at(309) + "|Water lilies (FR)", w.texts().at(312) + "|New"}));
    // Closing both notices leaves both settings at 1.
    QCOMPARE(folder.read_settings().value(34), QString("1"));
    QCOMPARE(folder.read_settings().value(35), QString("1"));
    // The windows used to read the catalogues are gone after the notices.
    QVERIFY(!w.media().video_if_loaded());
    QVERIFY(!w.media().audio_if_loaded());
}

// video.xml is not served and the radio catalogue is empty. Setting 34 keeps 12, while 35 drops to
// 0 and no video is counted.
void TestJukeBoxes::notice_failed_download_keeps_count() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve("/radio/emission/config.xml", "<DSParamEmission>\n</DSParamEmission>", "text/xml");
    // video.xml is not served: 404
    ProgramFolder folder;
    folder.write_settings({{8, "000010"}, {35, "12"}, {36, "5"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    QCOMPARE(folder.read_settings().value(34), QString("12"));
    QCOMPARE(folder.read_settings().value(35), QString("0")); // an empty catalogue still stores 0
    QCOMPARE(w.media().nb_vidéos(), 0);
}

// Quits with an emission playing. program_ended fires once; the radio, viewer and player windows
// are all unloaded, and the refresh timer stops.
void TestJukeBoxes::quit_while_playing() {
    HttpServer server;
    server.use_as_maker_server();
    const QString base = server.base_url();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    server.serve(
        "/radio/emission/config.xml",
        ("<Folder>" + base + "/e</Folder>\n<Title>T</Title>\n<Id>1</Id>\n<Category>1</Category>\n").toUtf8());
    server.serve("/e/configEmission.xml",
                 ("<SoundFile128>" + base + "/s.mp3</SoundFile128>\n<ImgSynchroFile>" + base +
                  "/sync.xml</ImgSynchroFile>\n")
                     .toUtf8());
    // One picture in the sync list, with no enclosing elements.
    server.serve("/sync.xml", "<time>00:00:01</time>\n<imagename>p.png</imagename>\n");
    ProgramFolder folder;
    folder.write_settings({{8, "255010"}});
    // Made on the heap so it can be deleted by hand after program_ended, once its windows have
    // been checked.
    auto *w = new frm_merovandilstek;
    QVERIFY(start(*w));
    ClockPlayer *player = nullptr;
    w->media().set_player_maker([&player](QObject *parent) { return player = new ClockPlayer(parent); });
    w->menu("mnu_viewer")->trigger();
    settle(*w);
    click_row(control<QTreeWidget>(*w->media().audio_if_loaded(), "ListView_audio"), 0);
    settle(*w);
    QVERIFY(w->media().viewer_if_loaded()->isVisible());
    // Spy set up before the quit, so the signal cannot be missed.
    QSignalSpy ended(w, &frm_merovandilstek::program_ended);
    w->menu("mnu_quitter")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
    QVERIFY(!w->media().audio_if_loaded());
    QVERIFY(!w->media().viewer_if_loaded());
    QVERIFY(!w->media().wmp_if_loaded());
    QVERIFY(!control<VbTimer>(w->advertising(), "Timer_update")->isActive());
    delete w;
}

// dead: a port where nothing listens; silent: the catalogues never answer; slow: each catalogue
// answers after 500 ms.
void TestJukeBoxes::dead_server_does_not_freeze_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("dead") << "dead";
    QTest::newRow("silent") << "silent";
    QTest::newRow("slow") << "slow";
}

void TestJukeBoxes::dead_server_does_not_freeze() {
    QFETCH(QString, kind);
    HttpServer server;
    server.use_as_maker_server();
    if (kind == "silent") {
        server.never_answer("/radio/emission/Category.xml");
        server.never_answer("/radio/video.xml");
    } else if (kind == "slow") {
        // Each catalogue comes a while after its request, within the time-out.
        HttpServer::Response slow;
        slow.content_type = "text/xml";
        slow.delay_ms = 500;
        slow.body = categories;
        server.serve("/radio/emission/Category.xml", slow);
        slow.body = videos(server.base_url());
        server.serve("/radio/video.xml", slow);
    } else {
        qputenv("MEROVANDILSTEK_SERVER", "http://127.0.0.1:9");
    }
    ProgramFolder folder;
    folder.write_settings({{8, "255010"}});
    frm_merovandilstek w;
    QVERIFY(start(w));
    // The event loop keeps turning while the juke box waits for its catalogues: a timer of the
    // test's own fires during the wait, which a window frozen in a blocking wait never lets it.
    // A closed port refuses at once: there is no wait to look into.
    QElapsedTimer total;
    QTimer beat;
    // A 1 ms interval, so the timer fires on any turn of the event loop during the wait.
    beat.setInterval(1);
    int beats = 0;
    connect(&beat, &QTimer::timeout, &beat, [&beats] { ++beats; });
    total.start();
    beat.start();
    w.menu("mnu_qtv")->trigger();
    settle(w);
    beat.stop();
    qInfo("%s server: juke box opened in %lld ms, %d beats", qPrintable(kind), total.elapsed(), beats);
    // At least two beats show the loop turned more than once; the dead case refuses too fast to
    // count on any.
    if (kind != "dead") QVERIFY2(beats >= 2, qPrintable(QString::number(beats)));
    // In every case the juke box opens, with or without its catalogues.
    QVERIFY(w.media().video_if_loaded()->isVisible());
    const int asked = int(server.requests_for("/radio/emission/Category.xml").size() +
                          server.requests_for("/radio/video.xml").size());
    if (kind == "silent") {
        // The silent host answers neither catalogue: the second is not asked for, and waited
        // for, again.
        QCOMPARE(asked, 1);
    }
    if (kind == "slow") {
        // Both catalogues came: the list and the categories are filled, and no answer can come
        // before its delay.
        QCOMPARE(asked, 2);
        // 2 × 500 ms: the catalogues are asked one after the other, each answered after 500 ms.
        QVERIFY(total.elapsed() >= 2 * 500);
        QVERIFY(control<QTreeWidget>(*w.media().video_if_loaded(), "ListView_vidéo")->topLevelItemCount() >
                0);
        // More than the two fixed entries means the categories came.
        QVERIFY(control<QComboBox>(*w.media().video_if_loaded(), "cbo_vidéo")->count() > 2);
    } else {
        // Only the two fixed entries: no category came.
        QCOMPARE(control<QComboBox>(*w.media().video_if_loaded(), "cbo_vidéo")->count(), 2);
    }
}

namespace {

// The maker's servers with a page that arms the refresh cycle, the juke boxes' catalogues and
// two radio emissions, the first with pictures; each path may be answered late.
struct WaitingRun {
    HttpServer server;
    ProgramFolder folder;
    // Made by start() rather than by the constructor, so a test can delay paths before the window
    // loads.
    std::unique_ptr<frm_merovandilstek> w;
    // Set by the player maker to the latest player the juke box made.
    ClockPlayer *player = nullptr;
    QString base;
    // Kept so a test can serve them again with a delay through late().
    QByteArray radio_catalogue, first_configuration;

    // One metqvr marker per piece, each on its own line.
    static QByteArray page() {
        QByteArray out = "<html><body>\r\n";
        for (const char *piece : {"Merovandilstek", "1.31", "Francais", "end Francais"})
            out += QByteArray("<metqvr=\"") + piece + "\">\r\n";
        return out + "</body></html>\r\n";
    }

    // Serves every path at once and writes the settings last; nothing runs until start().
    explicit WaitingRun(const QMap<int, QString> &settings) {
        server.use_as_maker_server();
        base = server.base_url();
        server.serve("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm", page());
        server.serve("/radio/emission/Category.xml", categories, "text/xml");
        server.serve("/radio/video.xml", videos(base, 4), "text/xml");
        // The emission First has id 2 and Second has id 1; the tests find them by title through
        // row_titled.
        radio_catalogue =
            ("<DSParamEmission>\n<Emission>\n<Folder>" + base +
             "/e1</Folder>\n<Title>First</Title>\n<Id>2</Id>\n<Category>1</Category>\n</Emission>\n"
             "<Emission>\n<Folder>" +
             base +
             "/e2</Folder>\n<Title>Second</Title>\n<Id>1</Id>\n<Category>1</Category>\n</"
             "Emission>\n</DSParamEmission>")
                .toUtf8();
        server.serve("/radio/emission/config.xml", radio_catalogue, "text/xml");
        first_configuration = ("<DSEmission>\n<ImageFolder>" + base + "/img/</ImageFolder>\n<SoundFile128>" +
                               base + "/e1/s.mp3</SoundFile128>\n<ImgSynchroFile>" + base +
                               "/e1/sync.xml</ImgSynchroFile>\n</DSEmission>")
                                  .toUtf8();
        server.serve("/e1/configEmission.xml", first_configuration, "text/xml");
        // One picture, due at 2 s.
        server.serve("/e1/sync.xml",
                     "<DSSynchroImage>\n<I>\n<time>00:00:02</time>\n<imagename>a.png</imagename>\n</I>\n"
                     "</DSSynchroImage>",
                     "text/xml");
        server.serve(
            "/e2/configEmission.xml",
            ("<DSEmission>\n<SoundFile128>" + base + "/e2/s.mp3</SoundFile128>\n</DSEmission>").toUtf8(),
            "text/xml");
        server.serve("/img/a.png", picture(Qt::red), "image/png");
        server.serve("/radio/stat.php", "ok");
        folder.write_settings(settings);
    }
    // The answer to `path` comes `ms` after its request, as from a slow connection.
    void late(const QString &path, const QByteArray &body, int ms = 3000) {
        HttpServer::Response r;
        r.content_type = "text/xml";
        r.body = body;
        r.delay_ms = ms;
        server.serve(path, r);
    }
    qsizetype asked(const QString &path) const { return server.requests_for(path).size(); }
    qsizetype pages() const { return asked("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm"); }
    bool start() {
        w = std::make_unique<frm_merovandilstek>();
        // Set before Form_Load, so any player made during start-up is a ClockPlayer as well.
        w->media().set_player_maker([this](QObject *parent) { return player = new ClockPlayer(parent); });
        return w->Form_Load();
    }
    // The runs are over: no request waits, and what the last answer woke has run.
    static void quiet() {
        QTRY_VERIFY_WITH_TIMEOUT(!inet::Transfer::busy(), 30000);
        QTest::qWait(0);
        QTest::qWait(0);
    }
    bool enabled(const char *entry) const { return w->menu(QString::fromUtf8(entry))->isEnabled(); }
    bool juke_box_open() const {
        const frm_video *v = w->media().video_if_loaded();
        const frm_audio *a = w->media().audio_if_loaded();
        return (v && v->isVisible()) || (a && a->isVisible());
    }
    VbTimer *refresh_timer() const { return control<VbTimer>(w->advertising(), "Timer_update"); }
    // -1 when no row has the title.
    int row_titled(QTreeWidget *list, const QString &title) const {
        return int(titles_of(list).indexOf(title));
    }
};

} // namespace

// run is the step that waits: the start-up notice, a refresh notice or a radio emission. action is
// what the user does meanwhile.
void TestJukeBoxes::user_acts_while_a_run_waits_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("action");
    QTest::newRow("start-up notice: QTV and Radio during the radio catalogue") << "start-up notice"
                                                                               << "open QTV and Radio";
    QTest::newRow("refresh notice: QTV during the video catalogue") << "refresh notice"
                                                                    << "open QTV";
    QTest::newRow("refresh notice: Radio during the radio catalogue") << "refresh notice"
                                                                      << "open Radio";
    QTest::newRow("refresh notice: Search left open over three refreshes") << "refresh notice"
                                                                           << "leave Search open";
    QTest::newRow("radio emission: a second emission during its configuration") << "radio emission"
                                                                                << "click a second emission";
    QTest::newRow("radio emission: the juke box closed during its configuration") << "radio emission"
                                                                                  << "close the juke box";
    QTest::newRow("radio emission: news-window Update while it plays") << "radio emission"
                                                                       << "press Update";
}

// While a run waits the window answers: what the user then does stays theirs, and the run goes
// on only with what is still its own.
void TestJukeBoxes::user_acts_while_a_run_waits() {
    QFETCH(QString, run);
    QFETCH(QString, action);
    // Advertisements on, refreshed every minute; the catalogues hold as many programmes as known.
    WaitingRun s({{8, "123001"}, {35, "4"}, {36, "2"}});
    const QString radio_catalogue = "/radio/emission/config.xml";

    if (run == "start-up notice") {
        // The radio catalogue comes 3 s late, which keeps the start-up notice step waiting.
        s.late(radio_catalogue, s.radio_catalogue);
        QVERIFY(s.start());
        // Once it has been asked for, the step is waiting, and the announcement cannot come before
        // the step ends.
        QTRY_COMPARE_WITH_TIMEOUT(s.asked(radio_catalogue), 1, 30000);
        QVERIFY(!s.w->media().announced());
        // Every way into a juke box stays shut while the notice step waits.
        QVERIFY(!s.enabled("mnu_qtv"));
        QVERIFY(!s.enabled("mnu_viewer"));
        QVERIFY(!s.enabled("mnu_radio"));
        // The side list may not exist; where it does, it has to be disabled as well.
        if (auto *side = s.w->findChild<QTreeWidget *>("ListView_audio")) QVERIFY(!side->isEnabled());
        // Triggering the disabled entries opens nothing.
        s.w->menu("mnu_qtv")->trigger();
        s.w->menu("mnu_viewer")->trigger();
        QVERIFY(!s.juke_box_open());
        QTRY_VERIFY_WITH_TIMEOUT(s.w->media().announced(), 30000);
        QVERIFY(s.enabled("mnu_qtv"));
        QVERIFY(s.enabled("mnu_viewer"));
        QVERIFY(s.enabled("mnu_radio"));
        // Once the step ends, the refresh cycle is armed and no message was shown.
        QVERIFY(s.refresh_timer()->isActive());
        QCOMPARE(prompts::count("message"), 0);
        return;
    }

    QVERIFY(s.start());
    QTRY_VERIFY_WITH_TIMEOUT(s.w->media().announced(), 30000);
    wait_for_start_up(*s.w);
    // Prompts from the start-up are not counted.
    prompts::record().clear();
    Advertising &ads = s.w->advertising();
    QVERIFY(s.refresh_timer()->isActive());

    if (run == "refresh notice" && action != "leave Search open") {
        // The catalogue asked for while the user opens its juke box comes late, and has grown.
        const bool video = action == "open QTV";
        const QString path = video ? "/radio/video.xml" : radio_catalogue;
        // Counts taken before the refresh, so each wait is for exactly one new request.
        const qsizetype before = s.asked(path), radio_before = s.asked(radio_catalogue);
        if (video)
            s.late(path, videos(s.base, 6));
        else
            s.late(path, s.radio_catalogue);
        const qsizetype pages = s.pages();
        // Starts the refresh by hand; the catalogue check comes after the page.
        ads.Timer_update_Timer();
        QTRY_COMPARE_WITH_TIMEOUT(s.asked(path), before + 1, 30000);
        s.w->menu(video ? "mnu_qtv" : "mnu_viewer")->trigger();
        QVERIFY(s.juke_box_open());
        QVERIFY(!s.refresh_timer()->isActive()); // held while the juke box is open
        // The check goes on to its end: the radio half has read its catalogue.
        QTRY_COMPARE_WITH_TIMEOUT(s.asked(radio_catalogue), radio_before + 1, 30000);
        // With every request done, any notice would already be showing.
        WaitingRun::quiet();
        JukeBoxWindow *box = video ? static_cast<JukeBoxWindow *>(s.w->media().video_if_loaded())
                                   : static_cast<JukeBoxWindow *>(s.w->media().audio_if_loaded());
        QVERIFY(box && box->isVisible());
        QVERIFY(!s.w->dialog()->isVisible()); // no notice over the user's own juke box
        QVERIFY(!s.enabled("mnu_qtv") && !s.enabled("mnu_viewer"));
        QCOMPARE(prompts::count("message"), 0);
        box->close();
        QVERIFY(s.enabled("mnu_qtv") && s.enabled("mnu_viewer"));
        // Closing the juke box arms the refresh cycle again.
        QVERIFY(s.refresh_timer()->isActive());
        ads.Timer_update_Timer();
        // Two pages more: the refresh started earlier and this one.
        QTRY_COMPARE_WITH_TIMEOUT(s.pages(), pages + 2, 30000);
        return;
    }

    if (run == "refresh notice") {
        // Grown: each refresh has a notice to give.
        s.server.serve("/radio/video.xml", videos(s.base, 6), "text/xml");
        Dialog *d = s.w->dialog();
        bool refreshed = false;
        // The search question is modal; the three refreshes run from inside it while it holds the
        // test.
        when_modal<Dialog>(
            [&](Dialog *search) {
                const auto three_refreshes = [&] {
                    for (int k = 1; k <= 3; ++k) {
                        const qsizetype pages = s.pages();
                        ads.Timer_update_Timer();
                        // Only the first tick asks for the page, and only that one is waited for.
                        if (k == 1) QTRY_COMPARE_WITH_TIMEOUT(s.pages(), pages + 1, 30000);
                        WaitingRun::quiet();
                        // The first refresh is still under way, its notice waiting behind the
                        // question: the next ticks start no second one.
                        if (k > 1) QCOMPARE(s.pages(), pages);
                    }
                    refreshed = true;
                };
                three_refreshes();
                // Answered in any case: the search question holds the test until it closes.
                QTest::mouseClick(control<QPushButton>(*search, "CancelButton"), Qt::LeftButton);
            },
            s.w.get());
        s.w->menu("mnu_rechercher")->trigger();
        // The handler ran all three refreshes before the search question closed.
        QVERIFY(refreshed);
        int notices = 0;
        // Closes every notice that shows, until no question is open and no request waits; exactly
        // one notice must have come.
        for (;;) {
            QTRY_VERIFY_WITH_TIMEOUT(d->isVisible() || (!d->question_open() && !inet::Transfer::busy()),
                                     30000);
            if (!d->isVisible()) break;
            QCOMPARE(d->windowTitle(), s.w->texts().at(309));
            ++notices;
            d->close();
        }
        WaitingRun::quiet();
        QVERIFY(!d->question_open());
        QCOMPARE(notices, 1);
        return;
    }

    // The radio: an emission with pictures, its configuration late when asked for.
    s.w->menu("mnu_viewer")->trigger();
    settle(*s.w);
    // QPointer turns null when the juke box is deleted, which the close case waits for.
    QPointer<frm_audio> a = s.w->media().audio_if_loaded();
    QVERIFY(a);
    QTreeWidget *list = control<QTreeWidget>(*a, "ListView_audio");
    const QString config = "/e1/configEmission.xml";
    if (action == "press Update") {
        click_row(list, s.row_titled(list, "First"));
        settle(*s.w);
        // The emission with pictures plays its 128 sound.
        QCOMPARE(s.player->urls, QStringList({s.base + "/e1/s.mp3"}));
        QVERIFY(control<QTimer>(*a, "Timer1")->isActive());
        wait_for_runs();
        // The news window's Update, its forum feed answered late.
        s.late("/aquaforum/rss.php", "<rss></rss>");
        QWidget *news = s.w->feeds().css();
        QPushButton *update = control<QPushButton>(*news, "cmd_update");
        QVERIFY(update->isEnabled());
        const qsizetype feeds = s.asked("/aquaforum/rss.php");
        update->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.asked("/aquaforum/rss.php"), feeds + 1, 30000);
        // A request is still pending while the ticks below run.
        QVERIFY(inet::Transfer::busy());
        QPlainTextEdit *text = control<QPlainTextEdit>(*a, "Text1");
        // Ticks at 1 s and 3 s update the position in the text even though the feed still waits.
        for (int second : {1, 3}) {
            s.player->at = second * 1000;
            a->Timer1_Timer();
            QVERIFY2(text->toPlainText().contains(QString("Position Lecteur: 00:00:0%1").arg(second)),
                     qPrintable(text->toPlainText()));
        }
        // The picture due at 2 s is asked for while the feed still waits.
        QTRY_COMPARE_WITH_TIMEOUT(s.asked("/img/a.png"), 1, 30000);
        wait_for_runs();
        return;
    }

    s.late(config, s.first_configuration);
    click_row(list, s.row_titled(list, "First"));
    // The configuration request is now pending.
    QTRY_COMPARE_WITH_TIMEOUT(s.asked(config), 1, 30000);
    if (action == "click a second emission") {
        click_row(list, s.row_titled(list, "Second"));
        settle(*s.w);
        // Only the second emission's sound plays; the first one's late configuration starts
        // nothing.
        QCOMPARE(s.player->urls, QStringList({s.base + "/e2/s.mp3"}));
    } else {
        a->close();
        // The juke box is deleted once its close has gone through.
        QTRY_VERIFY_WITH_TIMEOUT(!a, 30000); // unloaded
        QVERIFY(s.enabled("mnu_viewer"));
    }
    QTest::qWait(0);
    // Neither action brings a message.
    QCOMPARE(prompts::count("message"), 0);
}

// Memory runs out at the end of the start-up's notice step, after its catalogues came: the step
// ends as one whose catalogues did not come, every way into a juke box is open again, and the
// start-up and the refresh cycle go on.
void TestJukeBoxes::start_up_notice_out_of_memory() {
    // Same setup as the start-up notice case, its radio catalogue 3 s late.
    WaitingRun s({{8, "123001"}, {35, "4"}, {36, "2"}});
    const QString radio_catalogue = "/radio/emission/config.xml";
    s.late(radio_catalogue, s.radio_catalogue);
    QVERIFY(s.start());
    // Once armed, the step's next look at whether the program is ending throws, as an
    // allocation that failed there would.
    const auto armed = std::make_shared<bool>(false), thrown = std::make_shared<bool>(false);
    frm_merovandilstek *frame = s.w.get();
    // Takes the place of the check the media object uses to ask whether the program is unloaded;
    // unarmed, it returns the window's own unloaded().
    s.w->media().set_unloaded([frame, armed, thrown] {
        // exchange clears the flag, so only the first call after arming throws.
        if (std::exchange(*armed, false)) {
            *thrown = true;
            throw std::bad_alloc();
        }
        return frame->unloaded();
    });
    // The step is waiting for its catalogue, so arming now makes the throw come at the step's end.
    QTRY_COMPARE_WITH_TIMEOUT(s.asked(radio_catalogue), 1, 30000);
    QVERIFY(!s.enabled("mnu_radio"));
    *armed = true;
    QTRY_VERIFY_WITH_TIMEOUT(*thrown, 30000);
    // The announcement still comes after the throw.
    QTRY_VERIFY_WITH_TIMEOUT(s.w->media().announced(), 30000);
    wait_for_start_up(*s.w);
    QVERIFY(s.enabled("mnu_qtv"));
    QVERIFY(s.enabled("mnu_viewer"));
    QVERIFY(s.enabled("mnu_radio"));
    if (auto *side = s.w->findChild<QTreeWidget *>("ListView_audio")) QVERIFY(side->isEnabled());
    // The windows the step read its catalogues with went, as after any notice step.
    QVERIFY(!s.w->media().video_if_loaded());
    QVERIFY(!s.w->media().audio_if_loaded());
    QCOMPARE(prompts::count("message"), 0);

    // The refresh cycle goes on: its next tick asks for the page again.
    QVERIFY(s.refresh_timer()->isActive());
    // Page count taken before the tick, so exactly one more is waited for.
    const qsizetype pages = s.pages();
    s.w->advertising().Timer_update_Timer();
    QTRY_COMPARE_WITH_TIMEOUT(s.pages(), pages + 1, 30000);
    WaitingRun::quiet();
    // The juke box opens from its entry.
    s.w->menu("mnu_qtv")->trigger();
    QVERIFY(s.juke_box_open());
    settle(*s.w);
    // The full catalogue of four fills the list.
    QCOMPARE(titles_of(control<QTreeWidget>(*s.w->media().video_if_loaded(), "ListView_vidéo")).size(), 4);
}

// Builds a QApplication, not a QCoreApplication, since the tests show widgets; qExec runs every
// test slot with its data rows.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    TestJukeBoxes t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_juke_boxes.moc"
