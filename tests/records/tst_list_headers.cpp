// The column headers of the seven record lists, in every shipped language: each column keeps the
// width its list gives it, and resting the mouse on a header shows the whole header, count and
// all, however much of it the column shows.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#include "analyses/analysis_fixtures.h"
#include "kinds/kind_page_fixtures.h"
#include "platform/core/paths.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/program.h"

using namespace kind_page_fixtures;

namespace {

// Every kind of record in one pond, as earlier versions wrote them; dated today, so that no
// period filter leaves them out.
QStringList every_kind() {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QStringList lines = records();
    lines += analysis_fixtures::analysis(today, QStringLiteral("09:30:00"), QStringLiteral("Skimmer"),
                                         pond_name, {{1, QStringLiteral("18")}});
    lines += analysis_fixtures::logbook(today, QStringLiteral("Poissons"), QStringLiteral("Nourriture"),
                                        pond_name);
    lines += analysis_fixtures::disease(today, QStringLiteral("Kohaku"), QStringLiteral("Points blancs"),
                                        QStringLiteral("Ichthyo"), pond_name);
    return lines;
}

// The widths of the shown columns of each list, in pixels, for one pond and for all ponds.
struct Page {
    const char *button;
    QList<int> one_pond;
    QList<int> all_ponds;
};
const QList<int> analysis_widths = {83, 88, 146, 78, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37};
const Page pages[] = {
    {"cmd_poisson", {150, 100, 200, 100, 75, 150, 75}, {150, 100, 200, 100, 75, 150, 75}},
    {"cmd_plante", {165, 150, 250, 75, 60, 150}, {165, 150, 250, 75, 60, 150}},
    {"cmd_matériel", {150, 150, 150, 200, 80, 120}, {150, 150, 150, 200, 80, 120}},
    {"cmd_analyse", analysis_widths, analysis_widths},
    {"cmd_logbook", {150, 150, 150, 420}, {150, 150, 150, 270, 150}},
    {"cmd_étang", {300, 150, 100, 100, 100, 100}, {300, 150, 100, 100, 100, 100}},
    {"cmd_maladie", {100, 150, 200, 400}, {100, 150, 200, 400}},
};

// The tool tip shown when the mouse rests on the header of `section`; empty for none.
QString tool_tip(QHeaderView *h, int section) {
    QToolTip::hideText();
    const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
    QHelpEvent rest(QEvent::ToolTip, at, h->viewport()->mapToGlobal(at));
    QApplication::sendEvent(h->viewport(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Whether the header text of `section` fits in its column, as the style lays a header out.
bool fits(QHeaderView *h, int section) {
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.section = section;
    opt.text = h->model()->headerData(section, Qt::Horizontal).toString();
    opt.fontMetrics = h->fontMetrics();
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() == section)
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width() <=
           h->sectionSize(section);
}

} // namespace

class TestListHeaders : public QObject {
    Q_OBJECT
private slots:
    void headers_keep_their_widths_and_show_whole_data();
    void headers_keep_their_widths_and_show_whole();
    void sort_arrow_only_where_a_click_sorts_data();
    void sort_arrow_only_where_a_click_sorts();
};

void TestListHeaders::headers_keep_their_widths_and_show_whole_data() {
    language_rows("language");
}

void TestListHeaders::headers_keep_their_widths_and_show_whole() {
    QFETCH(QString, language);
    const QString lng = paths::find_resource(language + QStringLiteral(".lng"));
    QVERIFY(!lng.isEmpty());
    Session s(every_kind(), {{2, lng}});
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeView *list = control<QTreeView>(w, "ListView1");
    QHeaderView *h = list->header();
    QComboBox *ponds = control<QComboBox>(w, "cbo_nom");
    QStringList faults;
    int cut = 0;
    for (bool all : {false, true}) {
        for (const Page &page : pages) {
            ponds->setCurrentIndex(all ? 0 : ponds->findText(pond_name));
            emit ponds->activated(ponds->currentIndex());
            auto *button = w.findChild<QPushButton *>(QString::fromUtf8(page.button));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(list->model()->rowCount() > 0, page.button);
            const QList<int> &widths = all ? page.all_ponds : page.one_pond;
            QList<int> shown;
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                if (list->isColumnHidden(c)) continue;
                shown << h->sectionSize(c);
                const QString header = list->model()->headerData(c, Qt::Horizontal).toString();
                if (!fits(h, c)) ++cut;
                const QString tip = tool_tip(h, c);
                if (tip != header)
                    faults << QStringLiteral("%1 column %2 \"%3\": tool tip \"%4\"")
                                  .arg(QString::fromUtf8(page.button))
                                  .arg(c + 1)
                                  .arg(header, tip);
            }
            QVERIFY2(shown == widths, page.button);
            if (all && QString::fromUtf8(page.button) == QStringLiteral("cmd_analyse"))
                save_screenshot(list, QStringLiteral("list_headers_analyses_") + language);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
    // The lists do have headers longer than their columns, in every language.
    QVERIFY(cut > 0);
}

void TestListHeaders::sort_arrow_only_where_a_click_sorts_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("sorts"); // whether a header click sorts the list
    QTest::newRow("fish") << "cmd_poisson" << true;
    QTest::newRow("logbook") << "cmd_logbook" << true;
    QTest::newRow("analyses") << "cmd_analyse" << false;
}

// The header shows a sort arrow only on the lists a click on it sorts: the analyses keep their
// own order, newest first, whatever is clicked.
void TestListHeaders::sort_arrow_only_where_a_click_sorts() {
    QFETCH(QString, button);
    QFETCH(bool, sorts);
    QStringList lines = every_kind();
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    lines += analysis_fixtures::analysis(yesterday, QStringLiteral("08:00:00"), QStringLiteral("Bassin"),
                                         pond_name, {{1, QStringLiteral("25")}});
    Session s(lines);
    QVERIFY(s.loaded);
    frm_merovandilstek &w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeView *list = control<QTreeView>(w, "ListView1");
    QHeaderView *h = list->header();
    QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(list->model()->rowCount() > 0);
    QCOMPARE(h->isSortIndicatorShown(), sorts);
    auto rows = [&] {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->index(r, 0).data().toString() +
                       list->model()->index(r, 2).data().toString();
        return out;
    };
    const QStringList before = rows();
    const int column = 2;
    for (int click = 0; click < 2; ++click) {
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(h->isSortIndicatorShown(), sorts);
        if (sorts)
            QCOMPARE(h->sortIndicatorSection(), column);
        else
            QCOMPARE(rows(), before);
    }
    save_screenshot(list, QStringLiteral("list_sort_arrow_") + button);
}

QTEST_MAIN(TestListHeaders)
#include "tst_list_headers.moc"
