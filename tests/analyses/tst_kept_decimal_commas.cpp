// Values the program keeps as the keeper typed them, written with a decimal comma as five of its
// six languages write numbers ("7,2"), beside the same values with a point: the analysis list's
// computed CO2, the mini chart, the measurement graphs' points and tolerance limits, a kWh price an
// earlier version kept in the settings as typed ("0,27"), and the idle delay of the options, all
// read the comma as the decimal point. What the files hold stays as it was.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "analysis_fixtures.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "language/language_texts.h"
#include "options/options_dialog.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/record_list.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace analysis_fixtures;

namespace {

const QString pond = QStringLiteral("Bassin nord");
const int year = QDate::currentDate().year();
QString on(int month, int d) {
    return QDate(year, month, d).toString(QStringLiteral("dd/MM/yyyy"));
}
// The parameter names with pH and KH marked for the CO2 column, as the options store them.
const QString marked_names = QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");

// Three analyses over two days: the first written with decimal commas, the second with points,
// the third a pH of 7,8 beside a whole KH.
QStringList analyses() {
    QStringList r;
    r << analysis(on(1, 2), QStringLiteral("00:00:00"), QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("12,5")}, {2, QStringLiteral("7,2")}, {4, QStringLiteral("6,5")}});
    r << analysis(on(1, 2), QStringLiteral("12:00:00"), QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("12.5")}, {2, QStringLiteral("7.2")}, {4, QStringLiteral("6.5")}});
    r << analysis(on(1, 3), QStringLiteral("12:00:00"), QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("13")}, {2, QStringLiteral("7,8")}, {4, QStringLiteral("7")}});
    r << fixtures::record(
        record_layout::pond,
        {{1, pond}, {10, QStringLiteral("Bretagne")}, {18, fixtures::header()}, {19, pond}});
    return r;
}

// x of the three analyses on the graphs' two-day axis (172,799 seconds over 800 pixels).
constexpr int x_first = 20, x_second = 220, x_third = 620;

QChart *shown_chart(QWidget *host) {
    auto *view = host->findChild<QChartView *>();
    return view ? view->chart() : nullptr;
}

bool colour_near(const QImage &img, int x, int y, QRgb colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (img.valid(x + dx, y + dy) && img.pixel(x + dx, y + dy) == colour) return true;
    return false;
}

struct Keeper {
    StartedProgram p;
    explicit Keeper(const QStringList &records, const QMap<int, QString> &settings = {})
        : p(records, settings) {
        prompts::record().clear();
    }
    frm_merovandilstek &w() const { return p.window(); }
    void click(const char *button) const {
        QTest::mouseClick(control<QPushButton>(w(), QString::fromUtf8(button)), Qt::LeftButton);
    }
    void choose_pond() const {
        QComboBox *c = control<QComboBox>(w(), "cbo_nom");
        c->setCurrentIndex(c->findText(pond));
        emit c->activated(c->currentIndex());
    }
    QTreeView *list() const { return control<QTreeView>(w(), "ListView1"); }
    QString shown(int row, int column) const { return list()->model()->index(row, column).data().toString(); }
    void click_row(qsizetype first) const {
        const int row = w().list().row_of(first);
        if (row < 0) qFatal("no row lists the record at %lld", static_cast<long long>(first));
        list()->scrollTo(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row, 0)).center());
    }
    void click_tab(int tab) const {
        QTabBar *strip = control<QTabBar>(w(), "TabStrip1");
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab - 1).center());
    }
    QString lt(int n) const { return w().texts().at(n); }
    QString settings_line(int n) { return p.folder().read_settings().value(n - 1); }
};

} // namespace

class TestKeptDecimalCommas : public QObject {
    Q_OBJECT
private slots:
    void co2_column();
    void mini_chart();
    void graph_points_and_limits();
    void kwh_price_kept_with_a_comma();
    void idle_delay_with_a_comma();
    void list_sorted_by_a_volume_with_a_comma();
};

