// The measurement-graph window in analyses mode, driven as the user drives it: opened over the
// analysis list, series chosen in their combos, tolerances typed, presses on the graphs, the
// popup menu, the zoom button, dates typed in the pickers, and closed; checked on the controls
// the user sees, the graphs' pixels and the settings file the close writes.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "../analyses/analysis_fixtures.h"
#include "analyses/analysis_pages.h"
#include "graphs/core/graph_settings.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "iks/core/iks_data_file.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/write_back_cases.h"
#include "window/frm_merovandilstek.h"

using namespace analysis_fixtures;

namespace {

const QString pond = QStringLiteral("Bassin nord");
const int year = QDate::currentDate().year();
QString on(int month, int d) {
    return QDate(year, month, d).toString(QStringLiteral("dd/MM/yyyy"));
}
QString listed(int month, int d) {
    return QDate(year, month, d).toString(QStringLiteral("yyyy/MM/dd"));
}

// Three analyses over two days: temperature 18, 20 and 22; pH 7, 8.5 and missing.
QStringList records() {
    QStringList r;
    r << analysis(on(1, 2), QStringLiteral("00:00:00"), QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("18")}, {2, QStringLiteral("7")}});
    r << analysis(on(1, 2), QStringLiteral("12:00:00"), QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("20")}, {2, QStringLiteral("8.5")}});
    r << analysis(on(1, 3), QStringLiteral("12:00:00"), QStringLiteral("Skimmer"), pond,
                  {{1, QStringLiteral("22")}, {2, QStringLiteral("-")}});
    r << fixtures::record(record_layout::pond, {{1, pond}, {18, fixtures::header()}, {19, pond}});
    return r;
}

// x of the three analyses on the two-day axis (172,799 seconds over 800 pixels).
constexpr int x_first = 20, x_second = 220, x_third = 620;

QString out_folder() {
    const QString f = QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT);
    QDir().mkpath(f);
    return f;
}

struct Session {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    Session() {
        const QString path = folder.file(QStringLiteral("etang.qvr"));
        fixtures::write_file(path, fixtures::data_file_bytes(records()));
        folder.write_settings({{4, path}});
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("start-up failed");
        QComboBox *c = control<QComboBox>(*w, "cbo_nom");
        c->setCurrentIndex(c->findText(pond));
        emit c->activated(c->currentIndex());
        control<QPushButton>(*w, "cmd_analyse")->click();
        prompts::record().clear();
    }
    ~Session() {
        if (w->graphs().window()) w->graphs().window()->close();
    }
    frm_graph2 *open() {
        w->graphs().open_analyses();
        return w->graphs().window();
    }
    QString ini() const { return folder.file(graph_settings::analyses_file); }
    QStringList ini_lines() const {
        QStringList l = graph_settings::read(ini()).lines;
        return l;
    }
    void write_ini(const QMap<int, QString> &changes) const {
        QStringList l = graph_settings::default_lines();
        l.prepend(QString());
        for (auto it = changes.begin(); it != changes.end(); ++it)
            l[it.key()] = it.value();
        QVERIFY(graph_settings::write(ini(), l));
    }
    QString text(int n) const { return w->texts().at(n); }
};

template <typename T> T *child(QWidget *g, const char *name) {
    T *c = g->findChild<T *>(QString::fromUtf8(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

void click(QWidget *c) {
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
}

void press(QWidget *pct, Qt::MouseButton b, int x, int y = 100) {
    QTest::mousePress(pct, b, {}, QPoint(x, y));
    QTest::mouseRelease(pct, b, {}, QPoint(x, y));
}

// The mouse moved over the picture to `x`, as the window system reports it.
void move(QWidget *pct, int x, int y = 100) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), pct->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pct, &e);
}

QImage grabbed(QWidget *pct) {
    return pct->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool colour_near(const QImage &img, int x, int y, QRgb colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (img.valid(x + dx, y + dy) && img.pixel(x + dx, y + dy) == colour) return true;
    return false;
}

} // namespace

class TestFrmGraph2 : public QObject {
    Q_OBJECT
private slots:
    void form_load_fresh_file();
    void close_keeps_a_changed_file_data();
    void close_keeps_a_changed_file();
    void form_load_stored_series();
    void series_choice_data();
    void series_choice();
    void tolerance_edits();
    void presses_and_popup();
    void zoom_toggle();
    void pickers_typed();
    void end_typed_whole_data();
    void end_typed_whole();
    void tooltip_on_a_point();
    void passive_click_deselects();
    void close_then_reopen();
    void escape_closes_as_the_close_box_data();
    void escape_closes_as_the_close_box();
    void screenshot();
    void iks_mode();
    void iks_mode_a_year_of_measurements();
};

