// The record list paints its cells and sizes its header exactly as Qt's own item delegate and
// header would: the list of the started window is grabbed as the program paints it, then with
// Qt's stock delegate (and header measure) put in its place, and the two pictures must agree
// pixel for pixel, over texts that fit, texts cut with "…", empty cells, accented letters and
// the Windows-1252 signs beyond Latin-1, red and marked rows, the selection with and without the
// focus, the Down key, scrolling and sorting, and every list in every shipped language.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtTest>

#include "analyses/analysis_fixtures.h"
#include "kinds/kind_page_fixtures.h"
#include "platform/core/paths.h"
#include "records/record_fixtures.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/list_header.h"
#include "window/frm_merovandilstek.h"

namespace {

using kind_page_fixtures::pond_name;

// The list as the user sees it once the events a click or a key left behind (the view's own
// layout, its scroll bars) have run.
QImage painted(QTreeView *list) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return list->grab().toImage();
}

// The list as the program paints it and as Qt's stock delegate paints the same rows, in the same
// state; the pictures are kept in the build tree under `name` when they differ.
QString compare_with_stock(QTreeView *list, const QString &name) {
    QAbstractItemDelegate *own = list->itemDelegate();
    const QImage picture = painted(list);
    QStyledItemDelegate stock;
    list->setItemDelegate(&stock);
    const QImage reference = painted(list);
    list->setItemDelegate(own);
    const QString found = picture_difference(picture, reference);
    if (!found.isEmpty()) {
        picture.save(QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT "/") + name + QStringLiteral("_own.png"));
        reference.save(QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT "/") + name + QStringLiteral("_stock.png"));
    }
    return found;
}

// A header measured by Qt's header alone.
class StockMeasuredHeader : public ListHeader {
public:
    using ListHeader::ListHeader;
    QSize sizeHint() const override { return QHeaderView::sizeHint(); }
};

// A fish of the pond, its lines given; the rest as the fish page fixtures write them.
QStringList fish(const QString &name, const QString &variety, const QString &colour = QString(),
                 const QString &price = QStringLiteral("12"), const QString &retailer = QString(),
                 const QString &size = QString(), bool gone = false) {
    return fixtures::record(QStringLiteral("POISSON"), {{1, variety},
                                                        {2, colour},
                                                        {3, name},
                                                        {4, QStringLiteral("01/06/2012")},
                                                        {5, price},
                                                        {6, retailer},
                                                        {9, gone ? QStringLiteral("1") : QStringLiteral("0")},
                                                        {15, size},
                                                        {18, fixtures::header()},
                                                        {19, pond_name}});
}

// The pond and its fish: the case's fish first, then enough plain ones for the list to scroll.
QStringList pond_with(const QStringList &case_fish) {
    QStringList lines = fixtures::record(QStringLiteral("ETANG"), {{1, pond_name},
                                                                   {2, "10000"},
                                                                   {4, "12"},
                                                                   {6, "80"},
                                                                   {10, "Bretagne"},
                                                                   {18, fixtures::header()},
                                                                   {19, pond_name}});
    lines += case_fish;
    for (int k = 1; k <= 40; ++k)
        lines += fish(QStringLiteral("Orfe %1").arg(k, 2, 10, QChar('0')), QStringLiteral("Dorée"),
                      QStringLiteral("Jaune"), QString::number(k), QStringLiteral("Jardinerie"),
                      QStringLiteral("10-15 cm"));
    return lines;
}

// Every kind of record in one pond, dated today so that no period filter leaves them out.
QStringList every_kind() {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QStringList lines = kind_page_fixtures::records();
    lines += analysis_fixtures::analysis(today, QStringLiteral("09:30:00"), QStringLiteral("Skimmer"),
                                         pond_name, {{1, QStringLiteral("18")}});
    lines += analysis_fixtures::logbook(today, QStringLiteral("Poissons"), QStringLiteral("Nourriture"),
                                        pond_name);
    lines += analysis_fixtures::disease(today, QStringLiteral("Kohaku"), QStringLiteral("Points blancs"),
                                        QStringLiteral("Ichthyo"), pond_name);
    return lines;
}

