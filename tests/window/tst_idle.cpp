/*
 * Tests the main window's idle view: how a background setting line is classified, how the part of
 * a picture to paint is computed, and what the background box shows for colours, pictures and
 * missing files. The rest drives the idle countdown. Each `restart()` loads the delay in minutes,
 * and each `tick()` takes one off. The tick that reaches zero hides the panes and greys the menus.
 * Clicks, menu titles and help bring things back, and `Montre_controles` restores the photo area,
 * search buttons and side panel by page. Each test builds its own window with `shown_window`, and
 * all tests share one `ProgramFolder` made in `initTestCase` for their pictures.
 */
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/side_panel.h"
#include "options/options_dialog.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/record_table.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_background.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/owners.h"
#include "support/program.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"
#include "window/idle_view.h"

namespace {
// A main window laid out and shown, as after the start-up, with the idle delay of `minutes`.
std::unique_ptr<frm_merovandilstek> shown_window(const QString &minutes) {
    // Sets up the window the way start-up would: an empty command line, the French texts read from
    // the resource folder, a list colour and the idle delay. `placement_boutons` runs before
    // `show()` so the panes have their places when tests read positions such as the thumbnails' x.
    auto w = std::make_unique<frm_merovandilstek>();
    w->read_command_line(QString());
    w->texts().set_texts(language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts);
    w->list().set_couleur_liste(QStringLiteral("&HEADFD7"));
    w->settings().set_keeping_saved_state(SettingsLine::idle_delay, minutes);
    w->placement_boutons();
    w->show();
    return w;
}

// What the idle view hides.
QList<QWidget *> panes(const frm_merovandilstek &w) {
    // The 19 widgets the idle view hides; `shown_panes` reports them in this order, so two calls
    // compare as equal lists only when the same panes are shown.
    return {control<QTabBar>(w, "TabStrip1"),         control<QTreeView>(w, "ListView1"),
            control<QTabBar>(w, "TabStrip2"),         control<QPlainTextEdit>(w, "txt_remarques"),
            control<QPushButton>(w, "cmd_poisson"),   control<QPushButton>(w, "cmd_plante"),
            control<QPushButton>(w, "cmd_matériel"),  control<QPushButton>(w, "cmd_analyse"),
            control<QPushButton>(w, "cmd_logbook"),   control<QPushButton>(w, "cmd_étang"),
            control<QPushButton>(w, "cmd_maladie"),   control<QComboBox>(w, "cbo_nom"),
            control<QPushButton>(w, "cmd_annuler"),   control<QPushButton>(w, "cmd_ajouter"),
            control<QPushButton>(w, "cmd_supprimer"), control<QPushButton>(w, "cmd_sortir_sauver"),
            control<QPushButton>(w, "cmd_modifier"),  control<QPushButton>(w, "cmd_accepter"),
            control<QLabel>(w, "pct_image")};
}
// Menu titles the idle view greys out and `Montre_controles` enables again; comparing
// `enabled_menus` with this whole list means every one is enabled.
const QStringList idle_menus = {"mnu_fichiers", "mnu_langue",     "mnu_affichage",
                                "mnu_imprimer", "mnu_rechercher", "mnu_option"};

// `isHidden` reads the widget's own hidden flag, not its parents' visibility, so it shows exactly
// what the idle view hid or showed.
QStringList shown_panes(const frm_merovandilstek &w) {
    QStringList names;
    for (QWidget *p : panes(w))
        if (!p->isHidden()) names << p->objectName();
    return names;
}

// Keeps the order of `idle_menus`, so a test can compare against a shorter list to check which
// titles stayed greyed, as after a background click with no record shown.
QStringList enabled_menus(const frm_merovandilstek &w) {
    QStringList names;
    for (const QString &m : idle_menus)
        if (w.menu(m)->isEnabled()) names << m;
    return names;
}

// A picture whose upper `red_rows` rows are red and the rest blue.
QString write_picture(const QString &folder, QSize size, int red_rows) {
    // Always writes `fond.png` in `folder`, so each call replaces the previous picture; every test
    // uses the returned path right away. For example, size 100 x 100 with 50 red rows gives a red
    // upper half.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    p.fillRect(0, 0, size.width(), red_rows, Qt::red);
    p.end();
    const QString path = folder + QStringLiteral("/fond.png");
    img.save(path);
    return path;
}

// Renders the widget into an image and reads one pixel in the widget's own coordinates, so it
// checks what is painted rather than a property.
QColor pixel(QWidget *w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y);
}
} // namespace

