// The pond, fish, plant and equipment pages with a data file written as earlier versions wrote
// it: list contents, the four displays, the equipment figures, the pond summary and its pie,
// the kind buttons and the first page at start-up.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtTest>

#include "kind_page_fixtures.h"
#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/record_table.h"
#include "records/core/shown_record.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "widgets/dialog.h"

using namespace kind_page_fixtures;

namespace {

// Tests that depend on the day swap kind_pages().today for a function returning this date. Empty
// dates, ages and dates written back are then known in advance; a pond with no date gets
// "25/03/2016".
const QDate fixed_today(2016, 3, 25);

// Language text n as the window loaded it, so the expectations follow the session's language file
// rather than fixed wording.
QString lt(frm_merovandilstek &w, int n) {
    return w.texts().at(n);
}

// The chart the charts module's view shows in `host`; null before the first chart.
QChart *shown_chart(QWidget *host) {
    // findChild searches the host's whole subtree and takes the first chart view it finds.
    auto *view = host->findChild<QChartView *>();
    return view ? view->chart() : nullptr;
}

// Whether the charts module is mapped into this process.
bool charts_module_loaded() {
    // Reads the process's memory map under /proc, which Linux provides; a map that cannot be
    // opened counts as not loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    // A plain byte search: the library's file name anywhere in the map means the module is mapped.
    return maps.readAll().contains("libmerovandilstek_charts.so");
}

// The list the page's builder hands over, row by row, as the list shows its cells.
QStringList cells(const ListBuild &b, qsizetype first) {
    // first is the record's first entry, which the list content uses as the row key. There is one
    // cell per column in column order, the hidden index column included.
    QStringList out;
    const int n = int(b.content->columns().size());
    for (int c = 0; c < n; ++c)
        out << b.content->cell(first, c);
    return out;
}

// The pond selector on the fixture's pond, as the user leaves it.
void select_pond(frm_merovandilstek &w) {
    // The name is typed first and then checked, the order in which the selector takes a typed
    // pond; lists built afterwards filter on this pond.
    control<QComboBox>(w, "cbo_nom")->setEditText(pond_name);
    w.pond_selector().check_étang();
}

// The texts of column `column` of the rows shown, top to bottom.
QStringList shown_column(frm_merovandilstek &w, int column) {
    // Rows come in the order the model gives them, which the tests treat as the order shown after
    // sorting.
    QAbstractItemModel *m = control<QTreeView>(w, "ListView1")->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

// A click on the row whose first column reads `text`, as the user clicks it.
void click_row(frm_merovandilstek &w, const QString &text) {
    // The click lands in the centre of the first row whose first cell matches, in viewport
    // coordinates, as a real mouse click does. The helper stops at that row; with no match the
    // test fails, naming the text.
    QTreeView *v = control<QTreeView>(w, "ListView1");
    QAbstractItemModel *m = v->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString() != text) continue;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(r, 0)).center());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no row ") + text));
}

// The click goes to the middle of the section, taken from its position in the header's viewport,
// so it still hits after columns move or resize. Repeated clicks on one header are what turn the
// order.
void click_header(frm_merovandilstek &w, int column) {
    QHeaderView *h = control<QTreeView>(w, "ListView1")->header();
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

// A click on tab `tab` (1 for the first) of the record sheet.
void click_tab(frm_merovandilstek &w, int tab) {
    // tabRect counts from 0, while this helper counts from 1, as the tests number the tabs.
    QTabBar *bar = control<QTabBar>(w, "TabStrip1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
}

// The record is shown first, then the page of the current mode displays it. A mode that is none of
// fish, plants or equipment falls to the pond page.
void show_record(frm_merovandilstek &w, int first) {
    w.shown().show_record(first);
    w.page(w.shown().mode_poisson()    ? RecordKind::fish
           : w.shown().mode_plante()   ? RecordKind::plant
           : w.shown().mode_matériel() ? RecordKind::equipment
                                       : RecordKind::pond)
        ->display();
}

} // namespace

// Every slot loads its own Session from records(). The pond is at entry 1, fish at 21, 41 and 61
// (61 gone), a plant at 81, and equipment at 101 and 121 (121 out of service). A record's line k
// lies at entry first + k. QtTest runs the slots in the order they are declared.
class TestKindPages : public QObject {
    Q_OBJECT
private slots:
    // The record of prompts is cleared before each test, so each test checks only its own prompts.
    void init() { prompts::record().clear(); }

    // First: every later test may have shown a chart.
    void charts_module_loaded_at_the_first_chart();
    void first_page_data();
    void first_page();
    void kind_buttons_have_pictures_and_colours();
    void fish_button_twice_same_page();
    void open_and_new_choose_the_page();
    void suggestion_lists_of_each_page();
    void suggestion_list_of_each_combo_data();
    void suggestion_list_of_each_combo();
    void kind_button_resets_the_window_data();
    void kind_button_resets_the_window();

    void fish_list();
    void fish_list_show_all_and_all_ponds();
    void plant_and_pond_lists();
    void equipment_list_leaves_the_current_record();
    void stored_order_after_a_restart();
    void shown_fish_list();
    void order_chosen_by_a_header_click_survives_a_restart();
    void equipment_row_and_tab_clicks();
    void pond_row_and_summary_tab_clicks();
    void pie_and_analysis_chart_share_the_view();

    void fish_empty_sheet();
    void fish_display_data();
    void fish_display();
    void fish_display_writes_age_zero_keeping_saved_state();
    void plant_display();
    void equipment_empty_sheet();
    void equipment_display();
    void equipment_out_of_service();
    void pump_flow_tab_and_efficiency();
    void electricity_written_into_the_record_shown();
    void electricity_while_adding_writes_no_record();
    void pond_display();
    void pond_summary_and_pie();
    void information_text_of_a_fish();

    void screenshots();
};

// ------------------------------------------------------------------------------------ start

void TestKindPages::first_page_data() {
    // Without a pond record the program opens on the pond page, so that a pond is made first; with
    // a pond it opens on fish.
    QTest::addColumn<bool>("with_pond");
    QTest::newRow("no pond: pond page") << false;
    QTest::newRow("a pond: fish page") << true;
}

void TestKindPages::first_page() {
    QFETCH(bool, with_pond);
    QStringList lines = records();
    if (!with_pond) lines = lines.mid(20); // every record but the pond
    Session s(lines);
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // The page follows whether the file holds a pond, and no record is shown at start, index 0
    // being the empty sheet.
    QCOMPARE(w.shown().mode_étang(), !with_pond);
    QCOMPARE(w.shown().mode_poisson(), with_pond);
    QCOMPARE(w.shown().index_fiche(), 0);
    if (!with_pond) {
        // The pond page: the selector empty and disabled, the add button enabled, its prompt
        // language text 121.
        QVERIFY(!control<QComboBox>(w, "cbo_nom")->isEnabled());
        QCOMPARE(control<QComboBox>(w, "cbo_nom")->count(), 0);
        QCOMPARE(control<QComboBox>(w, "cbo_nom")->currentText(), lt(w, 121));
        QVERIFY(control<QPushButton>(w, "cmd_ajouter")->isEnabled());
        // Text 123 is the prompt of the pond page's first field; the fish page's first field shows
        // text 21.
        QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), lt(w, 123));
    } else {
        QVERIFY(control<QComboBox>(w, "cbo_nom")->isEnabled());
        QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), lt(w, 21));
        // The size class lies on the second tab.
        click_tab(w, 2);
        // Eleven size classes, from "0-0 cm" to "70-80 cm"; the empty sheet shows the first.
        QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->count(), 11);
        QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->currentText(), QStringLiteral("0-0 cm"));
    }
    // With no record shown there is nothing to modify or delete, on either page.
    QVERIFY(!control<QPushButton>(w, "cmd_modifier")->isEnabled());
    QVERIFY(!control<QPushButton>(w, "cmd_supprimer")->isEnabled());
}

