// The sheets of the analysis, logbook and disease pages as the user meets them: the record shown
// after a row click and after Modify and Accept, the information text of the first tab, and the
// mini chart of the analyses with its row labels, driven by clicks, typed values and menus.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>
#include <QWindow>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <memory>

#include "analyses/analysis_pages.h"
#include "analysis_fixtures.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace analysis_fixtures;
using Lines = QMap<int, QString>;

namespace {

const QString pond = QStringLiteral("Bassin nord");
const QString a_date = QStringLiteral("05/03/2021");
const QString a_time = QStringLiteral("10:15:00");
// No period filter, so every record of the pond is listed whatever its date.
const Lines unfiltered = {{6, QStringLiteral("0")}, {7, QStringLiteral("0")}, {21, QStringLiteral("0")}};

QStringList pond_record(const QString &name) {
    return fixtures::record(record_layout::pond, {{1, name}, {18, fixtures::header()}, {19, name}});
}

// A started window on a data file written as earlier versions write it.
struct Session {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    Session(const QStringList &records, const Lines &settings = unfiltered) {
        const QString path = folder.file(QStringLiteral("etang.qvr"));
        fixtures::write_file(path, fixtures::data_file_bytes(records));
        Lines lines = settings;
        lines[4] = path;
        folder.write_settings(lines);
        prompts::record().clear();
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("start-up failed");
        w->resize(1280, 960);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) qFatal("window not shown");
        choose_pond(pond);
    }
    void choose_pond(const QString &name) {
        QComboBox *c = control<QComboBox>(*w, "cbo_nom");
        c->setCurrentIndex(c->findText(name));
        emit c->activated(c->currentIndex());
    }
    RecordSheet &sheet() { return w->sheet(); }
    ShownRecord &shown() const { return w->shown(); }
    QString text(int n) const { return w->texts().at(n); }
    QString line(qsizetype n) const { return w->records().text(n); }
    QTreeView *view() const { return control<QTreeView>(*w, "ListView1"); }
    // The user clicks the row of the record whose first line is `first`.
    void click_record(qsizetype first) {
        const int row = w->list().row_of(first);
        QVERIFY2(row >= 0, "record not listed");
        const QModelIndex cell = view()->model()->index(row, 0);
        view()->scrollTo(cell);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(cell).center());
        QCOMPARE(shown().index_fiche(), int(first));
    }
    void click(QPushButton *b) {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void click_tab(int tab) {
        QTabBar *bar = control<QTabBar>(*w, "TabStrip1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    }
    QPushButton *kind_button(const QString &name) const { return w->findChild<QPushButton *>(name); }
};

// A box's text replaced as the user replaces it: everything selected, then the new text typed.
void type_into(QComboBox *box, const QString &text) {
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

// The chart the charts module's view shows in `host`; null before the first chart.
QChartView *chart_view(QWidget *host) {
    return host->findChild<QChartView *>();
}

// The texts the user sees in a chart, as drawn: every visible text item of its scene.
struct DrawnText {
    QString text;
    QRectF place; // in the view's coordinates
};
QList<DrawnText> drawn_texts(QChartView *view) {
    if (view->chart()->layout()) view->chart()->layout()->activate();
    QList<DrawnText> out;
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *t = dynamic_cast<QGraphicsTextItem *>(item);
        if (!t || !t->isVisible() || t->toPlainText().isEmpty()) continue;
        // Invisible marks the chart may use to tell equal labels apart are not part of the text.
        QString plain = t->toPlainText();
        plain.remove(QChar(0x200B));
        out.append({plain, view->mapFromScene(t->sceneBoundingRect()).boundingRect()});
    }
    return out;
}

bool elided(const QString &text) {
    return text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026));
}

// Analyses of the pond every third day back from `newest`; the second and third share their
// day, at two times.
QStringList analyses(int count, const QDate &newest) {
    QStringList r;
    for (int i = 0; i < count; ++i) {
        const QDate day = newest.addDays(-3 * (i < 2 ? i : i - 1));
        const QString time = i == 2 ? QStringLiteral("08:00:00") : QStringLiteral("18:00:00");
        r << analysis(day.toString(QStringLiteral("dd/MM/yyyy")), time, QStringLiteral("Skimmer"), pond,
                      {{1, QString::number(12 + i % 5)},
                       {2, QStringLiteral("7.%1").arg(i % 10)},
                       {3, QString::number(8 + i % 3)}});
    }
    r << pond_record(pond);
    return r;
}