class TestIdle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kind_data();
    void kind();
    void source_rect_data();
    void source_rect();
    void background_data();
    void background();
    void missing_picture_then_default_colour();
    void picture_keeps_its_proportions();
    void wide_picture_is_not_stretched();
    void no_height_keeps_the_setting();
    void resize_while_the_options_hold_a_choice();
    void countdown_data();
    void countdown();
    void no_idle_view_during_work_data();
    void no_idle_view_during_work();
    void delay_zero_never_ticks();
    void click_on_background_brings_everything_back();
    void sheet_fields_leave_and_come_back_with_their_tab();
    void click_on_background_with_list_shown_does_nothing();
    void click_on_window_brings_everything_back();
    void menu_title_restarts_count_only_data();
    void menu_title_restarts_count_only();
    void logbook_search_buttons();
    void photo_area_data();
    void photo_area();
    void side_panel_comes_back_with_its_thumbnails();
    void help_leaves_the_idle_view();

private:
    // Made once for the whole test case; holds the `fond.png` each picture test writes, and gives
    // the path of `gone.jpg`, which is never created.
    std::unique_ptr<ProgramFolder> folder_;
};

void TestIdle::initTestCase() {
    folder_ = std::make_unique<ProgramFolder>();
}

// A line that is exactly the marker, or empty, is unset. Any number, negative or hexadecimal, is a
// colour. A path in either style is a picture. The last row shows that the marker must match
// whole: one trailing blank makes it colour text.
void TestIdle::kind_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    using K = idle_background::Kind;
    QTest::newRow("unset marker") << "Réservé Status" << int(K::unset);
    QTest::newRow("empty") << "" << int(K::unset);
    QTest::newRow("colour") << "12230281" << int(K::colour);
    QTest::newRow("button face") << "-2147483633" << int(K::colour);
    QTest::newRow("hexadecimal colour") << "&HEADFD7" << int(K::colour);
    QTest::newRow("windows path") << "C:\\images\\koi.jpg" << int(K::picture);
    QTest::newRow("path here") << "/home/u/koi.jpg" << int(K::picture);
    QTest::newRow("marker with a blank is a colour text") << "Réservé Status " << int(K::colour);
}

void TestIdle::kind() {
    QFETCH(QString, line);
    QFETCH(int, kind);
    // The enum is compared as an int because the data rows store it as an int column.
    QCOMPARE(int(idle_background::classify(line)), kind);
}

// The source keeps the picture's full width and takes height = width × area height / area width.
// For 1600 × 1200 on 1000 × 500 that gives 1600 × 800. For 800 × 600 on 400 × 300 it gives the
// whole picture. For 2000 × 500 on 1000 × 1000 it gives 2000 × 2000, more rows than the picture
// has.
void TestIdle::source_rect_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRectF>("source");
    QTest::newRow("taller picture loses its lower part")
        << QSize(1600, 1200) << QSize(1000, 500) << QRectF(0, 0, 1600, 800);
    QTest::newRow("same proportion") << QSize(800, 600) << QSize(400, 300) << QRectF(0, 0, 800, 600);
    QTest::newRow("wider picture reaches below its edge")
        << QSize(2000, 500) << QSize(1000, 1000) << QRectF(0, 0, 2000, 2000);
}

void TestIdle::source_rect() {
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(QRectF, source);
    // `source_rect` returns an optional-like value: present for any area with both sides above
    // zero, empty when the area has no width or no height (checked just below).
    const auto r = idle_background::source_rect(picture, area);
    QVERIFY(r);
    QCOMPARE(*r, source);
    QVERIFY(!idle_background::source_rect(picture, QSize(1000, 0)));
    QVERIFY(!idle_background::source_rect(picture, QSize(0, 500)));
}

// An unset or empty line is replaced by the stored default shown in the first two rows, with its
// colour. The other lines are kept as written. The hexadecimal row shows its lowest byte read as
// red.
void TestIdle::background_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("new settings file") << "Réservé Status"
                                       << "12230281" << QColor(137, 158, 186);
    QTest::newRow("empty") << ""
                           << "12230281" << QColor(137, 158, 186);
    QTest::newRow("red") << "255"
                         << "255" << QColor(255, 0, 0);
    QTest::newRow("hexadecimal") << "&HEADFD7"
                                 << "&HEADFD7" << QColor(0xD7, 0xDF, 0xEA);
    QTest::newRow("button face") << "-2147483633"
                                 << "-2147483633" << QApplication::palette().color(QPalette::Button);
}

