// The main window from the keyboard alone: Return and Enter press the button that holds the
// keyboard as Space and a click do, Add on the pond page starts on the pond's name, the space bar
// and Return on the list's row pick it as a click does, the arrow keys go on from the row picked,
// a name typed on the list finds its row past the blanks in it, and the analysis chart opens the
// graphs from the keyboard as it does under a click.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "../analyses/analysis_fixtures.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "language/language_texts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString nord = QStringLiteral("Bassin Nord");

// A pond, three fish and two analyses of it.
QStringList garden() {
    QStringList r = record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}});
    for (const char *name : {"Asagi", "Bekko", "Chagoi"})
        r += record(record_layout::fish,
                    {{1, "Koi"}, {3, QString::fromUtf8(name)}, {18, header()}, {19, nord}});
    r += analysis_fixtures::analysis(QStringLiteral("02/01/2024"), QStringLiteral("10:00:00"),
                                     QStringLiteral("Skimmer"), nord, {{1, QStringLiteral("18")}});
    r += analysis_fixtures::analysis(QStringLiteral("03/01/2024"), QStringLiteral("10:00:00"),
                                     QStringLiteral("Skimmer"), nord, {{1, QStringLiteral("20")}});
    return r;
}

// Fish whose names hold blanks, as a keeper names them.
QStringList named_fish() {
    QStringList r = record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}});
    for (const char *name : {"Big Blue", "Big Red", "Bigfin", "Blue"})
        r += record(record_layout::fish,
                    {{1, "Koi"}, {3, QString::fromUtf8(name)}, {18, header()}, {19, nord}});
    return r;
}

// The program started on the garden, its window active.
struct Keeper {
    StartedProgram p;

    explicit Keeper(const QStringList &records = garden()) : p(records) {
        frm_merovandilstek &w = p.window();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
    }
    ~Keeper() {
        if (frm_graph2 *g = w().graphs().window()) g->close();
    }
    frm_merovandilstek &w() const { return p.window(); }
    QWidget *area() const { return w().centralWidget(); }
    QTreeView *list() const { return control<QTreeView>(w(), "ListView1"); }
    QPushButton *button(const QString &name) const { return control<QPushButton>(w(), name); }
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void click_row(int row) const {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row, 0)).center());
    }
    // A user's step: a button clicked, or "row n" for a click on the list's row n.
    void step(const QString &what) const {
        if (what.startsWith(QStringLiteral("row ")))
            click_row(what.mid(4).toInt());
        else
            click(what);
    }

    QWidget *focused() const { return focused_child(area()); }
    QString focused_name() const { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        press_key(key, modifiers);
    }
    // Tab until the control named `name` holds the keyboard; false when it never does within a
    // round of the whole window.
    bool tab_to(const QString &name) const {
        for (int k = 0; k < 150 && focused_name() != name; ++k)
            press(Qt::Key_Tab);
        return focused_name() == name;
    }

    // What the window shows of the records and the editor, to compare one way of pressing a
    // button with another.
    QStringList seen() const {
        const ShownRecord &s = w().shown();
        QStringList l;
        l << QStringLiteral("page %1").arg(int(s.current_kind()))
          << QStringLiteral("record %1").arg(s.index_fiche())
          << QStringLiteral("adding %1").arg(s.ajout_en_cours())
          << QStringLiteral("modifying %1").arg(s.modification_en_cours())
          << QStringLiteral("records %1").arg(w().records().nb_fiches())
          << QStringLiteral("saved %1").arg(w().records().data_sauvegardé())
          << QStringLiteral("rows %1").arg(list()->model()->rowCount());
        for (const char *b : {"cmd_ajouter", "cmd_modifier", "cmd_accepter", "cmd_annuler", "cmd_supprimer",
                              "cmd_sortir_sauver"})
            l << QStringLiteral("%1 %2")
                     .arg(QString::fromUtf8(b))
                     .arg(button(QString::fromUtf8(b))->isEnabled());
        return l;
    }
    int selected_row() const {
        const QModelIndexList rows = list()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    bool graphs_open() const { return w().graphs().window() && w().graphs().window()->isVisible(); }
};

} // namespace