// What the user reads under the rows of the mini chart: every shown label is a whole date of
// the list, under its own row, beside no other label and inside the chart's box.
void check_row_labels(Session &s, const QStringList &dates, int at_least) {
    QChartView *view = chart_view(control<QWidget>(*s.w, "MSChart1"));
    QVERIFY(view);
    QChart *chart = view->chart();
    auto *series = qobject_cast<QLineSeries *>(chart->series().value(0));
    QVERIFY(series);
    const QList<DrawnText> texts = drawn_texts(view);
    static const QRegularExpression date_form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    QList<DrawnText> labels;
    for (const DrawnText &t : texts) {
        QVERIFY2(!elided(t.text), qPrintable(QStringLiteral("cut: ") + t.text));
        if (date_form.match(t.text).hasMatch()) labels.append(t);
    }
    QVERIFY2(labels.size() >= at_least, qPrintable(QString::number(labels.size())));
    const QRectF box = view->rect();
    int newest_shown = 0;
    for (int i = 0; i < labels.size(); ++i) {
        const DrawnText &l = labels[i];
        QVERIFY2(box.contains(l.place), qPrintable(l.text));
        for (int j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!l.place.intersects(labels[j].place), qPrintable(l.text + QChar(' ') + labels[j].text));
        // Under a row of that date.
        bool placed = false;
        for (int row = 0; row < dates.size(); ++row) {
            if (dates[row] != l.text) continue;
            const QPointF at =
                view->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(row, 0), series)));
            if (qAbs(at.x() - l.place.center().x()) <= 2) placed = true;
            if (placed && row == 0) ++newest_shown;
        }
        QVERIFY2(placed, qPrintable(QStringLiteral("not under its row: ") + l.text));
    }
    QCOMPARE(newest_shown, 1);
}

} // namespace

class TestAnalysisSheets : public QObject {
    Q_OBJECT
private slots:
    void unreadable_dates_do_not_carry_over_data();
    void unreadable_dates_do_not_carry_over();
    void information_text_on_click_and_tab_data();
    void information_text_on_click_and_tab();
    void chart_keeps_every_row_label_data();
    void chart_keeps_every_row_label();
    void chart_back_when_a_filter_fills_the_list();
    void chart_after_modify_cancel_and_accept();
    void chart_click_opens_the_graphs();
    void screenshots_data();
    void screenshots();
};

// A record whose date line does not read as a date is shown with today's date, not with the
// date of the record shown before it, so Modify and Accept store no other record's date; with
// nothing changed, the record keeps the line it held.
void TestAnalysisSheets::unreadable_dates_do_not_carry_over_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<int>>("date_lines");

    const QString bad = QStringLiteral("hier");
    QStringList a = analysis(a_date, a_time, QStringLiteral("Skimmer"), pond, {{1, QStringLiteral("18")}});
    QStringList b = analysis(bad, QStringLiteral("25:70:00"), QStringLiteral("Cascade"), pond,
                             {{1, QStringLiteral("20")}});
    QTest::newRow("analysis") << "cmd_analyse" << (a + b + pond_record(pond)) << QList<int>{15};
    a = logbook(a_date, QStringLiteral("Poissons"), QStringLiteral("Nourriture"), pond);
    b = logbook(bad, QStringLiteral("Poissons"), QStringLiteral("Granulés"), pond);
    QTest::newRow("logbook") << "cmd_logbook" << (a + b + pond_record(pond)) << QList<int>{1};
    a = fixtures::record(record_layout::disease, {{1, a_date},
                                                  {2, QStringLiteral("Kohaku")},
                                                  {3, QStringLiteral("Points blancs")},
                                                  {5, a_date},
                                                  {6, a_date},
                                                  {8, a_date},
                                                  {14, QStringLiteral("3")},
                                                  {18, fixtures::header()},
                                                  {19, pond}});
    b = fixtures::record(record_layout::disease, {{1, bad},
                                                  {2, QStringLiteral("Shubunkin")},
                                                  {3, QStringLiteral("Nageoires")},
                                                  {5, bad},
                                                  {6, bad},
                                                  {8, bad},
                                                  {14, QStringLiteral("3")},
                                                  {18, fixtures::header()},
                                                  {19, pond}});
    QTest::newRow("disease") << "cmd_maladie" << (a + b + pond_record(pond)) << QList<int>{1, 5, 6, 8};
}