void TestKindPages::kind_buttons_have_pictures_and_colours() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // Each kind button with the language text of its tooltip; all seven must carry an icon.
    const struct {
        QPushButton *button;
        int hover;
    } buttons[] = {
        {control<QPushButton>(w, "cmd_poisson"), 159},  {control<QPushButton>(w, "cmd_plante"), 160},
        {control<QPushButton>(w, "cmd_matériel"), 161}, {control<QPushButton>(w, "cmd_analyse"), 162},
        {control<QPushButton>(w, "cmd_logbook"), 163},  {control<QPushButton>(w, "cmd_étang"), 164},
        {control<QPushButton>(w, "cmd_maladie"), 201}};
    for (const auto &b : buttons) {
        QVERIFY2(!b.button->icon().isNull(), qPrintable(b.button->objectName()));
        QCOMPARE(b.button->toolTip(), lt(w, b.hover));
    }
    // The chosen kind button is painted pure red and no other kind button keeps that colour. When
    // the pond button is clicked, it takes the red from the plant button.
    const QColor red(255, 0, 0);
    QTest::mouseClick(control<QPushButton>(w, "cmd_plante"), Qt::LeftButton);
    QVERIFY(w.shown().mode_plante());
    QVERIFY(!w.shown().mode_poisson());
    QCOMPARE(control<QPushButton>(w, "cmd_plante")->palette().color(QPalette::Button), red);
    for (QPushButton *other :
         {control<QPushButton>(w, "cmd_poisson"), control<QPushButton>(w, "cmd_matériel"),
          control<QPushButton>(w, "cmd_analyse"), control<QPushButton>(w, "cmd_logbook"),
          control<QPushButton>(w, "cmd_étang"), control<QPushButton>(w, "cmd_maladie")})
        QVERIFY2(other->palette().color(QPalette::Button) != red, qPrintable(other->objectName()));
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    QVERIFY(w.shown().mode_étang());
    QCOMPARE(control<QPushButton>(w, "cmd_étang")->palette().color(QPalette::Button), red);
    QVERIFY(control<QPushButton>(w, "cmd_plante")->palette().color(QPalette::Button) != red);
    // page() hands back the page of the kind asked for.
    QCOMPARE(w.page(RecordKind::pond)->kind(), RecordKind::pond);
}

void TestKindPages::fish_button_twice_same_page() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // The pond is selected first, so the fish page has a pond to show in the selector.
    select_pond(w);
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    const QStringList first = {control<QComboBox>(w, "cbo_tab1_1")->currentText(),
                               control<QComboBox>(w, "cbo_nom")->currentText()};
    // A second click on the current kind's button rebuilds the same empty sheet: the first field's
    // prompt and the pond stay as they were.
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QCOMPARE((QStringList{control<QComboBox>(w, "cbo_tab1_1")->currentText(),
                          control<QComboBox>(w, "cbo_nom")->currentText()}),
             first);
    // The size class, on the second tab, shows the default of the empty sheet.
    click_tab(w, 2);
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->currentText(), QStringLiteral("0-0 cm"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->count(), 11);
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->itemText(0), QStringLiteral("0-0 cm"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->itemText(10), QStringLiteral("70-80 cm"));
    QCOMPARE(control<QComboBox>(w, "cbo_nom")->currentText(), pond_name);
}

void TestKindPages::kind_button_resets_the_window_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("pond_page");
    QTest::newRow("fish") << "cmd_poisson" << false;
    QTest::newRow("plants") << "cmd_plante" << false;
    QTest::newRow("equipment") << "cmd_matériel" << false;
    QTest::newRow("ponds") << "cmd_étang" << true;
}

void TestKindPages::kind_button_resets_the_window() {
    QFETCH(QString, button);
    QFETCH(bool, pond_page);
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // A record shown, the chart and the search buttons up, the summary filled.
    w.shown().show_record(21);
    control<QWidget>(w, "MSChart1")->show();
    control<QPushButton>(w, "cmd_identique")->show();
    control<QPushButton>(w, "cmd_semblable")->show();
    w.sheet().fields().show_tab4_text(QStringLiteral("ancien résumé"));
    control<QPushButton>(w, "cmd_modifier")->setEnabled(true);
    control<QPushButton>(w, "cmd_supprimer")->setEnabled(true);
    // Show-all is disabled and logbook enabled, the opposite of what a reset leaves, so the check
    // sees both menus change.
    w.menu(QStringLiteral("mnu_tout_voir"))->setEnabled(false);
    w.menu(QStringLiteral("mnu_logbook"))->setEnabled(true);
    auto *b = w.findChild<QPushButton *>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    // Any kind button goes back to the empty sheet and hides the chart and both search buttons.
    QCOMPARE(w.shown().index_fiche(), 0);
    QVERIFY(control<QWidget>(w, "MSChart1")->isHidden());
    QVERIFY(control<QPushButton>(w, "cmd_identique")->isHidden());
    QVERIFY(control<QPushButton>(w, "cmd_semblable")->isHidden());
    QVERIFY(!control<QPushButton>(w, "cmd_modifier")->isEnabled());
    QVERIFY(!control<QPushButton>(w, "cmd_supprimer")->isEnabled());
    // Show-all comes back on; the menus that need a record or another mode go off.
    QVERIFY(w.menu(QStringLiteral("mnu_tout_voir"))->isEnabled());
    for (const char *m :
         {"mnu_logbook", "mnu_analyse", "mnu_fiche_identique", "mnu_fiche_semblable", "mnu_grille"})
        QVERIFY2(!w.menu(QString::fromUtf8(m))->isEnabled(), m);
    // The slide show button is back to its first caption, text 227.
    QCOMPARE(control<QPushButton>(w, "cmd_slide_show")->text(), lt(w, 227));
    // The pond selector is disabled only on the pond page, and only the pond button sets pond
    // mode; no other mode stays on.
    QCOMPARE(control<QComboBox>(w, "cbo_nom")->isEnabled(), !pond_page);
    QCOMPARE(w.shown().mode_étang(), pond_page);
    QVERIFY(!w.shown().mode_analyse() && !w.shown().mode_logbook() && !w.shown().mode_maladie());
    // The summary box is emptied; an empty sheet of any kind but ponds and equipment puts no
    // text into it.
    QVERIFY(!w.sheet().fields().tab4_text().contains(QStringLiteral("ancien")));
}

void TestKindPages::suggestion_lists_of_each_page() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // Every entry of a combo's list, in order.
    auto items = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    select_pond(w);
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    click_tab(w, 2);
    // The retailers of the pond's fish (line 6), each once.
    QVERIFY2(items(control<QComboBox>(w, "cbo_tab2_1")).contains(QStringLiteral("Jardinerie")),
             qPrintable(items(control<QComboBox>(w, "cbo_tab2_1")).join('|')));
    QVERIFY(items(control<QComboBox>(w, "cbo_tab2_1")).contains(QStringLiteral("Koi Center")));
    // Two fish name the same retailer, and it is listed once; a fish without one adds no empty
    // entry.
    QCOMPARE(items(control<QComboBox>(w, "cbo_tab2_1")).count(QStringLiteral("Koi Center")), 1);
    QVERIFY(!items(control<QComboBox>(w, "cbo_tab2_1")).contains(QString()));
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    QVERIFY(items(control<QComboBox>(w, "cbo_tab1_1")).contains(QStringLiteral("Pompe")));
    QVERIFY(items(control<QComboBox>(w, "cbo_tab1_1")).contains(QStringLiteral("Filtre")));
    // The equipment page offers no earlier values in this combo, as suggestion_list_of_each_combo
    // also checks.
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_1")->count(), 0);
    QTest::mouseClick(control<QPushButton>(w, "cmd_plante"), Qt::LeftButton);
    QVERIFY(items(control<QComboBox>(w, "cbo_tab4_3")).contains(QStringLiteral("Rustique")));
    // The pond page offers the pond types (line 3).
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    QVERIFY(items(control<QComboBox>(w, "cbo_tab1_2")).contains(QStringLiteral("Naturel")));
    // The pond page's first combo offers no earlier values.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->count(), 0);
}