// CO2 = 10^(7 - pH) × 3 KH: pH 7,2 and KH 6,5 give 12.30 (12.3), as 7.2 and 6.5 do; pH 7,8 and
// KH 7 give 3.328 (3.33). Read as whole numbers they were 18 and 21.
void TestKeptDecimalCommas::co2_column() {
    Keeper x(analyses(), {{28, marked_names}, {37, QStringLiteral("1")}});
    x.choose_pond();
    x.click("cmd_analyse");
    QCOMPARE(x.list()->model()->rowCount(), 3);
    const int co2 = 15;
    QCOMPARE(x.list()->model()->headerData(co2, Qt::Horizontal).toString(), QStringLiteral("CO2"));
    // Newest first: the 7,8 of the 3rd of January, then the point and the comma of the 2nd.
    QCOMPARE(x.shown(0, 5), QStringLiteral("7,8"));
    QCOMPARE(x.shown(0, co2), QStringLiteral("3.33"));
    QCOMPARE(x.shown(1, 5), QStringLiteral("7.2"));
    QCOMPARE(x.shown(1, co2), QStringLiteral("12.3"));
    QCOMPARE(x.shown(2, 5), QStringLiteral("7,2"));
    QCOMPARE(x.shown(2, 7), QStringLiteral("6,5"));
    QCOMPARE(x.shown(2, co2), QStringLiteral("12.3"));
    // The values are shown and kept as written.
    QCOMPARE(x.w().records().table_fiches().text(first_line(1) + 2), QStringLiteral("7,2"));
    QCOMPARE(x.w().records().table_fiches().text(first_line(1) + 4), QStringLiteral("6,5"));
}

// The chart draws t° 12,5 as 12.5 and pH 7,8 above 7,2, as the points' values.
void TestKeptDecimalCommas::mini_chart() {
    Keeper x(analyses());
    x.choose_pond();
    x.click("cmd_analyse");
    QChart *chart = shown_chart(control<QWidget>(x.w(), "MSChart1"));
    QVERIFY(chart);
    const QList<QAbstractSeries *> series = chart->series();
    QCOMPARE(series.size(), 3);
    auto *t = static_cast<QLineSeries *>(series[0]);
    auto *ph = static_cast<QLineSeries *>(series[1]);
    QCOMPARE(t->count(), 3);
    QCOMPARE(t->at(0).y(), 13.0);
    QCOMPARE(t->at(1).y(), 12.5);
    QCOMPARE(t->at(2).y(), 12.5);
    QCOMPARE(ph->at(0).y(), 7.8);
    QCOMPARE(ph->at(1).y(), 7.2);
    QCOMPARE(ph->at(2).y(), 7.2);
}

// The graphs opened from the chart: the pH of graph 1 takes the values 7.2, 7.2 and 7.8, drawn at
// 240 - 29 × value (scale 230 / 7.8, whole above 5); the limits typed "7,5" and "6,5" make the
// two 7.2 green and the 7.8 red.
void TestKeptDecimalCommas::graph_points_and_limits() {
    Keeper x(analyses());
    x.choose_pond();
    x.click("cmd_analyse");
    QTest::mouseClick(control<QWidget>(x.w(), "MSChart1"), Qt::LeftButton);
    frm_graph2 *g = x.w().graphs().window();
    QVERIFY(g);
    QTRY_VERIFY(g->isVisible());
    auto *ph = control<QComboBox>(*g, "cbo_g1_a1");
    ph->setCurrentIndex(2);
    auto *max = control<QLineEdit>(*g, "txt_g1_max");
    auto *min = control<QLineEdit>(*g, "txt_g1_min");
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("7,5"));
    min->selectAll();
    QTest::keyClicks(min, QStringLiteral("6,5"));
    // What was typed is kept as typed.
    QCOMPARE(g->settings()[12], QStringLiteral("7,5"));
    QCOMPARE(g->settings()[13], QStringLiteral("6,5"));

    // The values the graph reads from the list, each beside its text.
    const graph_plot::Rows &rows = g->rows();
    int seen = 0;
    for (qsizetype c = 2; c < rows.number.size(); ++c)
        for (int r = 1; r <= rows.count(); ++r) {
            const QString text = rows.text(r, int(c));
            if (text != QStringLiteral("7,2") && text != QStringLiteral("7.2") &&
                text != QStringLiteral("7,8"))
                continue;
            ++seen;
            QCOMPARE(rows.number[c][r], text == QStringLiteral("7,8") ? 7.8 : 7.2);
        }
    QCOMPARE(seen, 3);

    const QImage img = control<QWidget>(*g, "pct_g1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
    const int y_72 = 31, y_78 = 14; // 240 - 29 × 7.2 = 31.2, 240 - 29 × 7.8 = 13.8
    QVERIFY(colour_near(img, x_first, y_72, green, 3));
    QVERIFY(colour_near(img, x_second, y_72, green, 3));
    QVERIFY(colour_near(img, x_third, y_78, red, 3));
    QVERIFY(!colour_near(img, x_third, y_78, green, 4));
    g->close();
}