void TestAnalysisSheets::unreadable_dates_do_not_carry_over() {
    QFETCH(QString, button);
    QFETCH(QStringList, records);
    QFETCH(QList<int>, date_lines);
    Session s(records);
    s.click(s.kind_button(button));
    const qsizetype a = first_line(1), b = first_line(2);
    s.click_record(a);
    s.click_record(b);
    s.click(control<QPushButton>(*s.w, "cmd_modifier"));
    s.click(control<QPushButton>(*s.w, "cmd_accepter"));
    QVERIFY(!s.shown().modification_en_cours());
    // Nothing was changed: the record keeps what it held, never the other record's date or time.
    for (int k : date_lines) {
        QCOMPARE(s.line(b + k), QStringLiteral("hier"));
        QVERIFY(s.line(b + k) != a_date);
    }
    if (button == QStringLiteral("cmd_analyse")) {
        QCOMPARE(s.line(b + 14), QStringLiteral("25:70:00"));
        QVERIFY(s.line(b + 14) != a_time);
    }
    // The record shown before keeps its own dates.
    QCOMPARE(s.line(a + date_lines.first()), a_date);
}

// The first tab's information text of an analysis, a logbook entry and a disease, after the
// row click and after the first tab is chosen again: the worked example of a date 10 January
// seen on 25 March, and the logbook's sum of the amounts listed.
void TestAnalysisSheets::information_text_on_click_and_tab_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("tabs");

    const QString dated = QStringLiteral("10/01/2015");
    QTest::newRow("analysis")
        << "cmd_analyse"
        << (analysis(dated, QStringLiteral("09:00:00"), QStringLiteral("Skimmer"), pond) + pond_record(pond))
        << 143 << 3;
    QStringList log = logbook(dated, QStringLiteral("Poissons"), QStringLiteral("Nourriture"), pond,
                              QStringLiteral("12.5"));
    log += logbook(QStringLiteral("02/02/2015"), QStringLiteral("Plantes"), QStringLiteral("Engrais"), pond,
                   QStringLiteral("35"));
    log += logbook(QStringLiteral("03/02/2015"), QStringLiteral("Autre"), QStringLiteral("Visite"), pond,
                   QStringLiteral("0"));
    // Another pond's amount is not in the list and not in the sum.
    log += logbook(QStringLiteral("03/02/2015"), QStringLiteral("Autre"), QStringLiteral("Visite"),
                   QStringLiteral("Mare"), QStringLiteral("100"));
    QTest::newRow("logbook") << "cmd_logbook"
                             << (log + pond_record(pond) + pond_record(QStringLiteral("Mare"))) << 194 << 2;
    QTest::newRow("disease") << "cmd_maladie"
                             << (disease(dated, QStringLiteral("Kohaku"), QStringLiteral("Points blancs"),
                                         QStringLiteral("Ichthyo"), pond) +
                                 pond_record(pond))
                             << 225 << 4;
}

void TestAnalysisSheets::information_text_on_click_and_tab() {
    QFETCH(QString, button);
    QFETCH(QStringList, records);
    QFETCH(int, heading);
    QFETCH(int, tabs);
    Session s(records);
    s.w->kind_pages().today = [] { return QDate(2015, 3, 25); };
    s.click(s.kind_button(button));
    QCOMPARE(control<QTabBar>(*s.w, "TabStrip1")->count(), tabs);
    s.click_record(first_line(1));

    // 74 days: two blocks of 30 days and 14 days; then the ending of these three kinds.
    const QString elapsed =
        QStringLiteral("2") + s.text(142) + QStringLiteral(" 14") + s.text(153) + s.text(224);
    QString expected = s.text(heading) + QStringLiteral("\n") + elapsed;
    if (heading == 194)
        expected = s.text(194) + QStringLiteral("  47.5 €\n") + s.text(144) + QStringLiteral("\n") + elapsed;
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_tab1_1")->toPlainText(), expected);
    QVERIFY(control<QPlainTextEdit>(*s.w, "txt_tab1_1")->isVisible());

    // Another tab, then the first again: the text is made again.
    s.click_tab(2);
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_tab1_1")->toPlainText(), QString());
    s.click_tab(1);
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_tab1_1")->toPlainText(), expected);
}