// Which combos of each page offer the values a line already holds, and which line: a kind button
// fills the lists of its page. A data file of two ponds whose records of the kind hold a marker
// in that line: the list starts with the chosen pond's markers, in the file's order; on the pond
// page the records of every pond count. A combo that offers no earlier values holds none of them.
void TestKindPages::suggestion_list_of_each_combo_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind_word");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("suggests");
    // Each row gives the kind button, the kind word fixtures::record writes, the combo, the tab it
    // lies on (from 1), the record line it draws from, and whether it suggests at all. On the
    // plant page three combos named for tab 2 lie on tab 4, so the tab column, not the name, says
    // where to click.
    const struct {
        const char *button;
        const char *word;
        const char *combo;
        int tab;
        int line;
        bool suggests;
    } rows[] = {
        {"cmd_poisson", "POISSON", "cbo_tab1_1", 1, 1, true},
        {"cmd_poisson", "POISSON", "cbo_tab1_3", 1, 3, true},
        {"cmd_poisson", "POISSON", "cbo_tab2_1", 2, 6, true},
        {"cmd_poisson", "POISSON", "cbo_tab2_3", 2, 10, true},
        {"cmd_poisson", "POISSON", "cbo_tab3_2", 3, 16, true},
        {"cmd_poisson", "POISSON", "cbo_tab1_4", 1, 17, true},
        {"cmd_poisson", "POISSON", "cbo_tab1_2", 1, 2, false},
        {"cmd_poisson", "POISSON", "cbo_tab2_2", 2, 5, false},
        {"cmd_poisson", "POISSON", "cbo_tab2_4", 2, 11, false},
        {"cmd_poisson", "POISSON", "cbo_tab2_5", 2, 15, false},
        {"cmd_plante", "PLANTE", "cbo_tab1_1", 1, 1, true},
        {"cmd_plante", "PLANTE", "cbo_tab1_2", 1, 3, true},
        {"cmd_plante", "PLANTE", "cbo_tab1_3", 1, 2, true},
        {"cmd_plante", "PLANTE", "cbo_tab2_1", 2, 6, true},
        {"cmd_plante", "PLANTE", "cbo_tab1_4", 1, 17, true},
        {"cmd_plante", "PLANTE", "cbo_tab4_1", 4, 14, true},
        {"cmd_plante", "PLANTE", "cbo_tab4_2", 4, 15, true},
        {"cmd_plante", "PLANTE", "cbo_tab4_3", 4, 16, true},
        {"cmd_plante", "PLANTE", "cbo_tab2_3", 4, 10, true},
        {"cmd_plante", "PLANTE", "cbo_tab2_4", 4, 11, true},
        {"cmd_plante", "PLANTE", "cbo_tab2_5", 4, 13, true},
        {"cmd_plante", "PLANTE", "cbo_tab2_2", 2, 5, false},
        {"cmd_matériel", "MATERIEL", "cbo_tab1_1", 1, 1, true},
        {"cmd_matériel", "MATERIEL", "cbo_tab1_2", 1, 2, true},
        {"cmd_matériel", "MATERIEL", "cbo_tab1_3", 1, 3, true},
        {"cmd_matériel", "MATERIEL", "cbo_tab1_4", 1, 8, true},
        {"cmd_matériel", "MATERIEL", "cbo_tab2_1", 2, 6, true},
        {"cmd_matériel", "MATERIEL", "cbo_tab2_3", 2, 11, true},
        {"cmd_matériel", "MATERIEL", "cbo_tab2_2", 2, 5, false},
        {"cmd_matériel", "MATERIEL", "cbo_tab4_1", 4, 16, false},
        {"cmd_matériel", "MATERIEL", "cbo_tab4_2", 4, 15, false},
        {"cmd_matériel", "MATERIEL", "cbo_tab4_3", 4, 17, false},
        {"cmd_étang", "ETANG", "cbo_tab1_2", 1, 3, true},
        {"cmd_étang", "ETANG", "cbo_tab1_1", 1, 2, false},
        {"cmd_étang", "ETANG", "cbo_tab1_3", 1, 4, false},
        {"cmd_étang", "ETANG", "cbo_tab1_4", 1, 6, false},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s line %d", r.word, r.combo, r.line)
            << QString::fromUtf8(r.button) << QString::fromUtf8(r.word) << QString::fromUtf8(r.combo) << r.tab
            << r.line << r.suggests;
}

void TestKindPages::suggestion_list_of_each_combo() {
    QFETCH(QString, button);
    QFETCH(QString, kind_word);
    QFETCH(QString, combo);
    QFETCH(int, tab);
    QFETCH(int, line);
    QFETCH(bool, suggests);
    using fixtures::header;
    using fixtures::record;
    const QString other_pond = QStringLiteral("Bassin Sud");
    // Ponds are their own kind: the markers go into the pond records themselves, and the other
    // pond's marker counts too.
    const bool ponds = kind_word == QStringLiteral("ETANG");
    QStringList lines;
    if (ponds) {
        // The ponds' own lines: every pond counts on the pond page.
        lines += record(kind_word, {{1, pond_name}, {line, "Valeur A"}, {18, header()}, {19, pond_name}});
        lines += record(kind_word, {{1, other_pond}, {line, "Valeur B"}, {18, header()}, {19, other_pond}});
    } else {
        // Two ponds with nothing in the line, then three records of the kind. "Valeur A" and
        // "Valeur B" are in the chosen pond, with "Ailleurs" of the other pond between them, so
        // both the file order and the pond filter are tested.
        lines += record(QStringLiteral("ETANG"), {{1, pond_name}, {18, header()}, {19, pond_name}});
        lines += record(QStringLiteral("ETANG"), {{1, other_pond}, {18, header()}, {19, other_pond}});
        lines += record(kind_word, {{line, "Valeur A"}, {18, header()}, {19, pond_name}});
        lines += record(kind_word, {{line, "Ailleurs"}, {18, header()}, {19, other_pond}});
        lines += record(kind_word, {{line, "Valeur B"}, {18, header()}, {19, pond_name}});
    }
    Session s(lines);
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    select_pond(w);
    // The kind button fills the lists, and the tab click brings up the combo as the user would see
    // it.
    QTest::mouseClick(control<QPushButton>(w, button), Qt::LeftButton);
    click_tab(w, tab);
    const QComboBox *box = control<QComboBox>(w, combo);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    if (suggests) {
        // A suggesting combo starts with the chosen pond's markers in file order and holds nothing
        // from the other pond; later entries are not looked at.
        QCOMPARE(items.mid(0, 2), (QStringList{"Valeur A", "Valeur B"}));
        QVERIFY2(!items.contains(QStringLiteral("Ailleurs")), qPrintable(items.join('|')));
    } else {
        // A combo that does not suggest from this line holds none of the three markers.
        for (const char *marker : {"Valeur A", "Valeur B", "Ailleurs"})
            QVERIFY2(!items.contains(QString::fromUtf8(marker)), qPrintable(items.join('|')));
    }
}

void TestKindPages::open_and_new_choose_the_page() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // Starting on the pond page shows that opening a file changes the page rather than keeping it.
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    QVERIFY(w.shown().mode_étang());
    // Open: the fish page of the file opened.
    const QString other = s.folder.file(QStringLiteral("autre.qvr"));
    fixtures::write_file(other, fixtures::data_file_bytes(records()));
    // The queued answer is what the next prompt returns, here the path of the other file.
    prompts::Queued chosen;
    chosen.text = other;
    prompts::queue(chosen);
    w.menu(QStringLiteral("mnu_charger"))->trigger();
    // The window now works on the opened file and shows its fish page, with the fish prompt text
    // 21.
    QCOMPARE(w.records().chemin_qvr(), other);
    QVERIFY(w.shown().mode_poisson());
    QVERIFY(!w.shown().mode_étang());
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), lt(w, 21));
    // New: the pond page, so that a pond comes first.
    when_modal<Dialog>(
        [](Dialog *d) { QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton); });
    prompts::Queued name;
    name.text = s.folder.file(QStringLiteral("nouveau"));
    prompts::queue(name);
    w.menu(QStringLiteral("mnu_nouveau"))->trigger();
    // The new file has no records: the pond page, its prompt text 121, and the add button on.
    QCOMPARE(w.records().nb_fiches(), 0);
    QVERIFY(w.shown().mode_étang());
    QCOMPARE(control<QComboBox>(w, "cbo_nom")->currentText(), lt(w, 121));
    QVERIFY(control<QPushButton>(w, "cmd_ajouter")->isEnabled());
}

// ------------------------------------------------------------------------------------ lists

