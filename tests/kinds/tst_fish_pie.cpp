// The fish pie of the pond summary as the user sees it: the pond's row clicked, the summary tab
// chosen, and every variety's slice named with its share, whole, in the chart's box.
#include <QComboBox>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtTest>

#include "kind_page_fixtures.h"
#include "language/language_texts.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/offscreen_screen.h"
#include "support/program.h"

using namespace kind_page_fixtures;

namespace {

// The pond of the fixture with fish of `varieties`, one record each, the i-th of i + 1 fish
// of 10 cm, so the shares differ.
QStringList pond_with(const QStringList &varieties, const QString &pond = pond_name) {
    QStringList lines = fixtures::record(
        QStringLiteral("ETANG"),
        {{1, pond}, {2, "10000"}, {5, "01/01/2012"}, {10, "Bretagne"}, {18, fixtures::header()}, {19, pond}});
    for (int i = 0; i < varieties.size(); ++i)
        lines += fixtures::record(QStringLiteral("POISSON"),
                                  {{1, varieties[i]},
                                   {3, QStringLiteral("%1 %2").arg(i + 1).arg(varieties[i])},
                                   {4, "01/06/2012"},
                                   {9, "0"},
                                   {15, "15-20 cm"},
                                   {17, "10"},
                                   {18, fixtures::header()},
                                   {19, pond}});
    return lines;
}

// `count` varieties named `prefix` and a letter, and their labels in a pond made by pond_with:
// the i-th's share is (i + 1) / (1 + 2 + ... + count) of the pond's lengths.
QStringList varieties(const QString &prefix, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << prefix + QChar(' ') + QChar('A' + i);
    return names;
}
QStringList labels_of(const QStringList &names) {
    QStringList labels;
    const int count = int(names.size()), total = count * (count + 1) / 2;
    for (int i = 0; i < count; ++i)
        labels << names[i] + QStringLiteral(" %1 %").arg(qRound(100.0 * (i + 1) / total));
    return labels;
}

// The pond's row clicked and the summary tab chosen, as the user does it.
QChartView *summary_pie(frm_merovandilstek &w, const QString &pond = pond_name) {
    QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
    QTreeView *v = control<QTreeView>(w, "ListView1");
    QAbstractItemModel *m = v->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == pond)
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(r, 0)).center());
    QTabBar *bar = control<QTabBar>(w, "TabStrip1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCoreApplication::processEvents();
    return control<QWidget>(w, "MSChart1")->findChild<QChartView *>();
}

struct DrawnText {
    QString text;
    QRectF place; // in the view's coordinates
};

// Every text the chart draws, as drawn.
QList<DrawnText> drawn_texts(QChartView *view) {
    view->chart()->layout()->activate();
    QList<DrawnText> out;
    for (QGraphicsItem *item : view->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(item)) text = t->toPlainText();
        if (auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(item)) text = t->text();
        if (text.isEmpty()) continue;
        out.append({text, view->mapFromScene(item->sceneBoundingRect()).boundingRect()});
    }
    return out;
}

// The pie names `labels` in its slices' order, and the user reads every one of them whole,
// inside the chart's box, none over another.
void verify_named(QChartView *view, const QStringList &labels) {
    auto *pie = qobject_cast<QPieSeries *>(view->chart()->series().value(0));
    QVERIFY(pie);
    QCOMPARE(pie->count(), labels.size());
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(pie->slices()[i]->label(), labels[i]);

    const QList<DrawnText> texts = drawn_texts(view);
    QList<DrawnText> named;
    for (const DrawnText &t : texts) {
        QVERIFY2(!t.text.contains(QStringLiteral("...")) && !t.text.contains(QChar(0x2026)),
                 qPrintable(t.text));
        if (labels.contains(t.text)) named.append(t);
    }
    QCOMPARE(named.size(), labels.size());
    const QRectF box = view->rect();
    for (int i = 0; i < named.size(); ++i) {
        QVERIFY2(box.contains(named[i].place), qPrintable(named[i].text));
        for (int j = i + 1; j < named.size(); ++j)
            QVERIFY2(!named[i].place.intersects(named[j].place), qPrintable(named[i].text));
    }
}

} // namespace

class TestFishPie : public QObject {
    Q_OBJECT
private slots:
    void every_slice_named_data();
    void every_slice_named();
    void next_pond_names_its_own_data();
    void next_pond_names_its_own();
    void screenshots_data();
    void screenshots();
};

