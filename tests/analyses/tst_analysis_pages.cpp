// The analysis, logbook and disease pages in the main window, driven as the user drives them:
// kind buttons clicked, filter menus triggered, the options dialog answered through its buttons,
// and checked on what the window shows and what the settings and data files hold.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeView>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <memory>

#include "analyses/analysis_page.h"
#include "analyses/analysis_pages.h"
#include "analyses/disease_page.h"
#include "analyses/logbook_page.h"
#include "analysis_fixtures.h"
#include "language/language_texts.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "widgets/status_panels.h"
#include "window/frm_merovandilstek.h"

using namespace analysis_fixtures;
using Lines = QMap<int, QString>;

namespace {

// The two pond names appear both as pond records (12 and 13) and as the owning pond of analyses,
// logbook entries and diseases. Session picks pond_a at start, so most lists hold pond_a's
// records, and pond_b's analysis (record 4) and logbook entry (record 9) show up only on the
// all-ponds choice.
const QString pond_a = QStringLiteral("Bassin nord");
const QString pond_b = QStringLiteral("Bassin sud");

// The chart the charts module's view shows in `host`; null before the first chart.
QChart *shown_chart(QWidget *host) {
    // findChild returns the first QChartView below the host, or null while none has been made yet.
    // Callers such as seen_chart check for that null before reading a chart.
    auto *view = host->findChild<QChartView *>();
    return view ? view->chart() : nullptr;
}

// The texts the chart's legend draws beside its markers, as laid out (an elided text shows as
// drawn).
QStringList legend_texts(QChart *chart) {
    QStringList texts;
    // Walks every item below the legend breadth first: each item taken from the front adds its own
    // children at the back, so nested text items are reached too. Only text items that are visible
    // count, so a label hidden by the layout leaves no entry.
    QList<QGraphicsItem *> items = chart->legend()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem *item = items.takeFirst();
        items += item->childItems();
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
            texts << text->toPlainText();
    }
    return texts;
}

// The mini chart as the user sees it: shown and usable or not, its title, its series with their
// names and points, the labels under its rows, and its pixels.
struct SeenChart {
    // shown and usable come from the host widget itself. When the host is hidden or holds no
    // chart, every other field keeps its empty default, so two hidden charts compare equal
    // whatever they held before.
    bool shown = false, usable = false;
    QString title;
    QStringList series;
    QList<QList<QPointF>> points;
    QStringList row_labels;
    QImage pixels;
};
// Compares every field, the grabbed pixels included, so two SeenCharts are equal only when the
// user would see the same image with the same title, series, points and labels.
bool operator==(const SeenChart &a, const SeenChart &b) {
    return a.shown == b.shown && a.usable == b.usable && a.title == b.title && a.series == b.series &&
           a.points == b.points && a.row_labels == b.row_labels && a.pixels == b.pixels;
}
// Reads the host's state first, then the chart's title, series names, line points and category
// labels, and last grabs the host as an image. A hidden host is never grabbed.
SeenChart seen_chart(QWidget *host) {
    SeenChart c;
    c.shown = host->isVisible();
    c.usable = host->isEnabled();
    QChart *chart = shown_chart(host);
    // Without this early return, a chart left over from an earlier page would still be read while
    // its host is hidden, and a hidden host would then compare unequal to another hidden one.
    if (!chart || !c.shown) return c;
    c.title = chart->title();
    for (QAbstractSeries *s : chart->series()) {
        c.series << s->name();
        // Only line series add points, so a series of another kind would add a name without points
        // and the two lists would no longer line up index by index.
        if (auto *line = qobject_cast<QLineSeries *>(s)) c.points << line->points();
    }
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
        if (auto *rows = qobject_cast<QCategoryAxis *>(axis)) c.row_labels = rows->categoriesLabels();
    // grab() renders the host widget as it now stands, so pending layout must have been processed
    // first, which is why the chart test calls processEvents before reading.
    c.pixels = host->grab().toImage();
    return c;
}

// Builds a date a given number of days before the run, in the dd/MM/yyyy form the records hold.
// day(3) and day(40) keep records 5 and 7 on either side of a 30-day filter, whatever day the
// tests run.
QString day(int days_ago) {
    return QDate::currentDate().addDays(-days_ago).toString(QStringLiteral("dd/MM/yyyy"));
}
// A fixed month and day in the current year. Records 1 and 2 (2 January) and record 4 (3 January)
// use it, against last_year(12, 31) for record 3, which the one-year analysis filter leaves out.
QString this_year(int month, int d) {
    return QDate(QDate::currentDate().year(), month, d).toString(QStringLiteral("dd/MM/yyyy"));
}
QString last_year(int month, int d) {
    return QDate(QDate::currentDate().year() - 1, month, d).toString(QStringLiteral("dd/MM/yyyy"));
}

// The data file of a keeper with two ponds, written as earlier versions write it.
QStringList fixture_records() {
    // The place of each record in this list is its record number in the data file, and firsts()
    // and first_line() depend on it: 1 to 4 are analyses, 5 to 9 logbook entries, 10 and 11
    // diseases, 12 to 14 ponds.
    QStringList r;
    // 1: pH 7, KH 1
    r << analysis(
        this_year(1, 2), QStringLiteral("9:05:00"), QStringLiteral("Skimmer"), pond_a,
        {{1, QStringLiteral("18")}, {2, QStringLiteral("7")}, {3, QString()}, {4, QStringLiteral("1")}});
    // 2: pH 6.5, KH 5, the same day later
    r << analysis(this_year(1, 2), QStringLiteral("18:00:00"), QStringLiteral("Cascade"), pond_a,
                  {{1, QStringLiteral("20")},
                   {2, QStringLiteral("6.5")},
                   {3, QStringLiteral(" ")},
                   {4, QStringLiteral("5")}});
    // 3: last year's
    r << analysis(last_year(12, 31), QStringLiteral("08:00:00"), QStringLiteral("Skimmer"), pond_a,
                  {{1, QStringLiteral("12")}, {2, QStringLiteral("-")}, {4, QStringLiteral("3")}});
    // 4: another pond
    r << analysis(this_year(1, 3), QStringLiteral("10:00:00"), QStringLiteral("Fond"), pond_b);
    // 5 to 9: the logbook
    r << logbook(day(3), QStringLiteral("Poissons"), QStringLiteral("Nourriture flottante koi"), pond_a,
                 QStringLiteral("12.5"));
    // Records 5 and 6 share category and subject, the pair the identical mode finds. Record 7
    // shares the category and the word "koi", which the similar mode matches. Record 9 belongs to
    // the other pond and has a lower-case subject.
    r << logbook(day(10), QStringLiteral("Poissons"), QStringLiteral("Nourriture flottante koi"), pond_a,
                 QStringLiteral("7.5"));
    r << logbook(day(40), QStringLiteral("Poissons"), QStringLiteral("Granulés koi"), pond_a,
                 QStringLiteral("20"));
    // A non-numeric amount: the logbook total counts it as 0, so 12.5 + 7.5 + 20 gives 40.
    r << logbook(day(5), QStringLiteral("Matériel"), QStringLiteral("Nettoyage pompe"), pond_a,
                 QStringLiteral("abc"));
    r << logbook(day(5), QStringLiteral("Poissons"), QStringLiteral("nourriture"), pond_b,
                 QStringLiteral("3"));
    // 10, 11: diseases
    r << disease(QStringLiteral("04/05/2024"), QStringLiteral("Kohaku"), QStringLiteral("Points blancs"),
                 QStringLiteral("Ichthyo"), pond_a, QStringLiteral("3"));
    // The tick line "7" lies outside 0 to 3, which disease_display expects to leave both tick
    // boxes clear. Record 10's "3" ticks both.
    r << disease(QStringLiteral("06/05/2024"), QStringLiteral("Shubunkin"), QStringLiteral("Nageoires"),
                 QStringLiteral("Pourriture"), pond_a, QStringLiteral("7"));
    // 12 to 14: the ponds themselves, the third without analyses
    for (const QString &name : {pond_a, pond_b, QStringLiteral("Mare")})
        r << fixtures::record(record_layout::pond, {{1, name}, {18, fixtures::header()}, {19, name}});
    // Fourteen records in all, so the file's last record starts at first_line(14), which is 261.
    return r;
}