void TestKindPages::fish_list() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    select_pond(w);
    // The file counts as saved before the list is built and still afterwards, although building
    // the list writes a default into a record.
    QVERIFY(w.records().data_sauvegardé());
    // list_build gives the first entries of the records listed, the list content with its columns
    // and cells, the column whose header carries the count, and the sort state.
    const ListBuild b = w.kind_pages().list_build(RecordKind::fish);
    // The gone fish stays out while show-all is off.
    QCOMPARE(b.records, (QVector<qsizetype>{21, 41}));
    // Column 2 is the one whose header gets the count, as shown_fish_list reads it.
    QCOMPARE(b.count_column, 2);
    const QVector<ListColumn> columns = b.content->columns();
    // Seven visible columns titled by texts 20 to 25 and 196, then a column of width 0 holding
    // each record's first entry with a leading blank.
    QCOMPARE(columns.size(), 8);
    const int headers[] = {20, 21, 22, 23, 24, 25, 196};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(columns[c].header, lt(w, headers[c]));
    QCOMPARE(columns[7].header, QStringLiteral("index"));
    QCOMPARE(columns[7].width, 0);
    // The cells: the name with its count, two text fields, the purchase date as year/month/day,
    // the price with " €", the retailer, the size class and the index.
    QCOMPARE(cells(b, 21), (QStringList{"10 Shubunkin", "Shubunkin", "Rouge et blanc", "2012/06/01",
                                        "    7 €", "Jardinerie", "15-20 cm", " 21"}));
    // A price is never cut; an empty size class shows "0-0 cm" and is kept so.
    QCOMPARE(cells(b, 41), (QStringList{"3 Koi", "Koi", "Kohaku", "2013/03/15", "456.78 €", "Koi Center",
                                        "0-0 cm", " 41"}));
    // The default went into the Koi's size class line, entry 41 + 15.
    QCOMPARE(w.records().table_fiches().text(41 + 15), QStringLiteral("0-0 cm"));
    QVERIFY(w.records().data_sauvegardé());
    // red marks a record that is gone; a fish still in the pond is not red.
    QVERIFY(!b.content->red(21));
}

void TestKindPages::fish_list_show_all_and_all_ponds() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // Show-all adds gone records, and the selector's first entry takes every pond.
    w.list().set_show_all(true);
    // The selector's first entry: every pond.
    control<QComboBox>(w, "cbo_nom")->setCurrentIndex(0);
    w.pond_selector().check_étang();
    QVERIFY(w.pond_selector().tous_les_étangs());
    const ListBuild b = w.kind_pages().list_build(RecordKind::fish);
    // The gone fish at 61 is now listed, in red; 41 stays plain.
    QCOMPARE(b.records, (QVector<qsizetype>{21, 41, 61}));
    QVERIFY(b.content->red(61));
    QVERIFY(!b.content->red(41));
    // With every pond the sixth column names the pond.
    QCOMPARE(b.content->columns()[5].header, lt(w, 121));
    QCOMPARE(b.content->cell(61, 5), pond_name);
    // The price shows its stored decimals, "12.50", as fish 41 showed "456.78".
    QCOMPARE(b.content->cell(61, 4), QStringLiteral("12.50 €"));
}

void TestKindPages::plant_and_pond_lists() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    select_pond(w);
    const ListBuild plants = w.kind_pages().list_build(RecordKind::plant);
    // Only the one plant record; its count also goes in column 2.
    QCOMPARE(plants.records, (QVector<qsizetype>{81}));
    QCOMPARE(plants.count_column, 2);
    // Six visible cells and the index, in the fish list's pattern.
    QCOMPARE(cells(plants, 81),
             (QStringList{"Nénuphar", "Nymphaea", "Blanche", "2012/04/10", "   15 €", "Jardinerie", " 81"}));
    // Ponds are all listed whatever the selector shows.
    control<QComboBox>(w, "cbo_nom")->setEditText(QStringLiteral("Autre bassin"));
    w.pond_selector().check_étang();
    // The pond list ignores the typed name. It still lists the pond at entry 1 and carries the
    // count in the name column.
    const ListBuild ponds = w.kind_pages().list_build(RecordKind::pond);
    QCOMPARE(ponds.records, (QVector<qsizetype>{1}));
    QCOMPARE(ponds.count_column, 0);
    QCOMPARE(ponds.content->columns()[0].header, lt(w, 121));
    // Volume, area and depth show with their units added to the stored numbers.
    QCOMPARE(cells(ponds, 1).mid(0, 5), (QStringList{pond_name, "Naturel", "10000 l", "12 m2", "80 cm"}));
    QVERIFY(!ponds.content->red(1));
}

void TestKindPages::equipment_list_leaves_the_current_record() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    select_pond(w);
    // The empty sheet is shown first: building a list must not move the current record.
    w.shown().show_record(0);
    ListBuild b = w.kind_pages().list_build(RecordKind::equipment);
    QCOMPARE(w.shown().index_fiche(), 0);
    QCOMPARE(b.records, (QVector<qsizetype>{101}));
    // The equipment count goes in column 3. The cells are type, two names, usage, date as
    // year/month/day, power in W and the index.
    QCOMPARE(b.count_column, 3);
    QCOMPARE(cells(b, 101),
             (QStringList{"Pompe", "Oase", "Aquamax", "Filtration", "2012/04/01", "60 W", " 101"}));
    w.list().set_show_all(true);
    b = w.kind_pages().list_build(RecordKind::equipment);
    // Show-all brings in the out-of-service filter at 121, in red.
    QCOMPARE(b.records, (QVector<qsizetype>{101, 121}));
    QVERIFY(b.content->red(121));
    // Not counted in the electricity figures: no power shown.
    QCOMPARE(b.content->cell(121, 5), QStringLiteral("---"));
    QCOMPARE(w.shown().index_fiche(), 0);
}

void TestKindPages::stored_order_after_a_restart() {
    // The fish pair "3D" (date column, newest first) and the equipment pair "2A".
    Session s(records(), {{10, QStringLiteral("3D0A2A0A0A0A0A0A0A0A")}});
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    const ListBuild fish = w.kind_pages().list_build(RecordKind::fish);
    // Fish: column 3, newest first, with a stored pair found.
    QCOMPARE(fish.sort_column, 3);
    QVERIFY(fish.descending);
    QVERIFY(fish.has_sort_pair);
    const ListBuild equipment = w.kind_pages().list_build(RecordKind::equipment);
    QCOMPARE(equipment.sort_column, 2);
    QVERIFY(!equipment.descending);
    const ListBuild plants = w.kind_pages().list_build(RecordKind::plant);
    // Plants are sorted by the first column, ascending.
    QCOMPARE(plants.sort_column, 0);
    QVERIFY(!plants.descending);
}