// Twenty analyses, two of them on one day, and three: every label drawn under the rows is a
// whole date under its own row, the newest labelled, and a date seen twice labels both rows.
void TestAnalysisSheets::chart_keeps_every_row_label_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("at_least");
    QTest::newRow("three, two on one day") << 3 << 3;
    QTest::newRow("twenty") << 20 << 5;
    QTest::newRow("twenty-five, twenty drawn") << 25 << 5;
}

void TestAnalysisSheets::chart_keeps_every_row_label() {
    QFETCH(int, count);
    QFETCH(int, at_least);
    const QDate newest(QDate::currentDate().year(), 1, 1);
    Session s(analyses(count, newest));
    s.click(control<QPushButton>(*s.w, "cmd_analyse"));
    QCOMPARE(s.w->list().row_count(), count);
    QStringList dates;
    for (int row = 0; row < std::min(count, 20); ++row)
        dates << s.view()->model()->index(row, 0).data().toString();
    if (count == 3) {
        // The second and third rows share their day.
        QCOMPARE(dates[1], dates[2]);
    }
    QVERIFY(!control<QWidget>(*s.w, "MSChart1")->isHidden());
    QCOMPARE(qobject_cast<QLineSeries *>(
                 chart_view(control<QWidget>(*s.w, "MSChart1"))->chart()->series().value(0))
                 ->count(),
             std::min(count, 20));
    check_row_labels(s, dates, at_least);
    if (count == 3) {
        int twice = 0;
        for (const DrawnText &t : drawn_texts(chart_view(control<QWidget>(*s.w, "MSChart1"))))
            if (t.text == dates[1]) ++twice;
        QCOMPARE(twice, 2);
    }
}

// The sampling-point filter empties the list, which hides the chart; ticking a point again
// lists analyses again, and the chart comes back with them.
void TestAnalysisSheets::chart_back_when_a_filter_fills_the_list() {
    QStringList r = analysis(a_date, a_time, QStringLiteral("Skimmer"), pond, {{1, QStringLiteral("18")}});
    r += analysis(QStringLiteral("06/03/2021"), a_time, QStringLiteral("Cascade"), pond,
                  {{1, QStringLiteral("19")}});
    r += pond_record(pond);
    Session s(r);
    s.click(control<QPushButton>(*s.w, "cmd_analyse"));
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isVisible());
    QAction *first = s.w->menu(QStringLiteral("mnu_afp1"));
    QAction *second = s.w->menu(QStringLiteral("mnu_afp2"));
    QVERIFY(first->isChecked() && second->isChecked());
    first->trigger();
    QCOMPARE(s.w->list().row_count(), 1);
    second->trigger();
    QCOMPARE(s.w->list().row_count(), 0);
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isHidden());
    QVERIFY(!control<QWidget>(*s.w, "MSChart1")->isEnabled());
    first->trigger();
    QCOMPARE(s.w->list().row_count(), 1);
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isVisible());
    QVERIFY(control<QWidget>(*s.w, "MSChart1")->isEnabled());
    QVERIFY(lies_on_top(control<QWidget>(*s.w, "MSChart1")));
}