// `set_saved(true)` before painting, and the check at the end, show that painting, even when it
// replaces an unset line by the default, leaves the settings marked saved.
void TestIdle::background() {
    QFETCH(QString, line);
    QFETCH(QString, stored);
    QFETCH(QColor, colour);
    auto w = shown_window(QStringLiteral("0"));
    w->settings().set_keeping_saved_state(SettingsLine::background, line);
    w->settings().set_saved(true);
    w->idle().affiche_background();
    QCOMPARE(w->settings().get(SettingsLine::background), stored);
    QVERIFY(!control<PictureBox>(*w, "Pct_background")->has_picture());
    QCOMPARE(control<PictureBox>(*w, "Pct_background")->back_colour(), colour);
    QCOMPARE(pixel(control<PictureBox>(*w, "Pct_background"), 10, 10), colour);
    QVERIFY(w->settings().saved());
}

// A missing picture is handled in two steps. The first paint empties the setting without a prompt
// and keeps the settings saved. The second paint then treats the empty line as unset and stores
// and paints the default colour.
void TestIdle::missing_picture_then_default_colour() {
    auto w = shown_window(QStringLiteral("0"));
    prompts::record().clear();
    w->settings().set_keeping_saved_state(SettingsLine::background,
                                          folder_->file(QStringLiteral("gone.jpg")));
    w->idle().affiche_background();
    QCOMPARE(w->settings().get(SettingsLine::background), QString());
    QVERIFY(!control<PictureBox>(*w, "Pct_background")->has_picture());
    QVERIFY(prompts::record().isEmpty());
    QVERIFY(w->settings().saved());
    w->idle().affiche_background();
    QCOMPARE(w->settings().get(SettingsLine::background), QStringLiteral("12230281"));
    QCOMPARE(control<PictureBox>(*w, "Pct_background")->back_colour(), QColor(137, 158, 186));
}

// The area is 1000 × 500, so `source_rect` gives 1600 × 800. The red/blue edge at picture row 600
// lands at 600 / 800 × 500 = 375 px, between the probes at 360 and 390. `pct_bg` holds the picture
// at its own size and stays hidden.
void TestIdle::picture_keeps_its_proportions() {
    auto w = shown_window(QStringLiteral("0"));
    // 1600 x 1200, red above row 600: on a 1000 x 500 area the upper 800 rows are shown.
    const QString path = write_picture(folder_->path(), QSize(1600, 1200), 600);
    control<PictureBox>(*w, "Pct_background")->setGeometry(0, 0, 1000, 500);
    w->settings().set_keeping_saved_state(SettingsLine::background, path);
    w->idle().affiche_background();
    QCOMPARE(w->settings().get(SettingsLine::background), path);
    QVERIFY(control<PictureBox>(*w, "Pct_background")->has_picture());
    QCOMPARE(control<PictureBox>(*w, "Pct_background")->source(), QRectF(0, 0, 1600, 800));
    const QLabel *loader = control<QLabel>(*w, QStringLiteral("pct_bg"));
    QCOMPARE(loader->size(), QSize(1600, 1200));
    QVERIFY(loader->isHidden());
    // Row 600 of the picture lands at 600 / 800 of the area's height.
    QCOMPARE(pixel(control<PictureBox>(*w, "Pct_background"), 500, 360), QColor(Qt::red));
    QCOMPARE(pixel(control<PictureBox>(*w, "Pct_background"), 500, 390), QColor(Qt::blue));
    QCOMPARE(pixel(control<PictureBox>(*w, "Pct_background"), 500, 495), QColor(Qt::blue));
}

// The source is 2000 × 2000 on a 1000 × 1000 area, so the 500 picture rows fill area rows 0 to
// 249. The probe at y = 100 is red (the whole picture is red), and y = 600 shows the green back
// colour set just before.
void TestIdle::wide_picture_is_not_stretched() {
    auto w = shown_window(QStringLiteral("0"));
    const QString path = write_picture(folder_->path(), QSize(2000, 500), 500);
    control<PictureBox>(*w, "Pct_background")->setGeometry(0, 0, 1000, 1000);
    w->settings().set_keeping_saved_state(SettingsLine::background, path);
    control<PictureBox>(*w, "Pct_background")->set_back_colour(Qt::green);
    w->idle().affiche_background();
    QCOMPARE(control<PictureBox>(*w, "Pct_background")->source(), QRectF(0, 0, 2000, 2000));
    // The picture fills the upper quarter at its own proportion; below it the back colour.
    QCOMPARE(pixel(control<PictureBox>(*w, "Pct_background"), 500, 100), QColor(Qt::red));
    QCOMPARE(pixel(control<PictureBox>(*w, "Pct_background"), 500, 600), QColor(Qt::green));
}