void TestKindPages::shown_fish_list() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    // The window is shown so the tree view lays out its rows and header.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    select_pond(w);
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QAbstractItemModel *m = control<QTreeView>(w, "ListView1")->model();
    // Two rows: the gone fish is left out.
    QCOMPARE(m->rowCount(), 2);
    // The count column's header reads its own text, then ": (2 ", text 19 in lower case, and a
    // closing bracket.
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(),
             lt(w, 22) + QStringLiteral(": (2 ") + lt(w, 19).toLower() + QStringLiteral(")"));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), lt(w, 20));
    // The stored order of a new settings file: the first column, ascending.
    QCOMPARE(shown_column(w, 0), (QStringList{"10 Shubunkin", "3 Koi"}));
    // Prices and indexes follow the same row order. Sorting is on text, so "10 Shubunkin" comes
    // before "3 Koi".
    QCOMPARE(shown_column(w, 4), (QStringList{"    7 €", "456.78 €"}));
    QCOMPARE(shown_column(w, 7), (QStringList{" 21", " 41"}));
    // Show-all lists the gone fish, in red.
    w.menu(QStringLiteral("mnu_tout_voir"))->setChecked(true);
    w.list().set_show_all(true);
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QCOMPARE(m->rowCount(), 3);
    // The text order puts "Koi Kohaku" last, after "3 Koi".
    QCOMPARE(shown_column(w, 0), (QStringList{"10 Shubunkin", "3 Koi", "Koi Kohaku"}));
    // The gone row is red in both columns checked, the first and the seventh; a fish in the pond
    // is not red.
    QCOMPARE(m->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    QCOMPARE(m->index(2, 6).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    QVERIFY(m->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color() != QColor(255, 0, 0));
}

void TestKindPages::order_chosen_by_a_header_click_survives_a_restart() {
    // A real program folder holds a data file and settings that name it, so two windows in turn
    // load the same settings, as two runs do.
    ProgramFolder folder;
    const QString qvr = folder.file(QStringLiteral("kinds.qvr"));
    fixtures::write_file(qvr, fixtures::data_file_bytes(records()));
    folder.write_settings({{4, qvr}, {5, QStringLiteral("0")}});
    {
        // This first window lives only in this block: it saves the settings and is destroyed
        // before the second window is made.
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        select_pond(w);
        QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
        // The date column, clicked twice: newest first.
        click_header(w, 3);
        // The first click may give either order; a second click turns it, so the test ends newest
        // first either way.
        if (!w.list().tri_descendant()) click_header(w, 3);
        QVERIFY(w.list().tri_descendant());
        // Newest first: the Koi bought in 2013 before the Shubunkin of 2012.
        QCOMPARE(shown_column(w, 0), (QStringList{"3 Koi", "10 Shubunkin"}));
        QVERIFY(w.settings_file().Sauve_ini());
    }
    // The saved settings start the pair with the fish's "3D", column 3 descending.
    QCOMPARE(folder.read_settings().value(9).left(2), QStringLiteral("3D"));
    frm_merovandilstek w;
    // A fresh window with the saved settings lists the fish in the same order and keeps the
    // descending flag.
    QVERIFY(w.Form_Load());
    select_pond(w);
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QCOMPARE(shown_column(w, 0), (QStringList{"3 Koi", "10 Shubunkin"}));
    QVERIFY(w.list().tri_descendant());
}

void TestKindPages::equipment_row_and_tab_clicks() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    select_pond(w);
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    // Six tabs on the equipment page: the fourth for flows and the fifth for electricity.
    QCOMPARE(control<QTabBar>(w, "TabStrip1")->count(), 6);
    click_row(w, QStringLiteral("Pompe"));
    // The clicked row shows the pump, entry 101.
    QCOMPARE(w.shown().index_fiche(), 101);
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_3")->currentText(), QStringLiteral("Aquamax"));
    // The information box starts with text 119 on a line of its own.
    QVERIFY(control<QPlainTextEdit>(w, "txt_tab1_1")
                ->toPlainText()
                .startsWith(lt(w, 119) + QStringLiteral("\n")));
    // The flow tab: the pump's unit and its efficiency, 3000 of 4000.
    click_tab(w, 4);
    // Once the flow tab is open, the type has been classified and the flows carry " l/h", which
    // equipment_display shows they lack before.
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_1")->currentText(), QStringLiteral("4000 l/h"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_2")->currentText(), QStringLiteral("3000 l/h"));
    QVERIFY(control<QComboBox>(w, "cbo_tab4_1")->isVisible());
    // For a pump the nominal and measured flows and the efficiency show while the volume is
    // hidden; 3000 of 4000 is 75 %.
    QVERIFY(!control<QComboBox>(w, "cbo_tab4_3")->isVisible());
    QVERIFY(control<QPlainTextEdit>(w, "txt_tab4_2")->isVisible());
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab4_2")->toPlainText(), lt(w, 68) + QStringLiteral(" 75 %"));
    // The electricity tab: 8 h × 60 W / 1000 × 7 d × 4 × 12 m = 161.28 kWh at 0.15.
    click_tab(w, 5);
    QVERIFY(control<QPlainTextEdit>(w, "txt_tab5_1")->isVisible());
    // 161.28 kWh shows as 161, 161.28 × 0.15 = 24.192 € shows as 24, and 8 h × 7 × 4 × 12 = 2688
    // hours.
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab5_1")->toPlainText(),
             lt(w, 188) + " 161 kWh\n" + lt(w, 189) + " 24 €\n" + lt(w, 247) + " 2688" + lt(w, 191));
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 161.28);
}

void TestKindPages::pond_row_and_summary_tab_clicks() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // The day is fixed because the pond display fills an empty date with today.
    w.kind_pages().today = [] { return fixed_today; };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    // The pond list has one row, and its count goes in the header of the first column.
    QCOMPARE(control<QTreeView>(w, "ListView1")->model()->rowCount(), 1);
    QCOMPARE(control<QTreeView>(w, "ListView1")->model()->headerData(0, Qt::Horizontal).toString(),
             lt(w, 121) + QStringLiteral(": (1 ") + lt(w, 19).toLower() + QStringLiteral(")"));
    click_row(w, pond_name);
    // The pond is entry 1.
    QCOMPARE(w.shown().index_fiche(), 1);
    // Dated today by the display: language text 154, then the ending of a pond.
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab1_1")->toPlainText(),
             lt(w, 145) + QStringLiteral("\n") + lt(w, 154) + lt(w, 223));
    // The third tab is the summary, where both the text and the chart show.
    click_tab(w, 3);
    QVERIFY(control<QPlainTextEdit>(w, "txt_tab4_1")->isVisible());
    // 13 fish: 10 and 3 of the two fish still in the pond.
    QVERIFY(control<QPlainTextEdit>(w, "txt_tab4_1")->toPlainText().contains(lt(w, 37) + " 13" + lt(w, 38)));
    QVERIFY(control<QWidget>(w, "MSChart1")->isVisible());
    QVERIFY(shown_chart(control<QWidget>(w, "MSChart1")));
    auto *pie = qobject_cast<QPieSeries *>(shown_chart(control<QWidget>(w, "MSChart1"))->series().value(0));
    QVERIFY(pie);
    // Two slices, one for each fish still in the pond.
    QCOMPARE(pie->count(), 2);
}

// Qt Charts comes with the first chart, in the charts module, not with the program; the
// module's view fills the chart area and stays for the next charts.
void TestKindPages::charts_module_loaded_at_the_first_chart() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Nothing of the charts module exists before any chart: it is not mapped and the chart area
    // holds no view.
    QVERIFY(!charts_module_loaded());
    QVERIFY(!control<QWidget>(w, "MSChart1")->findChild<QChartView *>());
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    click_row(w, pond_name);
    // Showing the pond record alone does not load the module; the summary tab does.
    QVERIFY(!charts_module_loaded());
    click_tab(w, 3);
    QVERIFY(charts_module_loaded());
    QChartView *view = control<QWidget>(w, "MSChart1")->findChild<QChartView *>();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // The view fills the chart area exactly.
    QCOMPARE(view->geometry(), control<QWidget>(w, "MSChart1")->rect());
    QVERIFY(qobject_cast<QPieSeries *>(view->chart()->series().value(0)));
    // The chart takes the photo box's place: what the user sees there is the chart.
    QVERIFY(lies_on_top(control<QWidget>(w, "MSChart1")));
    QTest::mouseClick(control<QPushButton>(w, "cmd_analyse"), Qt::LeftButton);
    // The analysis afterwards reuses the view: the area still holds exactly one chart view, the
    // same one.
    QCOMPARE(control<QWidget>(w, "MSChart1")->findChildren<QChartView *>(), QList<QChartView *>{view});
}

void TestKindPages::pie_and_analysis_chart_share_the_view() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Two rounds of analysis, then the pond summary. Each time the pie, with its two slices and
    // title text 192, takes the shared view over from the analysis chart.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(control<QPushButton>(w, "cmd_analyse"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
        click_row(w, pond_name);
        click_tab(w, 3);
        QVERIFY(shown_chart(control<QWidget>(w, "MSChart1")));
        auto *pie =
            qobject_cast<QPieSeries *>(shown_chart(control<QWidget>(w, "MSChart1"))->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 2);
        QCOMPARE(shown_chart(control<QWidget>(w, "MSChart1"))->title(), lt(w, 192));
    }
}

// ------------------------------------------------------------------------------------ displays