// Owns one main window for the length of a test. The folder is held by reference, so the Files
// object must be declared before the Session and must outlive it. A failed start-up aborts the
// whole run through qFatal instead of letting later checks fail on a half-built window.
struct Session {
    ProgramFolder &folder;
    std::unique_ptr<frm_merovandilstek> w;
    explicit Session(ProgramFolder &f) : folder(f) {
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("start-up failed");
        wait_for_startup_page(*w);
        choose_pond(pond_a);
    }
    // setCurrentIndex alone does not emit activated, which Qt emits only on user choice, so the
    // signal is emitted by hand to run the window's own pond handling. An unknown name gives
    // findText -1, which clears the box.
    void choose_pond(const QString &name) {
        QComboBox *c = control<QComboBox>(*w, "cbo_nom");
        c->setCurrentIndex(c->findText(name));
        emit c->activated(c->currentIndex());
    }
    RecordSheet &sheet() { return w->sheet(); }
    ShownRecord &shown() const { return w->shown(); }
    AnalysisPages &pages() { return w->analysis_pages(); }
    QString text(int n) const { return w->texts().at(n); }
    QAction *menu(const char *name) const { return w->menu(QString::fromUtf8(name)); }
    // Settings lines are counted from 1, as in the maps handed to Files. value() turns a line past
    // the end into an empty string instead of failing the read.
    QString settings_line(int n) const { return folder.read_settings().value(n - 1); }
    // The first lines of the listed records, in the order the page keeps them: for analyses the
    // newest first, as firsts({2, 1, 3}) shows.
    std::vector<qsizetype> analysis_rows() { return pages().analysis().rows(); }
    std::vector<qsizetype> logbook_rows() { return pages().logbook().rows(); }
    // What the record list shows.
    QTreeView *view() const { return control<QTreeView>(*w, "ListView1"); }
    // The display text of one cell of the record list's model, the same text the user reads in the
    // window.
    QString shown(int row, int column) const { return view()->model()->index(row, column).data().toString(); }
    QString header(int column) const {
        return view()->model()->headerData(column, Qt::Horizontal).toString();
    }
    // The header text that carries a row count: text n, then ": (", the count, a space, text 19 in
    // lower case, and ")". counted(84, 3) therefore gives text 84 followed by ": (3 " and text 19
    // in lower case.
    QString counted(int text, int count) const {
        return w->texts().at(text) + QStringLiteral(": (%1 ").arg(count) + w->texts().at(19).toLower() +
               QStringLiteral(")");
    }
    // The user clicks the row in the list.
    void click_row(int row) {
        // Scrolling first puts the row inside the viewport, so visualRect gives a point the click
        // can reach. The click goes through the view's own mouse handling, as the user's would.
        view()->scrollTo(view()->model()->index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          view()->visualRect(view()->model()->index(row, 0)).center());
    }
};

// Each test gets a fresh program folder holding etang.qvr, built from fixture_records, and a
// settings file made from the lines given.
struct Files {
    ProgramFolder folder;
    explicit Files(const Lines &settings = {}) {
        const QString path = folder.file(QStringLiteral("etang.qvr"));
        fixtures::write_file(path, fixtures::data_file_bytes(fixture_records()));
        Lines lines = settings;
        lines[4] = path;
        folder.write_settings(lines);
        // Empties the record of prompts, so the counts a test reads start from zero.
        prompts::record().clear();
    }
};