class TestEditorKeys : public QObject {
    Q_OBJECT
private slots:
    void return_presses_the_focused_button_data();
    void return_presses_the_focused_button();
    void add_on_the_pond_page_starts_on_the_name();
    void keys_on_the_row_after_accept_data();
    void keys_on_the_row_after_accept();
    void first_down_in_a_list_built_anew();
    void typed_name_goes_on_past_a_blank_data();
    void typed_name_goes_on_past_a_blank();
    void chart_keys_open_the_graphs_data();
    void chart_keys_open_the_graphs();
};

void TestEditorKeys::return_presses_the_focused_button_data() {
    QTest::addColumn<QStringList>("before"); // the steps that make the button usable
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("pond page, Return") << QStringList() << "cmd_étang" << int(Qt::Key_Return);
    QTest::newRow("Add, Return") << QStringList() << "cmd_ajouter" << int(Qt::Key_Return);
    QTest::newRow("Add, Enter") << QStringList() << "cmd_ajouter" << int(Qt::Key_Enter);
    QTest::newRow("Modify, Return") << QStringList{"row 1"} << "cmd_modifier" << int(Qt::Key_Return);
    QTest::newRow("Accept, Enter") << QStringList{"row 1", "cmd_modifier"} << "cmd_accepter"
                                   << int(Qt::Key_Enter);
    QTest::newRow("Cancel, Return") << QStringList{"cmd_ajouter"} << "cmd_annuler" << int(Qt::Key_Return);
    QTest::newRow("Save, Return") << QStringList{"cmd_ajouter", "cmd_annuler"} << "cmd_sortir_sauver"
                                  << int(Qt::Key_Return);
}

// The button is reached with Tab and pressed with the key: the window then shows what it shows
// after a click on the same button, in a program brought to the same point.
void TestEditorKeys::return_presses_the_focused_button() {
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(int, key);
    QStringList clicked;
    {
        Keeper x;
        for (const QString &s : before)
            x.step(s);
        x.click(button);
        clicked = x.seen();
    }
    Keeper x;
    for (const QString &s : before)
        x.step(s);
    const QStringList unpressed = x.seen();
    QVERIFY(unpressed != clicked);
    QVERIFY2(x.tab_to(button), qPrintable(x.focused_name()));
    // Tab alone changed nothing.
    QCOMPARE(x.seen(), unpressed);
    // The keypad's Enter comes with the keypad modifier.
    x.press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(x.seen(), clicked);
}