void TestKindPages::fish_empty_sheet() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.kind_pages().today = [] { return fixed_today; };
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    // The empty fish sheet's information text is text 102.
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab1_1")->toPlainText(), lt(w, 102));
    // The user looks at the later tabs of the empty sheet.
    click_tab(w, 2);
    click_tab(w, 3);
    // Each field's prompt is its current text, its tooltip and its caption, all the same language
    // text.
    const struct {
        QComboBox *field;
        QLineEdit *caption;
        int text;
    } prompts[] = {{control<QComboBox>(w, "cbo_tab1_1"), control<QLineEdit>(w, "txt_cbo_tab1_1"), 21},
                   {control<QComboBox>(w, "cbo_tab1_2"), control<QLineEdit>(w, "txt_cbo_tab1_2"), 22},
                   {control<QComboBox>(w, "cbo_tab1_3"), control<QLineEdit>(w, "txt_cbo_tab1_3"), 20},
                   {control<QComboBox>(w, "cbo_tab1_4"), control<QLineEdit>(w, "txt_cbo_tab1_4"), 32},
                   {control<QComboBox>(w, "cbo_tab2_1"), control<QLineEdit>(w, "txt_cbo_tab2_1"), 25},
                   {control<QComboBox>(w, "cbo_tab2_2"), control<QLineEdit>(w, "txt_cbo_tab2_2"), 24},
                   {control<QComboBox>(w, "cbo_tab2_3"), control<QLineEdit>(w, "txt_cbo_tab2_3"), 103},
                   {control<QComboBox>(w, "cbo_tab2_4"), control<QLineEdit>(w, "txt_cbo_tab2_4"), 141},
                   {control<QComboBox>(w, "cbo_tab3_2"), control<QLineEdit>(w, "txt_cbo_tab3_2"), 104}};
    for (const auto &p : prompts) {
        QCOMPARE(p.field->currentText(), lt(w, p.text));
        QCOMPARE(p.field->toolTip(), lt(w, p.text));
        QCOMPARE(p.caption->text(), lt(w, p.text));
    }
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->currentText(), QStringLiteral("0-0 cm"));
    QCOMPARE(control<QLineEdit>(w, "txt_cbo_tab2_5")->text(), lt(w, 196));
    // Both dates of the empty sheet take today.
    QCOMPARE(control<QDateEdit>(w, "dtp_tab2_1")->date(), fixed_today);
    QCOMPARE(control<QDateEdit>(w, "dtp_tab3_1")->date(), fixed_today);
    QCOMPARE(control<QLineEdit>(w, "txt_dtp_tab2_1")->text(), lt(w, 23));
    QCOMPARE(control<QLineEdit>(w, "txt_dtp_tab3_1")->text(), lt(w, 69));
    // On the empty sheet the gone box is unticked and the second combo has no list.
    QVERIFY(!control<QCheckBox>(w, "chk_tab3_1")->isChecked());
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_2")->count(), 0);
    QCOMPARE(control<QPlainTextEdit>(w, "txt_remarques")->toPlainText(), lt(w, 27));
    QCOMPARE(control<QLineEdit>(w, "txt_internet")->text(), lt(w, 137));
    QCOMPARE(control<QComboBox>(w, "cbo_internet")->currentText(), lt(w, 138));
    // With no record to copy or print, the record and print menus are off; the photos use the fish
    // page's procedure name.
    QVERIFY(!w.menu(QStringLiteral("mnu_fiche"))->isEnabled());
    QVERIFY(!w.menu(QStringLiteral("mnu_imprimer"))->isEnabled());
    QCOMPARE(w.photos().nom_procédure(), QStringLiteral("affichage poisson"));
}

void TestKindPages::fish_display_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("fields"); // tab1_1, tab1_2, tab1_3, tab2_1, tab2_2, tab2_3, tab2_5
    QTest::addColumn<QDate>("bought");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QDate>("gone_date");
    QTest::addColumn<double>("length");
    // Each row gives a fish's entry, seven field texts, purchase date, gone flag and date, and
    // length in cm. A fish still in the pond shows today as its gone date, and 41's empty size
    // class shows "0-0 cm".
    QTest::newRow("10 Shubunkin") << 21
                                  << QStringList{"Shubunkin", "Rouge et blanc", "10 Shubunkin", "Jardinerie",
                                                 "7 €",       "Bassin nord",    "15-20 cm"}
                                  << QDate(2012, 6, 1) << false << fixed_today << 12.0;
    QTest::newRow("price as stored, empty size class")
        << 41 << QStringList{"Koi", "Kohaku", "3 Koi", "Koi Center", "456.78 €", QString(), "0-0 cm"}
        << QDate(2013, 3, 15) << false << fixed_today << 25.0;
    QTest::newRow("gone") << 61 << QStringList{"Koi Kohaku", QString(), "Koi Kohaku", "Koi Center",
                                               "12.50 €",    QString(), "20-25 cm"}
                          << QDate(2014, 2, 2) << true << QDate(2015, 5, 1) << 30.0;
}

void TestKindPages::fish_display() {
    QFETCH(int, first);
    QFETCH(QStringList, fields);
    QFETCH(QDate, bought);
    QFETCH(bool, gone);
    QFETCH(QDate, gone_date);
    QFETCH(double, length);
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.kind_pages().today = [] { return fixed_today; };
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    show_record(w, first);
    // The user looks at the later tabs of the record shown.
    click_tab(w, 2);
    click_tab(w, 3);
    // Seven fields across the first two tabs, in the order of the data column.
    QCOMPARE((QStringList{control<QComboBox>(w, "cbo_tab1_1")->currentText(),
                          control<QComboBox>(w, "cbo_tab1_2")->currentText(),
                          control<QComboBox>(w, "cbo_tab1_3")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_1")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_2")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_3")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_5")->currentText()}),
             fields);
    QCOMPARE(control<QDateEdit>(w, "dtp_tab2_1")->date(), bought);
    // Only the gone fish is ticked, with its own date.
    QCOMPARE(control<QCheckBox>(w, "chk_tab3_1")->isChecked(), gone);
    QCOMPARE(control<QDateEdit>(w, "dtp_tab3_1")->date(), gone_date);
    // A blank, the length, a blank and language text 31.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_4")->currentText(),
             QStringLiteral(" %1 ").arg(length) + lt(w, 31));
    // The captions of the empty sheet stay.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->toolTip(), lt(w, 21));
    // With a record shown, the record and print menus are on.
    QVERIFY(w.menu(QStringLiteral("mnu_fiche"))->isEnabled());
    QVERIFY(w.menu(QStringLiteral("mnu_imprimer"))->isEnabled());
    // The page chosen again shows its empty sheet, with no record to copy or print.
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab1_1")->toPlainText(), lt(w, 102));
    QVERIFY(!w.menu(QStringLiteral("mnu_fiche"))->isEnabled());
    QVERIFY(!w.menu(QStringLiteral("mnu_imprimer"))->isEnabled());
}

void TestKindPages::fish_display_writes_age_zero_keeping_saved_state() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    // The file is saved before the record is shown, so the later check covers only what the
    // display writes.
    QVERIFY(w.records().data_sauvegardé());
    show_record(w, 21);
    click_tab(w, 2);
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_4")->currentText(), QStringLiteral("0"));
    QCOMPARE(w.records().table_fiches().text(21 + 11), QStringLiteral("0"));
    QCOMPARE(control<QPlainTextEdit>(w, "txt_remarques")->toPlainText(),
             QStringLiteral("Achetés au printemps"));
    // The size class line stays empty when only the display shows "0-0 cm".
    QVERIFY(w.records().data_sauvegardé());
    show_record(w, 41);
    // The next fish shows its own age and its internet fields.
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_4")->currentText(), QStringLiteral("6"));
    QCOMPARE(control<QComboBox>(w, "cbo_internet")->currentText(), QStringLiteral("http://koi.example.org"));
    QCOMPARE(control<QLineEdit>(w, "txt_internet")->text(), QStringLiteral("Eleveur"));
}

void TestKindPages::plant_display() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.kind_pages().today = [] { return fixed_today; };
    QTest::mouseClick(control<QPushButton>(w, "cmd_plante"), Qt::LeftButton);
    // The empty plant sheet's prompts: texts 50, 51 and 218, and caption 132 on the fourth tab's
    // first combo.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_2")->currentText(), lt(w, 50));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_3")->currentText(), lt(w, 51));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_5")->currentText(), lt(w, 218));
    QCOMPARE(control<QLineEdit>(w, "txt_cbo_tab4_1")->text(), lt(w, 132));
    // An empty plant sheet leaves the summary box empty.
    QCOMPARE(w.sheet().fields().tab4_text(), QString());
    QCOMPARE(w.photos().nom_procédure(), QStringLiteral("affichage plantes"));
    show_record(w, 81);
    // The first combo shows what the list gives as its second cell, and the second combo shows the
    // list's first.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), QStringLiteral("Nymphaea"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_2")->currentText(), QStringLiteral("Nénuphar"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_3")->currentText(), QStringLiteral("Blanche"));
    QCOMPARE(control<QDateEdit>(w, "dtp_tab2_1")->date(), QDate(2012, 4, 10));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_2")->currentText(), QStringLiteral("15 €"));
    // The quantity reads back as it shows: "." whatever the region.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_4")->currentText(), QStringLiteral("2.5"));
    // Six more fields: three on the fourth tab and the three tab-2-named combos that the plant
    // page places on tab 4.
    QCOMPARE((QStringList{control<QComboBox>(w, "cbo_tab4_1")->currentText(),
                          control<QComboBox>(w, "cbo_tab4_2")->currentText(),
                          control<QComboBox>(w, "cbo_tab4_3")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_3")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_4")->currentText(),
                          control<QComboBox>(w, "cbo_tab2_5")->currentText()}),
             (QStringList{"Blanc", "Juillet", "Rustique", "Profondeur 80 cm", "Plein soleil", "Eté"}));
    QVERIFY(!control<QCheckBox>(w, "chk_tab3_1")->isChecked());
    // Without a gone date the box is unticked and the date shows today.
    QCOMPARE(control<QDateEdit>(w, "dtp_tab3_1")->date(), fixed_today);
}