void TestFrmGraph2::form_load_fresh_file() {
    Session s;
    QVERIFY(!QFileInfo::exists(s.ini()));
    frm_graph2 *g = s.open();
    QVERIFY(g);
    QVERIFY(g->isVisible());
    QVERIFY(!s.w->isEnabled());
    QVERIFY(g->isEnabled());
    QCOMPARE(g->windowTitle(), s.text(294));
    QVERIFY(QFileInfo::exists(s.ini()));
    for (int gr = 1; gr <= 2; ++gr) {
        for (int k = 1; k <= 8; ++k) {
            auto *c = child<QComboBox>(g, QStringLiteral("cbo_g%1_a%2").arg(gr).arg(k).toUtf8().constData());
            QCOMPARE(c->count(), 13);
            QCOMPARE(c->itemText(0), s.text(277));
            for (int p = 1; p <= 12; ++p)
                QCOMPARE(c->itemText(p), s.w->analysis_pages().nom_paramètre()[p]);
            QCOMPARE(c->currentIndex(), 0);
            QCOMPARE(c->toolTip(),
                     s.text(302) + QStringLiteral(" 1 / ") + s.text(303) + QStringLiteral(" 1000"));
            auto *k_box =
                child<QCheckBox>(g, QStringLiteral("chk_g%1_a%2").arg(gr).arg(k).toUtf8().constData());
            QVERIFY(!k_box->isChecked());
            QVERIFY(!k_box->isEnabled());
            auto *t = child<QLineEdit>(g, QStringLiteral("txt_g%1_a%2").arg(gr).arg(k).toUtf8().constData());
            QCOMPARE(t->text(), s.text(277));
        }
        QVERIFY(child<QCheckBox>(g, gr == 1 ? "chk_tol_g1" : "chk_tol_g2")->isChecked());
        QCOMPARE(child<QCheckBox>(g, gr == 1 ? "chk_tol_g1" : "chk_tol_g2")->toolTip(), s.text(301));
        QVERIFY(child<QLabel>(g, gr == 1 ? "lbl_rem_g1" : "lbl_rem_g2")->isVisible());
    }
    // The ranges come from the oldest and newest analyses of the list.
    QCOMPARE(g->settings()[1], listed(1, 2));
    QCOMPARE(g->settings()[2], listed(1, 3));
    QCOMPARE(g->settings()[9], listed(1, 2));
    QCOMPARE(g->settings()[102], QStringLiteral("00:00:00"));
    QCOMPARE(g->settings()[103], QStringLiteral("12:00:00"));
    auto *start = child<QDateEdit>(g, "dtp_g1_début");
    QCOMPARE(start->date(), QDate(year, 1, 2));
    QCOMPARE(start->toolTip(), QStringLiteral("00:00:00"));
    QCOMPARE(child<QDateEdit>(g, "dtp_g2_fin_zoom")->date(), QDate(year, 1, 3));
    QCOMPARE(child<QDateEdit>(g, "dtp_g2_fin_zoom")->toolTip(), QStringLiteral("12:00:00"));
    QCOMPARE(child<QGroupBox>(g, "fra_g1_mesures")->title(), s.text(296));
    QCOMPARE(child<QPushButton>(g, "cmd_g1_reset")->text(), s.text(297));
    QCOMPARE(child<QLabel>(g, "lbl_g2_début_zoom")->text(), s.text(298));
    QCOMPARE(child<QLabel>(g, "lbl_g2_fin")->text(), s.text(299));
    QCOMPARE(child<QGroupBox>(g, "fra_tolérences")->title(), s.text(301));
    QCOMPARE(child<QLineEdit>(g, "txt_g1_min")->text(), QStringLiteral("--"));
    QVERIFY(!child<QLineEdit>(g, "txt_g1_scale")->isEnabled());
    // Axes only.
    const QImage img = grabbed(child<QWidget>(g, "pct_g1"));
    QCOMPARE(img.size(), QSize(857, 273));
    QCOMPARE(img.pixel(20, 240), qRgb(255, 255, 0));
    QCOMPARE(img.pixel(20, 10), qRgb(255, 255, 0));
    QCOMPARE(img.pixel(220, 100), qRgb(0, 0, 0));
}

void TestFrmGraph2::form_load_stored_series() {
    Session s;
    // Series 1: temperature shown; series 9: none but shown; series 15 and 16 their own lines.
    s.write_ini({{1, on(1, 2)},
                 {2, on(1, 3)},
                 {3, on(1, 2)},
                 {4, on(1, 3)},
                 {11, QStringLiteral("1")},
                 {83, QStringLiteral("1")},
                 {43, QStringLiteral("0")},
                 {91, QStringLiteral("1")},
                 {67, QStringLiteral("2")},
                 {97, QStringLiteral("0")},
                 {71, QStringLiteral("13")},
                 {98, QStringLiteral("1")},
                 {5, QStringLiteral("0")}});
    frm_graph2 *g = s.open();
    QCOMPARE(child<QComboBox>(g, "cbo_g1_a1")->currentIndex(), 1);
    QVERIFY(child<QCheckBox>(g, "chk_g1_a1")->isChecked());
    QVERIFY(child<QCheckBox>(g, "chk_g1_a1")->isEnabled());
    QVERIFY(child<QCheckBox>(g, "chk_g2_a1")->isChecked());
    QVERIFY(child<QCheckBox>(g, "chk_g2_a1")->isEnabled());
    QCOMPARE(child<QComboBox>(g, "cbo_g2_a7")->currentIndex(), 2);
    QVERIFY(!child<QCheckBox>(g, "chk_g2_a7")->isChecked());
    QVERIFY(child<QCheckBox>(g, "chk_g2_a7")->isEnabled());
    // An index outside 0-12 is the none entry.
    QCOMPARE(child<QComboBox>(g, "cbo_g2_a8")->currentIndex(), 0);
    QVERIFY(child<QCheckBox>(g, "chk_g2_a8")->isChecked());
    QCOMPARE(g->settings()[98], QStringLiteral("1"));
    QVERIFY(!child<QCheckBox>(g, "chk_tol_g1")->isChecked());
    QCOMPARE(g->settings()[5], QStringLiteral("0"));
    // Series 1 and 9 share the colour of line 75 (red).
    QCOMPARE(child<QComboBox>(g, "cbo_g1_a1")->palette().color(QPalette::Button), QColor(255, 0, 0));
    QCOMPARE(child<QComboBox>(g, "cbo_g2_a1")->palette().color(QPalette::Button), QColor(255, 0, 0));
    QCOMPARE(child<QComboBox>(g, "cbo_g2_a4")->palette().color(QPalette::Button), QColor(0, 0, 255));
    // The stored dates are kept, and graph 1 draws temperature: 18, 20, 22 under scale 10.
    QCOMPARE(g->settings()[1], on(1, 2));
    QCOMPARE(g->settings()[14], QStringLiteral("10"));
    QCOMPARE(child<QGroupBox>(g, "fra_g1_valeurs")->title(),
             s.text(300) + QStringLiteral(" ( 3 ") + s.text(94) + QStringLiteral(")"));
    const QImage img = grabbed(child<QWidget>(g, "pct_g1"));
    QCOMPARE(img.pixel(x_first, 60), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(x_second, 40), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(120, 50), qRgb(255, 0, 0));
    // No tolerance dots with the box unticked; zoom markers under the axis.
    QVERIFY(!colour_near(img, x_second, 40, qRgb(0, 255, 0), 3));
    QVERIFY(colour_near(img, x_first, 255, qRgb(0, 255, 0), 4));
    // The zoom end is the second day at 00:00:00 (the stored time line): x 420.
    QVERIFY(colour_near(img, 420, 255, qRgb(255, 0, 0), 4));
    QVERIFY(!colour_near(img, x_third, 255, qRgb(255, 0, 0), 4));
}