// Turns record numbers into the first lines of those records, in the same order. firsts({2, 1})
// gives {21, 1}, since record 2 starts at 1 × 20 + 1.
std::vector<qsizetype> firsts(std::initializer_list<int> records) {
    std::vector<qsizetype> v;
    for (int n : records)
        v.push_back(first_line(n));
    return v;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and each slot ending in _data
// supplies the rows for the test slot of the same name.
class TestAnalysisPages : public QObject {
    Q_OBJECT
private slots:
    void analysis_page_lists_newest_first();
    void analysis_cells();
    void co2_column_from_renamed_parameters();
    void reset_restores_default_names();
    void cancel_changes_nothing();
    void analysis_period_filter_data();
    void analysis_period_filter();
    void sampling_point_filter_survives_restart();
    void point_entries_are_saved_from_start();
    void logbook_filters_data();
    void logbook_filters();
    void logbook_money_total();
    void identical_and_similar_entries();
    void similar_words_follow_word_boxes();
    void disease_display();
    void mini_chart();
    void mini_chart_of_the_button_is_the_lists();
    void indicator_follows_show_all();
    void filter_menus_change_the_filters_data();
    void filter_menus_change_the_filters();
    void graphs_are_handed_the_listed_analyses();
    void indicator_on_with_new_settings();
    void names_distributed_at_start_data();
    void names_distributed_at_start();
    void name_boxes_keep_eight_characters();
    void unticking_a_marker_turns_co2_off();
    void logbook_subject_suggestions();
    void logbook_display();
    void disease_list_of_all_ponds();
    void suggestion_lists();
    void screenshots();
};

void TestAnalysisPages::analysis_page_lists_newest_first() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QVERIFY(s.shown().mode_analyse());
    QVERIFY(s.menu("mnu_analyse")->isEnabled());
    QVERIFY(!s.menu("mnu_logbook")->isEnabled());
    QVERIFY(s.menu("mnu_grille")->isEnabled());
    // The later analysis of the same day first, last year's at the end; the other pond's left out.
    QCOMPARE(s.analysis_rows(), firsts({2, 1, 3}));
    // The list shows dates as yyyy/MM/dd, although the records hold dd/MM/yyyy, so the expected
    // text is built in the list's form.
    const QString day2 = QDate(QDate::currentDate().year(), 1, 2).toString(QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(s.view()->model()->rowCount(), 3);
    // The 18 columns include the hidden index column and the "rem" column that analysis_cells
    // checks.
    QCOMPARE(s.view()->model()->columnCount(), 18);
    QCOMPARE(s.shown(0, 0), day2);
    QCOMPARE(s.shown(0, 1), QStringLiteral("18:00:00"));
    QCOMPARE(s.shown(1, 1), QStringLiteral("09:05:00"));
    QCOMPARE(s.shown(2, 2), QStringLiteral("Skimmer"));
    // The column of sampling points carries the row count in its header: three analyses of pond_a
    // are listed.
    QCOMPARE(s.header(2), s.counted(84, 3));
    QCOMPARE(s.header(4), s.text(86));
    // A click on a header leaves the order as it is.
    QTest::mouseClick(s.view()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(s.view()->header()->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(s.shown(0, 1), QStringLiteral("18:00:00"));
    // The empty sheet: every parameter box shows its name.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_ph")->currentText(), s.text(87));
    QCOMPARE(control<QLineEdit>(*s.w, "txt_cbo_ph")->text(), s.text(87));
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_remarques")->toPlainText(), s.text(27));
    QCOMPARE(control<QDateEdit>(*s.w, "dtp_tab2_1")->date(), QDate::currentDate());
    QVERIFY(!s.menu("mnu_fiche")->isEnabled());
    // A row clicked shows its analysis.
    s.click_row(1);
    QCOMPARE(s.shown().index_fiche(), int(first_line(1)));
    QCOMPARE(control<QComboBox>(*s.w, "cbo_t°")->currentText(), QStringLiteral("18"));

    // The pond box entry with text 26 takes in every pond. Record 4, dated 3 January, then comes
    // first as the newest, and the fourth column changes to the pond name.
    s.choose_pond(s.text(26));
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QCOMPARE(s.analysis_rows(), firsts({4, 2, 1, 3}));
    QCOMPARE(s.header(3), s.text(121));
    QCOMPARE(s.shown(0, 3), pond_b);
}

void TestAnalysisPages::analysis_cells() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    // make_list builds the list's content apart from the view, so the columns, widths and cells
    // can be checked directly.
    ListBuild b = s.pages().analysis().make_list();
    const QVector<ListColumn> columns = b.content->columns();
    QCOMPARE(columns.size(), 18);
    QCOMPARE(columns[0].header, s.text(83));
    QCOMPARE(columns[0].width, 83);
    QCOMPARE(columns[1].header, s.text(262));
    QCOMPARE(columns[1].width, 88);
    QCOMPARE(columns[2].header, s.text(84));
    QCOMPARE(columns[2].width, 146);
    QCOMPARE(columns[3].header, s.text(85));
    QCOMPARE(columns[4].header, s.text(86));
    QCOMPARE(columns[15].header, s.text(150));
    QCOMPARE(columns[16].header, QStringLiteral("index"));
    // A width of 0 keeps the index column out of sight while it still holds each record's first
    // line.
    QCOMPARE(columns[16].width, 0);
    QCOMPARE(columns[17].header, QStringLiteral("rem"));
    // The count shown in the header goes to column 2, the sampling point column, matching the
    // header checked through counted(84, 3).
    QCOMPARE(b.count_column, 2);
    QVERIFY(!b.has_sort_pair);

    const qsizetype a1 = first_line(1), a2 = first_line(2);
    const QDate d(QDate::currentDate().year(), 1, 2);
    QCOMPARE(b.content->cell(a1, 0), d.toString(QStringLiteral("yyyy/MM/dd")));
    QCOMPARE(b.content->cell(a1, 1), QStringLiteral("09:05:00"));
    QCOMPARE(b.content->cell(a1, 2), QStringLiteral("Skimmer"));
    QCOMPARE(b.content->cell(a1, 3), QStringLiteral("Kit"));
    QCOMPARE(b.content->cell(a1, 6), QStringLiteral("-"));   // empty
    QCOMPARE(b.content->cell(a2, 6), QStringLiteral("-"));   // a single blank
    QCOMPARE(b.content->cell(a1, 16), QStringLiteral(" 1")); // index
    // The newest first: the date column's key puts the later time of a day above.
    QVERIFY(sort_keys::compare(b.content->sort_key(a2, 0), b.content->sort_key(a1, 0),
                               sort_keys::Type::number) > 0);

    // Showing the first analysis: its time gets its leading zero, in the record too.
    s.shown().show_record(int(a1));
    s.pages().analysis().affichage_analyse();
    QCOMPARE(control<QTimeEdit>(*s.w, "DTP_time")->time(), QTime(9, 5, 0));
    // Showing record 1 rewrites its stored time "9:05:00" as "09:05:00" in the record table, not
    // only in the time box.
    QCOMPARE(s.w->records().text(a1 + 14), QStringLiteral("09:05:00"));
    // Record 1 has an empty third parameter, which the box shows as "-". Record 2's single blank
    // is shown as a blank in the box, while the list shows "-" for both.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_gh")->currentText(), QStringLiteral("-"));
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->currentText(), QStringLiteral("Skimmer"));
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_remarques")->toPlainText(), QStringLiteral("Eau claire"));
    QVERIFY(s.menu("mnu_fiche")->isEnabled());
    s.shown().show_record(int(a2));
    s.pages().analysis().affichage_analyse();
    QCOMPARE(control<QComboBox>(*s.w, "cbo_gh")->currentText(), QStringLiteral(" "));

    // All ponds: the fourth column names the pond.
    s.choose_pond(s.text(26));
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    b = s.pages().analysis().make_list();
    QCOMPARE(b.content->columns()[3].header, s.text(121));
    // Record 4, another pond's analysis, now shows pond_b in that fourth column.
    QCOMPARE(b.content->cell(first_line(4), 3), pond_b);
}

void TestAnalysisPages::co2_column_from_renamed_parameters() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    bool ran = false;
    // when_modal sets up the answer before the menu opens the dialog, since the dialog runs
    // modally and blocks the trigger until it is closed. The flag proves the callback ran at all.
    when_modal<Dialog3>([&](Dialog3 *d) {
        ran = true;
        d->select_tab(4);
        control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(2))->clear();
        QTest::keyClicks(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(2)), QStringLiteral("pH*"));
        control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(4))->clear();
        QTest::keyClicks(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(4)), QStringLiteral("KH*"));
        control<QCheckBox>(*d, "chk_co2")->click();
        QVERIFY(control<QCheckBox>(*d, "chk_co2")->isChecked());
        // Ticking the CO2 switch puts "CO2" into the twelfth name box. The starred pH box turns
        // green and the starred KH box yellow.
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(12))->text(), QStringLiteral("CO2"));
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(2))->palette().color(QPalette::Base),
                 QColor(0, 255, 0));
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(4))->palette().color(QPalette::Base),
                 QColor(255, 255, 0));
        control<QPushButton>(*d, "OKButton")->click();
    });
    s.menu("mnu_option")->trigger();
    QVERIFY(ran);
    QCOMPARE(s.settings_line(28), QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2"));
    QCOMPARE(s.settings_line(37), QStringLiteral("1"));
    QCOMPARE(s.text(87), QStringLiteral("pH*"));
    QCOMPARE(s.pages().nom_paramètre()[4], QStringLiteral("KH*"));
    // OK opened the analysis page again: the list shows the computed column.
    QCOMPARE(s.header(5), QStringLiteral("pH*"));
    QCOMPARE(s.header(15), QStringLiteral("CO2"));
    // Column 15 now shows the computed value. Row 0 is record 2 (pH 6.5, KH 5) and row 1 is record
    // 1 (pH 7, KH 1). The expected numbers match 3 × KH × 10^(7 − pH): 3 × 5 × 10^0.5 ≈ 47.4, and
    // 3 × 1 × 1 = 3.
    QCOMPARE(s.shown(0, 15), QStringLiteral("47.4"));
    QCOMPARE(s.shown(1, 15), QStringLiteral("3"));
    QCOMPARE(s.shown(2, 15), QStringLiteral("-"));
    ListBuild b = s.pages().analysis().make_list();
    QCOMPARE(b.content->columns()[5].header, QStringLiteral("pH*"));
    QCOMPARE(b.content->columns()[15].header, QStringLiteral("CO2"));
    QCOMPARE(b.content->cell(first_line(1), 15), QStringLiteral("3"));
    QCOMPARE(b.content->cell(first_line(2), 15), QStringLiteral("47.4"));
    // Record 3's pH is "-", so no value can be computed and the cell shows "-".
    QCOMPARE(b.content->cell(first_line(3), 15), QStringLiteral("-")); // pH "-"
}