void TestKindPages::equipment_empty_sheet() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    // The equipment button shows the empty sheet, entry 0.
    QCOMPARE(w.shown().index_fiche(), 0);
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), lt(w, 62));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_3")->currentText(), lt(w, 129));
    // Defaults for the electricity figures: 24 h, 7 d, 12 months at 0.15, and the power combo's
    // prompt text 61.
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_2")->currentText(), QStringLiteral("24"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_3")->currentText(), QStringLiteral("7"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_4")->currentText(), QStringLiteral("12"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_1")->currentText(), QStringLiteral("0.15"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_5")->currentText(), lt(w, 61));
    // One caption, text 77, serves the three usage combos.
    QCOMPARE(control<QLineEdit>(w, "txt_cbo_tab5_234")->text(), lt(w, 77));
    QCOMPARE(control<QCheckBox>(w, "chk_tab5_1")->text(), lt(w, 75));
    // Electricity is off and there is no figures text on the empty sheet.
    QVERIFY(!control<QCheckBox>(w, "chk_tab5_1")->isChecked());
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab5_1")->toPlainText(), QString());
    // The usage lists: 24, 7 and 12 entries, each starting with 1.
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_2")->count(), 24);
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_3")->count(), 7);
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_4")->count(), 12);
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_2")->itemText(0), QStringLiteral("1"));
    QCOMPARE(w.photos().nom_procédure(), QStringLiteral("affichage matériel"));
}

void TestKindPages::equipment_display() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    show_record(w, 101);
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), QStringLiteral("Pompe"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_3")->currentText(), QStringLiteral("Aquamax"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_4")->currentText(), QStringLiteral("Filtration"));
    QCOMPARE(control<QDateEdit>(w, "dtp_tab2_1")->date(), QDate(2012, 4, 1));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_2")->currentText(), QStringLiteral("250 €"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_3")->currentText(), QStringLiteral("24"));
    QVERIFY(!control<QCheckBox>(w, "chk_tab3_1")->isChecked());
    // The pump counts in the electricity figures.
    QVERIFY(control<QCheckBox>(w, "chk_tab5_1")->isChecked());
    // Before any pump was classified the flows show no unit.
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_1")->currentText(), QStringLiteral("4000"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_2")->currentText(), QStringLiteral("3000"));
    // A usage line of blank, 8, blank, 7, 1, 2.
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_2")->currentText(), QStringLiteral("8"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_3")->currentText(), QStringLiteral("7"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_4")->currentText(), QStringLiteral("12"));
    // Power shows with a leading blank and " W".
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_5")->currentText(), QStringLiteral(" 60 W"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_1")->currentText(), QStringLiteral("0.15"));
}

void TestKindPages::equipment_out_of_service() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    QVERIFY(w.records().data_sauvegardé());
    show_record(w, 121);
    // Empty usage: language text 63, written back; power 0: " 0 W", written back as 0.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_4")->currentText(), lt(w, 63));
    QCOMPARE(w.records().table_fiches().text(121 + 8), lt(w, 63));
    QCOMPARE(control<QComboBox>(w, "cbo_tab5_5")->currentText(), QStringLiteral(" 0 W"));
    QCOMPARE(w.records().table_fiches().text(121 + 10), QStringLiteral("0"));
    // Neither write marks the file unsaved.
    QVERIFY(w.records().data_sauvegardé());
    QVERIFY(control<QCheckBox>(w, "chk_tab3_1")->isChecked());
    // The filter is ticked out of service with its stored date, and it stays out of the
    // electricity figures.
    QCOMPARE(control<QDateEdit>(w, "dtp_tab3_1")->date(), QDate(2014, 6, 15));
    QVERIFY(!control<QCheckBox>(w, "chk_tab5_1")->isChecked());
    // The filter's volume shows with its unit.
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_3")->currentText(), QStringLiteral("500 l"));
}

void TestKindPages::pump_flow_tab_and_efficiency() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    show_record(w, 101);
    // The flow tab, index 3, is chosen directly. test_pompe then classifies the type, and
    // rendement_pompe fills in the efficiency.
    control<QTabBar>(w, "TabStrip1")->setCurrentIndex(3);
    w.kind_pages().test_pompe();
    w.kind_pages().rendement_pompe();
    // The unit kept by the page, leading blank included, is added to both flows.
    QCOMPARE(w.kind_pages().unité_débit(), QStringLiteral(" l/h"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_1")->currentText(), QStringLiteral("4000 l/h"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab4_2")->currentText(), QStringLiteral("3000 l/h"));
    QVERIFY(!control<QComboBox>(w, "cbo_tab4_1")->isHidden());
    QVERIFY(control<QComboBox>(w, "cbo_tab4_3")->isHidden());
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab4_2")->toPlainText(), lt(w, 68) + QStringLiteral(" 75 %"));
    // Typing another measured flow recomputes it.
    control<QComboBox>(w, "cbo_tab4_2")->setEditText(QStringLiteral("2000 l/h"));
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab4_2")->toPlainText(), lt(w, 68) + QStringLiteral(" 50 %"));
    // A filter shows its volume alone; the pump's unit stays.
    show_record(w, 121);
    // test_pompe on the filter hides the flows and shows the volume.
    w.kind_pages().test_pompe();
    QVERIFY(control<QComboBox>(w, "cbo_tab4_1")->isHidden());
    QVERIFY(!control<QComboBox>(w, "cbo_tab4_3")->isHidden());
    QCOMPARE(w.kind_pages().unité_débit(), QStringLiteral(" l/h"));
}

void TestKindPages::electricity_written_into_the_record_shown() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    // The electricity tab is current before the record shows, so the display computes and stores
    // the figure.
    control<QTabBar>(w, "TabStrip1")->setCurrentIndex(4);
    show_record(w, 101);
    // 8 h × 60 W / 1000 × 7 d × 4 × 12 m = 161.28 kWh.
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 161.28);
    // At 24 h a day, 24 × 60 / 1000 × 7 × 4 × 12 = 483.84 is stored. The text shows 484 kWh,
    // 72.576 € rounded to 73, and 8064 hours.
    control<QComboBox>(w, "cbo_tab5_2")->setEditText(QStringLiteral("24"));
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 483.84);
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab5_1")->toPlainText(),
             lt(w, 188) + " 484 kWh\n" + lt(w, 189) + " 73 €\n" + lt(w, 247) + " 8064" + lt(w, 191));
    QVERIFY(!control<QPlainTextEdit>(w, "txt_tab5_1")->isHidden());
    // Unticked: the fields go and nothing is stored.
    control<QCheckBox>(w, "chk_tab5_1")->setChecked(false);
    QVERIFY(control<QComboBox>(w, "cbo_tab5_5")->isHidden());
    control<QComboBox>(w, "cbo_tab5_2")->setEditText(QStringLiteral("1"));
    // The hours change to 1, but the stored figure stays 483.84.
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 483.84);
}

void TestKindPages::electricity_while_adding_writes_no_record() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    control<QTabBar>(w, "TabStrip1")->setCurrentIndex(4);
    // Adding shows the empty sheet, entry 0, which belongs to no record.
    w.shown().set_edit(ShownRecord::Edit::adding);
    w.shown().show_record(0);
    const QString before = w.records().table_fiches().text(14);
    control<QCheckBox>(w, "chk_tab5_1")->setChecked(true);
    // 60 W with the defaults of 24 h, 7 d and 12 months gives the same text as the pump at 24 h
    // above.
    control<QComboBox>(w, "cbo_tab5_5")->setEditText(QStringLiteral("60"));
    QCOMPARE(control<QPlainTextEdit>(w, "txt_tab5_1")->toPlainText(),
             lt(w, 188) + " 484 kWh\n" + lt(w, 189) + " 73 €\n" + lt(w, 247) + " 8064" + lt(w, 191));
    QCOMPARE(w.records().table_fiches().text(14), before);
    // While a record is edited the figure waits for Accept, so Cancel leaves the record alone.
    w.shown().set_edit(ShownRecord::Edit::viewing);
    show_record(w, 101);
    // The pump's stored figure, taken while viewing.
    const double stored = w.records().table_fiches().value(101 + 14).to_number();
    w.shown().set_edit(ShownRecord::Edit::modifying);
    control<QComboBox>(w, "cbo_tab5_5")->setEditText(QStringLiteral("100 W"));
    // The box still shows the edited figure: 8 h × 100 W / 1000 × 7 × 4 × 12 = 268.8 kWh.
    QVERIFY2(control<QPlainTextEdit>(w, "txt_tab5_1")->toPlainText().startsWith(lt(w, 188) + " 269 kWh\n"),
             qPrintable(control<QPlainTextEdit>(w, "txt_tab5_1")->toPlainText()));
    // Still the figure taken before the edit.
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), stored);
}