// A zero-height area gives no source rect. Unlike a missing file, the setting keeps the picture
// path, so a later paint at a real size can still show it.
void TestIdle::no_height_keeps_the_setting() {
    auto w = shown_window(QStringLiteral("0"));
    const QString path = write_picture(folder_->path(), QSize(100, 100), 50);
    control<PictureBox>(*w, "Pct_background")->setGeometry(0, 0, 1000, 0);
    w->settings().set_keeping_saved_state(SettingsLine::background, path);
    w->idle().affiche_background();
    QCOMPARE(w->settings().get(SettingsLine::background), path);
}

// A background chosen in the options dialog is not the setting until OK: a resize of the window
// while the dialog is open paints the setting in force, and Cancel leaves it as it was.
void TestIdle::resize_while_the_options_hold_a_choice() {
    // The handler runs while the options dialog's modal loop is open. It stores what it sees in
    // `seen`, and the checks come after `trigger()` returns, in the test body. `qWaitFor` waits up
    // to 10 s for the layout to pass the 40 px narrower window on to the background box.
    auto w = shown_window(QStringLiteral("0"));
    PictureBox *background = control<PictureBox>(*w, "Pct_background");
    w->settings().set_keeping_saved_state(SettingsLine::background, QStringLiteral("255"));
    w->idle().affiche_background();
    const QString picture = write_picture(folder_->path(), QSize(100, 100), 50);
    const int width = background->width();
    struct Seen {
        bool ran = false, resized = false, picture_shown = true;
        QString chosen, setting;
        QColor colour;
    } seen;
    when_modal<Dialog3>([&](Dialog3 *d) {
        seen.ran = true;
        prompts::Queued file;
        file.text = picture;
        prompts::queue(file);
        QTest::mouseClick(control<QPushButton>(*d, "cmd_bg"), Qt::LeftButton);
        seen.chosen = control<QLineEdit>(*d, "txt_bg")->text();
        w->resize(w->width() - 40, w->height());
        seen.resized = QTest::qWaitFor([&] { return background->width() == width - 40; }, 10000);
        seen.setting = w->settings().get(SettingsLine::background);
        seen.picture_shown = background->has_picture();
        seen.colour = pixel(background, 10, 10);
        QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
    });
    w->menu(QStringLiteral("mnu_option"))->trigger();
    QVERIFY(seen.ran);
    QCOMPARE(seen.chosen, picture);
    QVERIFY(seen.resized);
    QCOMPARE(seen.setting, QStringLiteral("255"));
    QVERIFY(!seen.picture_shown);
    QCOMPARE(seen.colour, QColor(255, 0, 0));
    QCOMPARE(w->settings().get(SettingsLine::background), QStringLiteral("255"));
    w->idle().affiche_background();
    QCOMPARE(pixel(background, 10, 10), QColor(255, 0, 0));
}

void TestIdle::countdown_data() {
    QTest::addColumn<int>("minutes");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("10") << 10;
}