void TestAnalysisPages::reset_restores_default_names() {
    Files f({{28, QStringLiteral("T\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2")},
             {37, QStringLiteral("1")}});
    Session s(f.folder);
    QCOMPARE(s.pages().num_ph(), 2);
    QCOMPARE(s.pages().num_kh(), 4);
    // Cleared again after start-up, so only the prompts brought by the dialog are counted.
    prompts::record().clear();
    bool ran = false;
    when_modal<Dialog3>([&](Dialog3 *d) {
        ran = true;
        d->select_tab(4);
        control<QPushButton>(*d, "cmd_reset")->click();
        QVERIFY(!control<QCheckBox>(*d, "chk_co2")->isChecked());
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(12))->text(), QStringLiteral("***"));
        control<QPushButton>(*d, "OKButton")->click();
    });
    s.menu("mnu_option")->trigger();
    QVERIFY(ran);
    // The first write that removes a marker brings its fixed message, once.
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QCOMPARE(prompts::record().value(0).text, QStringLiteral("Analyses ph* pas trouvée"));
    // Reset writes the default names, puts "***" in the twelfth slot and sets the switch to "0".
    // With no starred name left, num_ph falls to 0.
    QCOMPARE(s.settings_line(28), QStringLiteral("t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\t***"));
    QCOMPARE(s.settings_line(37), QStringLiteral("0"));
    QCOMPARE(s.pages().num_ph(), 0);
}

void TestAnalysisPages::cancel_changes_nothing() {
    const QString names = QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");
    Files f({{28, names}, {37, QStringLiteral("1")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    const QString before = s.pages().analysis().make_list().content->cell(first_line(2), 15);
    QCOMPARE(before, QStringLiteral("47.4"));
    bool ran = false;
    when_modal<Dialog3>([&](Dialog3 *d) {
        ran = true;
        d->select_tab(4);
        control<QCheckBox>(*d, "chk_co2")->click(); // off
        control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(5))->clear();
        QTest::keyClicks(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(5)), QStringLiteral("ph*x"));
        // Cancel follows an untick and an edited name, and the checks that follow find neither
        // change in the settings, the texts or the parameter places.
        control<QPushButton>(*d, "CancelButton")->click();
    });
    s.menu("mnu_option")->trigger();
    QVERIFY(ran);
    QCOMPARE(s.settings_line(28), names);
    QCOMPARE(s.settings_line(37), QStringLiteral("1"));
    QCOMPARE(s.text(90), QStringLiteral("no2"));
    QCOMPARE(s.pages().num_ph(), 2);
    QCOMPARE(s.pages().num_kh(), 4);
    // The dialog object outlives its showing, and after Cancel its CO2 box is ticked again, as the
    // stored switch says.
    QVERIFY(control<QCheckBox>(*s.w->options().dialog3(), "chk_co2")->isChecked());
    QCOMPARE(s.pages().analysis().make_list().content->cell(first_line(2), 15), before);
}

void TestAnalysisPages::analysis_period_filter_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("line21");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<QList<int>>("records");
    // One year leaves out record 3, dated 31 December of last year. Two and three years keep it.
    QTest::newRow("1 year") << "mnu_1an_a"
                            << "1" << true << QList<int>{2, 1};
    QTest::newRow("2 years") << "mnu_2ans_a"
                             << "2" << true << QList<int>{2, 1, 3};
    QTest::newRow("3 years") << "mnu_3ans_a"
                             << "3" << true << QList<int>{2, 1, 3};
    // No filter stores "0" and leaves the indicator dark, with all three of pond_a's analyses
    // listed.
    QTest::newRow("none") << "mnu_pas_filtre_a"
                          << "0" << false << QList<int>{2, 1, 3};
}