void TestKindPages::pond_display() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.kind_pages().today = [] { return fixed_today; };
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    // The empty pond sheet: selector text 121 and first field 123, then text 136 and caption 126
    // on the second tab.
    QCOMPARE(control<QComboBox>(w, "cbo_nom")->currentText(), lt(w, 121));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), lt(w, 123));
    click_tab(w, 2);
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_2")->currentText(), lt(w, 136));
    QCOMPARE(control<QLineEdit>(w, "txt_dtp_tab2_1")->text(), lt(w, 126));
    // The file is saved before the record shows, so the later check sees only what the display
    // did.
    QVERIFY(w.records().data_sauvegardé());
    show_record(w, 1);
    QCOMPARE(w.photos().nom_procédure(), QStringLiteral("affichage_étang"));
    QCOMPARE(control<QComboBox>(w, "cbo_nom")->currentText(), pond_name);
    // Showing a pond puts its name in the selector and leaves all-ponds off.
    QVERIFY(!w.pond_selector().tous_les_étangs());
    // Volume, area and depth show with a leading blank and their units.
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_1")->currentText(), QStringLiteral(" 10000 l"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_2")->currentText(), QStringLiteral("Naturel"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_3")->currentText(), QStringLiteral(" 12 m2"));
    QCOMPARE(control<QComboBox>(w, "cbo_tab1_4")->currentText(), QStringLiteral(" 80 cm"));
    // An empty date takes today, written back as text; the file stays saved.
    QCOMPARE(control<QDateEdit>(w, "dtp_tab2_1")->date(), fixed_today);
    QCOMPARE(w.records().table_fiches().text(1 + 5), QStringLiteral("25/03/2016"));
    QVERIFY(w.records().data_sauvegardé());
    // The second tab's first combo shows the country from the settings, and the second combo shows
    // the record's stored text.
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_1")->currentText(), w.settings().get(SettingsLine::country));
    QCOMPARE(control<QComboBox>(w, "cbo_tab2_2")->currentText(), QStringLiteral("Bretagne"));
}

void TestKindPages::pond_summary_and_pie() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    show_record(w, 1);
    // The summary tab is set by index, and info_étang fills the summary text and the pie directly.
    control<QTabBar>(w, "TabStrip1")->setCurrentIndex(2);
    w.kind_pages().info_étang();
    const QString text = control<QPlainTextEdit>(w, "txt_tab4_1")->toPlainText();
    // 10 Shubunkin and 3 Koi; the gone Koi Kohaku counts nowhere.
    QVERIFY2(text.contains(lt(w, 37) + " 13" + lt(w, 38)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n 10 Shubunkin - 15-20 cm")), qPrintable(text));
    // The size class the fish list of the first page gave the Koi.
    QVERIFY2(text.contains(QStringLiteral("\n 3 Koi - 0-0 cm\n")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Koi Kohaku")), qPrintable(text));
    // 10 × 0.15 kg; the Koi's size class weighs 0.
    QVERIFY2(text.contains(lt(w, 197) + " 1.5" + lt(w, 198)), qPrintable(text));
    // One filtration pump of 3000 l/h turns 10000 l over in 200 minutes.
    QVERIFY2(text.contains(lt(w, 168) + " 200" + lt(w, 169)), qPrintable(text));
    // The only filter is out of service.
    QVERIFY2(text.contains(lt(w, 187)), qPrintable(text));
    // The pie: Shubunkin 10 × 12 cm, Koi 3 × 25 cm of 195 cm: 62 % and 38 %.
    QVERIFY(!control<QWidget>(w, "MSChart1")->isHidden());
    QChart *chart = shown_chart(control<QWidget>(w, "MSChart1"));
    QVERIFY(chart);
    QCOMPARE(chart->title(), lt(w, 192));
    const auto series = chart->series();
    QCOMPARE(series.size(), 1);
    auto *pie = qobject_cast<QPieSeries *>(series.first());
    QVERIFY(pie);
    QCOMPARE(pie->count(), 2);
    // Slice values are whole percents: 120 of 195 cm is 61.54 and 75 of 195 is 38.46, so the
    // slices hold 62 and 38.
    QCOMPARE(pie->slices()[0]->value(), 62.0);
    QCOMPARE(pie->slices()[1]->value(), 38.0);
    QVERIFY(pie->slices()[0]->label().startsWith(QStringLiteral("Shubunkin")));
    // The legend is visible.
    QVERIFY(chart->legend()->isVisible());
}

void TestKindPages::information_text_of_a_fish() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    // Bought 1 June 2012 at 0 months, shown 1 June 2014: 2 years.
    w.kind_pages().today = [] { return QDate(2014, 6, 1); };
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    show_record(w, 21);
    // il_y_a builds the text for the record shown, counted from the fixed day.
    const QString text = w.kind_pages().il_y_a();
    // Two blocks, each with a count of 2 years followed by text 40. Text 39 opens the first, which
    // ends with text 224; text 217 opens the second, which ends with text 223.
    QCOMPARE(text, lt(w, 39) + "\n2" + lt(w, 40) + " " + lt(w, 224) + "\n" + lt(w, 217) + "\n2" + lt(w, 40) +
                       " " + lt(w, 223));
}

// ------------------------------------------------------------------------------------ screenshots

void TestKindPages::screenshots() {
    Session s(records());
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    select_pond(w);
    // Each shot gives the kind button, the row to click by its first cell, the tab to open (0
    // keeps the opening tab) and the file name.
    const struct {
        QPushButton *button;
        const char *row;
        int tab; // 0: the tab the page opens with
        const char *name;
    } shots[] = {{control<QPushButton>(w, "cmd_étang"), "Bassin du jardin", 0, "kind_page_pond"},
                 {control<QPushButton>(w, "cmd_étang"), "Bassin du jardin", 3, "kind_page_pond_summary"},
                 {control<QPushButton>(w, "cmd_poisson"), "3 Koi", 0, "kind_page_fish"},
                 {control<QPushButton>(w, "cmd_poisson"), "10 Shubunkin", 2, "kind_page_fish_purchase"},
                 {control<QPushButton>(w, "cmd_plante"), "Nénuphar", 0, "kind_page_plant"},
                 {control<QPushButton>(w, "cmd_matériel"), "Pompe", 0, "kind_page_equipment"},
                 {control<QPushButton>(w, "cmd_matériel"), "Pompe", 4, "kind_page_equipment_flow"},
                 {control<QPushButton>(w, "cmd_matériel"), "Pompe", 5, "kind_page_equipment_electricity"}};
    for (const auto &shot : shots) {
        QTest::mouseClick(shot.button, Qt::LeftButton);
        // For every page but ponds, the pond is chosen again after the first click, and the second
        // click rebuilds that page's list for it.
        if (shot.button != control<QPushButton>(w, "cmd_étang")) select_pond(w);
        QTest::mouseClick(shot.button, Qt::LeftButton);
        click_row(w, QString::fromUtf8(shot.row));
        if (shot.tab > 0) click_tab(w, shot.tab);
        // Pending events are handled so the window is painted before it is saved.
        QCoreApplication::processEvents();
        // save_screenshot returns the path it wrote, and that file must exist.
        QVERIFY(QFile::exists(save_screenshot(&w, QString::fromUtf8(shot.name))));
    }
}

// The offscreen screen is made wide enough for the wide layout.
int main(int argc, char **argv) {
    // The temporary folder lives until main returns. If the screen cannot be set up, no test runs
    // and the program returns 1.
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1600, 1200)) return 1;
    // The application object is made only after the screen is set up.
    QApplication app(argc, argv);
    TestKindPages t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kind_pages.moc"
