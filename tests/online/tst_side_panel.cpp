#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "online/side_panel.h"
#include "platform/core/own_messages.h"
#include "platform/core/vb_timer.h"
#include "records/core/record_store.h"
#include "records/photos.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "support/chat_helpers.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "support/without_modules.h"
#include "widgets/picture_box.h"
#include "window/application.h"
#include "window/frm_merovandilstek.h"

// The side panel of a wide window, on a screen wide enough for it: switched on and off by the
// window's width, its three tabs, the slide show, the idle view and the ticker's click.
class TestSidePanel : public QObject {
    Q_OBJECT
private slots:
    void widening_and_narrowing();
    void juke_box_lists_filled_after_widening();
    void idle_view_and_back();
    void slide_show_steps();
    void next_photo_decoded_ahead();
    void ticker_click_data();
    void ticker_click();
    void chat_tab_without_web_view();
    void chat_tab_helper_ending_is_told();
};

namespace {

const QChar c251(0xFB), c252(0xFC), c253(0xFD), c254(0xFE), c255(0xFF);

QString entry(const QString &number, const QString &path) {
    return QChar('[') + number + QChar(']') + path + c254 + QStringLiteral("caption") + c255 +
           QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0") + c253 + QStringLiteral("00") + c252 +
           QStringLiteral("00") + c251;
}

void set_inner_width(frm_merovandilstek &w, int width) {
    w.resize(width + w.width() - w.inner_size().width(), w.height());
    QTRY_COMPARE(w.inner_size().width(), width);
}

void click_tab(frm_merovandilstek &w, int index) {
    QTest::mouseClick(control<QTabBar>(w, "TabStrip2"), Qt::LeftButton, {},
                      control<QTabBar>(w, "TabStrip2")->tabRect(index).center());
}

// The tab strip's place as the panel lays it out beside the second banner, which moves first.
QRect expected_strip(frm_merovandilstek &w) {
    const QLabel *ban1 = control<QLabel>(w, "pct_ban1"), *ban2 = control<QLabel>(w, "pct_ban2");
    const int top = ban1->y();
    const int left = control<QTabBar>(w, "TabStrip1")->x() + ban1->width() + 30 + ban2->width() + 5;
    return QRect(left, top, w.inner_size().width() - left - 5,
                 control<QLabel>(w, "lbl_flash")->y() - 10 - top);
}

// How far apart two pictures of the same size are: the mean difference of their channels.
double difference(const QImage &a, const QImage &b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 255;
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// What a pane shows, against a picture stretched over the pane.
double shows(QWidget *pane, const QImage &picture) {
    const QImage seen = pane->grab().toImage();
    return difference(seen, picture.scaled(seen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage plain(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

struct Window {
    HttpServer server;
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    Window() {
        server.use_as_maker_server();
        server.serve(QStringLiteral("/chat.php"), test_chat_page);
        folder.write_settings();
        w = std::make_unique<frm_merovandilstek>();
    }
};

} // namespace

void TestSidePanel::widening_and_narrowing() {
    Window s;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SidePanel &panel = w.side_panel();
    // The slide show runs from the window's creation; nothing of the panel is made at start.
    QVERIFY(control<QTimer>(w, "Timer_qvr_plus")->isActive());
    QCOMPARE(control<QTimer>(w, "Timer_qvr_plus")->interval(), 20000);
    QVERIFY(!panel.built());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("pct_qvr_plus1")));

    set_inner_width(w, 1100);
    QVERIFY(!w.side_panel().qvr_plus_actif());
    QVERIFY(!panel.built());
    QVERIFY(control<QTabBar>(w, "TabStrip2")->isHidden());

    set_inner_width(w, 1300);
    QVERIFY(w.side_panel().qvr_plus_actif());
    QVERIFY(panel.built());
    // The feed lists below the record list, half its width each, headed by the minutes left.
    const QWidget *records = control<QTreeView>(w, "ListView1");
    QTreeWidget *forum = control<QTreeWidget>(w, "ListView_forum"),
                *news = control<QTreeWidget>(w, "ListView_News");
    QVERIFY(forum->isVisible() && news->isVisible());
    const QRect forum_place(records->x(), records->y() + records->height() + 10, records->width() / 2, 150);
    QCOMPARE(forum->geometry(), forum_place);
    QCOMPARE(news->geometry(), forum_place.translated(forum_place.width(), 0));
    const QString minutes = QString::number(w.advertising().minutes_left());
    QCOMPARE(forum->headerItem()->text(0),
             QStringLiteral("Last messages on the Forum Updating in: ") + minutes + QStringLiteral(" min."));
    QCOMPARE(news->headerItem()->text(0),
             QStringLiteral("Last News Updating in: ") + minutes + QStringLiteral(" min."));
    QCOMPARE(news->columnWidth(0), news->width() - 39);
    QCOMPARE(forum->palette().color(QPalette::Base), QColor(Qt::black));
    QVERIFY(control<QTabBar>(w, "TabStrip2")->isVisible());
    QCOMPARE(control<QTabBar>(w, "TabStrip2")->currentIndex(), 0);
    const QRect strip = expected_strip(w);
    QCOMPARE(control<QTabBar>(w, "TabStrip2")->geometry(), strip);
    QCOMPARE(control<QTreeView>(w, "ListView1")->height(), w.inner_size().height() - 650);
    QCOMPARE(control<QPushButton>(w, "cmd_annuler")->pos(),
             QPoint(control<QTreeView>(w, "ListView1")->x() + control<QTreeView>(w, "ListView1")->width() + 8,
                    control<QTreeView>(w, "ListView1")->y()));
    QCOMPARE(control<QPushButton>(w, "cmd_sortir_sauver")->y(),
             control<QTreeView>(w, "ListView1")->y() + 5 * 35);
    QCOMPARE(control<QLabel>(w, "pct_vign1")->x(),
             control<QLineEdit>(w, "txt_photo")->x() + control<QLineEdit>(w, "txt_photo")->width() + 10);
    // The first step shows the default picture, lying, in all three panes.
    QVERIFY(panel.last_path().isEmpty());
    const QImage default_picture(source_resources() + QStringLiteral("/@qv.jpg"));
    QVERIFY(!default_picture.isNull());
    const int pane_width = strip.width() - 20;
    const int pane_height = qRound(pane_width * 0.75);
    const QRect pane1(strip.left() + 10, strip.top() + 30, pane_width, pane_height);
    QTRY_COMPARE(control<QWidget>(w, "pct_qvr_plus1")->geometry(), pane1);
    QCOMPARE(control<QWidget>(w, "pct_qvr_plus2")->geometry(),
             QRect(strip.left() + 10, qRound(strip.top() + (strip.height() - pane_width * 0.75) / 2),
                   pane_width, pane_height));
    QCOMPARE(control<QWidget>(w, "pct_qvr_plus3")->geometry(),
             QRect(strip.left() + 10, qRound(strip.top() + strip.height() - pane_width * 0.75 - 30),
                   pane_width, pane_height));
    for (QWidget *p : {control<QWidget>(w, "pct_qvr_plus1"), control<QWidget>(w, "pct_qvr_plus2"),
                       control<QWidget>(w, "pct_qvr_plus3")}) {
        QVERIFY(p->isVisible());
        QVERIFY2(shows(p, default_picture) < 20, qPrintable(p->objectName()));
    }
    QVERIFY(control<QTreeWidget>(w, "ListView_vidéo")->isHidden());
    QVERIFY(control<QWidget>(w, "chat_area")->isHidden());
    save_screenshot(&w, QStringLiteral("side_panel_1300_photos"));

    // Wider still: the panel stays as it was laid out.
    set_inner_width(w, 1500);
    QVERIFY(w.side_panel().qvr_plus_actif());
    QCOMPARE(control<QTabBar>(w, "TabStrip2")->geometry(), strip);
    QCOMPARE(forum->geometry(), forum_place);

    // The juke-box lists, headed, the list colour behind black text.
    click_tab(w, 1);
    QVERIFY(control<QTreeWidget>(w, "ListView_vidéo")->isVisible());
    QVERIFY(control<QTreeWidget>(w, "ListView_audio")->isVisible());
    QVERIFY(control<QWidget>(w, "pct_qvr_plus1")->isHidden());
    QCOMPARE(control<QTreeWidget>(w, "ListView_vidéo")->headerItem()->text(0), QStringLiteral("QVR TV"));
    QCOMPARE(control<QTreeWidget>(w, "ListView_audio")->headerItem()->text(0),
             QStringLiteral("QVR Radio Viewer"));
    QCOMPARE(control<QTreeWidget>(w, "ListView_vidéo")->geometry(),
             QRect(strip.left(), strip.top() + 25, strip.width(), (strip.height() - 25) / 2));
    QCOMPARE(control<QTreeWidget>(w, "ListView_audio")->y(),
             control<QTreeWidget>(w, "ListView_vidéo")->y() +
                 control<QTreeWidget>(w, "ListView_vidéo")->height());
    QCOMPARE(control<QTreeWidget>(w, "ListView_vidéo")->columnWidth(0), strip.width() - 39);
    save_screenshot(&w, QStringLiteral("side_panel_1500_lists"));

    // The chat, fetched again at each selection of its tab.
    click_tab(w, 2);
    QVERIFY(control<QWidget>(w, "chat_area")->isVisible());
    QVERIFY(control<QTreeWidget>(w, "ListView_vidéo")->isHidden());
    QVERIFY(w.findChild<QWidget *>("WebBrowser1"));
    QCOMPARE(control<QWidget>(w, "WebBrowser1")->objectName(), QStringLiteral("WebBrowser1"));
    QCOMPARE(control<QWidget>(w, "chat_area")->geometry(),
             QRect(strip.left(), strip.top() + 25, strip.width(), strip.height() - 25));
    QTRY_COMPARE_WITH_TIMEOUT(s.server.requests_for(QStringLiteral("/chat.php")).size(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(control<QWidget>(w, "WebBrowser1")->property("title").toString(),
                              QStringLiteral("Chat room"), 15000);
    click_tab(w, 2);
    QTRY_COMPARE_WITH_TIMEOUT(s.server.requests_for(QStringLiteral("/chat.php")).size(), 2, 15000);
    // The page is drawn, over the whole place the tab keeps for it.
    QVERIFY(save_screenshot_with_chat(&w, control<QWidget>(w, "WebBrowser1"),
                                      QStringLiteral("side_panel_1500_chat")));
    click_tab(w, 0);
    QVERIFY(control<QWidget>(w, "chat_area")->isHidden());
    QVERIFY(control<QWidget>(w, "pct_qvr_plus2")->isVisible());
    QCOMPARE(s.server.requests_for(QStringLiteral("/chat.php")).size(), 2);
    click_tab(w, 1);

    // Narrower than the panel needs: off, and the record list gets its height back.
    set_inner_width(w, 1000);
    QVERIFY(!w.side_panel().qvr_plus_actif());
    QVERIFY(control<QTabBar>(w, "TabStrip2")->isHidden());
    for (QWidget *c : std::initializer_list<QWidget *>{
             control<QWidget>(w, "pct_qvr_plus1"), control<QWidget>(w, "pct_qvr_plus2"),
             control<QWidget>(w, "pct_qvr_plus3"), control<QTreeWidget>(w, "ListView_vidéo"),
             control<QTreeWidget>(w, "ListView_audio"), control<QWidget>(w, "chat_area")})
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    QVERIFY(forum->isHidden() && news->isHidden());
    QCOMPARE(control<QTreeView>(w, "ListView1")->height(), w.inner_size().height() - 500);
    save_screenshot(&w, QStringLiteral("side_panel_1000_off"));

    // Wide again: laid out afresh, first tab and default picture.
    set_inner_width(w, 1300);
    QVERIFY(w.side_panel().qvr_plus_actif());
    QCOMPARE(control<QTabBar>(w, "TabStrip2")->currentIndex(), 0);
    QVERIFY(forum->isVisible() && news->isVisible());
    QVERIFY(control<QWidget>(w, "pct_qvr_plus1")->isVisible());
}

void TestSidePanel::juke_box_lists_filled_after_widening() {
    // The catalogues read at start-up for the new-programme notice fill the side panel's lists
    // when the window is widened afterwards, without asking the server again.
    HttpServer server;
    server.use_as_maker_server();
    const QString base = server.base_url();
    server.serve(QStringLiteral("/radio/emission/Category.xml"),
                 "<DSCategory>\n<Category>\n<Id>1</Id>\n<Lib>Koi</Lib>\n</Category>\n</DSCategory>",
                 "text/xml");
    server.serve(QStringLiteral("/radio/video.xml"),
                 ("<DSVid>\n"
                  "<File>" +
                  base +
                  "/v/1.webm</File>\n<Title>Koi feeding</Title>\n<Id>1</Id>\n<Category>1</Category>\n"
                  "<File>" +
                  base +
                  "/v/3.webm</File>\n<Title>Pond life</Title>\n<Id>3</Id>\n<Category>1</Category>\n"
                  "<File>" +
                  base +
                  "/v/2.webm</File>\n<Title>Water lilies</Title>\n<Id>2</Id>\n<Category>1</Category>\n"
                  "</DSVid>")
                     .toUtf8(),
                 "text/xml");
    server.serve(QStringLiteral("/radio/emission/config.xml"),
                 ("<DSParamEmission>\n"
                  "<Folder>" +
                  base +
                  "/e3</Folder>\n<Title>Talk</Title>\n<Id>3</Id>\n<Category>1</Category>\n"
                  "<Folder>" +
                  base +
                  "/e7</Folder>\n<Title>Radio koi</Title>\n<Id>7</Id>\n<Category>1</Category>\n"
                  "</DSParamEmission>")
                     .toUtf8(),
                 "text/xml");
    server.serve(QStringLiteral("/e3/configEmission.xml"), "<DSEmission>\n</DSEmission>", "text/xml");
    // Mode 0 announces new programmes at start-up; the counts known equal the catalogues'.
    StartedProgram p({},
                     {{8, QStringLiteral("000010")}, {35, QStringLiteral("3")}, {36, QStringLiteral("2")}});
    frm_merovandilstek &w = p.window();
    wait_for_start_up(w);
    QCOMPARE(server.requests_for(QStringLiteral("/radio/video.xml")).size(), 1);
    QCOMPARE(server.requests_for(QStringLiteral("/radio/emission/config.xml")).size(), 1);
    QVERIFY(!w.findChild<QTreeWidget *>(QStringLiteral("ListView_vidéo")));

    QVERIFY(QTest::qWaitForWindowExposed(&w));
    set_inner_width(w, 1300);
    click_tab(w, 1);
    auto *videos = control<QTreeWidget>(w, QStringLiteral("ListView_vidéo"));
    auto *radio = control<QTreeWidget>(w, QStringLiteral("ListView_audio"));
    QVERIFY(videos->isVisible() && radio->isVisible());
    auto titles = [](QTreeWidget *list) {
        QStringList out;
        for (int k = 0; k < list->topLevelItemCount(); ++k)
            out << list->topLevelItem(k)->text(0);
        return out;
    };
    // The juke boxes' order: the highest number first.
    QCOMPARE(titles(videos), (QStringList{QStringLiteral("Pond life"), QStringLiteral("Water lilies"),
                                          QStringLiteral("Koi feeding")}));
    QCOMPARE(titles(radio), (QStringList{QStringLiteral("Radio koi"), QStringLiteral("Talk")}));
    QVERIFY(videos->isEnabled() && radio->isEnabled());
    QCOMPARE(server.requests_for(QStringLiteral("/radio/video.xml")).size(), 1);
    QCOMPARE(server.requests_for(QStringLiteral("/radio/emission/config.xml")).size(), 1);
    save_screenshot(&w, QStringLiteral("side_panel_juke_box_lists"));

    // A click on the second radio title opens the radio juke box, which plays that emission.
    const QRect second = radio->visualItemRect(radio->topLevelItem(1));
    QTest::mouseClick(radio->viewport(), Qt::LeftButton, {}, second.center());
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for(QStringLiteral("/e3/configEmission.xml")).size(), 1, 20000);
    QVERIFY(server.requests_for(QStringLiteral("/e7/configEmission.xml")).isEmpty());
    // The juke box is open: both lists take no click until it closes.
    QWidget *juke_box = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frm_audio") && top->isVisible()) juke_box = top;
    QVERIFY(juke_box);
    QVERIFY(!videos->isEnabled() && !radio->isEnabled());
    juke_box->close();
    QTRY_VERIFY(videos->isEnabled() && radio->isEnabled());
}

void TestSidePanel::idle_view_and_back() {
    Window s;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    set_inner_width(w, 1300);
    QTreeWidget *forum = control<QTreeWidget>(w, "ListView_forum"),
                *news = control<QTreeWidget>(w, "ListView_News");
    QVERIFY(forum->isVisible() && news->isVisible());
    click_tab(w, 2);
    QTRY_COMPARE_WITH_TIMEOUT(s.server.requests_for(QStringLiteral("/chat.php")).size(), 1, 15000);

    // The idle countdown runs out.
    w.settings().set_keeping_saved_state(SettingsLine::idle_delay, QStringLiteral("1"));
    w.idle_countdown().restart();
    w.idle_countdown().tick();
    QVERIFY(w.idle_countdown().idle());
    QVERIFY(control<QTabBar>(w, "TabStrip2")->isHidden());
    QVERIFY(control<QWidget>(w, "chat_area")->isHidden());
    QVERIFY(forum->isHidden() && news->isHidden());
    save_screenshot(&w, QStringLiteral("side_panel_idle"));

    // A click on the background brings everything back, the chat tab loading its page again.
    QTest::mouseClick(control<PictureBox>(w, "Pct_background"), Qt::LeftButton, {},
                      QPoint(control<PictureBox>(w, "Pct_background")->width() - 20, 5));
    QVERIFY(!w.idle_countdown().idle());
    QVERIFY(control<QTabBar>(w, "TabStrip2")->isVisible());
    QVERIFY(control<QWidget>(w, "chat_area")->isVisible());
    QVERIFY(control<QWidget>(w, "pct_qvr_plus1")->isHidden());
    QVERIFY(forum->isVisible() && news->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(s.server.requests_for(QStringLiteral("/chat.php")).size(), 2, 15000);
    QVERIFY(save_screenshot_with_chat(&w, control<QWidget>(w, "WebBrowser1"),
                                      QStringLiteral("side_panel_back_from_idle")));
}

void TestSidePanel::slide_show_steps() {
    QTemporaryDir photos;
    const QString lying = photos.filePath(QStringLiteral("lying.jpg"));
    const QString standing = photos.filePath(QStringLiteral("standing.jpg"));
    QVERIFY(plain(QSize(800, 600), QColor(200, 30, 30)).save(lying, "JPEG", 95));
    QVERIFY(plain(QSize(600, 800), QColor(30, 30, 200)).save(standing, "JPEG", 95));

    Window s;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SidePanel &panel = w.side_panel();
    RecordTable table;
    table.dimension(40);
    table.set(1, RecordValue(QStringLiteral("ANALYSE")));
    table.set(21, RecordValue(QStringLiteral("POISSON")));
    table.set(28, RecordValue(entry(QStringLiteral("001"), lying) + entry(QStringLiteral("002"), standing)));
    w.records().replace(table, 2);
    // Each step's photo is drawn at the step before it (switching on draws the first), so the
    // draws of the three steps below are queued before.
    // 1. The analysis drawn first is passed over; the fish's standing photo goes to pane 2.
    // 2. The lying photo in pane 3. 3. The standing photo in pane 1.
    QList<int> numbers = {0, 1, 1, 1, 1, 0, 2, 1, 1, 0};
    panel.set_draw([&numbers](int m) {
        const int n = numbers.isEmpty() ? 0 : numbers.takeFirst();
        return std::min(n, m - 1);
    });
    set_inner_width(w, 1300);
    QVERIFY(panel.last_path().isEmpty()); // switching on shows the default picture, whatever the records
    const QRect strip = control<QTabBar>(w, "TabStrip2")->geometry();
    const QRect default_pane1 = control<QWidget>(w, "pct_qvr_plus1")->geometry();

    panel.Timer_qvr_plus_Timer(); // a tick of the slide show
    QTRY_COMPARE(panel.decodings(), 0);
    QCOMPARE(panel.last_path(), standing);
    const int h = strip.width() - 20;
    QCOMPARE(control<QWidget>(w, "pct_qvr_plus2")->geometry(),
             QRect(qRound(strip.left() + (strip.width() - h * 0.75) / 2),
                   qRound(strip.top() + (strip.height() - h) / 2.0), qRound(h * 0.75), h));
    QVERIFY(shows(control<QWidget>(w, "pct_qvr_plus2"), plain(QSize(3, 4), QColor(30, 30, 200))) < 12);
    // The other panes keep what they showed.
    QCOMPARE(control<QWidget>(w, "pct_qvr_plus1")->geometry(), default_pane1);

    panel.Timer_qvr_plus_Timer(); // a tick of the slide show
    QTRY_COMPARE(panel.decodings(), 0);
    QCOMPARE(panel.last_path(), lying);
    QCOMPARE(control<QWidget>(w, "pct_qvr_plus3")->geometry(),
             QRect(strip.left() + 10, qRound(strip.top() + strip.height() - (strip.width() - 20) * 0.75 - 30),
                   strip.width() - 20, qRound((strip.width() - 20) * 0.75)));
    QVERIFY(shows(control<QWidget>(w, "pct_qvr_plus3"), plain(QSize(4, 3), QColor(200, 30, 30))) < 12);
    save_screenshot(&w, QStringLiteral("side_panel_slide_show"));

    // A deleted photo: the drawn pane shows the previous picture again, placed as a lying one,
    // though the photo was decoded ahead of its step.
    QTRY_COMPARE(panel.decodings_ahead(), 0);
    QVERIFY(QFile::remove(standing));
    panel.Timer_qvr_plus_Timer(); // a tick of the slide show
    QTRY_COMPARE(panel.decodings(), 0);
    QCOMPARE(panel.last_path(), lying);
    QCOMPARE(control<QWidget>(w, "pct_qvr_plus1")->geometry(), default_pane1);
    QVERIFY(shows(control<QWidget>(w, "pct_qvr_plus1"), plain(QSize(4, 3), QColor(200, 30, 30))) < 12);
}

void TestSidePanel::next_photo_decoded_ahead() {
    // The next step's photo is decoded while the show waits: its step paints it at once. A
    // change of the records or of the photo's file by then is heeded.
    QTemporaryDir photos;
    const QString red = photos.filePath(QStringLiteral("red.jpg"));
    const QString blue = photos.filePath(QStringLiteral("blue.jpg"));
    QVERIFY(plain(QSize(800, 600), QColor(200, 30, 30)).save(red, "JPEG", 95));
    QVERIFY(plain(QSize(800, 600), QColor(30, 30, 200)).save(blue, "JPEG", 95));
    Window s;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SidePanel &panel = w.side_panel();
    auto fish_with = [&](const QString &photo) {
        RecordTable table;
        table.dimension(20);
        table.set(1, RecordValue(QStringLiteral("POISSON")));
        table.set(8, RecordValue(entry(QStringLiteral("001"), photo)));
        w.records().replace(table, 1);
    };
    fish_with(red);
    panel.set_draw([](int) { return 0; });
    set_inner_width(w, 1300);
    QTRY_COMPARE(panel.decodings_ahead(), 0);
    panel.Timer_qvr_plus_Timer();
    QCOMPARE(panel.decodings(), 0);
    QCOMPARE(panel.last_path(), red);
    QVERIFY(shows(control<QWidget>(w, "pct_qvr_plus1"), plain(QSize(4, 3), QColor(200, 30, 30))) < 12);

    // The records now name another photo: the step draws again.
    QTRY_COMPARE(panel.decodings_ahead(), 0);
    fish_with(blue);
    panel.Timer_qvr_plus_Timer();
    QTRY_COMPARE(panel.decodings(), 0);
    QCOMPARE(panel.last_path(), blue);
    QVERIFY(shows(control<QWidget>(w, "pct_qvr_plus1"), plain(QSize(4, 3), QColor(30, 30, 200))) < 12);

    // The photo saved anew, green, after it was decoded ahead: its step decodes it again.
    QTRY_COMPARE(panel.decodings_ahead(), 0);
    QVERIFY(plain(QSize(800, 600), QColor(30, 200, 30)).save(blue, "JPEG", 95));
    // Saved later, as the user would save it: the modification time moves on, whatever the file
    // system's clock grain and however fast the save came.
    {
        QFile saved(blue);
        QVERIFY(saved.open(QIODevice::ReadWrite));
        QVERIFY(
            saved.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    panel.Timer_qvr_plus_Timer();
    QCOMPARE(panel.decodings(), 1);
    QTRY_COMPARE(panel.decodings(), 0);
    QVERIFY(shows(control<QWidget>(w, "pct_qvr_plus1"), plain(QSize(4, 3), QColor(30, 200, 30))) < 12);
}

void TestSidePanel::ticker_click_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::newRow("no link") << QString() << QList<QUrl>{};
    QTest::newRow("a link") << QStringLiteral("https://example.org/offer")
                            << QList<QUrl>{QUrl(QStringLiteral("https://example.org/offer"))};
}

void TestSidePanel::ticker_click() {
    QFETCH(QString, link);
    QFETCH(QList<QUrl>, opened);
    Window s;
    // The maker's page names the ticker's message and its link; the counter names the page.
    const QString page_path = QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm");
    s.server.serve(QStringLiteral("/pds-download/out.php"),
                   "<a href=\"" + (s.server.base_url() + page_path).toUtf8() + "\">go</a>");
    QByteArray page = "<html><body>\r\n";
    for (const QString &piece :
         {QStringLiteral("Merovandilstek"), QStringLiteral("1.31"), QStringLiteral("Francais"),
          QStringLiteral("flash"), QStringLiteral("Spring sale on all pond pumps!"), link,
          QStringLiteral("end Francais")})
        page += "<metqvr=\"" + piece.toUtf8() + "\">\r\n";
    s.server.serve(page_path, page + "</body></html>\r\n");
    UrlCatcher catcher;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    wait_for_startup_page(w);
    QVERIFY(w.advertising().page_loaded());
    QCOMPARE(w.advertising().ticker_link(), link);
    QTest::mouseClick(control<QLabel>(w, "lbl_flash"), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(catcher.urls(), opened);
}

// Run as installed without the web view's helper program: the test runs again in a copy of this
// executable, alone in a folder with no lib/ beside or above it.
void TestSidePanel::chat_tab_without_web_view() {
    if (!running_without_modules()) {
        bool passed = false;
        const QByteArray output = rerun_without_modules("chat_tab_without_web_view", &passed);
        QVERIFY2(passed, output.constData());
        return;
    }
    Window s;
    UrlCatcher catcher;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    set_inner_width(w, 1300);
    click_tab(w, 2);
    QVERIFY(!w.findChild<QWidget *>("WebBrowser1"));
    QVERIFY(control<QWidget>(w, "chat_area")->isVisible());
    QVERIFY(control<QLabel>(w, "chat_status")->isVisible());
    const QString why = w.texts().own(own_messages::chat_not_in_panel);
    QVERIFY(!why.isEmpty());
    QCOMPARE(control<QLabel>(w, "chat_status")->text(), why);
    // The tab says why; it neither fetches the page nor sends the user to a browser.
    click_tab(w, 2);
    // No web view is made, so nothing can ask for the page.
    QVERIFY(!w.findChild<QWidget *>("WebBrowser1"));
    QVERIFY(s.server.requests_for(QStringLiteral("/chat.php")).isEmpty());
    QVERIFY(catcher.urls().isEmpty());
    save_screenshot(&w, QStringLiteral("side_panel_chat_without_web_view"));
}

// The helper showing the chat tab's page is killed: the tab says the page went and how to have it
// back, and its next selection shows the page again with a new helper.
void TestSidePanel::chat_tab_helper_ending_is_told() {
    Window s;
    UrlCatcher catcher;
    frm_merovandilstek &w = *s.w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    set_inner_width(w, 1300);
    click_tab(w, 2);
    QTRY_COMPARE_WITH_TIMEOUT(control<QWidget>(w, "WebBrowser1")->property("title").toString(),
                              QStringLiteral("Chat room"), 15000);
    const QList<pid_t> helpers = chat_helpers();
    QCOMPARE(helpers.size(), 1);
    QCOMPARE(::kill(helpers.first(), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(control<QLabel>(w, "chat_status")->isVisible(), 15000);
    QCOMPARE(control<QLabel>(w, "chat_status")->text(), w.texts().own(own_messages::chat_page_ended));
    QTRY_VERIFY(!w.findChild<QWidget *>("WebBrowser1"));
    QVERIFY(catcher.urls().isEmpty());

    click_tab(w, 0);
    click_tab(w, 2);
    QTRY_COMPARE_WITH_TIMEOUT(control<QWidget>(w, "WebBrowser1")->property("title").toString(),
                              QStringLiteral("Chat room"), 15000);
    QVERIFY(control<QLabel>(w, "chat_status")->isHidden());
    QCOMPARE(chat_helpers().size(), 1);
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestSidePanel t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_side_panel.moc"