void TestFrmGraph2::series_choice_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("parameter_line");
    QTest::addColumn<int>("visibility_line");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("text_colour");
    QTest::newRow("series 1, temperature")
        << "cbo_g1_a1" << 1 << 11 << 83 << true << QColor(255, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("series 4, pH") << "cbo_g1_a4" << 2 << 23 << 86 << true << QColor(0, 0, 255)
                                  << QColor(255, 255, 0);
    QTest::newRow("series 12, pH") << "cbo_g2_a4" << 2 << 55 << 94 << true << QColor(0, 0, 255)
                                   << QColor(255, 255, 0);
    QTest::newRow("series 13, none") << "cbo_g2_a5" << 0 << 59 << 95 << false << QColor(255, 0, 255)
                                     << QColor(0, 0, 0);
}

void TestFrmGraph2::series_choice() {
    QFETCH(QString, combo);
    QFETCH(int, index);
    QFETCH(int, parameter_line);
    QFETCH(int, visibility_line);
    QFETCH(bool, shown);
    QFETCH(QColor, colour);
    QFETCH(QColor, text_colour);
    Session s;
    frm_graph2 *g = s.open();
    auto *c = child<QComboBox>(g, combo.toUtf8().constData());
    auto *box =
        child<QCheckBox>(g, combo.replace(QStringLiteral("cbo"), QStringLiteral("chk")).toUtf8().constData());
    // A choice the user makes in the list: another item first when the wanted one is shown.
    if (c->currentIndex() == index) c->setCurrentIndex(5);
    c->setCurrentIndex(index);
    QCOMPARE(g->settings()[parameter_line], QString::number(index));
    QCOMPARE(box->isChecked(), shown);
    QCOMPARE(box->isEnabled(), shown);
    QCOMPARE(g->settings()[visibility_line], shown ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(c->font().bold());
    auto *max = child<QLineEdit>(g, "txt_g1_max");
    auto *min = child<QLineEdit>(g, "txt_g1_min");
    QCOMPARE(max->text(), QStringLiteral("1000"));
    QCOMPARE(min->text(), QStringLiteral("1"));
    QVERIFY(!max->isReadOnly());
    QCOMPARE(max->palette().color(QPalette::Base), colour);
    QCOMPARE(min->palette().color(QPalette::Text), text_colour);
    // The chosen series is the one whose list is bold: the tolerance boxes edit it alone.
    for (int gr = 1; gr <= 2; ++gr)
        for (int k = 1; k <= 8; ++k) {
            auto *other =
                child<QComboBox>(g, QStringLiteral("cbo_g%1_a%2").arg(gr).arg(k).toUtf8().constData());
            QCOMPARE(other->font().bold(), other == c);
        }
}

void TestFrmGraph2::tolerance_edits() {
    Session s;
    frm_graph2 *g = s.open();
    auto *c = child<QComboBox>(g, "cbo_g1_a3");
    c->setCurrentIndex(1);
    auto *max = child<QLineEdit>(g, "txt_g1_max");
    auto *min = child<QLineEdit>(g, "txt_g1_min");
    // Emptied: the default comes back and is stored.
    max->selectAll();
    QTest::keyClick(max, Qt::Key_Delete);
    QCOMPARE(max->text(), QStringLiteral("1000"));
    QCOMPARE(g->settings()[20], QStringLiteral("1000"));
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("19"));
    QCOMPARE(g->settings()[20], QStringLiteral("19"));
    min->selectAll();
    QTest::keyClicks(min, QStringLiteral("7.5"));
    QCOMPARE(g->settings()[21], QStringLiteral("7.5"));
    QCOMPARE(c->toolTip(), s.text(302) + QStringLiteral(" 7.5 / ") + s.text(303) + QStringLiteral(" 19"));
    // Temperature 18 lies inside 7.5-19 (green), 20 and 22 outside (red); scale 230 / 22 = 10.
    const QImage img = grabbed(child<QWidget>(g, "pct_g1"));
    QVERIFY(colour_near(img, x_first, 60, qRgb(0, 255, 0), 2));
    QVERIFY(colour_near(img, x_second, 40, qRgb(255, 0, 0), 4));
    QVERIFY(!colour_near(img, x_second, 40, qRgb(0, 255, 0), 4));
    // The tolerance box of graph 1 unticked: no dots, line 5 "0".
    click(child<QCheckBox>(g, "chk_tol_g1"));
    QCOMPARE(g->settings()[5], QStringLiteral("0"));
    const QImage plain = grabbed(child<QWidget>(g, "pct_g1"));
    QVERIFY(!colour_near(plain, x_second, 40, qRgb(255, 0, 0), 4));
    QCOMPARE(plain.pixel(x_second, 40), qRgb(255, 255, 0));
    // With no series selected, typing stores nothing.
    click(g);
    QCOMPARE(max->text(), QStringLiteral("--"));
    QVERIFY(!c->font().bold());
    click(min);
    QVERIFY(min->isReadOnly());
    const QStringList before = g->settings();
    QTest::keyClicks(min, QStringLiteral("3"));
    QCOMPARE(g->settings(), before);
}