void TestAnalysisPages::analysis_period_filter() {
    QFETCH(QString, menu);
    QFETCH(QString, line21);
    QFETCH(bool, indicator);
    QFETCH(QList<int>, records);
    std::vector<qsizetype> expected;
    for (int n : records)
        expected.push_back(first_line(n));
    // Show all on and no logbook filter, so only the analysis filters light the indicator.
    Files f({{5, QStringLiteral("1")}, {6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    {
        Session s(f.folder);
        control<QPushButton>(*s.w, "cmd_analyse")->click();
        QCOMPARE(s.w->StatusBar1()->text(5), QString());
        // The menu is triggered the way a click would, and the value is saved to settings at once,
        // before any unload.
        s.w->menu(menu)->trigger();
        QVERIFY(s.w->menu(menu)->isChecked());
        QCOMPARE(s.settings_line(21), line21);
        QCOMPARE(s.w->StatusBar1()->text(5), indicator ? s.text(174) : QString());
        QCOMPARE(s.analysis_rows(), expected);
        // Unloading inside the block ends the first window before the second Session reads the
        // same folder.
        s.w->Form_Unload();
    }
    // After a restart the same menu is ticked and the list filtered the same way.
    Session s(f.folder);
    QVERIFY(s.w->menu(menu)->isChecked());
    QCOMPARE(s.w->StatusBar1()->text(5), indicator ? s.text(174) : QString());
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QCOMPARE(s.analysis_rows(), expected);
}

void TestAnalysisPages::sampling_point_filter_survives_restart() {
    Files f({{5, QStringLiteral("1")}, {6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    {
        Session s(f.folder);
        control<QPushButton>(*s.w, "cmd_analyse")->click();
        // The point menu entries take the sampling points of the listed analyses, one each, and
        // "*" marks an entry with no point.
        QCOMPARE(s.menu("mnu_afp1")->text(), QStringLiteral("Skimmer"));
        QCOMPARE(s.menu("mnu_afp2")->text(), QStringLiteral("Cascade"));
        QCOMPARE(s.menu("mnu_afp3")->text(), QStringLiteral("*"));
        QVERIFY(s.menu("mnu_afp1")->isChecked());
        // Unticking the first point hides its analyses and is saved at once.
        s.menu("mnu_afp1")->trigger();
        QVERIFY(!s.menu("mnu_afp1")->isChecked());
        QVERIFY(s.menu("mnu_afp2")->isChecked());
        QCOMPARE(s.settings_line(22), QStringLiteral("0Skimmer"));
        QCOMPARE(s.settings_line(23), QStringLiteral("1Cascade"));
        // Records 1 and 3 were taken at Skimmer, so only record 2, at Cascade, stays listed, and
        // the indicator lights.
        QCOMPARE(s.analysis_rows(), firsts({2}));
        QCOMPARE(s.w->StatusBar1()->text(5), s.text(174));
        // An entry without a point cannot be ticked.
        s.menu("mnu_afp4")->trigger();
        QVERIFY(!s.menu("mnu_afp4")->isChecked());
        QCOMPARE(s.settings_line(25), QStringLiteral("0*"));
        s.w->Form_Unload();
    }
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QVERIFY(!s.menu("mnu_afp1")->isChecked());
    QCOMPARE(s.analysis_rows(), firsts({2}));
    QCOMPARE(s.w->StatusBar1()->text(5), s.text(174));
    // Ticking the point again brings records 1 and 3 back and puts the indicator out.
    s.menu("mnu_afp1")->trigger();
    QCOMPARE(s.analysis_rows(), firsts({2, 1, 3}));
    QCOMPARE(s.w->StatusBar1()->text(5), QString());
}

void TestAnalysisPages::point_entries_are_saved_from_start() {
    // A point that newly takes an entry comes up ticked: a stored line naming another point
    // does not hide it.
    Files f({{22, QStringLiteral("0Filtre")}, {6, QStringLiteral("0")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QVERIFY(s.menu("mnu_afp1")->isChecked());
    QCOMPARE(s.analysis_rows(), firsts({2, 1, 3}));
    // Any save from now on writes the five entries as they stand.
    s.menu("mnu_1mois")->trigger();
    QCOMPARE(s.settings_line(22), QStringLiteral("1Skimmer"));
    QCOMPARE(s.settings_line(23), QStringLiteral("1Cascade"));
    QCOMPARE(s.settings_line(24), QStringLiteral("1*"));
}

void TestAnalysisPages::logbook_filters_data() {
    // Each row names a logbook menu, the settings line it writes (6 for the period in days, 7 for
    // the category code), the value stored there, and the records left listed.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("records");
    // Thirty days keep the entries of 3, 10 and 5 days ago and drop record 7, forty days old.
    // Record 9 never shows, as it belongs to pond_b.
    QTest::newRow("1 month") << "mnu_1mois" << 6 << "30" << QList<int>{5, 6, 8};
    QTest::newRow("6 months") << "mnu_6mois" << 6 << "180" << QList<int>{5, 6, 7, 8};
    QTest::newRow("fish") << "mnu_filtre_poissons" << 7 << "1" << QList<int>{5, 6, 7};
    QTest::newRow("equipment") << "mnu_filtre_matériel" << 7 << "3" << QList<int>{8};
    // No entry has the plants category, so the list ends up empty.
    QTest::newRow("plants") << "mnu_filtre_plantes" << 7 << "2" << QList<int>{};
}

void TestAnalysisPages::logbook_filters() {
    QFETCH(QString, menu);
    QFETCH(int, line);
    QFETCH(QString, stored);
    QFETCH(QList<int>, records);
    std::vector<qsizetype> expected;
    for (int n : records)
        expected.push_back(first_line(n));
    Files f({{5, QStringLiteral("1")}, {6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    {
        Session s(f.folder);
        control<QPushButton>(*s.w, "cmd_logbook")->click();
        // rows() lists the records in file order here, while the view sorts them on its date
        // column, oldest first.
        QCOMPARE(s.logbook_rows(), firsts({5, 6, 7, 8}));
        QCOMPARE(s.w->StatusBar1()->text(5), QString());
        s.w->menu(menu)->trigger();
        QVERIFY(s.w->menu(menu)->isChecked());
        QCOMPARE(s.settings_line(line), stored);
        QCOMPARE(s.w->StatusBar1()->text(5), s.text(174));
        QCOMPARE(s.logbook_rows(), expected);
        s.w->Form_Unload();
    }
    Session s(f.folder);
    QVERIFY(s.w->menu(menu)->isChecked());
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    QCOMPARE(s.logbook_rows(), expected);
    QCOMPARE(s.w->StatusBar1()->text(5), s.text(174));
}

void TestAnalysisPages::logbook_money_total() {
    Files f({{6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    // 12.5 + 7.5 + 20 + "abc" (0)
    QCOMPARE(s.pages().somme_montants(), 40.0);
    s.menu("mnu_1mois")->trigger();
    // One month drops record 7, whose amount is 20, so 12.5 + 7.5 + 0 gives 20.
    QCOMPARE(s.pages().somme_montants(), 20.0);
    s.menu("mnu_filtre_analyse")->trigger();
    // The analysis category matches no logbook entry, so the list empties and the total falls to
    // 0.
    QCOMPARE(s.pages().somme_montants(), 0.0);
    QVERIFY(s.logbook_rows().empty());
}

void TestAnalysisPages::identical_and_similar_entries() {
    Files f({{6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    QVERIFY(!s.menu("mnu_fiche_identique")->isEnabled());
    QCOMPARE(s.view()->model()->rowCount(), 4);
    QCOMPARE(s.header(3), s.counted(112, 4));
    // The user picks the entry of three days ago in the list (oldest first: the fourth row).
    QCOMPARE(s.shown(3, 2), QStringLiteral("Nourriture flottante koi"));
    s.click_row(3);
    QCOMPARE(s.shown().index_fiche(), int(first_line(5)));
    QVERIFY(s.menu("mnu_fiche_identique")->isEnabled());
    // isVisibleTo tests the button against the window, which is never shown in this test, so
    // isVisible would stay false.
    QVERIFY(control<QPushButton>(*s.w, "cmd_identique")->isVisibleTo(s.w.get()));
    s.menu("mnu_fiche_identique")->trigger();
    // Identical keeps the entries with the same category and subject, records 5 and 6, and their
    // amounts give 20.
    QCOMPARE(s.logbook_rows(), firsts({5, 6}));
    QCOMPARE(s.view()->model()->rowCount(), 2);
    QCOMPARE(s.header(3), s.counted(112, 2));
    QCOMPARE(s.pages().somme_montants(), 20.0);
    // Rebuilding the list clears the shown record, so index_fiche is 0 and the identical menu is
    // disabled again.
    QCOMPARE(s.shown().index_fiche(), 0);
    QVERIFY(!s.menu("mnu_fiche_identique")->isEnabled());

    // Similar: the same category, a subject holding one of the words (case counts).
    s.shown().show_record(int(first_line(7)));
    // Picking record 7 is done through the page's own handler, with no click in the list.
    s.pages().logbook_entry_picked(first_line(7));
    control<QPushButton>(*s.w, "cmd_semblable")->click();
    QCOMPARE(s.pages().mots_sujet()[0], QStringLiteral("Granulés"));
    QCOMPARE(s.pages().mots_sujet()[1], QStringLiteral("koi"));
    // Records 5 and 6 share the word "koi" with record 7's subject. Record 9's lower-case subject
    // belongs to pond_b anyway.
    QCOMPARE(s.logbook_rows(), firsts({5, 6, 7}));
    // The mode holds while a filter rebuilds the list.
    s.menu("mnu_1mois")->trigger();
    // Under the one-month filter, record 7, forty days old, drops out while the similar mode stays
    // on.
    QCOMPARE(s.logbook_rows(), firsts({5, 6}));
    // Every kind button ends it, the fish button as much as the logbook's own.
    QVERIFY(s.pages().mode_semblable());
    control<QPushButton>(*s.w, "cmd_poisson")->click();
    QVERIFY(s.shown().mode_poisson());
    QVERIFY(!s.pages().mode_semblable());
    QVERIFY(!s.pages().mode_identique());
    // The logbook's own button ends it too.
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    s.shown().show_record(int(first_line(7)));
    s.pages().logbook_entry_picked(first_line(7));
    control<QPushButton>(*s.w, "cmd_semblable")->click();
    QVERIFY(s.pages().mode_semblable());
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    // The logbook button ends the similar mode, and the one-month filter set above still holds, so
    // records 5, 6 and 8 remain.
    QCOMPARE(s.logbook_rows(), firsts({5, 6, 8}));
}

void TestAnalysisPages::similar_words_follow_word_boxes() {
    Files f({{6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    s.shown().show_record(int(first_line(5)));
    // Coupe_sujet splits the shown subject into the word boxes of the options dialog, and a box
    // with no word shows "*".
    s.pages().Coupe_sujet();
    Dialog3 *d = s.w->options().dialog3();
    QCOMPARE(control<QCheckBox>(*d, "chk_mot1")->text(), QStringLiteral("Nourriture"));
    QCOMPARE(control<QCheckBox>(*d, "chk_mot2")->text(), QStringLiteral("flottante"));
    QCOMPARE(control<QCheckBox>(*d, "chk_mot3")->text(), QStringLiteral("koi"));
    QCOMPARE(control<QCheckBox>(*d, "chk_mot4")->text(), QStringLiteral("*"));
    // Unticking a box drops its word at once.
    control<QCheckBox>(*d, "chk_mot2")->click();
    QCOMPARE(control<QCheckBox>(*d, "chk_mot2")->text(), QStringLiteral("*"));
    // The unticked word's slot takes the placeholder character the test names by its code, so the
    // other words keep their places.
    QCOMPARE(s.pages().mots_sujet()[1], QString(QChar(0xFE)));
    control<QCheckBox>(*d, "chk_mot2")->click();
    QCOMPARE(control<QCheckBox>(*d, "chk_mot2")->text(), QStringLiteral("flottante"));
}

void TestAnalysisPages::disease_display() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_maladie")->click();
    QVERIFY(s.shown().mode_maladie());
    // Both diseases belong to pond_a and are listed.
    QCOMPARE(s.pages().disease().rows(), firsts({10, 11}));
    QCOMPARE(s.view()->model()->rowCount(), 2);
    QCOMPARE(s.header(3), s.counted(204, 2));
    // The fifth column holds the index: record 10 starts at 9 × 20 + 1 = 181.
    QCOMPARE(s.shown(0, 4), QStringLiteral("181"));
    // With no disease chosen, the treatment box shows text 213.
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_tab4_1")->toPlainText(), s.text(213));
    ListBuild b = s.pages().disease().make_list();
    QCOMPARE(b.content->columns().size(), 5);
    QCOMPARE(b.content->columns()[1].header, s.text(20));
    QCOMPARE(b.content->cell(first_line(10), 0), QStringLiteral("2024/05/04"));
    QCOMPARE(b.content->cell(first_line(10), 1), QStringLiteral("Kohaku"));
    QCOMPARE(b.content->cell(first_line(10), 4), QStringLiteral("181"));

    s.shown().show_record(int(first_line(10)));
    s.pages().disease().affichage_maladie();
    // Record 10's tick line "3" ticks both boxes.
    QVERIFY(control<QCheckBox>(*s.w, "chk_tab2_1")->isChecked());
    QVERIFY(control<QCheckBox>(*s.w, "chk_tab2_2")->isChecked());
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->currentText(), QStringLiteral("Points blancs"));
    // A tick line outside 0 to 3: neither box, not the ticks of the record shown before.
    s.shown().show_record(int(first_line(11)));
    s.pages().disease().affichage_maladie();
    QVERIFY(!control<QCheckBox>(*s.w, "chk_tab2_1")->isChecked());
    QVERIFY(!control<QCheckBox>(*s.w, "chk_tab2_2")->isChecked());

    // The treatment text: a break is stored as "#" and its line feed, and shown as a break.
    control<QPlainTextEdit>(*s.w, "txt_tab4_1")->setPlainText(QStringLiteral("Bain de sel\nDeux jours"));
    // Each line break of the treatment box is stored as "#" followed by its line feed.
    QCOMPARE(s.pages().disease().retire_cr_maladie(), QStringLiteral("Bain de sel#\nDeux jours"));
    s.w->records().set_line(first_line(11) + 13, QStringLiteral("Sel#\nRepos#Eau"));
    s.pages().disease().affichage_maladie();
    // On display both "#\n" and a lone "#" become breaks, so "Sel#\nRepos#Eau" shows as three
    // lines.
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_tab4_1")->toPlainText(), QStringLiteral("Sel\nRepos\nEau"));
}

void TestAnalysisPages::mini_chart() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QChart *chart = shown_chart(control<QWidget>(*s.w, "MSChart1"));
    QVERIFY(chart);
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isEnabled());
    // Over the photo box, whose place it takes.
    QVERIFY(lies_on_top(control<QWidget>(*s.w, "MSChart1")));
    QCOMPARE(chart->title(), s.text(151));
    const QList<QAbstractSeries *> series = chart->series();
    QCOMPARE(series.size(), 3);
    // The chart has three series, named after the first three parameter names, texts 86 to 88.
    QCOMPARE(series[0]->name(), s.text(86));
    // The legend shows the names beside its markers, not the markers alone.
    QCOMPARE(legend_texts(chart), (QStringList{s.text(86), s.text(87), s.text(88)}));
    auto *first = static_cast<QLineSeries *>(series[0]);
    auto *third = static_cast<QLineSeries *>(series[2]);
    QCOMPARE(first->count(), 3);
    // Newest first: 20, 18, 12; an empty third parameter draws as 0.
    QCOMPARE(first->at(0).y(), 20.0);
    QCOMPARE(first->at(2).y(), 12.0);
    // The third series at row 1 is record 1's empty third parameter, drawn as 0.
    QCOMPARE(third->at(1).y(), 0.0);

    // A pond without analyses: the chart goes.
    s.choose_pond(QStringLiteral("Mare"));
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QVERIFY(!control<QWidget>(*s.w, "MSChart1")->isEnabled());
    // The pond Mare has no analyses, so the chart host is both disabled and hidden.
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isHidden());
}

void TestAnalysisPages::mini_chart_of_the_button_is_the_lists() {
    Files f;
    Session s(f.folder);
    s.w->resize(1280, 960);
    // The window is shown because seen_chart reads visibility and grabs pixels, which needs a
    // shown widget.
    s.w->show();
    QWidget *host = control<QWidget>(*s.w, "MSChart1");
    // The other pond's page first, so the button replaces a chart of other rows.
    s.choose_pond(pond_b);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QVERIFY(host->isVisible());
    s.choose_pond(pond_a);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    // Lets pending layout and painting run before the chart is read and grabbed.
    QApplication::processEvents();
    const SeenChart by_button = seen_chart(host);
    QVERIFY(by_button.shown);
    QVERIFY(by_button.usable);
    QCOMPARE(by_button.title, s.text(151));
    QCOMPARE(by_button.series, (QStringList{s.text(86), s.text(87), s.text(88)}));
    // The three analyses of the pond, newest first: 20, 18, 12 in the first series.
    QCOMPARE(by_button.points.size(), 3);
    // The x of each point is its row in the list: 0, 1 and 2.
    QCOMPARE(by_button.points[0], (QList<QPointF>{{0, 20}, {1, 18}, {2, 12}}));
    QCOMPARE(by_button.row_labels.size(), 3);

    // The list built again from the period menu draws its chart itself: the same chart.
    s.menu("mnu_pas_filtre_a")->trigger();
    QApplication::processEvents();
    const SeenChart by_list = seen_chart(host);
    QCOMPARE(by_list.points, by_button.points);
    QCOMPARE(by_list.row_labels, by_button.row_labels);
    QCOMPARE(by_list.pixels.size(), by_button.pixels.size());
    // Full equality, pixels included: the chart built by the list's rebuild looks the same as the
    // button's.
    QVERIFY(by_list == by_button);

    // A pond without analyses: hidden after the button as after the list.
    s.choose_pond(QStringLiteral("Mare"));
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QVERIFY(!host->isVisible());
    QVERIFY(!host->isEnabled());
    // Rebuilding from the period menu keeps the host hidden and disabled, as the button left it.
    s.menu("mnu_pas_filtre_a")->trigger();
    QVERIFY(!host->isVisible());
    QVERIFY(!host->isEnabled());
}

void TestAnalysisPages::filter_menus_change_the_filters_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("value");
    QTest::newRow("analyses of 2 years") << "cmd_analyse"
                                         << "mnu_2ans_a"
                                         << "analysis period" << 2;
    QTest::newRow("logbook of 1 month") << "cmd_logbook"
                                        << "mnu_1mois"
                                        << "logbook period" << 30;
    QTest::newRow("logbook of plants") << "cmd_logbook"
                                       << "mnu_filtre_plantes"
                                       << "logbook category" << 2;
    QTest::newRow("show all off") << "cmd_poisson"
                                  << "mnu_tout_voir"
                                  << "show all" << 0;
    QTest::newRow("first point unticked") << "cmd_analyse"
                                          << "mnu_afp1"
                                          << "point 1" << 0;
}

// A filter menu triggered changes the filters the analysis pages keep, and its check mark shows
// the value they now hold.
void TestAnalysisPages::filter_menus_change_the_filters() {
    QFETCH(QString, page);
    QFETCH(QString, menu);
    QFETCH(QString, filter);
    QFETCH(int, value);
    Files f({{5, QStringLiteral("1")}, {6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, page.toUtf8().constData())->click();
    s.w->menu(menu)->trigger();
    // The filters are read after the trigger. The map below lets each data row pick the one value
    // it names.
    const AnalysisFilters &now = s.pages().filters();
    const QMap<QString, int> held = {{QStringLiteral("analysis period"), now.analysis_period},
                                     {QStringLiteral("logbook period"), now.logbook_period},
                                     {QStringLiteral("logbook category"), now.logbook_category},
                                     {QStringLiteral("show all"), int(now.show_all)},
                                     {QStringLiteral("point 1"), int(now.points[0].ticked)}};
    QCOMPARE(held.value(filter), value);
    // The two switches show their state; a choice of a group is ticked.
    const bool ticked =
        filter == QStringLiteral("show all") || filter == QStringLiteral("point 1") ? value != 0 : true;
    QCOMPARE(s.w->menu(menu)->isChecked(), ticked);
}

// The graphs behind the analysis chart are handed the analyses the list shows, in its order and
// with the texts it shows; another kind's list hands them none.
void TestAnalysisPages::graphs_are_handed_the_listed_analyses() {
    Files f({{5, QStringLiteral("1")}, {6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    // The listed analyses carry the table, the rows in list order and the parameter names.
    analysis_rows::Listed listed = s.pages().listed_analyses();
    QVERIFY(listed.table);
    QCOMPARE(std::vector<qsizetype>(listed.order.begin(), listed.order.end()), firsts({2, 1, 3}));
    // Each cell text handed to the graphs equals the list's cell at the same row and column, for
    // columns 0 to 2 and the first two parameter columns.
    for (int row = 0; row < 3; ++row)
        for (int column : {0, 1, 2, 4, 5})
            QCOMPARE(listed.cell(listed.order[row], column), s.shown(row, column));
    // names[1] is the first parameter's name, the header of column 4, so the names are counted
    // from 1.
    QCOMPARE(listed.names[1], s.header(4));
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    listed = s.pages().listed_analyses();
    // With the logbook listed, the graphs get no table and an empty order.
    QVERIFY(!listed.table);
    QVERIFY(listed.order.isEmpty());
}

void TestAnalysisPages::indicator_follows_show_all() {
    Files f({{5, QStringLiteral("1")}, {6, QStringLiteral("0")}, {7, QStringLiteral("0")}});
    Session s(f.folder);
    QCOMPARE(s.w->StatusBar1()->text(5), QString());
    s.menu("mnu_tout_voir")->trigger();
    QVERIFY(!s.menu("mnu_tout_voir")->isChecked());
    QCOMPARE(s.settings_line(5), QStringLiteral("0"));
    QCOMPARE(s.w->StatusBar1()->text(5), s.text(174));
    s.menu("mnu_tout_voir")->trigger();
    QCOMPARE(s.settings_line(5), QStringLiteral("1"));
    QCOMPARE(s.w->StatusBar1()->text(5), QString());
}

void TestAnalysisPages::screenshots() {
    Files f;
    Session s(f.folder);
    s.w->resize(1280, 960);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    // The chart host is shown directly so that the analysis screenshot holds the chart.
    control<QWidget>(*s.w, "MSChart1")->show();
    // save_screenshot returns the path it wrote, so an empty result fails the check.
    QVERIFY(!save_screenshot(s.w.get(), QStringLiteral("analysis_page")).isEmpty());
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    QVERIFY(!save_screenshot(s.w.get(), QStringLiteral("logbook_page")).isEmpty());
    control<QPushButton>(*s.w, "cmd_maladie")->click();
    s.shown().show_record(int(first_line(10)));
    s.pages().disease().affichage_maladie();
    QVERIFY(!save_screenshot(s.w.get(), QStringLiteral("disease_page")).isEmpty());
}

void TestAnalysisPages::indicator_on_with_new_settings() {
    // A new settings file keeps the logbook's last 360 days: the indicator is on from the start.
    Files f({{6, QStringLiteral("360")}});
    Session s(f.folder);
    QCOMPARE(s.w->StatusBar1()->text(5), s.text(174));
    QVERIFY(s.menu("mnu_1ans")->isChecked());
}

void TestAnalysisPages::names_distributed_at_start_data() {
    QTest::addColumn<QString>("line28");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("twelve names") << "Temp\tpH\tGH\tKH\tNO2\tNO3\tNH4\tLeitw\tO2\tRedox\tPO4\tFe"
                                  << QStringList{"Temp", "pH",    "GH", "KH",    "NO2", "NO3",
                                                 "NH4",  "Leitw", "O2", "Redox", "PO4", "Fe"};
    // A line edited outside the program: the names it does not reach stay empty ...
    QTest::newRow("three names") << "Temp\tpH\tGH"
                                 << QStringList{"Temp", "pH", "GH", "", "", "", "", "", "", "", "", ""};
    // ... and the twelfth name is the whole rest, further TABs included.
    QTest::newRow("a TAB too many") << "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm"
                                    << QStringList{"a", "b", "c", "d", "e", "f",
                                                   "g", "h", "i", "j", "k", "l\tm"};
}

void TestAnalysisPages::names_distributed_at_start() {
    QFETCH(QString, line28);
    QFETCH(QStringList, names);
    Files f({{28, line28}});
    Session s(f.folder);
    Dialog3 *d = s.w->options().dialog3();
    // The language texts that carry the twelve parameter names, in order. Text 94 is not among
    // them.
    const int texts[] = {86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150};
    for (int k = 1; k <= 12; ++k) {
        QCOMPARE(s.text(texts[k - 1]), names[k - 1]);
        QCOMPARE(s.pages().nom_paramètre()[k], names[k - 1]);
        // The name boxes keep only the first eight characters of each name, while the texts and
        // nom_paramètre keep it whole.
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(k))->text(), names[k - 1].left(8));
    }
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    QCOMPARE(s.header(4), names[0]);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_cbo_kh")->text(), names[3]);
}

void TestAnalysisPages::name_boxes_keep_eight_characters() {
    Files f;
    Session s(f.folder);
    prompts::record().clear();
    bool ran = false;
    when_modal<Dialog3>([&](Dialog3 *d) {
        ran = true;
        d->select_tab(4);
        control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(3))->clear();
        // A nine-character entry: the box keeps "Hardness" and the ninth key brings one beep.
        QTest::keyClicks(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(3)),
                         QStringLiteral("Hardness1"));
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(3))->text(),
                 QStringLiteral("Hardness"));
        control<QPushButton>(*d, "OKButton")->click();
    });
    s.menu("mnu_option")->trigger();
    QVERIFY(ran);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    // The other names keep their defaults, and only the third slot changes.
    QCOMPARE(s.settings_line(28),
             QStringLiteral("t°\tph\tHardness\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2"));
    QCOMPARE(s.text(88), QStringLiteral("Hardness"));
    QCOMPARE(s.pages().nom_paramètre()[3], QStringLiteral("Hardness"));
}

void TestAnalysisPages::unticking_a_marker_turns_co2_off() {
    Files f({{28, QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2")},
             {37, QStringLiteral("1")}});
    Session s(f.folder);
    prompts::record().clear();
    bool ran = false;
    when_modal<Dialog3>([&](Dialog3 *d) {
        ran = true;
        d->select_tab(4);
        // Deleting the "*" of the pH name: the fixed message, no beep, the switch off.
        control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(2))->setFocus();
        // The cursor is put at the end, so Backspace deletes the trailing "*" of "pH*".
        control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(2))->end(false);
        QTest::keyClick(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(2)), Qt::Key_Backspace);
        QVERIFY(!control<QCheckBox>(*d, "chk_co2")->isChecked());
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(12))->text(), QStringLiteral("***"));
        // With the marker gone, the KH box goes back to the application's base color.
        QCOMPARE(control<QLineEdit>(*d, QStringLiteral("txt_a%1").arg(4))->palette().color(QPalette::Base),
                 QGuiApplication::palette().color(QPalette::Base));
        control<QPushButton>(*d, "OKButton")->click();
    });
    s.menu("mnu_option")->trigger();
    QVERIFY(ran);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 0);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QCOMPARE(prompts::record().value(0).text, QStringLiteral("Analyses ph* pas trouvée"));
    QCOMPARE(s.settings_line(37), QStringLiteral("0"));
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    // The twelfth column shows the stored twelfth parameter again.
    QCOMPARE(s.pages().analysis().make_list().content->cell(first_line(2), 15), QStringLiteral("-"));
}

void TestAnalysisPages::logbook_subject_suggestions() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    QComboBox *category = control<QComboBox>(*s.w, "cbo_tab1_2");
    // The category box holds seven entries, with text 114 first and text 117 last.
    QCOMPARE(category->count(), 7);
    QCOMPARE(category->itemText(0), s.text(114));
    QCOMPARE(category->itemText(5), s.text(201));
    QCOMPARE(category->itemText(6), s.text(117));
    // The user picks the "other" category, then the fish category.
    category->setCurrentIndex(6);
    // As in choose_pond, activated is emitted by hand, since setCurrentIndex alone does not emit
    // it.
    emit category->activated(6);
    QCOMPARE(s.sheet().fields().catégorie_choisie(), 6);
    // The last category, the "other" one, leaves the subject box empty.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->count(), 0);
    category->setCurrentIndex(0);
    emit category->activated(0);
    // No fish records in this file: language text 214 alone, which becomes the subject.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->count(), 1);
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->currentText(), s.text(214));
    category->setCurrentIndex(3);
    emit category->activated(3);
    // Category 3 offers no subjects and leaves the subject text empty.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->count(), 0);
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->currentText(), QString());
}

void TestAnalysisPages::logbook_display() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    // The logbook page hides the chart and disables the show-all menu.
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isHidden());
    QVERIFY(!s.menu("mnu_tout_voir")->isEnabled());
    QVERIFY(s.menu("mnu_logbook")->isEnabled());
    // With no entry chosen, the subject, amount and remarks boxes show texts 111, 24 and 113.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->currentText(), s.text(111));
    QCOMPARE(control<QLineEdit>(*s.w, "txt_cbo_tab1_4")->text(), s.text(24));
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_remarques")->toPlainText(), s.text(113));
    s.shown().show_record(int(first_line(5)));
    s.pages().logbook().affichage_logbook();
    QCOMPARE(control<QDateEdit>(*s.w, "dtp_tab1_1")->date(), QDate::currentDate().addDays(-3));
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_2")->currentText(), QStringLiteral("Poissons"));
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_3")->currentText(),
             QStringLiteral("Nourriture flottante koi"));
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_4")->currentText(), QStringLiteral("12.5"));
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_remarques")->toPlainText(), QStringLiteral("Fait"));
    QVERIFY(s.menu("mnu_fiche")->isEnabled());

    ListBuild b = s.pages().logbook().make_list();
    QVector<ListColumn> c = b.content->columns();
    QCOMPARE(c.size(), 5);
    QCOMPARE(c[3].width, 420);
    QCOMPARE(c[4].header, QStringLiteral("index"));
    // Record 5 starts at 4 × 20 + 1 = 81, shown with a leading blank.
    QCOMPARE(b.content->cell(first_line(5), 4), QStringLiteral(" 81"));
    // The order of a new settings file: the date column, oldest first.
    QCOMPARE(b.sort_column, 0);
    QVERIFY(!b.descending);
    s.choose_pond(s.text(26));
    control<QPushButton>(*s.w, "cmd_logbook")->click();
    b = s.pages().logbook().make_list();
    c = b.content->columns();
    // All ponds adds a pond column before the index, and the subject column narrows from 420 to
    // 270.
    QCOMPARE(c.size(), 6);
    QCOMPARE(c[3].width, 270);
    QCOMPARE(c[4].header, s.text(121));
    QCOMPARE(b.content->cell(first_line(9), 4), pond_b);
    // Record 9 starts at 8 × 20 + 1 = 161.
    QCOMPARE(b.content->cell(first_line(9), 5), QStringLiteral(" 161"));
}

void TestAnalysisPages::disease_list_of_all_ponds() {
    Files f({{10, QStringLiteral("0A0A0A0A0A0A0D0A0A0A")}});
    Session s(f.folder);
    s.choose_pond(s.text(26));
    control<QPushButton>(*s.w, "cmd_maladie")->click();
    ListBuild b = s.pages().disease().make_list();
    QCOMPARE(b.content->columns()[1].header, s.text(121));
    QCOMPARE(b.content->cell(first_line(11), 1), pond_a);
    QCOMPARE(b.content->columns()[3].header, s.text(204));
    QCOMPARE(b.content->columns()[3].width, 400);
    // The disease pair of settings line 10: the date column, newest first.
    QCOMPARE(b.sort_column, 0);
    QVERIFY(b.descending);
}

void TestAnalysisPages::suggestion_lists() {
    Files f;
    Session s(f.folder);
    control<QPushButton>(*s.w, "cmd_analyse")->click();
    // Gathers every item text of a combo box in order, so duplicates and order are checked too.
    auto items = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    // The sampling points and free fields of this pond's analyses, each once.
    QCOMPARE(items(control<QComboBox>(*s.w, "cbo_tab1_3")), (QStringList{"Skimmer", "Cascade"}));
    QCOMPARE(items(control<QComboBox>(*s.w, "cbo_tab1_2")), QStringList{"Kit"});
    control<QPushButton>(*s.w, "cmd_maladie")->click();
    // No fish in the file: language text 214 alone heads the fish box.
    QCOMPARE(items(control<QComboBox>(*s.w, "cbo_tab1_2")), QStringList{s.text(214)});
    // The disease boxes list the entries of both disease records, each once.
    QCOMPARE(items(control<QComboBox>(*s.w, "cbo_tab1_3")), (QStringList{"Points blancs", "Nageoires"}));
    QCOMPARE(items(control<QComboBox>(*s.w, "cbo_tab1_4")), (QStringList{"Ichthyo", "Pourriture"}));
}

// QTEST_MAIN creates the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAnalysisPages)
#include "tst_analysis_pages.moc"
