/*
 * Drives the main window's record sheet through Qt Test and checks how its tab strip behaves for
 * each kind of record: how many tabs it builds and their captions, which fields each tab shows,
 * how check boxes add fields, and how the sheet locks or unlocks its controls for viewing and
 * editing. Most tests build a Window helper, whose open() sets the shown record's kind and then
 * calls the sheet's strip builder for that kind, and whose click_tab() clicks the strip as a user
 * would. Two tests start a whole program on fixture records and reach the pages through the kind
 * buttons and the record list. Each data-driven slot is paired with a _data function, whose rows
 * QFETCH reads back column by column.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "output/output_fixtures.h"
#include "platform/core/command_line.h"
#include "records/core/record_layout.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_fixtures.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/owners.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {

// A fresh main window for one test, so no state of the window carries from one test to the next.
// The members are destroyed in reverse order, so the window goes before the folder it reads from.
struct Window {
    // Holds the settings the window loads; it is declared before w, so it is built first and
    // outlives the window.
    ProgramFolder folder;
    // Stays empty until the constructor body has written the settings; only then is the window
    // made and told to read them.
    std::unique_ptr<frm_merovandilstek> w;

    // The order matters: settings are written, the window is made, the settings file is read, the
    // texts are loaded, and the window is laid out and shown, all before a test touches the sheet.
    Window() {
        folder.write_settings();
        w = std::make_unique<frm_merovandilstek>();
        w->settings_file().charge_ini();
        // Texts come from the language file in the source resources, so the captions the tests
        // compare against text(n) come from the same table the window uses.
        w->texts().set_texts(language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts);
        w->list().set_couleur_liste(QStringLiteral("&HEADFD7"));
        // Buttons are placed before show(), so the window appears with its final layout.
        w->placement_boutons();
        // Shown so that the strip's tabs have on-screen rectangles for the mouse clicks of
        // click_tab.
        w->show();
    }
    RecordSheet &sheet() { return w->sheet(); }
    ShownRecord &shown() const { return w->shown(); }
    // Entry n of the loaded texts; captions() compares each tab caption with one of these.
    QString text(int n) const { return w->texts().at(n); }

    // Sets the kind flag of `kind` alone, as a kind button does before it builds the tabs.
    void open(const QString &kind) {
        RecordSheet &s = sheet();
        // Static, so the map is built on the first call and reused by every later one.
        static const QMap<QString, RecordKind> kinds{
            {"fish", RecordKind::fish},           {"plants", RecordKind::plant},
            {"equipment", RecordKind::equipment}, {"analyses", RecordKind::analysis},
            {"logbook", RecordKind::logbook},     {"ponds", RecordKind::pond},
            {"diseases", RecordKind::disease}};
        // A string outside the map clears the kind, and none of the builders below then runs, so
        // no strip is built.
        if (kinds.contains(kind))
            w->shown().set_kind(kinds.value(kind));
        else
            w->shown().clear_kind();
        // At most one of these comparisons holds, so each call builds one strip or none.
        if (kind == "fish") s.tabstrip_poisson();
        if (kind == "plants") s.tabstrip_plante();
        if (kind == "equipment") s.tabstrip_matériel();
        if (kind == "analyses") s.tabstrip_analyse();
        if (kind == "logbook") s.tabstrip_logbook();
        if (kind == "ponds") s.tabstrip_étang();
        if (kind == "diseases") s.tabstrip_maladie();
    }

    // The user's click on tab `tab` (1-based).
    void click_tab(int tab) {
        // The strip is looked up by its object name each time, so the lookup still works after the
        // strip has been rebuilt.
        QTabBar *bar = control<QTabBar>(*w, "TabStrip1");
        // The 1-based tab becomes the bar's 0-based index: click_tab(2) clicks the centre of
        // tabRect(1).
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    }

    // The object names of the sheet fields shown, sorted.
    QStringList shown_fields() {
        QStringList names;
        // Only sheet fields are counted. isHidden reads each field's own hidden flag, so the
        // result does not depend on whether the window is on screen.
        for (QWidget *c : sheet().fields().sheet_fields())
            if (!c->isHidden()) names << c->objectName();
        // Sorted so the result does not depend on the order in which the fields were made; the
        // tests compare it with sorted(expected).
        names.sort();
        return names;
    }
};

// Takes its argument by value, sorts the copy and returns it, leaving the caller's list as it was.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// The nine fields that the first tab shows for fish, plants, equipment and ponds.
const QStringList first_tab = {"cbo_tab1_1",     "txt_cbo_tab1_1", "cbo_tab1_2",
                               "txt_cbo_tab1_2", "cbo_tab1_3",     "txt_cbo_tab1_3",
                               "cbo_tab1_4",     "txt_cbo_tab1_4", "txt_tab1_1"};
// The link tab's three controls, expected as the last tab of every kind except analyses, whose
// third tab adds MSChart1 to them.
const QStringList link_tab = {"cbo_internet", "txt_internet", "cmd_internet"};
// Twelve measurement combo boxes and their twelve caption boxes, expected together with MSChart1
// and cmd_velostrym on the second analyses tab.
const QStringList parameters = {"cbo_t°",     "cbo_ph",        "cbo_gh",      "cbo_kh",      "cbo_no2",
                                "cbo_no3",    "cbo_nh3",       "cbo_µS",      "cbo_o2",      "cbo_redox",
                                "cbo_po4",    "cbo_co2",       "txt_cbo_t°",  "txt_cbo_ph",  "txt_cbo_gh",
                                "txt_cbo_kh", "txt_cbo_no2",   "txt_cbo_no3", "txt_cbo_nh3", "txt_cbo_µS",
                                "txt_cbo_o2", "txt_cbo_redox", "txt_cbo_po4", "txt_cbo_co2"};

// Counts the times a control is shown.
class ShowCounter : public QObject {
public:
    // Number of Show events seen since the filter was installed.
    int shows = 0;
    // Qt sends a Show event when a hidden widget becomes shown, not when show() is called on a
    // widget that is already shown. One count therefore stands for one hide-then-show cycle of the
    // handler.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Show) ++shows;
        // Returns false, so the event still reaches the widget and its showing is unchanged.
        return false;
    }
};

} // namespace

// Qt Test runs these slots in the order they are declared; for each slot x, x_data supplies the
// rows that x reads with QFETCH.
class TestTabStrips : public QObject {
    Q_OBJECT
private slots:
    void fields_start_hidden();
    void every_field_is_one_control_of_the_window();
    void chosen_tab_stays_in_its_row();
    void captions_data();
    void captions();
    // Reuses the captions rows, so the window and the sheet built alone are checked against the
    // same tab lists.
    void captions_of_a_sheet_alone_data() { captions_data(); }
    void captions_of_a_sheet_alone();
    void tab_shows_its_fields_data();
    void tab_shows_its_fields();
    void dependent_fields_follow_their_check_box_data();
    void dependent_fields_follow_their_check_box();
    void handler_runs_once_per_rebuild_data();
    void handler_runs_once_per_rebuild();
    void link_button_data();
    void link_button();
    void view_state_locks_and_disables();
    void edit_state_per_kind_data();
    void edit_state_per_kind();
    void edit_state_without_kind_changes_nothing();
    void kind_buttons_and_menus();
    void tout_invisible_empties_elapsed_text();
    void click_on_the_chosen_tab_data();
    void click_on_the_chosen_tab();
    void no_field_of_another_kind_shows_data();
    void no_field_of_another_kind_shows();
};

// A new window, with no kind chosen, shows no sheet field, while the remarks box is shown from the
// start.
void TestTabStrips::fields_start_hidden() {
    Window win;
    QCOMPARE(win.shown_fields(), QStringList());
    QVERIFY(!control<QPlainTextEdit>(*win.w, "txt_remarques")->isHidden());
}

// The strip is laid out as tall as the sheet it heads; what the user sees of it below its row of
// tabs is the window's background, not the chosen tab drawn down between the fields.
void TestTabStrips::every_field_is_one_control_of_the_window() {
    // A pond, so that every page opens.
    StartedProgram p(
        fixtures::record(record_layout::pond, {{1, QStringLiteral("Bassin")},
                                               {record_layout::region_line, QStringLiteral("Bretagne")},
                                               {record_layout::header_line, fixtures::header()},
                                               {record_layout::pond_line, QStringLiteral("Bassin")}}));
    using sheet_fields::Control;
    // Each kind paired with the name of the button that opens its page; the pond record is loaded
    // first, so every page opens.
    const std::pair<RecordKind, const char *> pages[] = {
        {RecordKind::pond, "cmd_étang"},       {RecordKind::fish, "cmd_poisson"},
        {RecordKind::plant, "cmd_plante"},     {RecordKind::equipment, "cmd_matériel"},
        {RecordKind::analysis, "cmd_analyse"}, {RecordKind::logbook, "cmd_logbook"},
        {RecordKind::disease, "cmd_maladie"}};
    // The pages are visited one after another in the same program, so the search for a field's
    // name also meets the fields left behind by the pages opened before it.
    for (const auto &[kind, button] : pages) {
        // The fields of a kind are there once the user opens its page and its tabs.
        control<QPushButton>(p.window(), QString::fromUtf8(button))->click();
        // The button must both mark a kind as shown and set it to the kind paired with it.
        QVERIFY(p.window().shown().kind_shown() && p.window().shown().current_kind() == kind);
        QTabBar *const tabs = control<QTabBar>(p.window(), QStringLiteral("TabStrip1"));
        // Every tab is clicked once, so every field of the kind has been made before it is looked
        // for.
        for (int tab = 0; tab < tabs->count(); ++tab)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        // Each entry gives a field's object name, the type of control it must be, and, when it has
        // one, the name of its caption box.
        for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
            const QString name = QString::fromUtf8(f.name);
            // Label used in failure messages, so a failing row names both the kind and the field.
            const QString row = kind_word(kind) + QLatin1Char(' ') + name;
            // findChildren searches the whole window recursively, so a size of one means no other
            // control anywhere in the window has the same name.
            const QList<QWidget *> found = p.window().findChildren<QWidget *>(name);
            QVERIFY2(found.size() == 1, qPrintable(row));
            QWidget *const c = found.first();
            bool right_type = false;
            switch (f.control) {
            case Control::combo:
                right_type = qobject_cast<QComboBox *>(c);
                break;
            case Control::line:
                right_type = qobject_cast<QLineEdit *>(c);
                break;
            case Control::text:
                right_type = qobject_cast<QPlainTextEdit *>(c);
                break;
            case Control::date:
                right_type = qobject_cast<QDateEdit *>(c);
                break;
            case Control::time:
                right_type = qobject_cast<QTimeEdit *>(c);
                break;
            case Control::check:
                right_type = qobject_cast<QCheckBox *>(c);
                break;
            case Control::button:
                right_type = qobject_cast<QPushButton *>(c);
                break;
            case Control::chart:
                // A chart must be a plain QWidget and not a subclass, hence the exact comparison
                // of meta-objects instead of a cast.
                right_type = c->metaObject() == &QWidget::staticMetaObject;
                break;
            }
            QVERIFY2(right_type, qPrintable(row));
            // When a field names a caption box, that name must belong to exactly one line edit in
            // the window.
            if (f.caption) {
                const QString caption = QString::fromUtf8(f.caption);
                QVERIFY2(p.window().findChildren<QLineEdit *>(caption).size() == 1,
                         qPrintable(row + " " + caption));
            }
        }
    }
}

void TestTabStrips::chosen_tab_stays_in_its_row() {
    Window win;
    win.open("ponds");
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    // The strip is laid out at this exact size, as tall as the sheet under it.
    QCOMPARE(bar->size(), QSize(450, 165));
    const QRect chosen = bar->tabRect(bar->currentIndex());
    // The chosen tab has to end more than 20 pixels above the strip's bottom edge, so that the
    // three sample rows read below it lie inside the strip.
    QVERIFY(chosen.height() > 0 && chosen.bottom() + 20 < bar->height());
    // Rendered into an image filled with a sentinel colour: a pixel that the strip does not paint
    // keeps that colour.
    QImage drawn(bar->size(), QImage::Format_RGB32);
    const QRgb untouched = qRgb(255, 0, 255);
    drawn.fill(untouched);
    // Empty render flags draw neither the window background nor child widgets, only the strip's
    // own painting.
    bar->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    save_screenshot(win.w.get(), QStringLiteral("tab_strip_ponds"));
    // The tab itself must be painted.
    QVERIFY(drawn.pixel(chosen.center()) != untouched);
    // Three pixels at the tab's centre column, 3, 12 and 20 pixels below its bottom edge, must
    // keep the sentinel colour: nothing is drawn under the row of tabs.
    for (int y : {chosen.bottom() + 3, chosen.bottom() + 12, chosen.bottom() + 20})
        QCOMPARE(drawn.pixel(chosen.center().x(), y), untouched);
    // The tabs still answer the user's clicks.
    win.click_tab(2);
    // click_tab(2) must choose index 1.
    QCOMPARE(bar->currentIndex(), 1);
}

// Each row lists the text indices of the expected captions in tab order, so the length of the list
// is the expected tab count: four tabs for fish, six for equipment.
void TestTabStrips::captions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("texts");
    QTest::newRow("fish") << "fish" << QList<int>{29, 30, 33, 128};
    QTest::newRow("plants") << "plants" << QList<int>{29, 30, 33, 36, 128};
    QTest::newRow("equipment") << "equipment" << QList<int>{29, 30, 33, 64, 75, 128};
    QTest::newRow("analyses") << "analyses" << QList<int>{83, 94, 128};
    QTest::newRow("logbook") << "logbook" << QList<int>{29, 128};
    QTest::newRow("ponds") << "ponds" << QList<int>{29, 127, 36, 128};
    QTest::newRow("diseases") << "diseases" << QList<int>{29, 205, 206, 128};
}

void TestTabStrips::captions() {
    QFETCH(QString, kind);
    QFETCH(QList<int>, texts);
    Window win;
    // Opened twice, with another tab chosen between: one tab set, the first tab selected.
    win.open(kind);
    // Choosing the second tab between two openings checks that a rebuild replaces the tabs instead
    // of adding to them, and goes back to the first tab.
    win.click_tab(2);
    win.open(kind);
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    QCOMPARE(bar->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(bar->tabText(i), win.text(texts.at(i)));
    QCOMPARE(bar->currentIndex(), 0);
    // Only these three kinds are checked for the caption of the check box on their third tab.
    if (kind == "fish" || kind == "plants" || kind == "equipment")
        QCOMPARE(control<QCheckBox>(*win.w, "chk_tab3_1")->text(), win.text(34));
}

// The sheet made from its owners alone, without the window and the parts made after it, builds
// the same strips.
void TestTabStrips::captions_of_a_sheet_alone() {
    QFETCH(QString, kind);
    QFETCH(QList<int>, texts);
    // Settings are written into a folder of their own before the owners read them, as the Window
    // helper does.
    ProgramFolder folder;
    folder.write_settings();
    // Supplies the objects the sheet borrows, without building the main window.
    CommandsAlone o;
    o.settings_file().charge_ini();
    o.texts().set_texts(language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts);
    // Default-constructed, so the sheet is built with no command-line arguments.
    const CommandLine command_line;
    // Designated initializers must follow the order in which the struct declares its members,
    // which is a C++20 rule.
    RecordSheet sheet({.window = o.window(),
                       .texts = o.texts(),
                       .records = o.records(),
                       .shown = o.shown(),
                       .idle = o.idle_countdown(),
                       .settings_file = o.settings_file(),
                       .command_line = command_line,
                       .menus = o.menus(),
                       .data_file_commands = o.data_file_commands()});
    // The controls, strip included, are made under the owners' window; the strip is looked up
    // there below.
    sheet.create_controls(&o.window());
    const QMap<QString, RecordKind> kinds{
        {"fish", RecordKind::fish},           {"plants", RecordKind::plant},
        {"equipment", RecordKind::equipment}, {"analyses", RecordKind::analysis},
        {"logbook", RecordKind::logbook},     {"ponds", RecordKind::pond},
        {"diseases", RecordKind::disease}};
    // A kind entered as its button does, then its strip; the view state locks the sheet.
    sheet.enter_kind(kinds.value(kind));
    // The strip is built for the kind entered on the line above, as a kind button would build it.
    sheet.tabstrip_of(kinds.value(kind));
    // Locking the sheet must leave the strip's tabs and captions as they were.
    sheet.tout_disable();
    QTabBar *bar = control<QTabBar>(o.window(), "TabStrip1");
    QCOMPARE(bar->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(bar->tabText(i), o.texts().at(texts.at(i)));
    QCOMPARE(bar->currentIndex(), 0);
}

// Each row gives a kind, a 1-based tab and every sheet field expected to show once that tab is
// chosen, with none left out.
void TestTabStrips::tab_shows_its_fields_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("fish 1") << "fish" << 1 << first_tab;
    QTest::newRow("fish 2") << "fish" << 2
                            << QStringList{"dtp_tab2_1", "txt_dtp_tab2_1", "cbo_tab2_1", "txt_cbo_tab2_1",
                                           "cbo_tab2_2", "txt_cbo_tab2_2", "cbo_tab2_3", "txt_cbo_tab2_3",
                                           "cbo_tab2_4", "txt_cbo_tab2_4", "cbo_tab2_5", "txt_cbo_tab2_5"};
    QTest::newRow("fish 3") << "fish" << 3 << QStringList{"chk_tab3_1"};
    QTest::newRow("fish 4") << "fish" << 4 << link_tab;
    QTest::newRow("plants 1") << "plants" << 1 << first_tab;
    QTest::newRow("plants 2") << "plants" << 2
                              << QStringList{"dtp_tab2_1",     "txt_dtp_tab2_1", "cbo_tab2_1",
                                             "txt_cbo_tab2_1", "cbo_tab2_2",     "txt_cbo_tab2_2"};
    QTest::newRow("plants 3") << "plants" << 3 << QStringList{"chk_tab3_1"};
    QTest::newRow("plants 4") << "plants" << 4
                              << QStringList{"cbo_tab4_1", "txt_cbo_tab4_1", "cbo_tab4_2", "txt_cbo_tab4_2",
                                             "cbo_tab4_3", "txt_cbo_tab4_3", "cbo_tab2_3", "txt_cbo_tab2_3",
                                             "cbo_tab2_4", "txt_cbo_tab2_4", "cbo_tab2_5", "txt_cbo_tab2_5"};
    QTest::newRow("plants 5") << "plants" << 5 << link_tab;
    QTest::newRow("equipment 1") << "equipment" << 1 << first_tab;
    QTest::newRow("equipment 2") << "equipment" << 2
                                 << QStringList{"dtp_tab2_1",     "txt_dtp_tab2_1", "cbo_tab2_1",
                                                "txt_cbo_tab2_1", "cbo_tab2_2",     "txt_cbo_tab2_2",
                                                "cbo_tab2_3",     "txt_cbo_tab2_3"};
    QTest::newRow("equipment 3") << "equipment" << 3 << QStringList{"chk_tab3_1"};
    QTest::newRow("equipment 5") << "equipment" << 5 << QStringList{"chk_tab5_1"};
    QTest::newRow("equipment 6") << "equipment" << 6 << link_tab;
    // The first analyses tab mixes fields named after tabs one and two with DTP_time and the
    // chart.
    QTest::newRow("analyses 1") << "analyses" << 1
                                << QStringList{"dtp_tab2_1",     "cbo_tab1_2",     "cbo_tab1_3",
                                               "txt_dtp_tab2_1", "txt_cbo_tab1_2", "txt_cbo_tab1_3",
                                               "txt_cbo_tab1_4", "txt_tab1_1",     "DTP_time",
                                               "MSChart1"};
    // The chart stays shown on all three analyses tabs.
    QTest::newRow("analyses 2") << "analyses" << 2 << parameters + QStringList{"MSChart1", "cmd_velostrym"};
    QTest::newRow("analyses 3") << "analyses" << 3 << link_tab + QStringList{"MSChart1"};
    QTest::newRow("logbook 1") << "logbook" << 1
                               << QStringList{"dtp_tab1_1",     "txt_cbo_tab1_1", "cbo_tab1_2",
                                              "txt_cbo_tab1_2", "cbo_tab1_3",     "txt_cbo_tab1_3",
                                              "txt_tab1_1",     "txt_cbo_tab1_4", "cbo_tab1_4"};
    QTest::newRow("logbook 2") << "logbook" << 2 << link_tab;
    QTest::newRow("ponds 1") << "ponds" << 1 << first_tab;
    QTest::newRow("ponds 2") << "ponds" << 2
                             << QStringList{"dtp_tab2_1",     "txt_dtp_tab2_1", "cbo_tab2_1",
                                            "txt_cbo_tab2_1", "cbo_tab2_2",     "txt_cbo_tab2_2"};
    // Ponds and diseases show the same single text box on their third tab.
    QTest::newRow("ponds 3") << "ponds" << 3 << QStringList{"txt_tab4_1"};
    QTest::newRow("ponds 4") << "ponds" << 4 << link_tab;
    QTest::newRow("diseases 1") << "diseases" << 1
                                << QStringList{"dtp_tab1_1",     "txt_cbo_tab1_1", "cbo_tab1_2",
                                               "txt_cbo_tab1_2", "cbo_tab1_3",     "txt_cbo_tab1_3",
                                               "cbo_tab1_4",     "txt_cbo_tab1_4", "txt_tab1_1"};
    QTest::newRow("diseases 2") << "diseases" << 2
                                << QStringList{"chk_tab2_1",     "chk_tab2_2",     "dtp_tab2_1",
                                               "txt_dtp_tab2_1", "txt_dtp_tab2_2", "txt_dtp_tab2_3",
                                               "cbo_tab2_3",     "txt_cbo_tab2_3", "cbo_tab2_4",
                                               "txt_cbo_tab2_4", "cbo_tab2_5",     "txt_cbo_tab2_5"};
    QTest::newRow("diseases 3") << "diseases" << 3 << QStringList{"txt_tab4_1"};
    QTest::newRow("diseases 4") << "diseases" << 4 << link_tab;
}

void TestTabStrips::tab_shows_its_fields() {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QStringList, shown);
    Window win;
    win.open(kind);
    // Opening a kind chooses its first tab, so only the other tabs need a click; the next line
    // checks that the chosen index matches.
    if (tab != 1) win.click_tab(tab);
    QCOMPARE(control<QTabBar>(*win.w, "TabStrip1")->currentIndex(), tab - 1);
    QCOMPARE(win.shown_fields(), sorted(shown));
}

// Each row names the check box of a tab and the fields that ticking it adds to that tab.
void TestTabStrips::dependent_fields_follow_their_check_box_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("also_shown");
    QTest::newRow("fish gone") << "fish" << 3 << "chk_tab3_1"
                               << QStringList{"dtp_tab3_1", "txt_dtp_tab3_1", "cbo_tab3_2", "txt_cbo_tab3_2"};
    QTest::newRow("plant gone") << "plants" << 3 << "chk_tab3_1"
                                << QStringList{"dtp_tab3_1", "txt_dtp_tab3_1"};
    QTest::newRow("device out of service")
        << "equipment" << 3 << "chk_tab3_1" << QStringList{"dtp_tab3_1", "txt_dtp_tab3_1"};
    QTest::newRow("first treatment") << "diseases" << 2 << "chk_tab2_1" << QStringList{"dtp_tab2_2"};
    QTest::newRow("second treatment") << "diseases" << 2 << "chk_tab2_2" << QStringList{"dtp_tab2_3"};
}

void TestTabStrips::dependent_fields_follow_their_check_box() {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QStringList, also_shown);
    Window win;
    win.open(kind);
    win.click_tab(tab);
    // The fields shown with the box unticked; none of the dependent fields may be among them.
    const QStringList unticked = win.shown_fields();
    for (const QString &name : also_shown)
        QVERIFY2(!unticked.contains(name), qPrintable(name));
    // Ticking the box in code adds no field by itself; the fields only change when the tab is
    // chosen again.
    win.w->findChild<QCheckBox *>(box)->setChecked(true);
    // Chosen again with the box ticked (the tab's fields are shown when the tab is chosen).
    win.click_tab(1);
    win.click_tab(tab);
    // The tab must then show exactly what it showed before, plus the dependent fields.
    QCOMPARE(win.shown_fields(), sorted(unticked + also_shown));
}

// Each row names a field shown on the first tab of its kind, to be watched while the strip is
// rebuilt.
void TestTabStrips::handler_runs_once_per_rebuild_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first_tab_field");
    QTest::newRow("fish") << "fish"
                          << "txt_cbo_tab1_1";
    QTest::newRow("equipment") << "equipment"
                               << "txt_cbo_tab1_1";
    QTest::newRow("analyses") << "analyses"
                              << "DTP_time";
    QTest::newRow("logbook") << "logbook"
                             << "txt_cbo_tab1_4";
    QTest::newRow("diseases") << "diseases"
                              << "txt_cbo_tab1_4";
}

void TestTabStrips::handler_runs_once_per_rebuild() {
    QFETCH(QString, kind);
    QFETCH(QString, first_tab_field);
    Window win;
    win.open(kind);
    // Choosing the second tab hides the watched field, so the rebuild below has to show it again.
    win.click_tab(2);
    // Each run of the handler hides every field and shows the tab's own: one show a run.
    auto *field = win.w->findChild<QWidget *>(first_tab_field);
    QVERIFY(field);
    ShowCounter counter;
    field->installEventFilter(&counter);
    win.open(kind);
    // Exactly one Show event: a handler that ran twice would have hidden and shown the field
    // twice.
    QCOMPARE(counter.shows, 1);
    QVERIFY(!field->isHidden());
}

// Each row gives the text in the link box, the edit state set before the tab is chosen, and
// whether the link button is expected to be enabled.
void TestTabStrips::link_button_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("modifying");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("enabled");
    // The rows cover a lower-case scheme, upper case, the bare four- and five-letter words,
    // another scheme, and the adding and modifying states.
    QTest::newRow("http address") << "http://example.org" << false << false << true;
    QTest::newRow("while adding") << "https://example.org" << false << true << true;
    QTest::newRow("while modifying") << "http://example.org" << true << false << false;
    QTest::newRow("capitals") << "HTTP://example.org" << false << false << false;
    QTest::newRow("four letters") << "http" << false << false << false;
    QTest::newRow("five letters") << "https" << false << false << true;
    QTest::newRow("other scheme") << "ftp://example.org" << false << false << false;
}

void TestTabStrips::link_button() {
    QFETCH(QString, address);
    QFETCH(bool, modifying);
    QFETCH(bool, adding);
    QFETCH(bool, enabled);
    Window win;
    win.open("logbook");
    // The address is set before the link tab is chosen, so the button's state is worked out from
    // it when the tab's handler runs.
    control<QComboBox>(*win.w, "cbo_internet")->setEditText(address);
    // The edit state is also set before the tab is chosen, because the handler reads it then.
    if (modifying) win.shown().set_edit(ShownRecord::Edit::modifying);
    if (adding) win.shown().set_edit(ShownRecord::Edit::adding);
    win.click_tab(2);
    // The button is shown in every row; only whether it is enabled changes.
    QVERIFY(!control<QPushButton>(*win.w, "cmd_internet")->isHidden());
    QCOMPARE(control<QPushButton>(*win.w, "cmd_internet")->isEnabled(), enabled);
}

void TestTabStrips::view_state_locks_and_disables() {
    Window win;
    RecordSheet &s = win.sheet();
    // The pages whose fields are read below opened once, as the user opens them.
    win.open("analyses");
    win.open("diseases");
    win.shown().set_kind(RecordKind::disease);
    // Enabling, then setting the link button enabled by hand, then disabling checks that the view
    // state leaves that button enabled, as checked further down.
    s.tout_enable();
    control<QPushButton>(*win.w, "cmd_internet")->setEnabled(true);
    s.tout_disable();
    // Locked combo boxes stay enabled; they are locked through their line edits, which become
    // read-only.
    for (QComboBox *c : {control<QComboBox>(*win.w, "cbo_tab1_2"), control<QComboBox>(*win.w, "cbo_tab2_3"),
                         control<QComboBox>(*win.w, "cbo_internet"), control<QComboBox>(*win.w, "cbo_co2")})
        QVERIFY2(c->lineEdit()->isReadOnly(), qPrintable(c->objectName()));
    QVERIFY(control<QPlainTextEdit>(*win.w, "txt_tab4_1")->isReadOnly());
    QVERIFY(control<QPlainTextEdit>(*win.w, "txt_remarques")->isReadOnly());
    QVERIFY(control<QLineEdit>(*win.w, "txt_photo")->isReadOnly());
    // Dates, check boxes and command buttons are locked by being disabled instead.
    for (QWidget *c : std::initializer_list<QWidget *>{
             control<QDateEdit>(*win.w, "dtp_tab1_1"), control<QDateEdit>(*win.w, "dtp_tab2_2"),
             control<QCheckBox>(*win.w, "chk_tab2_1"), control<QPushButton>(*win.w, "cmd_velostrym"),
             control<QPushButton>(*win.w, "cmd_slide_show"), control<QPushButton>(*win.w, "cmd_insérer"),
             control<QPushButton>(*win.w, "cmd_modifier_image")})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(control<QPushButton>(*win.w, "cmd_internet")->isEnabled());
    // A locked combo box keeps its text against typing.
    control<QComboBox>(*win.w, "cbo_tab1_2")->setEditText(QStringLiteral("Koi"));
    control<QComboBox>(*win.w, "cbo_tab1_2")->lineEdit()->setFocus();
    QTest::keyClicks(control<QComboBox>(*win.w, "cbo_tab1_2")->lineEdit(), QStringLiteral("xyz"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab1_2")->currentText(), QStringLiteral("Koi"));
}

// editable lists the text controls expected to be writable after tout_enable; enabled lists the
// dates, check boxes and cmd_velostrym expected to be enabled. Any such control not listed must
// stay locked.
void TestTabStrips::edit_state_per_kind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("editable");
    QTest::addColumn<QStringList>("enabled");
    // Five controls that every kind makes writable.
    const QStringList every = {"txt_remarques", "cbo_tab1_2", "cbo_tab1_3", "cbo_internet", "txt_internet"};
    QTest::newRow("fish") << "fish" << every + QStringList{"cbo_tab1_1", "cbo_tab1_4", "cbo_tab2_1",
                                                           "cbo_tab2_2", "cbo_tab2_3", "cbo_tab2_4",
                                                           "cbo_tab2_5", "cbo_tab3_2", "txt_photo"}
                          << QStringList{"dtp_tab2_1", "chk_tab3_1", "dtp_tab3_1"};
    QTest::newRow("plants") << "plants"
                            << every + QStringList{"cbo_tab1_1", "cbo_tab1_4", "cbo_tab2_1", "cbo_tab2_2",
                                                   "cbo_tab2_3", "cbo_tab2_4", "cbo_tab2_5", "cbo_tab4_1",
                                                   "cbo_tab4_2", "cbo_tab4_3", "txt_photo"}
                            << QStringList{"dtp_tab2_1", "chk_tab3_1", "dtp_tab3_1"};
    QTest::newRow("equipment") << "equipment"
                               << every + QStringList{"cbo_tab1_1", "cbo_tab1_4", "cbo_tab2_1", "cbo_tab2_2",
                                                      "cbo_tab2_3", "cbo_tab4_1", "cbo_tab4_2", "cbo_tab4_3",
                                                      "cbo_tab5_1", "cbo_tab5_2", "cbo_tab5_3", "cbo_tab5_4",
                                                      "cbo_tab5_5", "txt_photo"}
                               << QStringList{"dtp_tab2_1", "chk_tab3_1", "dtp_tab3_1", "txt_tab4_1",
                                              "chk_tab5_1"};
    QTest::newRow("analyses") << "analyses"
                              << every + QStringList{"cbo_t°",  "cbo_ph",    "cbo_gh",  "cbo_kh",
                                                     "cbo_no2", "cbo_no3",   "cbo_nh3", "cbo_µS",
                                                     "cbo_o2",  "cbo_redox", "cbo_po4", "cbo_co2"}
                              << QStringList{"DTP_time", "cmd_velostrym", "dtp_tab2_1"};
    QTest::newRow("logbook") << "logbook" << every + QStringList{"cbo_tab1_4", "txt_photo"}
                             << QStringList{"dtp_tab1_1"};
    // cbo_nom is in both lists for ponds: it is expected to be writable and enabled there.
    QTest::newRow("ponds") << "ponds"
                           << every + QStringList{"cbo_tab1_1", "cbo_tab1_4", "cbo_tab2_2", "txt_photo",
                                                  "cbo_nom"}
                           << QStringList{"dtp_tab2_1", "txt_tab4_1", "cbo_nom"};
    QTest::newRow("diseases") << "diseases" << every + QStringList{"cbo_tab1_4", "cbo_tab2_3", "cbo_tab2_4",
                                                                   "cbo_tab2_5", "txt_tab4_1", "txt_photo"}
                              << QStringList{"dtp_tab1_1", "dtp_tab2_1", "dtp_tab2_2", "dtp_tab2_3",
                                             "chk_tab2_1", "chk_tab2_2", "txt_tab4_1"};
}

namespace {
// Combo boxes are judged by their line edits, and line edits and plain text boxes by their own
// read-only flag; any other widget counts as not editable.
bool editable(QWidget *c) {
    if (auto *combo = qobject_cast<QComboBox *>(c)) return !combo->lineEdit()->isReadOnly();
    if (auto *line = qobject_cast<QLineEdit *>(c)) return !line->isReadOnly();
    if (auto *text = qobject_cast<QPlainTextEdit *>(c)) return !text->isReadOnly();
    return false;
}
} // namespace

void TestTabStrips::edit_state_per_kind() {
    QFETCH(QString, kind);
    QFETCH(QStringList, editable);
    QFETCH(QStringList, enabled);
    Window win;
    win.open(kind);
    RecordSheet &s = win.sheet();
    // Disabled first, so the check at the end shows that tout_enable turns it back on only for
    // ponds.
    control<QComboBox>(*win.w, "cbo_nom")->setEnabled(false);
    s.tout_enable();
    // Remarks and photo are not sheet fields, so they are added to the list by hand.
    const QList<QWidget *> all =
        s.fields().sheet_fields() + QList<QWidget *>{control<QPlainTextEdit>(*win.w, "txt_remarques"),
                                                     control<QLineEdit>(*win.w, "txt_photo")};
    for (QWidget *c : all) {
        const QString name = c->objectName();
        // Caption boxes, whose names start with txt_cbo or txt_dtp, are left out, so only the
        // fields the user types into are checked; txt_tab5_1 is also left out.
        if (qobject_cast<QComboBox *>(c) || qobject_cast<QPlainTextEdit *>(c) ||
            (qobject_cast<QLineEdit *>(c) && !name.startsWith(QStringLiteral("txt_cbo")) &&
             !name.startsWith(QStringLiteral("txt_dtp"))))
            if (name != QStringLiteral("txt_tab5_1"))
                QVERIFY2(::editable(c) == editable.contains(name), qPrintable(name));
        // Dates, check boxes and cmd_velostrym are checked for being enabled instead of being
        // writable.
        if (qobject_cast<QDateEdit *>(c) || qobject_cast<QCheckBox *>(c) || name == "cmd_velostrym")
            QVERIFY2(c->isEnabled() == enabled.contains(name), qPrintable(name));
    }
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->isEnabled(), kind == "ponds");
    // This text box stays read-only for every kind, even after tout_enable.
    QVERIFY(control<QPlainTextEdit>(*win.w, "txt_tab1_1")->isReadOnly());
    // The pump's efficiency is the page's figure, never typed, where the page has it (the
    // equipment page makes it; the others never do).
    if (const auto *efficiency = win.w->findChild<QPlainTextEdit *>(QStringLiteral("txt_tab4_2")))
        QVERIFY(efficiency->isReadOnly());
    // Only the equipment page makes txt_tab4_2 among the pages opened here, so the read-only check
    // above runs for that kind alone.
    QCOMPARE(win.w->findChild<QPlainTextEdit *>(QStringLiteral("txt_tab4_2")) != nullptr,
             kind == QStringLiteral("equipment"));
}

// With no kind chosen, disabling and then enabling must leave every combo box read-only, every
// date and check box disabled, and the remarks box read-only.
void TestTabStrips::edit_state_without_kind_changes_nothing() {
    Window win;
    RecordSheet &s = win.sheet();
    s.tout_disable();
    s.tout_enable();
    for (QWidget *c : s.fields().sheet_fields()) {
        if (qobject_cast<QComboBox *>(c)) QVERIFY2(!editable(c), qPrintable(c->objectName()));
        if (qobject_cast<QDateEdit *>(c) || qobject_cast<QCheckBox *>(c))
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    }
    QVERIFY(control<QPlainTextEdit>(*win.w, "txt_remarques")->isReadOnly());
}

void TestTabStrips::kind_buttons_and_menus() {
    Window win;
    RecordSheet &s = win.sheet();
    const QList<QPushButton *> kinds = {
        control<QPushButton>(*win.w, "cmd_poisson"),  control<QPushButton>(*win.w, "cmd_plante"),
        control<QPushButton>(*win.w, "cmd_matériel"), control<QPushButton>(*win.w, "cmd_analyse"),
        control<QPushButton>(*win.w, "cmd_logbook"),  control<QPushButton>(*win.w, "cmd_étang"),
        control<QPushButton>(*win.w, "cmd_maladie")};
    // The six menus that menu_disable turns off; mnu_aide is checked on its own because it must
    // stay enabled.
    const QStringList menus = {"mnu_langue",    "mnu_fichiers", "mnu_imprimer",
                               "mnu_affichage", "mnu_fiche",    "mnu_option"};
    // désactiver_fiches disables every kind button and the search menu; the menus are checked
    // separately below.
    s.désactiver_fiches();
    for (QPushButton *b : kinds)
        QVERIFY(!b->isEnabled());
    QVERIFY(!win.w->menu("mnu_rechercher")->isEnabled());
    s.menu_disable();
    for (const QString &m : menus)
        QVERIFY2(!win.w->menu(m)->isEnabled(), qPrintable(m));
    QVERIFY(win.w->menu("mnu_aide")->isEnabled());
    // The kind buttons and the menus are enabled again by separate calls.
    s.activer_fiches();
    s.menu_enable();
    for (QPushButton *b : kinds)
        QVERIFY(b->isEnabled());
    QVERIFY(win.w->menu("mnu_rechercher")->isEnabled());
    for (const QString &m : menus)
        QVERIFY2(win.w->menu(m)->isEnabled(), qPrintable(m));
}

void TestTabStrips::tout_invisible_empties_elapsed_text() {
    Window win;
    win.open("fish");
    // Some text is put in the box first, so the test can see tout_invisible empty it.
    control<QPlainTextEdit>(*win.w, "txt_tab1_1")->setPlainText(QStringLiteral("3 ans"));
    // Besides hiding every sheet field, tout_invisible must empty this box, while remarks and
    // photo stay shown.
    win.sheet().tout_invisible();
    QCOMPARE(control<QPlainTextEdit>(*win.w, "txt_tab1_1")->toPlainText(), QString());
    QCOMPARE(win.shown_fields(), QStringList());
    QVERIFY(!control<QPlainTextEdit>(*win.w, "txt_remarques")->isHidden());
    QVERIFY(!control<QLineEdit>(*win.w, "txt_photo")->isHidden());
}

// A click on the tab already chosen runs the tab handler again, as a click on any tab does; a
// click on another tab runs it once, and a right click not at all.
void TestTabStrips::click_on_the_chosen_tab_data() {
    // Each row names a tab, a different tab to leave to, and a field that the first tab shows.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("other_tab");
    QTest::addColumn<QString>("field");
    QTest::newRow("fish, first tab") << "fish" << 1 << 2 << "txt_cbo_tab1_1";
    QTest::newRow("equipment, electricity") << "equipment" << 5 << 1 << "chk_tab5_1";
    QTest::newRow("analyses, parameters") << "analyses" << 2 << 3 << "cbo_ph";
    QTest::newRow("ponds, link") << "ponds" << 4 << 1 << "cbo_internet";
}

void TestTabStrips::click_on_the_chosen_tab() {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(int, other_tab);
    QFETCH(QString, field);
    Window win;
    win.open(kind);
    // For the fish row the first tab is already chosen, so this click is itself a repeat click.
    win.click_tab(tab);
    QCOMPARE(control<QTabBar>(*win.w, "TabStrip1")->currentIndex(), tab - 1);
    auto *shown = win.w->findChild<QWidget *>(field);
    QVERIFY(shown);
    QVERIFY(!shown->isHidden());
    // Each run of the handler hides every field and shows the tab's own: one show a run.
    ShowCounter counter;
    shown->installEventFilter(&counter);
    // Each click on the chosen tab adds one Show event; two clicks bring the count from zero to
    // two.
    win.click_tab(tab);
    QCOMPARE(counter.shows, 1);
    win.click_tab(tab);
    QCOMPARE(counter.shows, 2);
    QVERIFY(!shown->isHidden());
    // Leaving for the other tab hides the field and sends no Show event.
    win.click_tab(other_tab);
    QVERIFY(shown->isHidden());
    win.click_tab(tab);
    QCOMPARE(counter.shows, 3);
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    // A right click on the chosen tab must leave both the count and the chosen index unchanged.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(tab - 1).center());
    QCOMPARE(counter.shows, 3);
    QCOMPARE(bar->currentIndex(), tab - 1);
}

// Seven pages times three modes give 21 rows, named by the kind's word and the mode. The kind is
// stored as an int and turned back into a RecordKind by the test.
void TestTabStrips::no_field_of_another_kind_shows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("mode");
    using namespace output_fixtures;
    const struct {
        const char *button;
        RecordKind kind;
        int record;
    } pages[] = {{"cmd_étang", RecordKind::pond, pond},
                 {"cmd_poisson", RecordKind::fish, fish},
                 {"cmd_plante", RecordKind::plant, plant},
                 {"cmd_matériel", RecordKind::equipment, pump},
                 {"cmd_analyse", RecordKind::analysis, analysis_1},
                 {"cmd_logbook", RecordKind::logbook, pond_entry},
                 {"cmd_maladie", RecordKind::disease, disease}};
    // The mode is kept as a string and compared with each mode's name in the test.
    for (const auto &p : pages)
        for (const char *mode : {"viewing", "adding", "modifying"})
            QTest::addRow("%s %s", qPrintable(kind_word(p.kind)), mode)
                << QString::fromUtf8(p.button) << int(p.kind) << p.record << QString::fromUtf8(mode);
}

// On every page, viewing a record or editing one, the sheet shows its own kind's fields and
// nothing of another kind's, not even a strip of one lying under a field.
void TestTabStrips::no_field_of_another_kind_shows() {
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(int, record);
    QFETCH(QString, mode);
    // Every logbook entry listed, however old.
    StartedProgram p(output_fixtures::records(), {{3, QStringLiteral("0.15")}, {6, QStringLiteral("0")}},
                     QStringLiteral("mare.qvr"));
    frm_merovandilstek &w = p.window();
    // The window is shown and the test waits until it is exposed, so that isVisible and the
    // geometry read below match what is on screen.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTabBar *const bar = control<QTabBar>(w, QStringLiteral("TabStrip1"));
    QTreeView *const list = control<QTreeView>(w, QStringLiteral("ListView1"));
    // Finds the list row of the record numbered first and clicks its first column; the test fails
    // if the record is not listed.
    auto click_row = [&](int first) {
        const int row = w.list().row_of(first);
        QVERIFY(row >= 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    // Every page and every tab of a record of it seen before, so that each kind's fields exist
    // and have been shown.
    for (const char *other : {"cmd_étang", "cmd_poisson", "cmd_plante", "cmd_matériel", "cmd_analyse",
                              "cmd_logbook", "cmd_maladie"}) {
        control<QPushButton>(w, QString::fromUtf8(other))->click();
        if (w.list().row_count() > 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0)).center());
        for (int tab = 0; tab < bar->count(); ++tab)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    // The page under test comes last, so its strip is the one built now.
    control<QPushButton>(w, button)->click();
    // Viewing and modifying choose the row's record first; adding starts a new record without
    // choosing one.
    if (mode != "adding") click_row(record);
    if (mode == "adding") control<QPushButton>(w, "cmd_ajouter")->click();
    if (mode == "modifying") control<QPushButton>(w, "cmd_modifier")->click();
    // The edit state reached must match the row's mode before any field is checked.
    QCOMPARE(w.shown().edit(), mode == "adding"      ? ShownRecord::Edit::adding
                               : mode == "modifying" ? ShownRecord::Edit::modifying
                                                     : ShownRecord::Edit::viewing);

    // The kind's own controls: its fields and their caption boxes.
    QStringList own;
    // The kind's own names, each field and its caption box; a shown control outside this list
    // fails the test.
    for (const sheet_fields::Field &f : sheet_fields::of(RecordKind(kind))) {
        own << QString::fromUtf8(f.name);
        if (f.caption) own << QString::fromUtf8(f.caption);
    }
    // Each tab is clicked in turn, and its shown fields are checked before the next click.
    for (int tab = 0; tab < bar->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QList<QWidget *> shown;
        for (QWidget *c : w.sheet().fields().sheet_fields()) {
            // isVisible, not isHidden, so a field whose parent is hidden is skipped.
            if (!c->isVisible()) continue;
            QVERIFY2(own.contains(c->objectName()),
                     qPrintable(QStringLiteral("tab %1 shows %2").arg(tab + 1).arg(c->objectName())));
            shown << c;
        }
        // Nothing shown lies under another control shown, with a strip of it showing at a
        // border: fields touch at most along an edge.
        for (QWidget *a : shown)
            for (QWidget *b : shown) {
                // The area two shown fields share, empty when they do not overlap.
                const QRect both = a->geometry() & b->geometry();
                const int smaller = std::min(a->width() * a->height(), b->width() * b->height());
                // Two fields pass when their shared area is under a quarter of the smaller one.
                // Fields of 100x20 (2000) and 100x30 (3000) may share up to 499 pixels, so a
                // shared strip of 100x5 (500) fails, since 500 times 4 is not below 2000.
                QVERIFY2(a == b || both.width() * both.height() * 4 < smaller,
                         qPrintable(QStringLiteral("tab %1: %2 and %3 lie on each other")
                                        .arg(tab + 1)
                                        .arg(a->objectName(), b->objectName())));
            }
        // Screenshots are saved only in viewing mode, one per tab, named by the kind's word and
        // the 1-based tab number.
        if (mode == "viewing")
            save_screenshot(&w,
                            QStringLiteral("sheet_%1_tab_%2").arg(kind_word(RecordKind(kind))).arg(tab + 1));
    }
}

// Creates the application object the widgets need, then runs every private slot of the class in
// order.
QTEST_MAIN(TestTabStrips)
#include "tst_tab_strips.moc"