void TestFrmGraph2::presses_and_popup() {
    Session s;
    frm_graph2 *g = s.open();
    child<QComboBox>(g, "cbo_g2_a1")->setCurrentIndex(1);
    child<QComboBox>(g, "cbo_g2_a2")->setCurrentIndex(2);
    QWidget *pct = child<QWidget>(g, "pct_g2");
    // A left press on the second analysis, then 2 pixels beside it.
    for (int x : {x_second, x_second + 2, x_second - 2}) {
        child<QLineEdit>(g, "txt_g2_date")->clear();
        press(pct, Qt::LeftButton, x);
        QCOMPARE(child<QLineEdit>(g, "txt_g2_date")->text(), on(1, 2));
        QCOMPARE(child<QLineEdit>(g, "txt_g2_heure")->text(), QStringLiteral("12:00:00"));
        QCOMPARE(child<QLineEdit>(g, "txt_g2_a1")->text(), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(g, "txt_g2_a2")->text(), QStringLiteral("8.5"));
        QCOMPARE(child<QLineEdit>(g, "txt_g2_a3")->text(), s.text(277));
        QCOMPARE(child<QLabel>(g, "lbl_rem_g2")->text(), QStringLiteral("?"));
        QCOMPARE(child<QLabel>(g, "lbl_rem_g2")->toolTip(), QStringLiteral("Eau claire"));
    }
    // The read-out cursor: a yellow line at the point.
    QCOMPARE(grabbed(pct).pixel(x_second, 120), qRgb(255, 255, 0));
    // Read-out colours: temperature 20 above a maximum of 19.
    // The user picks series 9 again and types its maximum.
    auto *series9 = child<QComboBox>(g, "cbo_g2_a1");
    series9->setCurrentIndex(0);
    series9->setCurrentIndex(1);
    auto *max = child<QLineEdit>(g, "txt_g1_max");
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("19"));
    QCOMPARE(g->settings()[44], QStringLiteral("19"));
    press(pct, Qt::LeftButton, x_second);
    QCOMPARE(child<QLineEdit>(g, "txt_g2_a1")->palette().color(QPalette::Base), QColor(255, 0, 0));
    // A left press far from any point keeps the read-out.
    press(pct, Qt::LeftButton, 400);
    QCOMPARE(child<QLineEdit>(g, "txt_g2_date")->text(), on(1, 2));

    // A right press 3 pixels beside the first analysis opens the popup; its entry takes the
    // point as the zoom start (the zoom end is the second day at 12:00:00).
    QString seen;
    QTimer::singleShot(0, g, [&seen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) return;
        seen = menu->objectName();
        menu->findChild<QAction *>(QStringLiteral("mnu_début_zoom_g2"));
        for (QAction *a : menu->actions())
            if (a->objectName() == QStringLiteral("mnu_début_zoom_g2")) {
                menu->close();
                a->trigger();
            }
    });
    press(pct, Qt::RightButton, x_second + 3);
    QCOMPARE(seen, QStringLiteral("mnu_pop_g2"));
    QCOMPARE(g->settings()[9], on(1, 2));
    QCOMPARE(g->settings()[108], QStringLiteral("12:00:00"));
    QCOMPARE(child<QDateEdit>(g, "dtp_g2_début_zoom")->toolTip(), QStringLiteral("12:00:00"));
    // Far from any point no menu opens.
    seen.clear();
    QTimer::singleShot(0, g, [&seen] {
        if (auto *menu = QApplication::activePopupWidget()) {
            seen = menu->objectName();
            menu->close();
        }
    });
    press(pct, Qt::RightButton, 400);
    QCoreApplication::processEvents();
    QCOMPARE(seen, QString());
}