// Modify takes the chart's use away; Cancel and Accept give it back, and Accept's chart shows
// the value just typed, with the CO2 column off.
void TestAnalysisSheets::chart_after_modify_cancel_and_accept() {
    QStringList r = analysis(a_date, a_time, QStringLiteral("Skimmer"), pond, {{1, QStringLiteral("18")}});
    r += analysis(QStringLiteral("06/03/2021"), a_time, QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("19")}});
    r += pond_record(pond);
    Lines settings = unfiltered;
    settings[37] = QStringLiteral("0");
    Session s(r, settings);
    s.click(control<QPushButton>(*s.w, "cmd_analyse"));
    QWidget *chart = control<QWidget>(*s.w, "MSChart1");
    s.click_record(first_line(1));
    s.click(control<QPushButton>(*s.w, "cmd_modifier"));
    QVERIFY(!chart->isEnabled());
    s.click(control<QPushButton>(*s.w, "cmd_annuler"));
    QVERIFY(chart->isEnabled());
    QVERIFY(chart->isVisible());

    s.click_record(first_line(1));
    s.click(control<QPushButton>(*s.w, "cmd_modifier"));
    QVERIFY(!chart->isEnabled());
    s.click_tab(2);
    type_into(control<QComboBox>(*s.w, "cbo_t°"), QStringLiteral("24"));
    s.click(control<QPushButton>(*s.w, "cmd_accepter"));
    QCOMPARE(s.line(first_line(1) + 1), QStringLiteral("24"));
    QVERIFY(chart->isEnabled());
    QVERIFY(chart->isVisible());
    auto *series = qobject_cast<QLineSeries *>(chart_view(chart)->chart()->series().value(0));
    QVERIFY(series);
    // Newest first: 6 March (19), then 5 March, just changed to 24.
    QCOMPARE(series->count(), 2);
    QCOMPARE(series->at(0).y(), 19.0);
    QCOMPARE(series->at(1).y(), 24.0);
}

// A click where the user sees the chart opens the measurement graphs over the analysis list;
// while an analysis is being modified the chart takes no click.
void TestAnalysisSheets::chart_click_opens_the_graphs() {
    QStringList r = analysis(a_date, a_time, QStringLiteral("Skimmer"), pond, {{1, QStringLiteral("18")}});
    r += analysis(QStringLiteral("06/03/2021"), a_time, QStringLiteral("Cascade"), pond,
                  {{1, QStringLiteral("19")}});
    r += pond_record(pond);
    Session s(r);
    s.click(control<QPushButton>(*s.w, "cmd_analyse"));
    QWidget *chart = control<QWidget>(*s.w, "MSChart1");
    QVERIFY(chart->isVisible() && chart_view(chart));
    QWindow *window = s.w->windowHandle();
    QVERIFY(window);
    const QPoint middle = chart->mapTo(s.w.get(), chart->rect().center());

    s.click_record(1);
    s.click(control<QPushButton>(*s.w, "cmd_modifier"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle);
    QVERIFY(!s.w->graphs().window());
    s.click(control<QPushButton>(*s.w, "cmd_annuler"));

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle);
    QPointer<frm_graph2> g = s.w->graphs().window();
    QVERIFY(g && g->isVisible());
    QCOMPARE(g->windowTitle(), s.w->texts().at(294));
    QVERIFY(!s.w->isEnabled());
    g->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!g);
    QVERIFY(s.w->isEnabled());
}

void TestAnalysisSheets::screenshots_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << "English.lng"
                             << "analysis_page_20_en";
    QTest::newRow("Italian") << "Italiano.lng"
                             << "analysis_page_20_it";
}

// The analysis page with twenty analyses and its chart, one analysis shown.
void TestAnalysisSheets::screenshots() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    Lines settings = unfiltered;
    settings[2] = source_resources() + QChar('/') + language;
    const QDate newest(QDate::currentDate().year(), 1, 1);
    Session s(analyses(20, newest), settings);
    s.click(control<QPushButton>(*s.w, "cmd_analyse"));
    s.click_record(first_line(5));
    QStringList dates;
    for (int row = 0; row < 20; ++row)
        dates << s.view()->model()->index(row, 0).data().toString();
    check_row_labels(s, dates, 5);
    QCoreApplication::processEvents();
    QVERIFY(QFile::exists(save_screenshot(s.w.get(), name)));
    QVERIFY(
        QFile::exists(save_screenshot(control<QWidget>(*s.w, "MSChart1"), name + QStringLiteral("_chart"))));
}

// A wide offscreen screen, so the window gets the size it is laid out for.
int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1600, 1200)) return 1;
    QApplication app(argc, argv);
    TestAnalysisSheets t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_analysis_sheets.moc"