// `restart` loads `minutes` and starts `Timer_bg` at 60000 ms, one tick per minute. With 3
// minutes, ticks 1 and 2 change nothing, and tick 3 hides every pane and greys the six menus. The
// banners' hidden state is read first because the idle view leaves them as they were.
void TestIdle::countdown() {
    QFETCH(int, minutes);
    auto w = shown_window(QString::number(minutes));
    const QStringList before = shown_panes(*w);
    // The window is narrower than the side panel needs: everything but the side strip shows.
    QCOMPARE(before.size(), panes(*w).size() - 1);
    QVERIFY(!before.contains(QStringLiteral("TabStrip2")));
    w->idle_countdown().restart();
    QCOMPARE(int(w->idle_countdown().minutes_left()), minutes);
    QVERIFY(control<QTimer>(*w, "Timer_bg")->isActive());
    QCOMPARE(control<QTimer>(*w, "Timer_bg")->interval(), 60000);
    QVERIFY(!w->idle_countdown().idle());
    const bool ban1 = control<QLabel>(*w, "pct_ban1")->isHidden(),
               ban2 = control<QLabel>(*w, "pct_ban2")->isHidden();

    for (int i = 1; i < minutes; ++i) {
        w->idle_countdown().tick();
        QCOMPARE(shown_panes(*w), before);
        QCOMPARE(enabled_menus(*w), idle_menus);
        QVERIFY(!w->idle_countdown().idle());
    }
    w->idle_countdown().tick();
    QVERIFY(w->idle_countdown().idle());
    QCOMPARE(shown_panes(*w), QStringList());
    QCOMPARE(enabled_menus(*w), QStringList());
    // What stays: the background, the ticker, the banners as they were, the thumbnails at the
    // right edge, the status bar, the menu bar and the menus the idle view does not grey.
    QVERIFY(!control<PictureBox>(*w, "Pct_background")->isHidden());
    QVERIFY(!control<QLabel>(*w, "lbl_flash")->isHidden());
    QCOMPARE(control<QLabel>(*w, "pct_ban1")->isHidden(), ban1);
    QCOMPARE(control<QLabel>(*w, "pct_ban2")->isHidden(), ban2);
    for (QLabel *v : {control<QLabel>(*w, "pct_vign1"), control<QLabel>(*w, "pct_vign2"),
                      control<QLabel>(*w, "pct_vign3"), control<QLabel>(*w, "pct_vign4")})
        QCOMPARE(v->x(), w->inner_size().width() - 125);
    QVERIFY(!w->StatusBar1()->isHidden());
    QVERIFY(!w->menuBar()->isHidden());
    QVERIFY(w->menu(QStringLiteral("mnu_qvr"))->isEnabled());
    QVERIFY(w->menu(QStringLiteral("mnu_aide"))->isEnabled());
    QVERIFY(control<QTimer>(*w, "Timer_bg")->isActive());
    // Further ticks keep the idle view and never let the count fail.
    for (int i = 0; i < 40000; ++i)
        w->idle_countdown().tick();
    QVERIFY(w->idle_countdown().idle());
    QVERIFY(w->idle_countdown().minutes_left() <= 0);
    QCOMPARE(shown_panes(*w), QStringList());
}

void TestIdle::no_idle_view_during_work_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("modifying");
    QTest::addColumn<int>("slide_show");
    QTest::newRow("adding a record") << true << false << 0;
    QTest::newRow("modifying a record") << false << true << 0;
    QTest::newRow("slide show") << false << false << 1;
}

// While a record is being added or modified, or a slide show runs, three ticks leave
// `minutes_left` at 3 and the view unchanged. `photo_en_cours` is checked against the row's
// `slide_show` value (0 or 1) before the ticks. Once the window is back to viewing, three more
// ticks reach the idle view.
void TestIdle::no_idle_view_during_work() {
    QFETCH(bool, adding);
    QFETCH(bool, modifying);
    QFETCH(int, slide_show);
    auto w = shown_window(QStringLiteral("3"));
    const QStringList before = shown_panes(*w);
    w->idle_countdown().restart();
    if (adding) w->shown().set_edit(ShownRecord::Edit::adding);
    if (modifying) w->shown().set_edit(ShownRecord::Edit::modifying);
    if (slide_show == 1) w->photos().cmd_slide_show_Click();
    QCOMPARE(w->photos().photo_en_cours(), slide_show);
    for (int i = 0; i < 3; ++i)
        w->idle_countdown().tick();
    QCOMPARE(shown_panes(*w), before);
    QCOMPARE(enabled_menus(*w), idle_menus);
    QCOMPARE(int(w->idle_countdown().minutes_left()), 3);
    QVERIFY(control<QTimer>(*w, "Timer_bg")->isActive());
    // Once the work is over the count runs down again.
    w->shown().set_edit(ShownRecord::Edit::viewing);
    w->photos().stop_slide_show();
    for (int i = 0; i < 3; ++i)
        w->idle_countdown().tick();
    QCOMPARE(shown_panes(*w), QStringList());
}

// The countdown alone, on its settings and the window its timer stands in.
void TestIdle::delay_zero_never_ticks() {
    // `PartOwners` builds the settings, countdown and their window without a main window. With a
    // delay of 0, one tick already idles. `restart` then clears the idle state and leaves
    // `Timer_bg` stopped.
    PartOwners o;
    o.settings().set_keeping_saved_state(SettingsLine::idle_delay, QStringLiteral("0"));
    // Without a delay the count is already out: the first tick shows the idle view.
    o.idle_countdown().tick();
    QVERIFY(o.idle_countdown().idle());
    o.idle_countdown().restart();
    QVERIFY(!control<QTimer>(o.window(), "Timer_bg")->isActive());
    QVERIFY(!o.idle_countdown().idle());
}