void TestFrmGraph2::zoom_toggle() {
    Session s;
    frm_graph2 *g = s.open();
    child<QComboBox>(g, "cbo_g1_a1")->setCurrentIndex(1);
    auto *zoom = child<QPushButton>(g, "cmd_g1_zoom");
    // Zoom on the second day: only the last analysis is left.
    auto *zoom_start = child<QDateEdit>(g, "dtp_g1_début_zoom");
    zoom_start->setFocus();
    zoom_start->setSelectedSection(QDateTimeEdit::DaySection);
    // A date is typed whole, whichever part is selected.
    QTest::keyClicks(zoom_start, on(1, 3));
    QTest::keyClick(zoom_start, Qt::Key_Return);
    QCOMPARE(g->settings()[3], on(1, 3));
    click(zoom);
    QVERIFY(!child<QDateEdit>(g, "dtp_g1_début")->isEnabled());
    QVERIFY(!child<QPushButton>(g, "cmd_g1_reset")->isEnabled());
    QVERIFY(!child<QAction>(g, "mnu_début_zoom_g1")->isEnabled());
    QCOMPARE(zoom->palette().color(QPalette::Button), QColor(0, 255, 0));
    QCOMPARE(child<QGroupBox>(g, "fra_g1_valeurs")->title(),
             s.text(300) + QStringLiteral(" ( 1 ") + s.text(94) + QStringLiteral(")"));
    QVERIFY(child<QDateEdit>(g, "dtp_g2_début")->isEnabled());
    click(zoom);
    QCOMPARE(zoom->palette().color(QPalette::Button), QWidget().palette().color(QPalette::Button));
    QVERIFY(child<QDateEdit>(g, "dtp_g1_début")->isEnabled());
    QVERIFY(child<QAction>(g, "mnu_fin_zoom_g1")->isEnabled());
    QCOMPARE(child<QGroupBox>(g, "fra_g1_valeurs")->title(),
             s.text(300) + QStringLiteral(" ( 3 ") + s.text(94) + QStringLiteral(")"));
}

void TestFrmGraph2::pickers_typed() {
    Session s;
    frm_graph2 *g = s.open();
    auto *start = child<QDateEdit>(g, "dtp_g1_début");
    // A start after the end is refused with a beep.
    start->setFocus();
    start->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(start, QDate(year + 1, 1, 2).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::keyClick(start, Qt::Key_Return);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    QCOMPARE(start->date(), QDate(year, 1, 2));
    QCOMPARE(g->settings()[1], listed(1, 2));
    // An end typed a day later is stored with whole days.
    auto *end = child<QDateEdit>(g, "dtp_g1_fin");
    end->setFocus();
    end->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(end, on(1, 4));
    QTest::keyClick(end, Qt::Key_Return);
    QCOMPARE(end->date(), QDate(year, 1, 4));
    QCOMPARE(g->settings()[2], on(1, 4));
    QCOMPARE(g->settings()[102], QStringLiteral("00:00:00"));
    QCOMPARE(g->settings()[103], QStringLiteral("23:59:59"));
    QCOMPARE(end->toolTip(), QStringLiteral("23:59:59"));
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    // The reset takes the whole list again.
    click(child<QPushButton>(g, "cmd_g1_reset"));
    QCOMPARE(g->settings()[2], listed(1, 3));
    QCOMPARE(end->date(), QDate(year, 1, 3));
    QCOMPARE(end->toolTip(), QStringLiteral("12:00:00"));
}

void TestFrmGraph2::end_typed_whole_data() {
    QTest::addColumn<int>("part"); // the part of the end picker clicked
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept"); // false for a date that does not exist
    const QString digits = QDate(year, 1, 4).toString(QStringLiteral("ddMMyyyy"));
    QTest::newRow("click on the day, digits alone") << 0 << digits << true;
    QTest::newRow("click on the month, digits alone") << 1 << digits << true;
    QTest::newRow("click on the year, digits alone") << 2 << digits << true;
    QTest::newRow("click on the year, year first")
        << 2 << QDate(year, 1, 4).toString(QStringLiteral("yyyy-MM-dd")) << true;
    QTest::newRow("click on the day, no 30 February") << 0 << QStringLiteral("3002%1").arg(year) << false;
}

// The end of the first graph clicked on one of its parts, a date typed whole and Tab: the date
// is the new end, stored with whole days; one that does not exist stays shown, keeping the
// keyboard, and the end and its line stay as they were.
void TestFrmGraph2::end_typed_whole() {
    QFETCH(int, part);
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    Session s;
    frm_graph2 *g = s.open();
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g));
    auto *end = child<QDateEdit>(g, "dtp_g1_fin");
    QCOMPARE(end->date(), QDate(year, 1, 3));
    QCOMPARE(g->settings()[2], listed(1, 3));
    QTest::mouseClick(picker_text_box(end), Qt::LeftButton, {}, picker_part_position(end, part));
    QCOMPARE(QApplication::focusWidget(), end);
    QCOMPARE(end->currentSectionIndex(), part);
    QTest::keyClicks(end, typed);
    QTest::keyClick(end, Qt::Key_Tab);
    if (kept) {
        QVERIFY(QApplication::focusWidget() != end);
        QCOMPARE(end->text(), on(1, 4));
        QCOMPARE(g->settings()[2], on(1, 4));
        QCOMPARE(g->settings()[103], QStringLiteral("23:59:59"));
    } else {
        QCOMPARE(QApplication::focusWidget(), end);
        QCOMPARE(end->text(), typed);
        QCOMPARE(end->date(), QDate(year, 1, 3));
        QCOMPARE(g->settings()[2], listed(1, 3));
    }
}

void TestFrmGraph2::tooltip_on_a_point() {
    Session s;
    frm_graph2 *g = s.open();
    child<QComboBox>(g, "cbo_g1_a1")->setCurrentIndex(1);
    QWidget *pct = child<QWidget>(g, "pct_g1");
    move(pct, x_third + 1);
    QCOMPARE(pct->toolTip(), listed(1, 3) + QStringLiteral(" (12:00:00)"));
    move(pct, 400);
    QCOMPARE(pct->toolTip(), QString());
}