void TestFishPie::every_slice_named_data() {
    QTest::addColumn<QStringList>("varieties");
    QTest::addColumn<QStringList>("labels");
    // 1 × 10 cm and 2 × 10 cm of 30 cm: 33 % and 67 %.
    QTest::newRow("two") << QStringList{"Shubunkin", "Koi Kohaku"}
                         << QStringList{"Shubunkin 33 %", "Koi Kohaku 67 %"};
    // 10 to 60 cm of 210 cm.
    QTest::newRow("six") << QStringList{"Shubunkin",  "Koi Kohaku", "Comète",
                                        "Orfe dorée", "Sarasa",     "Esturgeon"}
                         << QStringList{"Shubunkin 5 %",   "Koi Kohaku 10 %", "Comète 14 %",
                                        "Orfe dorée 19 %", "Sarasa 24 %",     "Esturgeon 29 %"};
    // More varieties than one column of the legend holds in the box.
    for (int count : {12, 20})
        QTest::newRow(qPrintable(QStringLiteral("%1 varieties").arg(count)))
            << varieties(QStringLiteral("Variety"), count)
            << labels_of(varieties(QStringLiteral("Variety"), count));
    // Names longer than the two fifths of the box the chart would give its legend.
    QTest::newRow("long names") << QStringList{"Shubunkin London Calico", "Koi Kohaku Doitsu"}
                                << QStringList{"Shubunkin London Calico 33 %", "Koi Kohaku Doitsu 67 %"};
}

// Each variety's slice carries the variety and its share, and the user reads every one of them
// whole, inside the chart's box, none over another.
void TestFishPie::every_slice_named() {
    QFETCH(QStringList, varieties);
    QFETCH(QStringList, labels);
    Session s(pond_with(varieties));
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QChartView *view = summary_pie(w);
    QVERIFY(view);
    QVERIFY(control<QWidget>(w, "MSChart1")->isVisible());
    verify_named(view, labels);
}

void TestFishPie::next_pond_names_its_own_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("then");
    QTest::newRow("more varieties after fewer") << 2 << 20;
    QTest::newRow("fewer after more") << 20 << 6;
    QTest::newRow("as many") << 6 << 6;
    QTest::newRow("one after many") << 20 << 1;
}

// The pie of one pond and then of another, in the same window: the second pie names the second
// pond's varieties with their shares, every one whole in the box, and nothing of the first.
void TestFishPie::next_pond_names_its_own() {
    QFETCH(int, first);
    QFETCH(int, then);
    const QString other = QStringLiteral("Mare du verger");
    const QStringList before = varieties(QStringLiteral("Koi"), first),
                      after = varieties(QStringLiteral("Orfe"), then);
    Session s(pond_with(before) + pond_with(after, other));
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(summary_pie(w));
    QChartView *view = summary_pie(w, other);
    QVERIFY(view);
    verify_named(view, labels_of(after));
    if (QTest::currentTestFailed()) return;
    for (const DrawnText &t : drawn_texts(view))
        QVERIFY2(!t.text.startsWith(QStringLiteral("Koi")), qPrintable(t.text));
}

void TestFishPie::screenshots_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("varieties");
    QTest::addColumn<QString>("name");
    const QStringList six{"Shubunkin", "Koi Kohaku", "Comète", "Orfe dorée", "Sarasa", "Esturgeon"};
    QTest::newRow("English") << "English.lng" << six << "pond_summary_pie_en";
    QTest::newRow("Italian") << "Italiano.lng" << six << "pond_summary_pie_it";
    QTest::newRow("long names") << "English.lng"
                                << QStringList{"Shubunkin London Calico", "Koi Kohaku Doitsu", "Sarasa"}
                                << "pond_summary_pie_long_names";
    QTest::newRow("twenty varieties")
        << "English.lng" << varieties(QStringLiteral("Variety"), 20) << "pond_summary_pie_twenty";
}

// The pond summary tab with its pie, for people to look at.
void TestFishPie::screenshots() {
    QFETCH(QString, language);
    QFETCH(QStringList, varieties);
    QFETCH(QString, name);
    Session s(pond_with(varieties), {{2, source_resources() + QChar('/') + language}});
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(summary_pie(w));
    QVERIFY(QFile::exists(save_screenshot(&w, name)));
    QVERIFY(QFile::exists(save_screenshot(control<QWidget>(w, "MSChart1"), name + QStringLiteral("_chart"))));
}

// A wide offscreen screen, so the window gets the size it is laid out for.
int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1600, 1200)) return 1;
    QApplication app(argc, argv);
    TestFishPie t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fish_pie.moc"