void choose_pond(frm_merovandilstek &w, bool all) {
    QComboBox *ponds = control<QComboBox>(w, "cbo_nom");
    ponds->setCurrentIndex(all ? 0 : ponds->findText(pond_name));
    emit ponds->activated(ponds->currentIndex());
}

void click_row(QTreeView *list, int row) {
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

void click_header(QTreeView *list, int column) {
    QHeaderView *h = list->header();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

// The divider at the right of `column` dragged by `by` pixels, as the user resizes a column.
void drag_divider(QTreeView *list, int column, int by) {
    QHeaderView *h = list->header();
    const QPoint from(h->sectionViewportPosition(column) + h->sectionSize(column) - 1, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(h->viewport(), from + QPoint(by / 2, 0));
    QTest::mouseMove(h->viewport(), from + QPoint(by, 0));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, from + QPoint(by, 0));
}

} // namespace

class TestRecordListPaint : public QObject {
    Q_OBJECT
private slots:
    void cells_paint_as_qt_paints_them_data();
    void cells_paint_as_qt_paints_them();
    void headers_as_qt_measures_them_data();
    void headers_as_qt_measures_them();
};

void TestRecordListPaint::cells_paint_as_qt_paints_them_data() {
    QTest::addColumn<QStringList>("lines");
    QStringList shorts;
    for (const char *name : {"Koi", "Ide", "Orfe", "Carpe", "Tanche"})
        shorts += fish(QString::fromUtf8(name), QStringLiteral("Kohaku"), QStringLiteral("Rouge"),
                       QStringLiteral("7"), QStringLiteral("Jardinerie"), QStringLiteral("5-10 cm"));
    QTest::newRow("short texts") << pond_with(shorts);

    QStringList cut;
    cut +=
        fish(QStringLiteral("Shubunkin calico de la jardinerie du moulin, élevage de printemps 2012"),
             QStringLiteral("Kohaku Showa Sanke Utsurimono Bekko Asagi Shusui"),
             QStringLiteral("Rouge, blanc et noir avec des reflets bleutés sur le dos et les nageoires"),
             QStringLiteral("123456789.50"), QStringLiteral("Koi Center des étangs de la vallée de la Loire"),
             QStringLiteral("25-30 cm et plus selon la saison"));
    cut += fish(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
                QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMM"), QStringLiteral("Rouge"), QStringLiteral("7"),
                QStringLiteral("Jardinerie"));
    QTest::newRow("texts cut with an ellipsis") << pond_with(cut);

    // Names one narrow letter longer each, from well inside the column to well past it: the
    // last that fits and the first that does not are among them, whatever the style's margins.
    QStringList edge;
    for (int k = 36; k <= 64; ++k)
        edge += fish(QStringLiteral("Koi ") + QString(k, QChar('i')), QString(k / 2 + 20, QChar('l')),
                     QStringLiteral("Rouge"), QString(k / 4, QChar('1')), QString(k, QChar('i')));
    QTest::newRow("texts at the edge of their columns") << pond_with(edge);

    QStringList empty;
    empty += fish(QStringLiteral("Koi"), QString(), QString(), QString(), QString(), QString());
    empty += fish(QString(), QString(), QStringLiteral("Rouge"), QString(), QStringLiteral("Jardinerie"));
    empty += fish(QString(), QString(), QString(), QString(), QString(), QString());
    QTest::newRow("empty cells") << pond_with(empty);

    QStringList accents;
    accents += fish(QStringLiteral("Carpe koï à écailles"), QStringLiteral("Größe Blüte"),
                    QStringLiteral("Ærø Øresund"), QStringLiteral("9"), QStringLiteral("Ñandú çà êtes-vous"),
                    QStringLiteral("5-10 cm"));
    accents += fish(QStringLiteral("ÀÉÎÕÜ àéîõü ÿ"), QStringLiteral("Þórr ðæ"), QStringLiteral("«Rouge» ¿¡"),
                    QStringLiteral("45.5"), QStringLiteral("ß µ ¼ ½ ¾ ±"), QStringLiteral("°"));
    QTest::newRow("accented letters") << pond_with(accents);

    QStringList beyond;
    beyond +=
        fish(QStringLiteral("“Œuvre” – Ÿvette…"), QStringLiteral("Šárka ž ƒ"), QStringLiteral("‰ † ‡ ™ •"),
             QStringLiteral("250"), QStringLiteral("Prix 250 € ‘net’ — ˜ˆ"), QStringLiteral("œ š"));
    QTest::newRow("Windows-1252 signs beyond Latin-1") << pond_with(beyond);

    QStringList blanks;
    blanks += fish(QStringLiteral("   Koi"), QStringLiteral("Kohaku   "), QStringLiteral("Rouge\tblanc"),
                   QStringLiteral("  3"), QStringLiteral("a  b   c"), QStringLiteral(" "));
    QTest::newRow("blanks and tabs") << pond_with(blanks);

    // A line feed alone within a line, as earlier versions kept one in a record's text.
    QStringList breaks;
    breaks += fish(QStringLiteral("Koi\nKohaku"), QStringLiteral("Kohaku\n"), QStringLiteral("\nRouge"),
                   QStringLiteral("7"), QStringLiteral("Jardinerie\ndu moulin"), QStringLiteral("5-10 cm"));
    QTest::newRow("a line feed in a cell") << pond_with(breaks);

    QStringList red;
    red += fish(QStringLiteral("Koi parti"), QStringLiteral("Kohaku"), QStringLiteral("Rouge"),
                QStringLiteral("7"), QStringLiteral("Jardinerie"), QStringLiteral("5-10 cm"), true);
    red += fish(QStringLiteral("Koi resté"), QStringLiteral("Kohaku"), QStringLiteral("Rouge"),
                QStringLiteral("7"), QStringLiteral("Jardinerie"), QStringLiteral("5-10 cm"));
    red += fish(QStringLiteral("Koi parti avec un nom bien trop long pour sa colonne de la liste"),
                QStringLiteral("Kohaku"), QStringLiteral("Rouge"), QStringLiteral("7"),
                QStringLiteral("Jardinerie"), QStringLiteral("5-10 cm"), true);
    QTest::newRow("red rows") << pond_with(red);
}

// Each case is painted as listed, with a row clicked (selected, marked, the current row with the
// focus), with the focus gone to the next control, after the Down key, scrolled down a page,
// sorted by two columns in turn, and, at the end of the list, with the first two columns made
// narrower and then wider by the user: the same texts, already painted once, in rooms of other
// widths.
void TestRecordListPaint::cells_paint_as_qt_paints_them() {
    QFETCH(QStringList, lines);
    // Show-all: the gone fish are listed, in red.
    StartedProgram p(lines, {{5, QStringLiteral("1")}});
    frm_merovandilstek &w = p.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeView *list = control<QTreeView>(w, "ListView1");
    // The list paints through a delegate of its own, or this test compares Qt with itself.
    QVERIFY(QByteArray(list->itemDelegate()->metaObject()->className()) != "QStyledItemDelegate");
    choose_pond(w, false);
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QVERIFY(list->model()->rowCount() > 40);
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QChar(' '), QChar('_'));
    QStringList faults;
    auto check = [&](const char *state) {
        const QString found =
            compare_with_stock(list, QStringLiteral("list_paint_") + tag + QChar('_') +
                                         QString::fromUtf8(state).replace(QChar(' '), QChar('_')));
        if (!found.isEmpty()) faults << QString::fromUtf8(state) + QStringLiteral(": ") + found;
    };
    check("as listed");
    save_screenshot(list, QStringLiteral("list_paint_") + tag);
    click_row(list, 1);
    QCOMPARE(list->currentIndex().row(), 1);
    check("row clicked");
    QTest::keyClick(list, Qt::Key_Tab);
    check("focus elsewhere");
    click_row(list, 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 1);
    check("Down key");
    QScrollBar *bar = list->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY(bar->value() > 0);
    check("scrolled");
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    click_header(list, 0);
    check("sorted by name");
    click_header(list, 1);
    check("sorted by variety");
    // At the end of the list, where the case's own fish come by variety.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QHeaderView *header = list->header();
    const int first_width = header->sectionSize(0), second_width = header->sectionSize(1);
    drag_divider(list, 0, -40);
    drag_divider(list, 1, -25);
    QVERIFY(header->sectionSize(0) < first_width);
    QVERIFY(header->sectionSize(1) < second_width);
    check("columns narrowed");
    drag_divider(list, 0, 90);
    drag_divider(list, 1, 60);
    QVERIFY(header->sectionSize(0) > first_width);
    QVERIFY(header->sectionSize(1) > second_width);
    check("columns widened");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
}