void TestFrmGraph2::passive_click_deselects() {
    Session s;
    frm_graph2 *g = s.open();
    for (const char *name :
         {"fra_g1_zoom", "lbl_g2_fin", "txt_g1_a5", "txt_g2_heure", "pct_g1", "fra_tolérences"}) {
        auto *series2 = child<QComboBox>(g, "cbo_g1_a2");
        series2->setCurrentIndex(1);
        series2->setCurrentIndex(2);
        QVERIFY(series2->font().bold());
        QCOMPARE(child<QLineEdit>(g, "txt_g1_max")->text(), QStringLiteral("1000"));
        QWidget *c = child<QWidget>(g, name);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY2(!series2->font().bold(), name);
        QCOMPARE(child<QLineEdit>(g, "txt_g1_max")->text(), QStringLiteral("--"));
        child<QComboBox>(g, "cbo_g1_a2")->setCurrentIndex(0);
    }
}

// The settings file is written back at the close only over the file the window read, unchanged,
// or with the user's leave; one the window could not read stays as it is.
void TestFrmGraph2::close_keeps_a_changed_file_data() {
    write_back_cases();
}

void TestFrmGraph2::close_keeps_a_changed_file() {
    QFETCH(bool, refused);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Session s;
    s.write_ini({});
    auto bytes = [&] {
        QFile f(s.ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto put = [&](const QByteArray &b) {
        QFile f(s.ini());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    if (refused) put(bytes() + QByteArray(graph_settings::max_file_size, 'x') + "\r\n");
    frm_graph2 *g = s.open();
    child<QComboBox>(g, "cbo_g1_a2")->setCurrentIndex(2);
    QTest::keyClicks(child<QLineEdit>(g, "txt_g1_max"), QStringLiteral("5"));
    if (!refused) {
        // Another copy of the program saves its own settings meanwhile.
        put(bytes().replace("\r\n\r\n", "\r\nOther\r\n"));
        prompts::Queued q;
        q.answer = prompts::Answer(answer);
        prompts::queue(q);
    }
    const QByteArray before = bytes();
    prompts::record().clear();
    g->close();
    QCoreApplication::processEvents();
    QVERIFY(!s.w->graphs().window());
    QCOMPARE(prompts::record().size(), 1);
    QVERIFY(prompts::record().first().text.contains(s.ini()));
    QCOMPARE(prompts::record().first().kind,
             refused ? QStringLiteral("message") : QStringLiteral("question"));
    if (written)
        QCOMPARE(s.ini_lines()[16], QStringLiteral("10005"));
    else
        QCOMPARE(bytes(), before);
}

void TestFrmGraph2::close_then_reopen() {
    Session s;
    frm_graph2 *g = s.open();
    child<QComboBox>(g, "cbo_g1_a2")->setCurrentIndex(2);
    QTest::keyClicks(child<QLineEdit>(g, "txt_g1_max"), QStringLiteral("5"));
    const QStringList lines = g->settings();
    g->close();
    QCoreApplication::processEvents();
    QVERIFY(!s.w->graphs().window());
    QVERIFY(s.w->isEnabled());
    QCOMPARE(s.ini_lines(), lines);
    QCOMPARE(s.ini_lines()[16], QStringLiteral("10005"));
    QCOMPARE(s.ini_lines()[75], QStringLiteral(" 255 "));
    QVERIFY(!QFileInfo::exists(s.folder.file(graph_settings::iks_file)));
    frm_graph2 *again = s.open();
    QVERIFY(again);
    QCOMPARE(child<QComboBox>(again, "cbo_g1_a2")->currentIndex(), 2);
    QVERIFY(child<QCheckBox>(again, "chk_g1_a2")->isChecked());
    QCOMPARE(again->settings()[16], QStringLiteral("10005"));
}

void TestFrmGraph2::escape_closes_as_the_close_box_data() {
    QTest::addColumn<bool>("changed"); // the settings file changed by another copy meanwhile
    QTest::newRow("settings file as read") << false;
    QTest::newRow("settings file changed meanwhile, not written over") << true;
}

// Escape where the keyboard is in the graph window closes it as its close box does: the settings
// written back (or the same question first when another copy changed the file), the main window
// usable again.
void TestFrmGraph2::escape_closes_as_the_close_box() {
    QFETCH(bool, changed);
    Session s;
    s.write_ini({});
    frm_graph2 *g = s.open();
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g));
    child<QComboBox>(g, "cbo_g1_a2")->setCurrentIndex(2);
    QByteArray before;
    if (changed) {
        QFile f(s.ini());
        QVERIFY(f.open(QIODevice::ReadWrite));
        before = f.readAll().replace("\r\n\r\n", "\r\nOther\r\n");
        QVERIFY(f.resize(0));
        f.write(before);
        prompts::Queued q;
        q.answer = prompts::Answer::no;
        prompts::queue(q);
    }
    QWidget *keys = QApplication::focusWidget();
    QVERIFY(keys && g->isAncestorOf(keys));
    prompts::record().clear();
    QTest::keyClick(keys, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!s.w->graphs().window());
    QVERIFY(s.w->isEnabled());
    QCOMPARE(prompts::count(QStringLiteral("question")), changed ? 1 : 0);
    if (changed) {
        QVERIFY(prompts::record().first().text.contains(s.ini()));
        QFile f(s.ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    } else {
        QCOMPARE(s.ini_lines()[15], QStringLiteral("2"));
    }
}

void TestFrmGraph2::screenshot() {
    Session s;
    s.write_ini({{11, QStringLiteral("1")},
                 {83, QStringLiteral("1")},
                 {15, QStringLiteral("2")},
                 {84, QStringLiteral("1")},
                 {44, QStringLiteral("2")},
                 {91, QStringLiteral("1")},
                 {12, QStringLiteral("21")},
                 {13, QStringLiteral("19")}});
    frm_graph2 *g = s.open();
    press(child<QWidget>(g, "pct_g1"), Qt::LeftButton, x_second);
    g->grab().save(out_folder() + QStringLiteral("/frm_graph2_analyses.png"));
}

// IKS mode over the accepted measurements, oldest first, handed over as the controller's rows:
// the channel titles name the series, "xxxx" marks a value taken out, and there is no remark. The
// window that opened the graphs waits for them.
void TestFrmGraph2::iks_mode() {
    Session s;
    s.w->setEnabled(false);
    QWidget opener;
    opener.show();
    const QStringList titles = {"Date", "Heure", "Temp",   "pH",      "Redox",  "Cond",
                                "O2",   "CO2",   "Niveau", "Lumiere", "Fichier"};
    const QList<QStringList> rows = {
        {listed(1, 2), "00:00:00", "18", "7", "", "", "", "", "", "", "a.iks"},
        {listed(1, 2), "12:00:00", "xxxx", "8", "", "", "", "", "", "", "a.iks"},
        {listed(1, 3), "12:00:00", "22", "9", "", "", "", "", "", "", "b.iks"},
    };
    iks_rows::AcceptedSet set;
    auto accepted = std::make_shared<std::vector<iks_rows::Row>>();
    for (const QStringList &r : rows) {
        std::array<QString, iks_rows::field_count> f;
        std::copy(r.begin(), r.end(), f.begin());
        accepted->push_back(iks_rows::Row(f));
    }
    set.rows = accepted;
    for (int k = 0; k < iks_rows::channel_count; ++k)
        set.channels[k] = titles[k + 2];
    QStringList l = graph_settings::default_lines();
    l.prepend(QString());
    l[11] = QStringLiteral("1");
    l[83] = QStringLiteral("1");
    l[67] = QStringLiteral("10");
    l[97] = QStringLiteral("1");
    l[98] = QStringLiteral("1");
    QVERIFY(graph_settings::write(s.folder.file(graph_settings::iks_file), l));
    s.w->graphs().open_controller(set, &opener);
    frm_graph2 *g = s.w->graphs().window();
    QVERIFY(g);
    QVERIFY(!opener.isEnabled());
    QCOMPARE(g->windowTitle(), s.text(295));
    auto *c = child<QComboBox>(g, "cbo_g1_a1");
    QCOMPARE(c->count(), 13);
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(c->itemText(k), titles[k + 1]);
    for (int k = 9; k <= 12; ++k)
        QCOMPARE(c->itemText(k), s.text(277));
    // Index 10 shows the none entry; the boxes keep their own lines and stay enabled.
    QCOMPARE(child<QComboBox>(g, "cbo_g2_a7")->currentText(), s.text(277));
    QVERIFY(child<QCheckBox>(g, "chk_g2_a7")->isChecked());
    QVERIFY(child<QCheckBox>(g, "chk_g2_a8")->isChecked());
    QVERIFY(child<QCheckBox>(g, "chk_g2_a5")->isEnabled());
    QVERIFY(!child<QLabel>(g, "lbl_rem_g1")->isVisible());
    // The oldest row is the first.
    QCOMPARE(g->settings()[1], listed(1, 2));
    QCOMPARE(g->settings()[2], listed(1, 3));
    QCOMPARE(g->settings()[103], QStringLiteral("12:00:00"));
    // The value taken out lies on the axis, joined to neither neighbour.
    QWidget *pct = child<QWidget>(g, "pct_g1");
    const QImage img = grabbed(pct);
    QCOMPARE(img.pixel(120, 50), qRgb(0, 0, 0));
    QVERIFY(colour_near(img, x_first, 60, qRgb(0, 255, 0), 2));
    press(pct, Qt::LeftButton, x_second);
    QCOMPARE(child<QLineEdit>(g, "txt_g1_a1")->text(), QStringLiteral("xxxx"));
    QCOMPARE(child<QLineEdit>(g, "txt_g1_a1")->palette().color(QPalette::Base),
             QWidget().palette().color(QPalette::Base));
    QCOMPARE(child<QLabel>(g, "lbl_rem_g1")->text(), QString());
    g->grab().save(out_folder() + QStringLiteral("/frm_graph2_iks.png"));
    // The rows stay the owner's: let go of there, the window still reads them.
    accepted.reset();
    set = {};
    press(pct, Qt::LeftButton, x_first);
    QCOMPARE(child<QLineEdit>(g, "txt_g1_a1")->text(), QStringLiteral("18"));
    g->close();
    // The opener takes the control back; the main window stays as the opener left it.
    QVERIFY(opener.isEnabled());
    QVERIFY(!s.w->isEnabled());
    QVERIFY(!QFileInfo::exists(s.ini()));
    QCOMPARE(graph_settings::read(s.folder.file(graph_settings::iks_file)).lines[98], QStringLiteral("1"));
    // With its opener gone from the screen, the close gives the control to the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!s.w->graphs().window());
    opener.hide();
    s.w->graphs().open_controller({std::make_shared<const std::vector<iks_rows::Row>>(), set.channels},
                                  &opener);
    QVERIFY(s.w->graphs().window());
    s.w->graphs().window()->close();
    QVERIFY(s.w->isEnabled());
}

// A year of measurements every five minutes, as a controller's data file holds them: the
// temperature at 10 but 20 through the week from 2 July, the pH at 7.5. Both graphs, with their
// tolerance dots, show every row; a press anywhere reads the row drawn there.
void TestFrmGraph2::iks_mode_a_year_of_measurements() {
    Session s;
    s.w->setEnabled(false);
    QWidget opener;
    opener.show();
    constexpr int rows = 365 * 288;
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    const QDate hot_from(2025, 7, 2), hot_to(2025, 7, 8);
    QByteArray file = " " + QByteArray::number(rows) + " \r\n";
    file += "Datum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tKH\tCa\tMg\tFichier\t\r\n";
    for (int r = 0; r < rows; ++r) {
        const QDateTime at = start.addSecs(qint64(r) * 300);
        const bool hot = at.date() >= hot_from && at.date() <= hot_to;
        file += at.toString(QStringLiteral("yyyy/MM/dd\tHH:mm:ss\t")).toLatin1() + (hot ? "20" : "10") +
                "\t7.5\t\t\t\t\t\t\tyear.iks\t\r\n";
    }
    iks_data_file::ReadResult read = iks_data_file::parse(file, QStringLiteral("year.da1"));
    QCOMPARE(read.status, iks_data_file::Status::ok);
    QCOMPARE(int(read.contents.rows.size()), rows);
    iks_rows::AcceptedSet set;
    set.rows = std::make_shared<const std::vector<iks_rows::Row>>(std::move(read.contents.rows));
    for (int k = 0; k < iks_rows::channel_count; ++k)
        set.channels[k] = read.contents.titles[k + 2];
    // Series 1 (graph 1) the temperature in blue, series 9 (graph 2) the pH, each within [5, 15],
    // tolerance dots on in both graphs.
    QStringList l = graph_settings::default_lines();
    l.prepend(QString());
    l[5] = l[6] = QStringLiteral("1");
    for (const auto &[series, parameter] : {std::pair{1, 1}, std::pair{9, 2}}) {
        l[graph_settings::parameter_line(series)] = QString::number(parameter);
        l[graph_settings::maximum_line(series)] = QStringLiteral("15");
        l[graph_settings::minimum_line(series)] = QStringLiteral("5");
        l[graph_settings::visibility_line(series)] = QStringLiteral("1");
    }
    l[graph_settings::colour_line(1)] = QStringLiteral("16711680");
    QVERIFY(graph_settings::write(s.folder.file(graph_settings::iks_file), l));
    s.w->graphs().open_controller(set, &opener);
    frm_graph2 *g = s.w->graphs().window();
    QVERIFY(g);
    QVERIFY(child<QGroupBox>(g, "fra_g1_valeurs")->title().contains(QStringLiteral(" 105120 ")));
    QVERIFY(child<QGroupBox>(g, "fra_g2_valeurs")->title().contains(QStringLiteral(" 105120 ")));
    // The axis spans the year, 31,535,700 seconds over 800 pixels: the hot week lies from x 420
    // to 435. The temperature's scale is 11 (230 / 20, its whole part): 10 is drawn at y 130, 20
    // at y 20.
    QWidget *pct1 = child<QWidget>(g, "pct_g1");
    const QImage one = grabbed(pct1);
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
    for (const int x : {30, 100, 200, 300, 400, 500, 600, 700, 800}) {
        QVERIFY2(colour_near(one, x, 130, blue, 1) || colour_near(one, x, 130, green, 1),
                 qPrintable(QString::number(x)));
        QCOMPARE(one.pixel(x, 20), black);
    }
    QVERIFY(colour_near(one, 300, 130, green, 2));
    for (const int x : {421, 428, 434})
        QVERIFY2(colour_near(one, x, 20, red, 4), qPrintable(QString::number(x)));
    QCOMPARE(one.pixel(428, 130), black);
    // The pH's scale is 30 (230 / 7.5, its whole part): drawn at y 15, every dot green.
    const QImage two = grabbed(child<QWidget>(g, "pct_g2"));
    for (const int x : {30, 300, 428, 800})
        QVERIFY2(colour_near(two, x, 15, green, 2), qPrintable(QString::number(x)));
    QVERIFY(!colour_near(two, 428, 15, red, 6));
    // A press reads the row drawn under it, in both graphs.
    press(pct1, Qt::LeftButton, 428);
    QCOMPARE(child<QLineEdit>(g, "txt_g1_a1")->text(), QStringLiteral("20"));
    QCOMPARE(child<QLineEdit>(g, "txt_g1_a1")->palette().color(QPalette::Base), QColor(red));
    const QString day = child<QLineEdit>(g, "txt_g1_date")->text();
    QVERIFY2(day.contains(QStringLiteral("07")) && day.contains(QStringLiteral("2025")), qPrintable(day));
    press(pct1, Qt::LeftButton, 200);
    QCOMPARE(child<QLineEdit>(g, "txt_g1_a1")->text(), QStringLiteral("10"));
    press(child<QWidget>(g, "pct_g2"), Qt::LeftButton, 428);
    QCOMPARE(child<QLineEdit>(g, "txt_g2_a1")->text(), QStringLiteral("7.5"));
    g->close();
    QVERIFY(opener.isEnabled());
}

QTEST_MAIN(TestFrmGraph2)
#include "tst_frm_graph2.moc"