// Settings line 3 as the build before kept a price typed "0,27": a 60 W pump running all year
// (24 hours, 7 days, 12 months: 483.84 kWh) costs 130.64, shown 131 €, on its electricity tab and
// in the pond's summary alike. The settings line stays as it was.
void TestKeptDecimalCommas::kwh_price_kept_with_a_comma() {
    QStringList records = analyses();
    records << fixtures::record(record_layout::equipment, {{1, QStringLiteral("Pompe")},
                                                           {3, QStringLiteral("Vijverpomp")},
                                                           {9, QStringLiteral("0 1")},
                                                           {10, QStringLiteral("60")},
                                                           {13, QStringLiteral("240712")},
                                                           {14, QStringLiteral("483.84")},
                                                           {18, fixtures::header()},
                                                           {19, pond}});
    Keeper x(records, {{3, QStringLiteral("0,27")}});
    x.choose_pond();
    x.click("cmd_matériel");
    x.click_row(first_line(5));
    x.click_tab(5);
    const QString electricity = control<QPlainTextEdit>(x.w(), "txt_tab5_1")->toPlainText();
    QVERIFY2(electricity.contains(x.lt(189) + QStringLiteral(" 131 €")), qPrintable(electricity));

    x.click("cmd_étang");
    x.click_row(first_line(4));
    x.click_tab(3);
    const QString summary = control<QPlainTextEdit>(x.w(), "txt_tab4_1")->toPlainText();
    QVERIFY2(summary.contains(x.lt(184) + QStringLiteral(" 483.84 kWh =  131 €")), qPrintable(summary));
    QCOMPARE(x.w().settings().get(SettingsLine::kwh_price), QStringLiteral("0,27"));
}

// "1,5" minutes typed as the idle delay is a minute and a half: OK stores 1.5 in settings line 20;
// "10,5" is above the 10 the box allows and becomes "10" with a beep, as "10.5" does.
void TestKeptDecimalCommas::idle_delay_with_a_comma() {
    Keeper x(analyses());
    bool ran = false;
    when_modal<Dialog3>([&](Dialog3 *d) {
        ran = true;
        auto *delay = control<QLineEdit>(*d, "txt_timer_bg");
        delay->selectAll();
        QTest::keyClicks(delay, QStringLiteral("10,5"));
        QCOMPARE(delay->text(), QStringLiteral("10"));
        QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
        delay->selectAll();
        QTest::keyClicks(delay, QStringLiteral("1,5"));
        QCOMPARE(delay->text(), QStringLiteral("1,5"));
        QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
        control<QPushButton>(*d, "OKButton")->click();
    });
    x.w().menu(QStringLiteral("mnu_option"))->trigger();
    QVERIFY(ran);
    QCOMPARE(x.settings_line(20), QStringLiteral("1.5"));
}

// Ponds of 12, 12.5 and "12,9" litres (the last as an earlier version kept it) sorted by a click
// on the volume's header: 12,9 is the largest, not a second 12.
void TestKeptDecimalCommas::list_sorted_by_a_volume_with_a_comma() {
    QStringList records;
    const QStringList volumes{QStringLiteral("12,9"), QStringLiteral("12.5"), QStringLiteral("12")};
    for (int k = 0; k < volumes.size(); ++k) {
        const QString name = QStringLiteral("Bassin %1").arg(k + 1);
        records << fixtures::record(record_layout::pond, {{1, name},
                                                          {2, volumes[k]},
                                                          {10, QStringLiteral("Bretagne")},
                                                          {18, fixtures::header()},
                                                          {19, name}});
    }
    Keeper x(records);
    x.click("cmd_étang");
    QCOMPARE(x.list()->model()->rowCount(), 3);
    const int volume = 2;
    QHeaderView *h = x.list()->header();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(volume) + h->sectionSize(volume) / 2, h->height() / 2));
    QStringList shown;
    for (int r = 0; r < 3; ++r)
        shown << x.shown(r, volume);
    const QStringList ascending{QStringLiteral("12 l"), QStringLiteral("12.5 l"), QStringLiteral("12,9 l")};
    const QStringList descending{ascending[2], ascending[1], ascending[0]};
    QVERIFY2(shown == ascending || shown == descending, qPrintable(shown.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestKeptDecimalCommas)
#include "tst_kept_decimal_commas.moc"