// Add on the pond page leaves the keyboard on the pond's name, the selector at the top, its
// prompt selected, so that the name typed replaces it.
void TestEditorKeys::add_on_the_pond_page_starts_on_the_name() {
    Keeper x;
    x.click(QStringLiteral("cmd_étang"));
    x.click(QStringLiteral("cmd_ajouter"));
    QVERIFY(x.w().shown().ajout_en_cours());
    QCOMPARE(x.focused_name(), QStringLiteral("cbo_nom"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bassin Sud"));
    QCOMPARE(x.w().pond_selector().text(), QStringLiteral("Bassin Sud"));
}

void TestEditorKeys::keys_on_the_row_after_accept_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space bar") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// A fish picked, modified and accepted: its row stays selected and Modify off until the row is
// picked again. The key on the row picks it as a click does (the record shown, Modify on), and
// Down then goes on to the row below it.
void TestEditorKeys::keys_on_the_row_after_accept() {
    QFETCH(int, key);
    Keeper x;
    x.click(QStringLiteral("cmd_poisson"));
    QCOMPARE(x.list()->model()->rowCount(), 3);
    x.click_row(1);
    const int picked = x.w().shown().index_fiche();
    QVERIFY(picked > 0);
    x.click(QStringLiteral("cmd_modifier"));
    x.click(QStringLiteral("cmd_accepter"));
    QVERIFY(!x.w().shown().modification_en_cours());
    QCOMPARE(x.selected_row(), 1);
    QVERIFY(!x.button(QStringLiteral("cmd_modifier"))->isEnabled());
    QVERIFY(x.tab_to(QStringLiteral("ListView1")));
    QCOMPARE(x.selected_row(), 1);
    x.press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(x.selected_row(), 1);
    QCOMPARE(x.w().shown().index_fiche(), picked);
    QVERIFY(x.button(QStringLiteral("cmd_modifier"))->isEnabled());
    x.press(Qt::Key_Down);
    QCOMPARE(x.selected_row(), 2);
    QCOMPARE(x.w().list().record_at(2), qsizetype(x.w().shown().index_fiche()));
}

// A fish added: the list is built anew with no row picked, and the first Down from the keyboard
// picks the first row, the next one the second.
void TestEditorKeys::first_down_in_a_list_built_anew() {
    Keeper x;
    x.click(QStringLiteral("cmd_poisson"));
    x.click(QStringLiteral("cmd_ajouter"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Doitsu"));
    x.click(QStringLiteral("cmd_accepter"));
    QCOMPARE(x.list()->model()->rowCount(), 4);
    QCOMPARE(x.selected_row(), -1);
    QVERIFY(x.tab_to(QStringLiteral("ListView1")));
    x.press(Qt::Key_Down);
    QCOMPARE(x.selected_row(), 0);
    QCOMPARE(x.w().list().record_at(0), qsizetype(x.w().shown().index_fiche()));
    x.press(Qt::Key_Down);
    QCOMPARE(x.selected_row(), 1);
    QCOMPARE(x.w().list().record_at(1), qsizetype(x.w().shown().index_fiche()));
}

void TestEditorKeys::typed_name_goes_on_past_a_blank_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("second word") << "Big R"
                                 << "Big Red";
    QTest::newRow("second word, first row") << "Big B"
                                            << "Big Blue";
    QTest::newRow("one word") << "Bigf"
                              << "Bigfin";
    QTest::newRow("blank at the end") << "Big "
                                      << "Big Blue";
}

// A name typed on the fish list, blanks included, finds its row, whose record is shown: the blank
// is part of the name typed, never a pick that ends the search.
void TestEditorKeys::typed_name_goes_on_past_a_blank() {
    QFETCH(QString, typed);
    QFETCH(QString, found);
    Keeper x(named_fish());
    x.click(QStringLiteral("cmd_poisson"));
    QCOMPARE(x.list()->model()->rowCount(), 4);
    auto row_of = [&x](const QString &name) {
        for (int r = 0; r < x.list()->model()->rowCount(); ++r)
            if (x.list()->model()->index(r, 0).data().toString() == name) return r;
        return -1;
    };
    x.click_row(row_of(QStringLiteral("Blue")));
    QVERIFY(x.tab_to(QStringLiteral("ListView1")));
    QTest::keyClicks(QApplication::focusWidget(), typed);
    const int row = row_of(found);
    QVERIFY(row >= 0);
    QCOMPARE(x.list()->model()->index(x.selected_row(), 0).data().toString(), found);
    QCOMPARE(x.list()->currentIndex().row(), row);
    QCOMPARE(x.w().shown().index_fiche(), int(x.w().list().record_at(row)));
    QVERIFY(x.button(QStringLiteral("cmd_modifier"))->isEnabled());
}

void TestEditorKeys::chart_keys_open_the_graphs_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space bar") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// The analysis chart, reached with Tab, opens the graphs of the analyses with the key as with a
// click.
void TestEditorKeys::chart_keys_open_the_graphs() {
    QFETCH(int, key);
    Keeper x;
    x.click(QStringLiteral("cmd_analyse"));
    QVERIFY(control<QWidget>(x.w(), "MSChart1")->isVisible());
    QVERIFY(!x.graphs_open());
    QVERIFY2(x.tab_to(QStringLiteral("MSChart1")), qPrintable(x.focused_name()));
    x.press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(x.graphs_open());
    QCOMPARE(x.w().graphs().window()->windowTitle(), x.w().texts().at(294));
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    // A name typed on a list is searched for while its keys come within this interval; the
    // tests' keys come as fast as a loaded machine lets them, which must not end a search.
    QApplication::setKeyboardInputInterval(60000);
    TestEditorKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_editor_keys.moc"