// Delay 2 and two ticks reach the idle view. A click on the background brings back every pane that
// was shown, restarts the count at 2 and keeps the timer running. The print menu stays greyed
// because no record is shown.
void TestIdle::click_on_background_brings_everything_back() {
    auto w = shown_window(QStringLiteral("2"));
    const QStringList before = shown_panes(*w);
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    w->idle_countdown().tick();
    QCOMPARE(shown_panes(*w), QStringList());
    QTest::mouseClick(control<PictureBox>(*w, "Pct_background"), Qt::LeftButton, {}, QPoint(700, 600));
    QCOMPARE(shown_panes(*w), before);
    // The print menu comes back only with a record shown.
    QCOMPARE(enabled_menus(*w),
             QStringList({"mnu_fichiers", "mnu_langue", "mnu_affichage", "mnu_rechercher", "mnu_option"}));
    QVERIFY(!w->idle_countdown().idle());
    QCOMPARE(int(w->idle_countdown().minutes_left()), 2);
    QVERIFY(control<QTimer>(*w, "Timer_bg")->isActive());
}

// On the plant page's second tab (index 1), the sheet fields shown include `cbo_tab2_2`. The idle
// view hides all of them, and the background click brings back the same tab with the same fields,
// not every field.
void TestIdle::sheet_fields_leave_and_come_back_with_their_tab() {
    auto w = shown_window(QStringLiteral("2"));
    RecordSheet &s = w->sheet();
    w->shown().set_kind(RecordKind::plant);
    s.tabstrip_plante();
    QTest::mouseClick(control<QTabBar>(*w, "TabStrip1"), Qt::LeftButton, {},
                      control<QTabBar>(*w, "TabStrip1")->tabRect(1).center());
    auto shown_fields = [&s] {
        QStringList names;
        for (QWidget *c : s.fields().sheet_fields())
            if (!c->isHidden()) names << c->objectName();
        return names;
    };
    const QStringList tab_two = shown_fields();
    QVERIFY(tab_two.contains(QStringLiteral("cbo_tab2_2")));
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    w->idle_countdown().tick();
    QCOMPARE(shown_fields(), QStringList());
    QTest::mouseClick(control<PictureBox>(*w, "Pct_background"), Qt::LeftButton, {}, QPoint(700, 600));
    QCOMPARE(control<QTabBar>(*w, "TabStrip1")->currentIndex(), 1);
    QCOMPARE(shown_fields(), tab_two);
}

// Delay 5 and two ticks leave 3 minutes and the window not idle. A background click then does not
// restart the count, which stays at 3.
void TestIdle::click_on_background_with_list_shown_does_nothing() {
    auto w = shown_window(QStringLiteral("5"));
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    w->idle_countdown().tick();
    QCOMPARE(int(w->idle_countdown().minutes_left()), 3);
    QTest::mouseClick(control<PictureBox>(*w, "Pct_background"), Qt::LeftButton, {}, QPoint(700, 600));
    QCOMPARE(int(w->idle_countdown().minutes_left()), 3);
}