void TestRecordListPaint::headers_as_qt_measures_them_data() {
    language_rows("language");
}

// Every list, for one pond and for all, painted by the program, then with Qt's stock delegate
// and a header measured by Qt alone: the header comes out as high, and the pictures agree.
void TestRecordListPaint::headers_as_qt_measures_them() {
    QFETCH(QString, language);
    const QString lng = paths::find_resource(language + QStringLiteral(".lng"));
    QVERIFY(!lng.isEmpty());
    StartedProgram p(every_kind(), {{2, lng}});
    frm_merovandilstek &w = p.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeView *list = control<QTreeView>(w, "ListView1");
    const char *const buttons[] = {"cmd_poisson", "cmd_plante", "cmd_matériel", "cmd_analyse",
                                   "cmd_logbook", "cmd_étang",  "cmd_maladie"};
    struct Shown {
        QString name;
        QImage picture;
        int header_height;
    };
    QVector<Shown> own;
    auto show_each = [&](auto &&seen) {
        for (bool all : {false, true}) {
            choose_pond(w, all);
            for (const char *button : buttons) {
                QTest::mouseClick(control<QPushButton>(w, QString::fromUtf8(button)), Qt::LeftButton);
                QVERIFY2(list->model()->rowCount() > 0, button);
                seen(QString::fromUtf8(button) +
                     (all ? QStringLiteral(" all ponds") : QStringLiteral(" one pond")));
            }
        }
    };
    show_each([&](const QString &name) { own.push_back({name, painted(list), list->header()->height()}); });
    QVERIFY(own.size() == 14);

    QAbstractItemDelegate *own_delegate = list->itemDelegate();
    QHeaderView *before = list->header();
    auto *stock_header = new StockMeasuredHeader(list);
    stock_header->setSectionsClickable(before->sectionsClickable());
    stock_header->setStretchLastSection(before->stretchLastSection());
    list->setHeader(stock_header);
    // Made after the window was shown, the header stays hidden until told otherwise.
    stock_header->show();
    QStyledItemDelegate stock_delegate;
    list->setItemDelegate(&stock_delegate);
    QStringList faults;
    int k = 0;
    show_each([&](const QString &name) {
        const Shown &o = own.at(k++);
        if (o.name != name) faults << QStringLiteral("%1 shown where %2 was").arg(name, o.name);
        if (o.header_height != list->header()->height())
            faults << QStringLiteral("%1: header %2 px high, Qt's %3 px")
                          .arg(name)
                          .arg(o.header_height)
                          .arg(list->header()->height());
        const QImage reference = painted(list);
        const QString found = picture_difference(o.picture, reference);
        if (!found.isEmpty()) {
            faults << name + QStringLiteral(": ") + found;
            const QString file = QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT "/list_header_") + language +
                                 QChar('_') + QString(name).replace(QChar(' '), QChar('_'));
            o.picture.save(file + QStringLiteral("_own.png"));
            reference.save(file + QStringLiteral("_stock.png"));
        }
    });
    list->setItemDelegate(own_delegate);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
}

QTEST_MAIN(TestRecordListPaint)
#include "tst_record_list_paint.moc"
