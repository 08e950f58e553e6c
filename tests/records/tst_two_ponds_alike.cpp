// Two ponds whose whole names differ are two ponds, however alike the selector's box would show
// them: names that differ only past their 30th character (the pond's line 1 holds 30 of them,
// its line 19 and its records' owners the whole name, as earlier versions wrote them), or by a line
// feed where the other has a blank. Modify, rename and Delete of one leave the other and its
// records as they are; the selector shows two entries, each listing its own pond's records.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "language/language_texts.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// The records' first lines: pond A, pond B, then A's fish, B's fish, A's plant, B's plant.
constexpr int pond_a = 1, pond_b = 21, fish_a = 41, fish_b = 61, plant_a = 81, plant_b = 101;
constexpr int records_count = 6;

QStringList two_ponds(const QString &a, const QString &b) {
    // Line 1 keeps 30 characters of a name, line 19 and the owners keep it whole. The pond's
    // lines hold what its sheet shows, so that an Accept has no empty line to fill.
    auto pond = [](const QString &name) {
        return record(record_layout::pond, {{1, name.left(30)},
                                            {2, QStringLiteral("12000")},
                                            {3, QStringLiteral("Naturel")},
                                            {4, QStringLiteral("35.5")},
                                            {5, QStringLiteral("14/05/2011")},
                                            {6, QStringLiteral("1")},
                                            {9, QStringLiteral("France")},
                                            {12, QStringLiteral("http://example.org#Notre site")},
                                            {10, QStringLiteral("Bretagne")},
                                            {18, header()},
                                            {19, name}});
    };
    auto fish = [](const QString &name, const QString &owner) {
        return record(record_layout::fish,
                      {{3, name}, {15, QStringLiteral("10-15 cm")}, {18, header(guid_b)}, {19, owner}});
    };
    auto plant = [](const QString &name, const QString &owner) {
        return record(record_layout::plant, {{1, name}, {18, header(guid_b)}, {19, owner}});
    };
    return pond(a) + pond(b) + fish(QStringLiteral("Koi A"), a) + fish(QStringLiteral("Koi B"), b) +
           plant(QStringLiteral("Iris A"), a) + plant(QStringLiteral("Iris B"), b);
}

void add_pairs() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("names differing past the 30th character")
        << QStringLiteral("Bassin de la maison de campagne Nord")
        << QStringLiteral("Bassin de la maison de campagne Sud");
    QTest::newRow("a line feed against a blank")
        << QStringLiteral("Bassin du jardin") << QStringLiteral("Bassin du\njardin");
    QTest::newRow("two short names (control)")
        << QStringLiteral("Bassin Nord") << QStringLiteral("Bassin Sud");
}

struct Keeper {
    StartedProgram p;
    QStringList lines;

    explicit Keeper(const QStringList &records) : p(records), lines(records) {
        p.window().activateWindow();
        if (!QTest::qWaitForWindowActive(&p.window())) qFatal("the window did not become active");
    }
    frm_merovandilstek &w() const { return p.window(); }
    void click(const QString &button) const {
        QTest::mouseClick(control<QPushButton>(w(), button), Qt::LeftButton);
    }
    QAbstractItemView *list() const { return control<QAbstractItemView>(w(), "ListView1"); }
    void click_row(qsizetype first) const {
        const int row = w().list().row_of(first);
        if (row < 0) qFatal("no row lists the record at %lld", static_cast<long long>(first));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row, 0)).center());
    }
    // The pond at `first` shown on the pond page.
    void open_pond(int first) const {
        click(QStringLiteral("cmd_étang"));
        click_row(first);
        if (w().shown().index_fiche() != first) qFatal("the pond is not shown");
    }
    QComboBox *selector() const { return control<QComboBox>(w(), "cbo_nom"); }
    QStringList entries() const {
        QStringList out;
        for (int k = 0; k < selector()->count(); ++k)
            out << selector()->itemText(k);
        return out;
    }
    // Entry `entry` of the selector chosen as the user chooses it: the list opened, a click on it.
    void choose(int entry) const {
        QComboBox *c = selector();
        c->showPopup();
        QAbstractItemView *v = c->view();
        QTRY_VERIFY(v->isVisible());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(entry, 0)).center());
        QTRY_VERIFY(!v->isVisible());
    }
    // The records the list shows, by their first lines, in the list's order.
    QList<qsizetype> listed() const {
        QList<qsizetype> out;
        for (qsizetype first = 1; first <= w().records().end(); first += 20)
            if (w().list().row_of(first) >= 0) out << first;
        return out;
    }
    void save() const {
        click(QStringLiteral("cmd_sortir_sauver"));
        QVERIFY(w().records().data_sauvegardé());
        QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
    }
    QByteArray saved() const { return read_file(p.data_path()); }
};

} // namespace