// Delay 1, so one tick idles. Clicks on the ticker and on a thumbnail change nothing. A click on
// the central widget near its lower-left corner, clear of those labels, brings the panes back.
void TestIdle::click_on_window_brings_everything_back() {
    auto w = shown_window(QStringLiteral("1"));
    const QStringList before = shown_panes(*w);
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    QCOMPARE(shown_panes(*w), QStringList());
    // The ticker and the advertisement pictures keep their clicks to themselves.
    QTest::mouseClick(control<QLabel>(*w, "lbl_flash"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(control<QLabel>(*w, "pct_vign1"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shown_panes(*w), QStringList());
    QTest::mouseClick(w->centralWidget(), Qt::LeftButton, {}, QPoint(2, w->centralWidget()->height() - 2));
    QCOMPARE(shown_panes(*w), before);
    QVERIFY(!w->idle_countdown().idle());
}

void TestIdle::menu_title_restarts_count_only_data() {
    QTest::addColumn<QString>("title");
    for (const char *m : {"mnu_fichiers", "mnu_fiche", "mnu_langue", "mnu_affichage", "mnu_qvr"})
        QTest::newRow(m) << QString::fromUtf8(m);
}

// After four ticks the window is idle. Showing any of these menus restarts the count at 4 and
// clears the idle state, but the panes stay hidden until something else brings them back.
void TestIdle::menu_title_restarts_count_only() {
    QFETCH(QString, title);
    auto w = shown_window(QStringLiteral("4"));
    w->idle_countdown().restart();
    for (int i = 0; i < 4; ++i)
        w->idle_countdown().tick();
    QVERIFY(w->idle_countdown().idle());
    emit w->submenu(title)->aboutToShow();
    QCOMPARE(int(w->idle_countdown().minutes_left()), 4);
    QVERIFY(!w->idle_countdown().idle());
    QCOMPARE(shown_panes(*w), QStringList());
}

// On the logbook page the idle view hides the two search buttons and `Montre_controles` shows
// them. Once `clear_kind()` leaves the logbook page, a button hidden by hand stays hidden after
// the next tick and `Montre_controles`.
void TestIdle::logbook_search_buttons() {
    auto w = shown_window(QStringLiteral("1"));
    w->shown().set_kind(RecordKind::logbook);
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    QVERIFY(control<QPushButton>(*w, "cmd_semblable")->isHidden());
    QVERIFY(control<QPushButton>(*w, "cmd_identique")->isHidden());
    w->idle().Montre_controles();
    QVERIFY(!control<QPushButton>(*w, "cmd_semblable")->isHidden());
    QVERIFY(!control<QPushButton>(*w, "cmd_identique")->isHidden());

    // On another page the idle view leaves them as they are.
    w->shown().clear_kind();
    control<QPushButton>(*w, "cmd_semblable")->hide();
    w->idle_countdown().tick();
    w->idle().Montre_controles();
    QVERIFY(control<QPushButton>(*w, "cmd_semblable")->isHidden());
}

// Each row gives the page kind, the `TabStrip1` tab, the record shown (0 for none), the photo
// count and the expected state after `Montre_controles`. The row flags show that the commands come
// back only with a record, and never on the pond summary tab or the analysis page.
void TestIdle::photo_area_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("commands_after"); // caption and navigation shown after the idle view
    QTest::addColumn<bool>("list_after");     // photo list shown after the idle view
    QTest::newRow("fish, five photos") << "fish" << 0 << 21 << 5 << true << true;
    QTest::newRow("fish, two photos") << "fish" << 1 << 21 << 2 << true << true;
    QTest::newRow("fish, no record shown") << "fish" << 0 << 0 << 5 << false << false;
    QTest::newRow("record without photos") << "fish" << 0 << 21 << 0 << true << true;
    QTest::newRow("pond, first tab") << "pond" << 0 << 1 << 5 << true << true;
    QTest::newRow("pond summary tab") << "pond" << 2 << 1 << 5 << false << false;
    QTest::newRow("pond summary, no record") << "pond" << 2 << 0 << 5 << false << false;
    QTest::newRow("pond, second tab, no record") << "pond" << 1 << 0 << 5 << false << true;
    QTest::newRow("analysis") << "analysis" << 0 << 41 << 5 << false << false;
}

// The four tabs are added under a `QSignalBlocker`, so choosing `tab` does not run the window's
// tab-change handling. Photos are filled from record `with_photos` (21 when no record is to be
// shown), and then `record` is shown. The commands and photo list are shown by hand so the checks
// see what the idle view hides.
void TestIdle::photo_area() {
    QFETCH(QString, page);
    QFETCH(int, tab);
    QFETCH(int, record);
    QFETCH(int, photos);
    QFETCH(bool, commands_after);
    QFETCH(bool, list_after);
    auto w = shown_window(QStringLiteral("1"));
    if (page == QStringLiteral("fish")) w->shown().set_kind(RecordKind::fish);
    if (page == QStringLiteral("pond")) w->shown().set_kind(RecordKind::pond);
    if (page == QStringLiteral("analysis")) w->shown().set_kind(RecordKind::analysis);
    {
        const QSignalBlocker block(control<QTabBar>(*w, "TabStrip1"));
        for (const char *t : {"1", "2", "3", "4"})
            control<QTabBar>(*w, "TabStrip1")->addTab(QString::fromUtf8(t));
        control<QTabBar>(*w, "TabStrip1")->setCurrentIndex(tab);
    }
    // The photos are those of the record last filled in; a sheet without a record keeps them.
    const int with_photos = record != 0 ? record : 21;
    RecordTable table;
    table.dimension(60);
    QVector<PhotoEntry> entries;
    for (int k = 1; k <= photos; ++k)
        entries.append(PhotoEntry{QStringLiteral("/p/%1.jpg").arg(k), QStringLiteral("P%1").arg(k),
                                  QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F%1").arg(k),
                                  QStringLiteral("00"), QStringLiteral("00")});
    // The photo list goes on the record's line plus `record_layout::photos_line`, in a table of 60
    // lines.
    table.set(with_photos + record_layout::photos_line, RecordValue(photo_list::format(entries)));
    w->records().replace(table, 3);
    w->shown().show_record(with_photos);
    w->photos().remplire_photos();
    QCOMPARE(w->photos().nb_photos(), photos);
    w->shown().show_record(record);
    const QList<QWidget *> commands = {
        control<QLineEdit>(*w, "txt_photo"), control<QPushButton>(*w, "cmd_image_plus"),
        control<QPushButton>(*w, "cmd_image_moins"), control<QPushButton>(*w, "cmd_slide_show")};
    for (QWidget *c : commands)
        c->show();
    control<QComboBox>(*w, "cbo_photos")->show();

    w->idle_countdown().restart();
    w->idle_countdown().tick();
    // After one tick, the commands are hidden only when there are photos, and the photo list only
    // when there are at least 5. `mnu_fiche` stays enabled only with no record, and print is
    // always greyed.
    for (QWidget *c : commands)
        QVERIFY2(c->isHidden() == (photos > 0), qPrintable(c->objectName()));
    QCOMPARE(control<QComboBox>(*w, "cbo_photos")->isHidden(), photos >= 5);
    QCOMPARE(w->menu(QStringLiteral("mnu_fiche"))->isEnabled(), record == 0);
    QVERIFY(!w->menu(QStringLiteral("mnu_imprimer"))->isEnabled());

    // `Montre_controles` always enables `mnu_fiche`, but enables print only with a record shown.
    // The commands and list follow the row's `commands_after` and `list_after`.
    w->idle().Montre_controles();
    for (QWidget *c : commands)
        QVERIFY2(c->isHidden() != commands_after, qPrintable(c->objectName()));
    QCOMPARE(control<QComboBox>(*w, "cbo_photos")->isHidden(), !list_after);
    QVERIFY(w->menu(QStringLiteral("mnu_fiche"))->isEnabled());
    QCOMPARE(w->menu(QStringLiteral("mnu_imprimer"))->isEnabled(), record != 0);
}

// With the side panel on (`qvr_plus`), the idle view hides `TabStrip2`. `Montre_controles` shows
// it again and places each thumbnail 10 px right of `txt_photo`. After `switch_off()`, the strip
// stays hidden and the thumbnails sit 125 px from the inner width.
void TestIdle::side_panel_comes_back_with_its_thumbnails() {
    auto w = shown_window(QStringLiteral("1"));
    w->side_panel().qvr_plus();
    control<QTabBar>(*w, "TabStrip2")->show();
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    QVERIFY(control<QTabBar>(*w, "TabStrip2")->isHidden());
    w->idle().Montre_controles();
    QVERIFY(!control<QTabBar>(*w, "TabStrip2")->isHidden());
    for (QLabel *v : {control<QLabel>(*w, "pct_vign1"), control<QLabel>(*w, "pct_vign2"),
                      control<QLabel>(*w, "pct_vign3"), control<QLabel>(*w, "pct_vign4")})
        QCOMPARE(v->x(), control<QLineEdit>(*w, "txt_photo")->x() +
                             control<QLineEdit>(*w, "txt_photo")->width() + 10);

    // Without the side panel the strip stays hidden and the thumbnails stay at the edge.
    w->side_panel().switch_off();
    w->idle_countdown().tick();
    w->idle().Montre_controles();
    QVERIFY(control<QTabBar>(*w, "TabStrip2")->isHidden());
    QCOMPARE(control<QLabel>(*w, "pct_vign1")->x(), w->inner_size().width() - 125);
}

// Triggering help from the idle view brings back the panes shown before, clears the idle state and
// restarts the count at its delay of 1.
void TestIdle::help_leaves_the_idle_view() {
    auto w = shown_window(QStringLiteral("1"));
    const QStringList before = shown_panes(*w);
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    w->menu(QStringLiteral("mnu_help"))->trigger();
    QCOMPARE(shown_panes(*w), before);
    QVERIFY(!w->idle_countdown().idle());
    QCOMPARE(int(w->idle_countdown().minutes_left()), 1);
}

QTEST_MAIN(TestIdle)
#include "tst_idle.moc"
