/*
 * Tests the options dialog (Dialog3) and the Options object that owns it, both on their own and
 * inside the main window. OptionsAlone wires Options to the part owners as the window does.
 * SetupOf writes settings lines into a program folder, reads them, loads French texts and pushes
 * the ambience colour; a test then opens the dialog directly or through the menu with
 * open_options. Tests work the controls by name and check what Charge_option, Applique_option, OK,
 * Cancel or closing leave in the settings lines, the shared transfer control, the idle timer and
 * the background. Later tests run the whole start-up, and main provides a 1280-pixel offscreen
 * screen.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <type_traits>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/online_transfer.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "platform/core/paths.h"
#include "platform/inet.h"
#include "platform/prompts.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/offscreen_screen.h"
#include "support/owners.h"
#include "support/program.h"
#include "widgets/colour.h"
#include "widgets/picture_box.h"
#include "window/core/layout_screen.h"
#include "window/frm_merovandilstek.h"
#include "window/idle_view.h"

using Lines = QMap<int, QString>;

namespace {

// The eleven boxes of settings line 19, in the line's order: the four word boxes, then the kinds.
QList<QCheckBox *> filter_boxes(const Dialog3 &d) {
    QList<QCheckBox *> boxes;
    // Several names carry accents, so each goes through fromUtf8 before the lookup.
    for (const char *name : {"chk_mot1", "chk_mot2", "chk_mot3", "chk_mot4", "chk_poisson", "chk_plante",
                             "chk_matériel", "chk_analyse", "chk_agenda", "chk_étang", "chk_maladie"})
        boxes << control<QCheckBox>(d, QString::fromUtf8(name));
    return boxes;
}

// The dialog's timer and its own transfer control, found by name as its other controls.
VbTimer *timer1(const Dialog3 &d) {
    // Found by name as a QTimer and cast down to VbTimer, whose interval_ms the creation test
    // reads.
    return static_cast<VbTimer *>(control<QTimer>(d, QStringLiteral("Timer1")));
}

// This Inet1 is the dialog's own child, separate from the main window's online_transfer().Inet1(),
// which the checks compare against.
const inet::Transfer *transfer1(const Dialog3 &d) {
    return static_cast<const inet::Transfer *>(control<QObject>(d, QStringLiteral("Inet1")));
}

// The page the connection check asks for; the test servers serve it, withhold it, or are absent.
const QString check_path = QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm");

// Texts read from the French language file; SetupOf installs them, so captions compare against
// textes_lng by the same numbers.
QVector<QString> french_texts() {
    return language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts;
}

// The colour shown when no background colour is set. 0x8000000F read as a signed 32-bit number is
// -2147483633, the value the reset rows store.
QColor button_face() {
    return colour_number::to_colour(static_cast<qint32>(0x8000000Fu));
}
// Reads the Base role, which the dialog paints to colour a line edit's box.
QColor base_of(const QLineEdit *l) {
    return l->palette().color(QPalette::Base);
}
// Reads the Button role, which the dialog paints to colour a button's face.
QColor face_of(const QPushButton *b) {
    return b->palette().color(QPalette::Button);
}

// The options with their owners alone, their menu entry wired as the main window wires it; the
// accessors bear the window's names. The columns of the pH and KH markers, which the analysis
// pages keep in the window, are kept here.
class OptionsAlone : public PartOwners {
public:
    // Connects the options, then installs hooks that keep the markers in markers_; it is declared
    // before options_, so it is built first.
    OptionsAlone() {
        options_.connect_options();
        Options::Hooks markers;
        // Both hooks capture this, so they refer to this object for its whole life; SetupOf holds
        // it behind a unique_ptr, which never moves it.
        markers.markers = [this] { return markers_; };
        markers.set_markers = [this](parameter_names::Markers m) { markers_ = m; };
        options_.set_hooks(std::move(markers));
    }
    Options &options() { return options_; }

private:
    parameter_names::Markers markers_;
    // Each owner Options needs is named by a designated initialiser; transfer is the shared
    // control that the proxy tests read back through online_transfer().Inet1().
    Options options_{{.window = window(),
                      .settings = settings(),
                      .settings_file = settings_file(),
                      .texts = texts(),
                      .menus = menus(),
                      .idle_countdown = idle_countdown(),
                      .transfer = *online_transfer().Inet1()}};
};

// A main window (or the options alone) as the start-up leaves it just before the options are
// loaded: settings read, French texts, and on the window the background painted.
template <typename Window> struct SetupOf {
    // Declared before w, so the folder exists while the window is built and is destroyed after it.
    ProgramFolder folder;
    std::unique_ptr<Window> w;
    explicit SetupOf(const Lines &lines = {}) {
        // The lines are written before the window exists, so charge_ini reads them.
        folder.write_settings(lines);
        w = std::make_unique<Window>();
        w->settings_file().charge_ini();
        w->texts().set_texts(french_texts());
        // The options take the ambience line here, and cmd_ambience is painted from it.
        w->options().set_couleur_ambiance(w->settings().get(SettingsLine::ambience_colour));
        // Only the main window has an idle view; if constexpr keeps this call out of the
        // OptionsAlone build.
        if constexpr (std::is_same_v<Window, frm_merovandilstek>) w->idle().affiche_background();
    }
    // The options' dialog, read after an opening to see what stayed.
    Dialog3 *d() { return w->options().dialog3(); }
    // Opens the options through the menu; `inside` works the dialog and closes it.
    void open_options(std::function<void(Dialog3 *)> inside) {
        bool ran = false;
        // The handler is registered before the menu click that shows the dialog; if the dialog
        // never appears, ran stays false and the QVERIFY below fails.
        when_modal<Dialog3>([&, inside](Dialog3 *shown) {
            ran = true;
            inside(shown);
        });
        w->options().mnu_option_Click();
        QVERIFY(ran);
    }
};
using Setup = SetupOf<frm_merovandilstek>;
using Alone = SetupOf<OptionsAlone>;

// A check box or option button reacts to a click on its box or its caption.
void click_box(QAbstractButton *b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// index counts tabs from 1, as select_tab does, while tabRect counts from 0, hence index - 1; the
// click lands in the centre of the tab.
void click_tab(Dialog3 *d, int index) {
    QTest::mouseClick(control<QTabBar>(*d, "TabStrip1"), Qt::LeftButton, {},
                      control<QTabBar>(*d, "TabStrip1")->tabRect(index - 1).center());
}

// Settings-line values the options own, as the fixture's new file has them once the default
// background has been painted.
Lines option_lines_of_new_file() {
    return {{11, QStringLiteral("12230281")},
            {12, QStringLiteral("0")},
            {13, QStringLiteral("0-icUseDefault")},
            {14, QString()},
            {15, QStringLiteral("1-icDefault")},
            {16, QString()},
            {17, QStringLiteral("80")},
            {18, QString()},
            {19, QStringLiteral("11111111111")},
            {20, QStringLiteral("0")},
            {37, QStringLiteral("0")},
            {38, QStringLiteral("&HEADFD7")},
            {39, QStringLiteral("0")}};
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void creation();
    void tab_pages_data();
    void tab_pages();
    void background_box_at_creation_data();
    void background_box_at_creation();
    void idle_delay_typed_data();
    void idle_delay_typed();
    void combo_text_data();
    void combo_text();
    void typed_text_is_not_completed();
    void proxy_options_grey_the_fields();
    void background_buttons_data();
    void background_buttons();
    void ambience_colour_data();
    void ambience_colour();
    void connection_check_data();
    void connection_check();
    void connection_check_through_proxy();
    void connection_check_refuses_a_bad_port();
    void ok_stores_the_option_lines_data();
    void ok_stores_the_option_lines();
    void ok_applies_what_was_changed();
    void ok_button_marks_the_settings_unsaved();
    void cancel_and_close_put_everything_back_data();
    void cancel_and_close_put_everything_back();
    void opening_shows_the_first_tab();
    void proxy_into_the_transfer_control_data();
    void proxy_into_the_transfer_control();
    void idle_delay_into_force();
    void background_into_force_data();
    void background_into_force();
    void start_up_runs_the_options();
    void options_opened_late_show_the_start_up_values_data();
    void options_opened_late_show_the_start_up_values();
    void administrator_menu_opened_late_has_the_normal_page();
};

// Alone gives a dialog built from the fixture's new file with French texts; captions are either
// textes_lng entries by number or fixed English strings.
void TestOptions::creation() {
    Alone s;
    Dialog3 *d = s.d();
    const QVector<QString> t = s.w->texts().textes_lng();
    QCOMPARE(d->windowTitle(), QStringLiteral("Merovandilstek Options"));
    QCOMPARE(d->résultat_dialog(), QString());
    QCOMPARE(d->palette().color(QPalette::Window), QColor(137, 158, 186));
    QCOMPARE(control<QPushButton>(*d, "CancelButton")->text(), t[45]);
    QCOMPARE(control<QPushButton>(*d, "OKButton")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>(*d, "cmd_bg")->text(), t[266]);
    QCOMPARE(control<QPushButton>(*d, "cmd_clear")->text(), t[267]);
    QCOMPARE(control<QPushButton>(*d, "cmd_color")->text(), t[268]);
    QCOMPARE(control<QLineEdit>(*d, "txt_bg_t")->text(), t[269]);
    QCOMPARE(control<QPushButton>(*d, "cmd_check")->text(), t[271]);
    QCOMPARE(control<QPushButton>(*d, "cmd_ambience")->text(), t[318]);
    QCOMPARE(control<QCheckBox>(*d, "chk_fscreen")->text(), QStringLiteral("Full Screen"));
    QCOMPARE(control<QRadioButton>(*d, "Option1")->text(), QStringLiteral(" Without proxy"));
    QCOMPARE(control<QRadioButton>(*d, "Option2")->text(), QStringLiteral(" With Proxy"));
    const QList<QCheckBox *> boxes = filter_boxes(*d);
    const QStringList captions = {QStringLiteral(" Select Word 1"),
                                  QStringLiteral(" Select Word 2"),
                                  QStringLiteral(" Select Word 3"),
                                  QStringLiteral(" Select Word 4"),
                                  t[114],
                                  t[115],
                                  t[116],
                                  t[94],
                                  t[163],
                                  t[118],
                                  t[201]};
    // Four word boxes, then seven kind boxes.
    QCOMPARE(boxes.size(), 11);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(boxes[i]->text(), captions[i]);
    QCOMPARE(control<QTabBar>(*d, "TabStrip1")->count(), 4);
    QCOMPARE(control<QTabBar>(*d, "TabStrip1")->tabText(0), t[266]);
    QCOMPARE(control<QTabBar>(*d, "TabStrip1")->tabText(1), t[270]);
    QCOMPARE(control<QTabBar>(*d, "TabStrip1")->tabText(2), QStringLiteral("Filtres"));
    QCOMPARE(control<QTabBar>(*d, "TabStrip1")->tabText(3), t[94]);
    QStringList access, protocol;
    for (int i = 0; i < control<QComboBox>(*d, "cbo_acces_type")->count(); ++i)
        access << control<QComboBox>(*d, "cbo_acces_type")->itemText(i);
    for (int i = 0; i < control<QComboBox>(*d, "cbo_Protocol")->count(); ++i)
        protocol << control<QComboBox>(*d, "cbo_Protocol")->itemText(i);
    QCOMPARE(access, QStringList({"0-icUseDefault", "1-icDirect", "2-icNamedProxy"}));
    QCOMPARE(protocol,
             QStringList({"0-icUnknown", "1-icDefault", "2-icFTP", "3-icGopher", "4-icHTTP", "5-icHTTPS"}));
    QCOMPARE(control<QLineEdit>(*d, "txt_port")->text(), QStringLiteral("80"));
    QCOMPARE(control<QComboBox>(*d, "cbo_acces_type")->toolTip(), QStringLiteral("Access type"));
    QCOMPARE(control<QComboBox>(*d, "cbo_Protocol")->toolTip(), QStringLiteral("Protocol"));
    QCOMPARE(control<QLineEdit>(*d, "txt_password")->toolTip(), QStringLiteral("Password"));
    QCOMPARE(control<QLineEdit>(*d, "txt_proxy")->toolTip(), QStringLiteral("Proxy"));
    QCOMPARE(control<QLineEdit>(*d, "txt_port")->toolTip(), QStringLiteral("Port"));
    QCOMPARE(control<QLineEdit>(*d, "txt_user_name")->toolTip(), QStringLiteral("User Name"));
    QCOMPARE(control<QLineEdit>(*d, "txt_password")->echoMode(), QLineEdit::Password);
    // Twelve parameter boxes, txt_a1 to txt_a12, each with a matching Param tooltip.
    for (int i = 1; i <= 12; ++i) {
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(i))->objectName(),
                 QStringLiteral("txt_a%1").arg(i));
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(i))->toolTip(),
                 QStringLiteral("Param %1").arg(i));
    }
    QCOMPARE(control<QCheckBox>(*d, "chk_co2")->text(), QStringLiteral("CO2"));
    QVERIFY(!control<QCheckBox>(*d, "chk_co2")->isChecked());
    QCOMPARE(control<QPushButton>(*d, "cmd_reset")->text(), QStringLiteral("Reset"));
    QVERIFY(!timer1(*d)->isActive());
    // Timer1 is idle at creation, with the 3000 ms interval after which the check button is
    // restored.
    QCOMPARE(timer1(*d)->interval_ms(), 3000);
    // The ambience button wears the ambience colour, given in the settings as "&HEADFD7".
    QCOMPARE(face_of(control<QPushButton>(*d, "cmd_ambience")), QColor(0xD7, 0xDF, 0xEA));
    // Neither proxy option is set yet, so everything on the proxy page is usable.
    for (QWidget *f : {static_cast<QWidget *>(control<QComboBox>(*d, "cbo_acces_type")),
                       static_cast<QWidget *>(control<QLineEdit>(*d, "txt_proxy")),
                       static_cast<QWidget *>(control<QPushButton>(*d, "cmd_check"))})
        QVERIFY(f->isEnabled());

    // Pictures of the four pages, for people to look at.
    s.w->options().Charge_option();
    // Charge_option filled the dialog before it is shown, so the pictures show loaded values.
    d->show();
    // select_tab takes tabs 1 to 4; each page gets its own screenshot file, which must exist
    // afterwards.
    for (int tab = 1; tab <= 4; ++tab) {
        d->select_tab(tab);
        QCoreApplication::processEvents();
        QVERIFY(QFile::exists(save_screenshot(d, QStringLiteral("options_tab_%1").arg(tab))));
    }
    d->hide();
}

// For each tab, the controls that must be visible on it; every other page control must be hidden.
// Together the four lists name 8 + 9 + 11 + 14 = 42 controls.
void TestOptions::tab_pages_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("background") << 1
                                << QStringList{"txt_bg",       "cmd_bg",   "cmd_clear",    "cmd_color",
                                               "cmd_ambience", "txt_bg_t", "txt_timer_bg", "chk_fscreen"};
    QTest::newRow("proxy") << 2 << QStringList{"cbo_acces_type", "cbo_Protocol", "txt_password",
                                               "txt_port",       "txt_proxy",    "txt_user_name",
                                               "Option1",        "Option2",      "cmd_check"};
    QTest::newRow("filters") << 3 << QStringList{"chk_mot1",    "chk_mot2",   "chk_mot3",     "chk_mot4",
                                                 "chk_poisson", "chk_plante", "chk_matériel", "chk_analyse",
                                                 "chk_agenda",  "chk_étang",  "chk_maladie"};
    QStringList parameters;
    for (int i = 1; i <= 12; ++i)
        parameters << QStringLiteral("txt_a%1").arg(i);
    parameters << "chk_co2"
               << "cmd_reset";
    QTest::newRow("parameters") << 4 << parameters;
}

void TestOptions::tab_pages() {
    QFETCH(int, tab);
    QFETCH(QStringList, shown);
    Alone s;
    Dialog3 *d = s.d();
    d->show();
    click_tab(d, tab == 1 ? 2 : 1); // come from another page
    click_tab(d, tab);
    QCOMPARE(control<QTabBar>(*d, "TabStrip1")->currentIndex(), tab - 1);
    int pages = 0;
    // A page control is one whose name starts with txt_, cmd_, chk_, cbo_ or Option; OKButton and
    // CancelButton match none of these and stay out of the count.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        const bool on_a_page =
            name.startsWith(QLatin1String("txt_")) || name.startsWith(QLatin1String("cmd_")) ||
            name.startsWith(QLatin1String("chk_")) || name.startsWith(QLatin1String("cbo_")) ||
            name.startsWith(QLatin1String("Option"));
        if (!on_a_page) continue;
        ++pages;
        QCOMPARE(w->isVisible(), shown.contains(name));
    }
    // All 42 page controls were met, so the name filter missed none of them.
    QCOMPARE(pages, 42);
    d->hide();
}

void TestOptions::background_box_at_creation_data() {
    QTest::addColumn<QString>("fond");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("empty") << ""
                           << "" << button_face();
    QTest::newRow("unset") << "Réservé Status"
                           << "" << button_face();
    QTest::newRow("picture") << "/home/jean/étang.jpg"
                             << "/home/jean/étang.jpg" << button_face();
    QTest::newRow("picture of another system") << "C:\\images\\koi.jpg"
                                               << "C:\\images\\koi.jpg" << button_face();
    QTest::newRow("red") << "255"
                         << "" << QColor(255, 0, 0);
    QTest::newRow("hexadecimal") << "&HEADFD7"
                                 << "" << QColor(0xD7, 0xDF, 0xEA);
    QTest::newRow("button face") << "-2147483633"
                                 << "" << button_face();
}

void TestOptions::background_box_at_creation() {
    QFETCH(QString, fond);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    Alone s;
    s.w->settings().set_keeping_saved_state(SettingsLine::background, fond);
    Dialog3 *d = s.d();
    QCOMPARE(control<QLineEdit>(*d, "txt_bg")->text(), text);
    QCOMPARE(base_of(control<QLineEdit>(*d, "txt_bg")), colour);
}

// Each key is judged as typed. 15 passes 1, then becomes 10 on the 5 with a beep; 100 passes 10,
// then becomes 10 again on the last 0 with a beep. -3 becomes 0. Exactly 10, a fraction and
// letters stand. The blank makes " 12" read as 12, so it too becomes 10.
void TestOptions::idle_delay_typed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("15") << "15"
                        << "10" << 1;
    QTest::newRow("-3") << "-3"
                        << "0" << 1;
    QTest::newRow("100") << "100"
                         << "10" << 1;
    QTest::newRow("10") << "10"
                        << "10" << 0;
    QTest::newRow("2.5") << "2.5"
                         << "2.5" << 0;
    QTest::newRow("abc") << "abc"
                         << "abc" << 0;
    QTest::newRow(" 12 with blanks") << " 12"
                                     << "10" << 1;
}

void TestOptions::idle_delay_typed() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    Alone s;
    Dialog3 *d = s.d();
    d->show();
    // Cleared first so the typed keys make up the whole text.
    control<QLineEdit>(*d, "txt_timer_bg")->clear();
    control<QLineEdit>(*d, "txt_timer_bg")->setFocus();
    // Clears the prompt record so only this row's beeps are counted.
    prompts::record().clear();
    QTest::keyClicks(control<QLineEdit>(*d, "txt_timer_bg"), typed);
    QCOMPARE(control<QLineEdit>(*d, "txt_timer_bg")->text(), shown);
    QCOMPARE(prompts::count(QStringLiteral("beep")), beeps);
    d->hide();
}

// Setting the edit text keeps a list entry as given. A number with no entry, words, a fraction or
// a leading blank give 1-icDirect for the access type and 1-icDefault for the protocol. An empty
// text stays empty.
void TestOptions::combo_text_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    for (const char *e : {"0-icUseDefault", "1-icDirect", "2-icNamedProxy"})
        QTest::newRow(e) << "cbo_acces_type" << e << e;
    for (const char *e : {"0-icUnknown", "1-icDefault", "2-icFTP", "3-icGopher", "4-icHTTP", "5-icHTTPS"})
        QTest::newRow(e) << "cbo_Protocol" << e << e;
    QTest::newRow("access type 3") << "cbo_acces_type"
                                   << "3-icOther"
                                   << "1-icDirect";
    QTest::newRow("access type in words") << "cbo_acces_type"
                                          << "proxy"
                                          << "1-icDirect";
    QTest::newRow("access type with a fraction") << "cbo_acces_type"
                                                 << "1.5"
                                                 << "1-icDirect";
    QTest::newRow("protocol 6") << "cbo_Protocol"
                                << "6-icOther"
                                << "1-icDefault";
    QTest::newRow("protocol with a blank first") << "cbo_Protocol"
                                                 << " 4-icHTTP"
                                                 << "1-icDefault";
    QTest::newRow("emptied while typing") << "cbo_Protocol"
                                          << ""
                                          << "";
}

void TestOptions::combo_text() {
    QFETCH(QString, combo);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    Alone s;
    auto *c = s.d()->findChild<QComboBox *>(combo);
    QVERIFY(c);
    // Sets 0 first, so every row starts from the same text.
    c->setEditText(QStringLiteral("0"));
    c->setEditText(text);
    QCOMPARE(c->currentText(), kept);

    // Typed one key at a time, an entry of the list stands too.
    Dialog3 *d = s.d();
    d->show();
    click_tab(d, 2);
    // Cleared so the keys build 2-icNamedProxy from nothing; the partial texts on the way are not
    // entries, yet the full entry stands at the end.
    control<QComboBox>(*d, "cbo_acces_type")->clearEditText();
    QTest::keyClicks(control<QComboBox>(*d, "cbo_acces_type")->lineEdit(), QStringLiteral("2-icNamedProxy"));
    QCOMPARE(control<QComboBox>(*d, "cbo_acces_type")->currentText(), QStringLiteral("2-icNamedProxy"));
    d->hide();
}

// As in the record sheet's boxes, what is typed stays as typed: a list entry that starts the
// same way is not added to it.
void TestOptions::typed_text_is_not_completed() {
    Alone s;
    Dialog3 *d = s.d();
    d->show();
    d->activateWindow();
    // The dialog must be the active window for the key clicks to reach the line edit as typing
    // would.
    QVERIFY(QTest::qWaitForWindowActive(d));
    click_tab(d, 2);
    // Typing 2 in each list leaves 2, although entries such as 2-icNamedProxy and 2-icFTP start
    // with it.
    for (QComboBox *c : {control<QComboBox>(*d, "cbo_acces_type"), control<QComboBox>(*d, "cbo_Protocol")}) {
        c->clearEditText();
        c->setFocus();
        QTest::keyClicks(c->lineEdit(), QStringLiteral("2"));
        QCOMPARE(c->currentText(), QStringLiteral("2"));
        QCOMPARE(c->lineEdit()->text(), QStringLiteral("2"));
    }
    d->hide();
}

// Option1 (without proxy) greys the six proxy fields and Option2 makes them usable again;
// cmd_check stays usable either way.
void TestOptions::proxy_options_grey_the_fields() {
    Alone s;
    Dialog3 *d = s.d();
    const QList<QWidget *> fields = {
        control<QComboBox>(*d, "cbo_acces_type"), control<QLineEdit>(*d, "txt_password"),
        control<QComboBox>(*d, "cbo_Protocol"),   control<QLineEdit>(*d, "txt_proxy"),
        control<QLineEdit>(*d, "txt_port"),       control<QLineEdit>(*d, "txt_user_name")};
    d->show();
    click_tab(d, 2);
    click_box(control<QRadioButton>(*d, "Option1"));
    QVERIFY(control<QRadioButton>(*d, "Option1")->isChecked());
    for (QWidget *f : fields)
        QVERIFY2(!f->isEnabled(), qPrintable(f->objectName()));
    QVERIFY(control<QPushButton>(*d, "cmd_check")->isEnabled());
    click_box(control<QRadioButton>(*d, "Option2"));
    QVERIFY(control<QRadioButton>(*d, "Option2")->isChecked() &&
            !control<QRadioButton>(*d, "Option1")->isChecked());
    for (QWidget *f : fields)
        QVERIFY2(f->isEnabled(), qPrintable(f->objectName()));
    QVERIFY(control<QPushButton>(*d, "cmd_check")->isEnabled());
    d->hide();
}

// Each row queues one answer for the prompt the button raises. It then checks the chosen
// background (fond), txt_bg's text and the box colour.
void TestOptions::background_buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer"); // 0 cancelled, 1 chosen
    QTest::addColumn<QString>("file");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("fond");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("box");
    const QColor koi(200, 100, 50);
    const QString picture = QStringLiteral("/home/jean/Images/étang.jpg");
    // The box starts on red (a background of 255).
    QTest::newRow("picture chosen") << "cmd_bg" << 1 << picture << QColor() << picture << picture
                                    << button_face();
    QTest::newRow("picture dialog cancelled") << "cmd_bg" << 0 << "" << QColor() << "255"
                                              << "" << button_face();
    // A path with characters the settings cannot hold is refused with a message, and 255 stays.
    QTest::newRow("picture path the settings cannot hold")
        << "cmd_bg" << 1 << QStringLiteral("/home/jean/池塘.jpg") << QColor() << "255"
        << "" << button_face();
    // A chosen colour is stored as red + 256 × green + 65536 × blue: 200 + 25600 + 3276800 =
    // 3302600.
    QTest::newRow("colour chosen") << "cmd_color" << 1 << "" << koi
                                   << QString::number(200 + 256 * 100 + 65536 * 50) << "" << koi;
    // Black counts as no choice, and the box stays red.
    QTest::newRow("black changes nothing") << "cmd_color" << 1 << "" << QColor(0, 0, 0) << "255"
                                           << "" << QColor(255, 0, 0);
    QTest::newRow("colour dialog cancelled") << "cmd_color" << 0 << "" << QColor() << "255"
                                             << "" << QColor(255, 0, 0);
    // cmd_clear asks nothing and stores -2147483633, the button-face number.
    QTest::newRow("reset") << "cmd_clear" << 0 << "" << QColor() << "-2147483633"
                           << "" << button_face();
}

void TestOptions::background_buttons() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(QColor, colour);
    QFETCH(QString, fond);
    QFETCH(QString, text);
    QFETCH(QColor, box);
    Alone s;
    s.w->settings().set_keeping_saved_state(SettingsLine::background, QStringLiteral("255"));
    Dialog3 *d = s.d();
    prompts::record().clear();
    // The queued answer serves the next prompt: text is the chosen file, color the chosen colour.
    prompts::Queued q;
    q.answer = answer ? prompts::Answer::ok : prompts::Answer::cancel;
    q.text = file;
    q.color = colour;
    prompts::queue(q);
    d->show();
    // Finds the button by the row's name; the prompt it raises takes the queued answer instead of
    // waiting for a person.
    QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
    d->hide();
    QCOMPARE(s.w->options().fond_choisi(), fond);
    QCOMPARE(control<QLineEdit>(*d, "txt_bg")->text(), text);
    QCOMPARE(base_of(control<QLineEdit>(*d, "txt_bg")), box);
    // Only the path the settings cannot hold raises a message.
    QCOMPARE(prompts::count(QStringLiteral("message")), file.contains(QStringLiteral("池")) ? 1 : 0);
    // The picture button opens a file prompt titled with text 266, the background tab's caption.
    if (button == QLatin1String("cmd_bg")) {
        QCOMPARE(prompts::record().first().kind, QStringLiteral("open"));
        QCOMPARE(prompts::record().first().title, s.w->texts().textes_lng()[266]);
    }
}

// A chosen colour is stored as a number, 10 + 5120 + 1966080 = 1971210, and confirmed by one
// message; black or cancel keep &HEADFD7 with no message.
void TestOptions::ambience_colour_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("ambience");
    QTest::addColumn<int>("messages");
    QTest::newRow("chosen") << 1 << QColor(10, 20, 30) << QString::number(10 + 256 * 20 + 65536 * 30) << 1;
    QTest::newRow("black") << 1 << QColor(0, 0, 0) << "&HEADFD7" << 0;
    QTest::newRow("cancelled") << 0 << QColor() << "&HEADFD7" << 0;
}

void TestOptions::ambience_colour() {
    QFETCH(int, answer);
    QFETCH(QColor, colour);
    QFETCH(QString, ambience);
    QFETCH(int, messages);
    Alone s;
    Dialog3 *d = s.d();
    prompts::record().clear();
    prompts::Queued q;
    q.answer = answer ? prompts::Answer::ok : prompts::Answer::cancel;
    q.color = colour;
    prompts::queue(q);
    d->show();
    QTest::mouseClick(control<QPushButton>(*d, "cmd_ambience"), Qt::LeftButton);
    d->hide();
    QCOMPARE(s.w->options().couleur_ambiance(), ambience);
    QCOMPARE(prompts::count(QStringLiteral("message")), messages);
    if (messages) {
        // The confirmation is text 319, and the button takes the new colour at once.
        QCOMPARE(prompts::record().last().text, s.w->texts().textes_lng()[319]);
        QCOMPARE(face_of(control<QPushButton>(*d, "cmd_ambience")), colour);
    } else {
        QCOMPARE(face_of(control<QPushButton>(*d, "cmd_ambience")), QColor(0xD7, 0xDF, 0xEA));
    }
    // The ambience colour reaches the settings only through OK.
    QCOMPARE(s.w->settings().get(SettingsLine::ambience_colour), QStringLiteral("&HEADFD7"));
}

// server is page to serve the body given, none for no maker server, or silent for a server that
// never answers. why is a word the failure tooltip must contain. A page with the name only in
// lower case is not found.
void TestOptions::connection_check_data() {
    QTest::addColumn<QString>("server"); // "page", "none", "silent"
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("why");
    QTest::newRow("the maker's page")
        << "page" << QByteArray("<html><title>Merovandilstek</title></html>") << true << "";
    QTest::newRow("the name in lower case only")
        << "page" << QByteArray("<html>merovandilstek</html>") << false << "does not come from";
    QTest::newRow("nothing listens") << "none" << QByteArray() << false << "refused";
    QTest::newRow("the server never answers") << "silent" << QByteArray() << false << "did not answer";
}

void TestOptions::connection_check() {
    QFETCH(QString, server);
    QFETCH(QByteArray, page);
    QFETCH(bool, found);
    QFETCH(QString, why);
    Alone s;
    HttpServer maker;
    // Only a server set up as the maker's is asked; the none row never sets one, so no request
    // reaches it.
    if (server != QLatin1String("none")) maker.use_as_maker_server();
    if (server == QLatin1String("page")) maker.serve(check_path, page);
    if (server == QLatin1String("silent")) maker.never_answer(check_path);
    Dialog3 *d = s.d();
    s.w->options().Charge_option();
    // A 300 ms timeout lets the silent row fail well inside the 3000 ms bound checked below.
    d->set_check_timeout_ms(300);

    QElapsedTimer clock;
    clock.start();
    d->show();
    click_tab(d, 2);
    QTest::mouseClick(control<QPushButton>(*d, "cmd_check"), Qt::LeftButton);
    // The answer is awaited with the button disabled.
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(*d, "cmd_check")->isEnabled(), 10000);
    // Even the silent server must be given up within three seconds.
    QVERIFY(clock.elapsed() < 3000);
    // Text 272 for found, 273 otherwise.
    QCOMPARE(control<QPushButton>(*d, "cmd_check")->text(), s.w->texts().textes_lng()[found ? 272 : 273]);
    // The face turns green when the page is found and red otherwise.
    QCOMPARE(face_of(control<QPushButton>(*d, "cmd_check")), found ? QColor(0, 255, 0) : QColor(255, 0, 0));
    QVERIFY2(control<QPushButton>(*d, "cmd_check")->toolTip().contains(why, Qt::CaseInsensitive),
             qPrintable(control<QPushButton>(*d, "cmd_check")->toolTip()));
    // The tooltip carries a reason only on failure; on success it is empty.
    QCOMPARE(control<QPushButton>(*d, "cmd_check")->toolTip().isEmpty(), found);
    // One request reaches the path unless no server was set up.
    QCOMPARE(maker.requests_for(check_path).size(), server == QLatin1String("none") ? 0 : 1);
    // The dialog keeps the page it received, as Latin-1 text.
    if (server == QLatin1String("page")) QCOMPARE(d->page_reçue(), QString::fromLatin1(page));
    // The dialog stays open and usable, and the main window's transfers are not touched.
    QVERIFY(d->isVisible());
    QVERIFY(control<QPushButton>(*d, "OKButton")->isEnabled());
    QCOMPARE(s.w->online_transfer().Inet1()->access_type, int(inet::use_default));

    // Three seconds later the button is itself again.
    QVERIFY(timer1(*d)->isActive());
    QCOMPARE(timer1(*d)->interval(), 3000);
    // Calls the timer's handler directly instead of waiting; it stops the timer and restores the
    // caption and face.
    d->Timer1_Timer();
    QVERIFY(!timer1(*d)->isActive());
    QCOMPARE(control<QPushButton>(*d, "cmd_check")->text(), s.w->texts().textes_lng()[271]);
    QCOMPARE(face_of(control<QPushButton>(*d, "cmd_check")), button_face());
    d->hide();
}

void TestOptions::connection_check_through_proxy() {
    Alone s({{12, "1"}, {13, "2-icNamedProxy"}, {16, "127.0.0.1"}, {18, "jean"}});
    HttpServer proxy;
    proxy.serve(check_path, QByteArray("Merovandilstek"));
    const QByteArray old = qgetenv("MEROVANDILSTEK_SERVER");
    // The maker's address is taken from this variable; a name under .invalid never resolves, so
    // the page can only arrive through the proxy.
    qputenv("MEROVANDILSTEK_SERVER", "http://www.example.invalid");
    Dialog3 *d = s.d();
    s.w->options().Charge_option();
    control<QLineEdit>(*d, "txt_port")->setText(QString::number(proxy.port()));
    d->cmd_check_Click();
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(*d, "cmd_check")->isEnabled(), 10000);
    // Restores the variable once the check is over, so later tests see the old address.
    qputenv("MEROVANDILSTEK_SERVER", old);
    QCOMPARE(control<QPushButton>(*d, "cmd_check")->text(), s.w->texts().textes_lng()[272]);
    QCOMPARE(proxy.requests.size(), 1);
    // A proxy receives the full URL as its request target: the maker address followed by the check
    // path.
    QCOMPARE(proxy.requests[0].target, QByteArray("http://www.example.invalid") + check_path.toLatin1());
    // The dialog's own transfer holds the proxy settings it used.
    QCOMPARE(transfer1(*d)->access_type, int(inet::named_proxy));
    QCOMPARE(transfer1(*d)->user_name, QStringLiteral("jean"));
    QCOMPARE(transfer1(*d)->remote_port, int(proxy.port()));
    // The check used the dialog's own transfer control.
    QCOMPARE(s.w->online_transfer().Inet1()->access_type, int(inet::use_default));
    QVERIFY(s.w->online_transfer().Inet1()->proxy.isEmpty());
}

void TestOptions::connection_check_refuses_a_bad_port() {
    Alone s({{12, "1"}, {13, "2-icNamedProxy"}, {16, "127.0.0.1"}, {17, "quatre-vingts"}});
    HttpServer maker;
    maker.use_as_maker_server();
    maker.serve(check_path, QByteArray("Merovandilstek"));
    Dialog3 *d = s.d();
    s.w->options().Charge_option();
    d->cmd_check_Click();
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(*d, "cmd_check")->isEnabled(), 10000);
    QCOMPARE(control<QPushButton>(*d, "cmd_check")->text(), s.w->texts().textes_lng()[273]);
    QVERIFY(control<QPushButton>(*d, "cmd_check")->toolTip().contains(QStringLiteral("quatre-vingts")));
    QVERIFY(maker.requests.isEmpty());
    QVERIFY(timer1(*d)->isActive());
}

void TestOptions::ok_stores_the_option_lines_data() {
    QTest::addColumn<Lines>("file");   // settings file lines before
    QTest::addColumn<Lines>("memory"); // lines changed in memory after reading
    QTest::addColumn<Lines>("stored"); // option lines that differ from the new file's
    QTest::addColumn<int>("beeps");
    // The filter line is padded with zeros to eleven digits, so 101 gives 10100000000; in 2x9, 2
    // stays greyed, x becomes 0 and 9 becomes 1, giving 20100000000.
    QTest::newRow("nothing changed") << Lines{} << Lines{} << Lines{} << 0;
    QTest::newRow("filters 101") << Lines{{19, "101"}} << Lines{} << Lines{{19, "10100000000"}} << 0;
    QTest::newRow("a greyed box and a digit no box has")
        << Lines{{19, "2x9"}} << Lines{} << Lines{{19, "20100000000"}} << 0;
    // A delay above 10 is stored as 10 with a beep, abc is stored as 0 without one, and 2.5 is
    // kept.
    QTest::newRow("idle delay 15") << Lines{{20, "15"}} << Lines{} << Lines{{20, "10"}} << 1;
    QTest::newRow("idle delay abc") << Lines{{20, "abc"}} << Lines{} << Lines{{20, "0"}} << 0;
    QTest::newRow("idle delay 2.5") << Lines{{20, "2.5"}} << Lines{} << Lines{{20, "2.5"}} << 0;
    // A proxy line left unset in memory is stored as 1.
    QTest::newRow("proxy line unset") << Lines{} << Lines{{12, "Réservé Status"}} << Lines{{12, "1"}} << 0;
    QTest::newRow("proxy on") << Lines{{12, "1"},        {13, "2-icNamedProxy"}, {14, "mot de passe"},
                                       {16, "10.0.0.8"}, {17, "3128"},           {18, "jean"}}
                              << Lines{}
                              << Lines{{12, "1"},        {13, "2-icNamedProxy"}, {14, "mot de passe"},
                                       {16, "10.0.0.8"}, {17, "3128"},           {18, "jean"}}
                              << 0;
    // Any number but 0 switches the CO2 column on, when the names mark its pH and KH columns;
    // without the markers the switch goes off after a beep and a message for each.
    QTest::newRow("CO2 7") << Lines{{37, "7"},
                                    {28, "t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2"}}
                           << Lines{} << Lines{{37, "1"}} << 0;
    QTest::newRow("CO2 7 without markers")
        << Lines{{37, "7"}} << Lines{}
        << Lines{{37, "0"}, {28, "t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\t***"}} << 2;
    // Full screen keeps 1 and the greyed 2; any other number, 9 here, becomes 1.
    QTest::newRow("full screen") << Lines{{39, "1"}} << Lines{} << Lines{{39, "1"}} << 0;
    QTest::newRow("full screen greyed") << Lines{{39, "2"}} << Lines{} << Lines{{39, "2"}} << 0;
    QTest::newRow("full screen 9") << Lines{{39, "9"}} << Lines{} << Lines{{39, "1"}} << 0;
    QTest::newRow("background and ambience")
        << Lines{{11, "255"}, {38, "65280"}} << Lines{} << Lines{{11, "255"}, {38, "65280"}} << 0;
}

void TestOptions::ok_stores_the_option_lines() {
    QFETCH(Lines, file);
    QFETCH(Lines, memory);
    QFETCH(Lines, stored);
    QFETCH(int, beeps);
    // Setup writes and reads the file lines; memory rows then change values in memory only.
    Setup s(file);
    for (auto it = memory.begin(); it != memory.end(); ++it)
        s.w->settings().set_keeping_saved_state(it.key(), it.value());
    // The file as it stood before OK, for the lines the options do not own.
    const QStringList before = s.folder.read_settings();
    prompts::record().clear();
    QString word;
    // OK is clicked inside the dialog; open_options returns once the dialog has closed.
    s.open_options(
        [&](Dialog3 *d) { QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton); });
    word = s.d()->résultat_dialog();
    QCOMPARE(word, QStringLiteral("OK"));
    QVERIFY(!s.d()->isVisible());
    QCOMPARE(prompts::count(QStringLiteral("beep")), beeps);

    // Only the lines of the options are written, and the file is written even with nothing
    // changed, since OK marks the settings as changed.
    QVERIFY(s.w->settings().saved());
    // Status bar field 4 shows text 139 when the settings are saved.
    QCOMPARE(s.w->StatusBar1()->text(4), s.w->texts().textes_lng()[139]);
    const QStringList after = s.folder.read_settings();
    // The settings file has 50 lines.
    QCOMPARE(after.size(), 50);
    // The expected option lines start from the new file's values, with each stored row laid over
    // them; every other line must equal its old value.
    Lines expected = option_lines_of_new_file();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        expected[it.key()] = it.value();
    for (int line = 1; line <= 50; ++line) {
        const QString got = after[line - 1];
        if (expected.contains(line))
            QVERIFY2(got == expected[line], qPrintable(QStringLiteral("line %1: %2").arg(line).arg(got)));
        else
            QVERIFY2(got == before[line - 1], qPrintable(QStringLiteral("line %1: %2").arg(line).arg(got)));
    }
}

// One session changes the delay, the proxy page, two filter boxes and the background colour, then
// clicks OK; the file and what is in force must both follow.
void TestOptions::ok_applies_what_was_changed() {
    Setup s;
    s.open_options([&](Dialog3 *d) {
        control<QLineEdit>(*d, "txt_timer_bg")->setText(QStringLiteral("4"));
        click_tab(d, 2);
        click_box(control<QRadioButton>(*d, "Option2"));
        control<QComboBox>(*d, "cbo_acces_type")->setEditText(QStringLiteral("2-icNamedProxy"));
        control<QLineEdit>(*d, "txt_proxy")->setText(QStringLiteral("192.168.1.1"));
        control<QLineEdit>(*d, "txt_port")->setText(QStringLiteral("8080"));
        control<QLineEdit>(*d, "txt_user_name")->setText(QStringLiteral("jean"));
        control<QLineEdit>(*d, "txt_password")->setText(QStringLiteral("carpe koï"));
        click_tab(d, 3);
        click_box(control<QCheckBox>(*d, "chk_poisson"));
        click_box(control<QCheckBox>(*d, "chk_mot4"));
        click_tab(d, 1);
        prompts::Queued red;
        red.color = QColor(255, 0, 0);
        prompts::queue(red);
        QTest::mouseClick(control<QPushButton>(*d, "cmd_color"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    });
    const QStringList after = s.folder.read_settings();
    // The red chosen through cmd_color is stored as 255.
    QCOMPARE(after[11 - 1], QStringLiteral("255"));
    QCOMPARE(after[12 - 1], QStringLiteral("1"));
    QCOMPARE(after[13 - 1], QStringLiteral("2-icNamedProxy"));
    QCOMPARE(after[14 - 1], QStringLiteral("carpe koï"));
    QCOMPARE(after[16 - 1], QStringLiteral("192.168.1.1"));
    QCOMPARE(after[17 - 1], QStringLiteral("8080"));
    QCOMPARE(after[18 - 1], QStringLiteral("jean"));
    // mot4 is the fourth box and poisson the fifth; unticking both turns 11111111111 into
    // 11100111111.
    QCOMPARE(after[19 - 1], QStringLiteral("11100111111"));
    QCOMPARE(after[20 - 1], QStringLiteral("4"));
    // In force at once: the transfers' proxy, the idle countdown, the background.
    QCOMPARE(s.w->online_transfer().Inet1()->access_type, int(inet::named_proxy));
    QCOMPARE(s.w->online_transfer().Inet1()->proxy, QStringLiteral("192.168.1.1"));
    QCOMPARE(s.w->online_transfer().Inet1()->remote_port, 8080);
    QCOMPARE(s.w->online_transfer().Inet1()->user_name, QStringLiteral("jean"));
    QCOMPARE(s.w->online_transfer().Inet1()->password, QStringLiteral("carpe koï"));
    // Timer_bg runs because the delay is now 4 minutes.
    QVERIFY(control<QTimer>(*s.w, "Timer_bg")->isActive());
    QCOMPARE(s.w->idle_countdown().minutes_left(), qint16(4));
    QCOMPARE(control<PictureBox>(*s.w, "Pct_background")->back_colour(), QColor(255, 0, 0));
    QVERIFY(!control<PictureBox>(*s.w, "Pct_background")->has_picture());
}

// Clicking OK on the dialog shown on its own marks the settings unsaved (status text 140); through
// the menu, ok_stores_the_option_lines finds them saved and the file written.
void TestOptions::ok_button_marks_the_settings_unsaved() {
    Setup s;
    Dialog3 *d = s.d();
    d->show();
    QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    QCOMPARE(d->résultat_dialog(), QStringLiteral("OK"));
    QVERIFY(!d->isVisible());
    QVERIFY(!s.w->settings().saved());
    QCOMPARE(s.w->StatusBar1()->text(4), s.w->texts().textes_lng()[140]);
}

// Cancel sets the dialog's word to Annuler; the close box and Escape leave it empty.
void TestOptions::cancel_and_close_put_everything_back_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("word");
    QTest::newRow("Cancel") << "cancel"
                            << "Annuler";
    QTest::newRow("close box") << "close"
                               << "";
    QTest::newRow("Escape") << "escape"
                            << "";
}

void TestOptions::cancel_and_close_put_everything_back() {
    QFETCH(QString, how);
    QFETCH(QString, word);
    Alone s(
        {{12, "1"}, {13, "2-icNamedProxy"}, {16, "proxy.lan"}, {19, "10101010101"}, {20, "4"}, {11, "255"}});
    // Gives the shared transfer a proxy the dialog never set, so any write to it would show.
    s.w->online_transfer().Inet1()->proxy = QStringLiteral("before");
    const QStringList before = s.folder.read_settings();
    // What the dialog shows at one moment, taken at opening and again after it closes.
    struct Seen {
        QString timer, proxy, bg;
        QColor bg_colour, ambience_colour;
        QList<int> states;
        bool with_proxy = false, proxy_enabled = false;
    };
    auto look = [](Dialog3 *d) {
        Seen v;
        v.timer = control<QLineEdit>(*d, "txt_timer_bg")->text();
        v.proxy = control<QLineEdit>(*d, "txt_proxy")->text();
        v.bg = control<QLineEdit>(*d, "txt_bg")->text();
        v.bg_colour = base_of(control<QLineEdit>(*d, "txt_bg"));
        v.ambience_colour = face_of(control<QPushButton>(*d, "cmd_ambience"));
        for (QCheckBox *c : filter_boxes(*d))
            v.states << c->checkState();
        v.with_proxy = control<QRadioButton>(*d, "Option2")->isChecked();
        v.proxy_enabled = control<QLineEdit>(*d, "txt_proxy")->isEnabled();
        return v;
    };
    Seen opening;
    // Changes something on every page and both colours, then leaves by the row's way.
    s.open_options([&](Dialog3 *d) {
        opening = look(d);
        control<QLineEdit>(*d, "txt_timer_bg")->setText(QStringLiteral("9"));
        prompts::Queued blue;
        blue.color = QColor(0, 0, 255);
        prompts::queue(blue);
        QTest::mouseClick(control<QPushButton>(*d, "cmd_color"), Qt::LeftButton);
        prompts::Queued green;
        green.color = QColor(0, 255, 0);
        prompts::queue(green);
        QTest::mouseClick(control<QPushButton>(*d, "cmd_ambience"), Qt::LeftButton);
        click_tab(d, 2);
        click_box(control<QRadioButton>(*d, "Option1"));
        control<QLineEdit>(*d, "txt_proxy")->setText(QStringLiteral("elsewhere"));
        click_tab(d, 3);
        click_box(control<QCheckBox>(*d, "chk_poisson"));
        click_box(control<QCheckBox>(*d, "chk_mot2"));
        // The colour pick has already replaced the chosen background while the dialog is still
        // open.
        QVERIFY(s.w->options().fond_choisi() != QStringLiteral("255"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
        else if (how == QLatin1String("close"))
            d->close();
        else
            QTest::keyClick(d, Qt::Key_Escape);
    });
    Dialog3 *d = s.d();
    QCOMPARE(d->résultat_dialog(), word);
    QVERIFY(!d->isVisible());
    const Seen now = look(d);
    QCOMPARE(now.timer, opening.timer);
    QCOMPARE(now.proxy, opening.proxy);
    QCOMPARE(now.bg, opening.bg);
    QCOMPARE(now.bg_colour, opening.bg_colour);
    QCOMPARE(now.ambience_colour, opening.ambience_colour);
    QCOMPARE(now.states, opening.states);
    QCOMPARE(now.with_proxy, true);
    QCOMPARE(now.proxy_enabled, true);
    QCOMPARE(s.w->options().fond_choisi(), QStringLiteral("255"));
    QCOMPARE(s.w->options().couleur_ambiance(), QStringLiteral("&HEADFD7"));
    // No settings line, nothing of the transfers and nothing of the idle timer changed.
    QCOMPARE(s.folder.read_settings(), before);
    QCOMPARE(s.w->settings().get(SettingsLine::idle_delay), QStringLiteral("4"));
    QCOMPARE(s.w->online_transfer().Inet1()->proxy, QStringLiteral("before"));
    QCOMPARE(s.w->online_transfer().Inet1()->access_type, int(inet::use_default));
    QVERIFY(s.w->settings().saved());
    // The same dialog serves the next opening.
    Dialog3 *first = d;
    s.open_options([&](Dialog3 *again) {
        QTest::mouseClick(control<QPushButton>(*again, "CancelButton"), Qt::LeftButton);
    });
    // The same dialog object serves the next opening.
    QCOMPARE(s.d(), first);
}

void TestOptions::opening_shows_the_first_tab() {
    Alone s({{12, "1"}});
    // Leaves tab 3 selected before opening; the opening must go back to the first page.
    s.d()->select_tab(3);
    int tab = -1;
    bool page_one = false, with_proxy = false;
    s.open_options([&](Dialog3 *d) {
        tab = control<QTabBar>(*d, "TabStrip1")->currentIndex();
        page_one = control<QLineEdit>(*d, "txt_timer_bg")->isVisible() &&
                   !control<QCheckBox>(*d, "chk_poisson")->isVisible();
        with_proxy = control<QRadioButton>(*d, "Option2")->isChecked();
        QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
    });
    QCOMPARE(tab, 0);
    QVERIFY(page_one);
    QVERIFY(with_proxy);
}

// lines are the settings before Charge_option and Applique_option; the other columns are what
// Inet1 holds afterwards.
void TestOptions::proxy_into_the_transfer_control_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("named proxy") << Lines{{12, "1"},        {13, "2-icNamedProxy"}, {14, ""},
                                          {15, "4-icHTTP"}, {16, "192.168.1.10"},   {17, "8080"},
                                          {18, "jean"}}
                                 << 2 << 4 << "192.168.1.10" << 8080 << "jean"
                                 << "";
    // 70000 is above 65535, the highest TCP port, and is put in force as 0; with no protocol line
    // the protocol is 1.
    QTest::newRow("proxy by name, port too large")
        << Lines{{12, "1"}, {13, "2-icNamedProxy"}, {14, "x"}, {16, "proxy.lan"}, {17, "70000"}, {18, "u"}}
        << 2 << 1 << "proxy.lan" << 0 << "u"
        << "x";
    // With no port line the port is 80, the new file's value.
    QTest::newRow("direct") << Lines{{12, "1"}, {13, "1-icDirect"}, {15, "5-icHTTPS"}} << 1 << 5 << "" << 80
                            << ""
                            << "";
    QTest::newRow("without proxy the rest stays")
        << Lines{{12, "0"}, {13, "2-icNamedProxy"}, {16, "10.0.0.1"}, {17, "3128"}, {18, "jean"}} << 0 << 1
        << "old proxy" << 1080 << "old user"
        << "old password";
}

void TestOptions::proxy_into_the_transfer_control() {
    QFETCH(Lines, lines);
    QFETCH(int, access);
    QFETCH(int, protocol);
    QFETCH(QString, proxy);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    Alone s(lines);
    inet::Transfer *t = s.w->online_transfer().Inet1();
    // Old values that the rows can tell apart from anything the options write.
    t->access_type = 2;
    t->protocol = 3;
    t->proxy = QStringLiteral("old proxy");
    t->remote_port = 1080;
    t->user_name = QStringLiteral("old user");
    t->password = QStringLiteral("old password");
    s.w->options().Charge_option();
    s.w->options().Applique_option();
    QCOMPARE(t->access_type, access);
    QCOMPARE(t->protocol, protocol);
    QCOMPARE(t->proxy, proxy);
    QCOMPARE(t->remote_port, port);
    QCOMPARE(t->user_name, user);
    QCOMPARE(t->password, password);
}

void TestOptions::idle_delay_into_force() {
    Setup s({{20, "3"}});
    s.w->options().Charge_option();
    s.w->options().Applique_option();
    QVERIFY(control<QTimer>(*s.w, "Timer_bg")->isActive());
    // Timer_bg ticks once a minute, and minutes_left starts at the delay.
    QCOMPARE(control<QTimer>(*s.w, "Timer_bg")->interval(), 60000);
    QCOMPARE(s.w->idle_countdown().minutes_left(), qint16(3));
    // Applique_option reads the delay from the dialog's box: 0 stops the timer and is stored in
    // the settings.
    control<QLineEdit>(*s.d(), "txt_timer_bg")->setText(QStringLiteral("0"));
    s.w->options().Applique_option();
    QVERIFY(!control<QTimer>(*s.w, "Timer_bg")->isActive());
    QCOMPARE(s.w->settings().get(SettingsLine::idle_delay), QStringLiteral("0"));
}

// fond is handed to the options directly; an empty one paints black.
void TestOptions::background_into_force_data() {
    QTest::addColumn<QString>("fond");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("picture") << "pond.jpg" << true << QColor();
    QTest::newRow("red") << "255" << false << QColor(255, 0, 0);
    QTest::newRow("reset") << "-2147483633" << false << button_face();
    QTest::newRow("nothing: black") << "" << false << QColor(0, 0, 0);
}

void TestOptions::background_into_force() {
    QFETCH(QString, fond);
    QFETCH(bool, picture);
    QFETCH(QColor, colour);
    Setup s;
    if (picture) {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(QColor(20, 120, 60));
        // The picture row writes a real 160 × 120 image into the program folder and uses its full
        // path.
        fond = s.folder.file(fond);
        QVERIFY(img.save(fond));
    }
    s.w->options().Charge_option();
    s.w->options().set_fond_choisi(fond);
    s.w->options().Applique_option();
    QCOMPARE(s.w->settings().get(SettingsLine::background), fond);
    QCOMPARE(control<PictureBox>(*s.w, "Pct_background")->has_picture(), picture);
    if (!picture) QCOMPARE(control<PictureBox>(*s.w, "Pct_background")->back_colour(), colour);
}

void TestOptions::start_up_runs_the_options() {
    ProgramFolder folder;
    // Lines whose handling at start-up changes something: a named proxy, a short filter line, a
    // delay above 10, and full screen on.
    folder.write_settings({{12, "1"},
                           {13, "2-icNamedProxy"},
                           {16, "10.1.1.1"},
                           {17, "3128"},
                           {19, "101"},
                           {20, "15"},
                           {37, "0"},
                           {39, "1"}});
    frm_merovandilstek w;
    prompts::record().clear();
    // QVERIFY requires Form_Load to report success.
    QVERIFY(w.Form_Load());
    // The idle delay was brought back to 10 with a beep, in memory (nothing asked for a save).
    QVERIFY(prompts::count(QStringLiteral("beep")) >= 1);
    QCOMPARE(w.settings().get(SettingsLine::idle_delay), QStringLiteral("10"));
    // The three-digit filter line is padded to eleven digits.
    QCOMPARE(w.settings().get(SettingsLine::search_switches), QStringLiteral("10100000000"));
    QVERIFY(control<QTimer>(w, "Timer_bg")->isActive());
    QCOMPARE(w.online_transfer().Inet1()->access_type, int(inet::named_proxy));
    QCOMPARE(w.online_transfer().Inet1()->proxy, QStringLiteral("10.1.1.1"));
    QCOMPARE(w.online_transfer().Inet1()->remote_port, 3128);
    // Start-up puts the options in force without showing the dialog.
    QVERIFY(!w.options().dialog3()->isVisible());
    QVERIFY(control<QCheckBox>(*w.options().dialog3(), "chk_fscreen")->isChecked());
    // Full screen can be chosen on a screen of 1200 pixels or more; this one is 1280 wide.
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    QCOMPARE(screen, 1280);
    QCOMPARE(control<QCheckBox>(*w.options().dialog3(), "chk_fscreen")->isEnabled(),
             layout_screen::full_screen_allowed(screen));
    // The administrator menu exists, hidden, with the normal page chosen.
    QVERIFY(!w.admin().menu_secret()->isVisible());
    QVERIFY(control<QRadioButton>(*w.admin().menu_secret(), "opt_normal")->isChecked());
}

void TestOptions::options_opened_late_show_the_start_up_values_data() {
    QTest::addColumn<Lines>("file");
    // Whether the start-up leaves the dialog unmade: nothing in the lines asks for its handling.
    QTest::addColumn<bool>("made_late");
    QTest::addColumn<bool>("through_proxy");
    QTest::addColumn<QStringList>("proxy"); // access type, protocol, proxy, port, user, password
    QTest::addColumn<QString>("switches");  // what the eleven boxes show, as digits
    QTest::addColumn<QString>("delay");
    QTest::addColumn<Qt::CheckState>("full_screen");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("co2");
    const QStringList defaults = {"0-icUseDefault", "1-icDefault", "", "80", "", ""};
    const QString mine = QStringLiteral("Temp\tpH\tGH\tKH\tNO2\tNO3\tNH4\tCond\tO2\tRedox\tPO4\tFer");
    const QStringList my_names = mine.split(QChar(9));
    // A new file leaves every box ticked, a delay of 0, the default names and no proxy.
    QTest::newRow("a new file") << Lines{} << true << false << defaults << QStringLiteral("11111111111")
                                << QStringLiteral("0") << Qt::Unchecked << QStringList() << false;
    QTest::newRow("proxy, filters, delay, names, full screen")
        << Lines{{12, "1"},        {13, "2-icNamedProxy"},
                 {14, "secret"},   {15, "4-icHTTP"},
                 {16, "10.1.1.1"}, {17, "3128"},
                 {18, "jean"},     {19, "1012x000190"},
                 {20, "5"},        {28, mine},
                 {37, "0"},        {39, "1"}}
        << true << true << QStringList{"2-icNamedProxy", "4-icHTTP", "10.1.1.1", "3128", "jean", "secret"}
        << QStringLiteral("10120000110") << QStringLiteral("5") << Qt::Checked << my_names << false;
    QTest::newRow("full screen greyed, no filter")
        << Lines{{19, "00000000000"}, {39, "2"}} << true << false << defaults << QStringLiteral("00000000000")
        << QStringLiteral("0") << Qt::PartiallyChecked << QStringList() << false;
    // Lines the dialog's handling changes at start-up: the idle delay comes back to 10 with a
    // beep, the CO2 column finds its markers.
    QTest::newRow("idle delay 15") << Lines{{20, "15"}} << false << false << defaults
                                   << QStringLiteral("11111111111") << QStringLiteral("10") << Qt::Unchecked
                                   << QStringList() << false;
    const QString marked = QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");
    QTest::newRow("CO2 with its markers")
        << Lines{{28, marked}, {37, "1"}} << false << false << defaults << QStringLiteral("11111111111")
        << QStringLiteral("0") << Qt::Unchecked << marked.split(QChar(9)) << true;
}

// The options dialog is made when it is first opened; the option lines were read into force at
// start-up all the same, and the dialog opened then shows them as one made at start-up would.
void TestOptions::options_opened_late_show_the_start_up_values() {
    QFETCH(Lines, file);
    QFETCH(bool, made_late);
    QFETCH(bool, through_proxy);
    QFETCH(QStringList, proxy);
    QFETCH(QString, switches);
    QFETCH(QString, delay);
    QFETCH(Qt::CheckState, full_screen);
    QFETCH(QStringList, names);
    QFETCH(bool, co2);
    // StartedProgram runs the start-up on these lines before the test looks.
    StartedProgram p({}, file);
    frm_merovandilstek &w = p.window();
    // For rows whose lines need no handling, the dialog does not exist yet.
    if (made_late) QVERIFY(!w.findChild<Dialog3 *>(QStringLiteral("Dialog3")));
    QCOMPARE(w.settings().get(SettingsLine::idle_delay), delay);
    QCOMPARE(w.settings().get(SettingsLine::search_switches), switches);
    QCOMPARE(w.online_transfer().Inet1()->proxy, through_proxy ? proxy[2] : QString());
    // The searches read the kind boxes as the lines set them.
    const std::array<bool, 7> kinds = w.options().kinds_ticked();
    // kinds_ticked covers the seven kind boxes, digits 5 to 11 of the switches, hence index 4 + k.
    for (int k = 0; k < 7; ++k)
        QCOMPARE(kinds[k], switches[4 + k] != QLatin1Char('0'));

    // When no names line is given, the parameter boxes show these texts.
    const QStringList default_names = {w.texts().at(86),  w.texts().at(87),  w.texts().at(88),
                                       w.texts().at(89),  w.texts().at(90),  w.texts().at(91),
                                       w.texts().at(92),  w.texts().at(93),  w.texts().at(95),
                                       w.texts().at(148), w.texts().at(149), w.texts().at(150)};
    const QStringList shown_names = names.isEmpty() ? default_names : names;
    bool looked = false;
    when_modal<Dialog3>(
        [&](Dialog3 *d) {
            looked = true;
            QCOMPARE(control<QComboBox>(*d, "cbo_acces_type")->currentText(), proxy[0]);
            QCOMPARE(control<QComboBox>(*d, "cbo_Protocol")->currentText(), proxy[1]);
            QCOMPARE(control<QLineEdit>(*d, "txt_proxy")->text(), proxy[2]);
            QCOMPARE(control<QLineEdit>(*d, "txt_port")->text(), proxy[3]);
            QCOMPARE(control<QLineEdit>(*d, "txt_user_name")->text(), proxy[4]);
            QCOMPARE(control<QLineEdit>(*d, "txt_password")->text(), proxy[5]);
            QCOMPARE(control<QRadioButton>(*d, "Option2")->isChecked(), through_proxy);
            QCOMPARE(control<QRadioButton>(*d, "Option1")->isChecked(), !through_proxy);
            QCOMPARE(control<QLineEdit>(*d, "txt_proxy")->isEnabled(), through_proxy);
            QCOMPARE(control<QComboBox>(*d, "cbo_acces_type")->isEnabled(), through_proxy);
            const QList<QCheckBox *> boxes = filter_boxes(*d);
            for (int k = 0; k < 11; ++k) {
                // Digit 0 shows unchecked, 2 partly checked, and any other digit checked.
                const Qt::CheckState expected = switches[k] == QLatin1Char('0')   ? Qt::Unchecked
                                                : switches[k] == QLatin1Char('2') ? Qt::PartiallyChecked
                                                                                  : Qt::Checked;
                QCOMPARE(boxes[k]->checkState(), expected);
            }
            QCOMPARE(control<QLineEdit>(*d, "txt_timer_bg")->text(), delay);
            QCOMPARE(control<QCheckBox>(*d, "chk_fscreen")->checkState(), full_screen);
            QCOMPARE(
                control<QCheckBox>(*d, "chk_fscreen")->isEnabled(),
                layout_screen::full_screen_allowed(QGuiApplication::primaryScreen()->geometry().width()));
            for (int k = 1; k <= 12; ++k)
                QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(k))->text(),
                         shown_names[k - 1]);
            QCOMPARE(control<QCheckBox>(*d, "chk_co2")->isChecked(), co2);
            if (co2) {
                // The pH and KH columns are marked by their boxes' colours.
                QCOMPARE(base_of(control<QLineEdit>(*d, "txt_a2")), QColor(0, 255, 0));
                QCOMPARE(base_of(control<QLineEdit>(*d, "txt_a4")), QColor(255, 255, 0));
            }
            click_tab(d, 3);
            // The row name becomes part of the picture's file name, with commas dropped and spaces
            // turned into underscores: full screen greyed, no filter gives
            // options_opened_late_full_screen_greyed_no_filter.
            QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QChar(','), QString());
            QVERIFY(QFile::exists(save_screenshot(d, QStringLiteral("options_opened_late_") +
                                                         tag.replace(QChar(' '), QChar('_')))));
            QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
        },
        &w);
    // Triggers the menu entry as an operator would, with when_modal already waiting to catch the
    // dialog.
    w.menu(QStringLiteral("mnu_option"))->trigger();
    QVERIFY(looked);
}

// The administrator menu is made when it is first opened, with the normal page ticked as every
// start ticks it.
void TestOptions::administrator_menu_opened_late_has_the_normal_page() {
    StartedProgram p;
    frm_merovandilstek &w = p.window();
    // No administrator menu exists until the remarks are double-clicked.
    QVERIFY(!w.findChild<frm_menu_secret *>(QStringLiteral("frm_menu_secret")));
    QTest::mouseDClick(control<QPlainTextEdit>(w, "txt_remarques")->viewport(), Qt::LeftButton);
    frm_menu_secret *m = control<frm_menu_secret>(w, "frm_menu_secret");
    // Waits until the menu appears.
    QTRY_VERIFY(m->isVisible());
    QVERIFY(control<QRadioButton>(*m, "opt_normal")->isChecked());
}

// A screen wide enough for full screen to be offered.
int main(int argc, char **argv) {
    // config_dir is passed to use_offscreen_screen and lives until main returns; the 1280 × 1024
    // screen is set up before the QApplication exists, and the run ends with 1 if that fails.
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1280, 1024)) return 1;
    QApplication app(argc, argv);
    TestOptions t;
    // qExec receives the command-line arguments, so a single test or data row can be chosen.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_options.moc"