class TestTwoPondsAlike : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void modify_unchanged_writes_the_file_as_read_data() { add_pairs(); }
    void modify_unchanged_writes_the_file_as_read();
    void rename_moves_its_own_records_only_data() { add_pairs(); }
    void rename_moves_its_own_records_only();
    void delete_leaves_the_other_pond_data() { add_pairs(); }
    void delete_leaves_the_other_pond();
    void selector_and_lists_tell_the_ponds_apart_data() { add_pairs(); }
    void selector_and_lists_tell_the_ponds_apart();
};

// Each pond shown on the pond page, Modify, Accept with nothing changed, Save: the file is
// written as it was read.
void TestTwoPondsAlike::modify_unchanged_writes_the_file_as_read() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    Keeper x(two_ponds(a, b));
    for (int pond : {pond_a, pond_b}) {
        x.open_pond(pond);
        x.click(QStringLiteral("cmd_modifier"));
        x.click(QStringLiteral("cmd_accepter"));
        QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
        x.save();
        QVERIFY2(x.saved() == data_file_bytes(x.lines),
                 qPrintable(first_difference(data_file_bytes(x.lines), x.saved())));
    }
}

// Pond A renamed on the pond page: its own lines and its records' owners take the new name;
// pond B and its records stay as they were.
void TestTwoPondsAlike::rename_moves_its_own_records_only() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    Keeper x(two_ponds(a, b));
    x.open_pond(pond_a);
    x.click(QStringLiteral("cmd_modifier"));
    QLineEdit *name = x.selector()->lineEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    const QString renamed = QStringLiteral("Bassin Est");
    QTest::keyClicks(name, renamed);
    x.click(QStringLiteral("cmd_accepter"));
    QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
    x.save();

    QStringList expected = x.lines;
    for (int first : {pond_a, fish_a, plant_a})
        expected[first - 1 + 19] = renamed;
    expected[pond_a] = renamed;
    QVERIFY2(x.saved() == data_file_bytes(expected),
             qPrintable(first_difference(data_file_bytes(expected), x.saved())));
}

// Pond A deleted: its records are filed under no pond; pond B and its records stay as they were.
void TestTwoPondsAlike::delete_leaves_the_other_pond() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    Keeper x(two_ponds(a, b));
    x.open_pond(pond_a);
    when_modal<Dialog>([](Dialog *d) { control<QPushButton>(*d, "OKButton")->click(); });
    x.click(QStringLiteral("cmd_supprimer"));
    QCOMPARE(x.w().records().nb_fiches(), records_count - 1);
    x.save();

    QStringList expected = x.lines;
    const QString no_pond = x.w().texts().at(96);
    for (int first : {fish_a, plant_a})
        expected[first - 1 + 19] = no_pond;
    expected = expected.mid(0, pond_a - 1) + expected.mid(pond_a - 1 + 20);
    QVERIFY2(x.saved() == data_file_bytes(expected),
             qPrintable(first_difference(data_file_bytes(expected), x.saved())));
}

// The fish page's selector shows two entries that read differently; each chosen lists its own
// pond's fish and plants; a fish added under B is filed under B's whole name.
void TestTwoPondsAlike::selector_and_lists_tell_the_ponds_apart() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    Keeper x(two_ponds(a, b));
    x.click(QStringLiteral("cmd_poisson"));
    const QStringList entries = x.entries();
    QCOMPARE(entries.size(), 3);
    QVERIFY2(entries.at(1) != entries.at(2), qPrintable(entries.at(1)));
    for (const QString &e : entries.mid(1))
        QVERIFY(e.size() <= 30);
    QCOMPARE(x.selector()->currentIndex(), 1);
    QCOMPARE(x.listed(), (QList<qsizetype>{fish_a}));

    x.choose(2);
    QCOMPARE(x.selector()->currentText(), entries.at(2));
    QCOMPARE(x.listed(), (QList<qsizetype>{fish_b}));
    x.click(QStringLiteral("cmd_plante"));
    QCOMPARE(x.selector()->currentText(), entries.at(2));
    QCOMPARE(x.listed(), (QList<qsizetype>{plant_b}));
    x.choose(1);
    QCOMPARE(x.listed(), (QList<qsizetype>{plant_a}));

    // A fish added while B is chosen is B's.
    x.click(QStringLiteral("cmd_poisson"));
    x.choose(2);
    x.click(QStringLiteral("cmd_ajouter"));
    QLineEdit *fish_name = control<QComboBox>(x.w(), "cbo_tab1_3")->lineEdit();
    QTest::mouseClick(fish_name, Qt::LeftButton);
    QTest::keyClicks(fish_name, QStringLiteral("Shiro"));
    x.click(QStringLiteral("cmd_accepter"));
    QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
    QCOMPARE(x.w().records().nb_fiches(), records_count + 1);
    QCOMPARE(x.w().records().text(20 * records_count + 1 + 19), b);
    QCOMPARE(x.listed(), (QList<qsizetype>{fish_b, 20 * records_count + 1}));
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestTwoPondsAlike t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_two_ponds_alike.moc"
