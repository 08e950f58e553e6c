/*
 * Drives the main window's pond selector, record sheet boxes and web-link button through a real
 * frm_merovandilstek. Window builds that window in a fresh program folder and loads the French
 * texts. It installs NotingPage objects as the pond and fish pages and, when records are given,
 * writes them to a data file and loads it before showing the window. Most tests call
 * Charge_nom_étangs so the selector lists the ponds, then set the kind and edit state on
 * ShownRecord before acting on the boxes as a user would. Language texts are named by number,
 * written "[n]" in data tables and looked up in the loaded texts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/core/web_link.h"
#include "records/data_file_commands.h"
#include "records/kind_page.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// A page that notes what the selector and the sheet ask of it.
class NotingPage : public KindPage {
public:
    // The kind is fixed at construction. Only open() is counted; building the list, preparing the
    // sheet and displaying do nothing.
    explicit NotingPage(RecordKind kind) : kind_(kind) {}
    RecordKind kind() const override { return kind_; }
    void open() override { ++opened; }
    void build_list() override {}
    void prepare_sheet() override {}
    void display() override {}
    // Times the window opened this page; tests compare it after the user picks a pond.
    int opened = 0;

private:
    RecordKind kind_;
};

// The folder is declared first, so it exists before the window is built and outlives it.
struct Window {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    NotingPage pond_page{RecordKind::pond}, fish_page{RecordKind::fish};

    // With no records the window starts with no data file loaded.
    explicit Window(QStringList records = {}) {
        // The settings are written before the window exists, so charge_ini has a file to read.
        folder.write_settings();
        w = std::make_unique<frm_merovandilstek>();
        w->settings_file().charge_ini();
        // The French texts are loaded so that texts looked up by number, and the expectations
        // built from them, match the loaded language.
        w->texts().set_texts(language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts);
        w->list().set_couleur_liste(QStringLiteral("&HEADFD7"));
        w->placement_boutons();
        // The noting pages are set as the pond and fish pages, so each time the window opens one
        // of them is counted.
        w->set_page(RecordKind::pond, &pond_page);
        w->set_page(RecordKind::fish, &fish_page);
        if (!records.isEmpty()) {
            // A "[96]" line becomes language text 96, so a record's owner can be the loaded
            // no-pond entry.
            for (QString &l : records)
                if (l == "[96]") l = text(96);
            const QString path = folder.file(QStringLiteral("jardin.qvr"));
            write_file(path, data_file_bytes(records));
            w->records().set_chemin_qvr(path);
            // A failed load ends the run at once, since every later check relies on the loaded
            // records.
            if (!w->data_file_commands().Charge_qvr()) qFatal("fixture did not load");
        }
        w->show();
        // Prompts raised while building and loading are cleared, so each test sees only its own.
        prompts::record().clear();
    }
    QString text(int n) const { return w->texts().at(n); }
    RecordSheet &sheet() { return w->sheet(); }
    ShownRecord &shown() const { return w->shown(); }
    PondSelector &selector() { return w->pond_selector(); }
    QStringList items(QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The user picks entry `index` of a combo box's list.
    void pick(QComboBox *c, int index) {
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run
        // the handlers tied to a user's choice, with focus given first as a click would.
        c->setFocus();
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
};

// The user leaves a text box for another control.
void leave(QWidget *box) {
    // Sending a focus-out event straight to the box runs its lost-focus handling without moving
    // focus to another control.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

QStringList two_ponds() {
    return record(record_layout::pond, {{1, "A"}, {19, "A"}}) +
           record(record_layout::fish, {{1, "Koi"}, {2, "Ogon"}, {19, "A"}}) +
           record(record_layout::fish, {{1, " Koi "}, {2, "Kohaku"}, {19, "A"}}) +
           record(record_layout::plant, {{1, "Nénuphar"}, {2, "Blanc"}, {19, "A"}}) +
           record(record_layout::fish, {{1, "Koi"}, {2, "Ogon"}, {19, "A"}}) +
           record(record_layout::fish, {{1, "Shubunkin"}, {2, ""}, {19, "A"}}) +
           record(record_layout::fish, {{1, "Orfe"}, {2, "Dorée"}, {19, "B"}}) +
           record(record_layout::pond, {{1, "B"}, {19, "B"}});
}

} // namespace

class TestPondSelector : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void no_pond_opens_the_pond_page();
    void add_button_with_all_ponds();
    void typing_on_a_list_page_is_undone();
    void typing_on_the_pond_page_stays();
    void typing_completes_nothing_data();
    void typing_completes_nothing();
    void modify_keeps_to_listed_ponds();
    void choosing_a_pond_reopens_the_page();
    void choosing_all_ponds_while_modifying_blocks_accept();
    void taken_name_refused_on_lost_focus();
    void open_reloads_selector_and_empties_list();
    void suggestions_data();
    void suggestions();
    void descriptors_follow_the_variety();
    void size_class_keeps_to_its_entries();
    void gone_box_shows_its_fields();
    void web_address_gate_data();
    void web_address_gate();
    void link_button_opens_or_refuses_data();
    void link_button_opens_or_refuses();
    void link_button_follows_the_address();
    void code_set_values_run_handlers_once();
};

void TestPondSelector::entries_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("entries"); // "[n]": language text n
    QTest::addColumn<int>("chosen");
    // With no data the list holds only text 26, the all-ponds entry, chosen at index 0.
    QTest::newRow("empty data") << QStringList() << QStringList{"[26]"} << 0;
    // With ponds present the first pond is chosen, not the all-ponds entry.
    QTest::newRow("two ponds") << two_ponds() << QStringList{"[26]", "A", "B"} << 1;
    // The no-pond entry comes after the ponds even though its fish record comes first, so index 1
    // still picks pond C.
    QTest::newRow("records without pond") << (record(record_layout::fish, {{1, "Koi"}, {19, "[96]"}}) +
                                              record(record_layout::pond, {{1, "C"}, {19, "C"}}))
                                          << QStringList{"[26]", "C", "[96]"} << 1;
}

void TestPondSelector::entries() {
    QFETCH(QStringList, records);
    QFETCH(QStringList, entries);
    QFETCH(int, chosen);
    Window win(records);
    win.selector().Charge_nom_étangs();
    for (QString &e : entries)
        if (e.startsWith('[')) e = win.text(e.mid(1, e.size() - 2).toInt());
    QCOMPARE(win.items(control<QComboBox>(*win.w, "cbo_nom")), entries);
    QCOMPARE(win.selector().index_étang_choisi(), chosen);
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), entries.at(chosen));
    // The all-ponds flag holds exactly when entry 0 is chosen.
    QCOMPARE(win.selector().tous_les_étangs(), chosen == 0);
}

void TestPondSelector::no_pond_opens_the_pond_page() {
    // A single fish owned by the no-pond entry, and no pond record at all.
    Window win(record(record_layout::fish, {{1, "Koi"}, {19, "[96]"}}));
    win.selector().Charge_nom_étangs();
    QCOMPARE(win.items(control<QComboBox>(*win.w, "cbo_nom")), (QStringList{win.text(26), win.text(96)}));
    QCOMPARE(win.selector().index_étang_choisi(), 1);
    // Both flags hold at once: some records have no pond, and no pond exists.
    QVERIFY(win.selector().fiches_sans_étang());
    QVERIFY(win.selector().aucun_étang());
    // With no pond each of these page buttons is disabled, the pond page is opened once, and Add
    // stays enabled so a first pond can be made.
    for (QPushButton *b :
         {control<QPushButton>(*win.w, "cmd_poisson"), control<QPushButton>(*win.w, "cmd_plante"),
          control<QPushButton>(*win.w, "cmd_matériel"), control<QPushButton>(*win.w, "cmd_analyse"),
          control<QPushButton>(*win.w, "cmd_logbook"), control<QPushButton>(*win.w, "cmd_maladie")})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(win.pond_page.opened, 1);
    QVERIFY(control<QPushButton>(*win.w, "cmd_ajouter")->isEnabled());
}

void TestPondSelector::add_button_with_all_ponds() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    QVERIFY(control<QPushButton>(*win.w, "cmd_ajouter")->isEnabled());
    QVERIFY(!win.selector().aucun_étang());
    QCOMPARE(win.pond_page.opened, 0);
    QVERIFY(control<QPushButton>(*win.w, "cmd_poisson")->isEnabled());
    win.shown().set_kind(RecordKind::fish);
    // On the fish page, choosing the all-ponds entry disables Add, which was enabled while pond A
    // was chosen.
    win.pick(control<QComboBox>(*win.w, "cbo_nom"), 0);
    QVERIFY(win.selector().tous_les_étangs());
    QVERIFY(!control<QPushButton>(*win.w, "cmd_ajouter")->isEnabled());
}

void TestPondSelector::typing_on_a_list_page_is_undone() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    win.shown().set_kind(RecordKind::fish);
    QLineEdit *edit = control<QComboBox>(*win.w, "cbo_nom")->lineEdit();
    edit->setFocus();
    // On a list page the typed keys are undone and the chosen pond's name stays.
    QTest::keyClicks(edit, QStringLiteral("xy"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("A"));
}

void TestPondSelector::typing_on_the_pond_page_stays() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    // On the pond page the box is the pond's name field, so typed text stays in it.
    win.shown().set_kind(RecordKind::pond);
    QLineEdit *edit = control<QComboBox>(*win.w, "cbo_nom")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Mare"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("Mare"));
}

void TestPondSelector::typing_completes_nothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("the start of a pond's name") << QStringLiteral("Bassin");
    QTest::newRow("the start in other letters") << QStringLiteral("bassin d");
    QTest::newRow("the start of the all-ponds entry") << QStringLiteral("[26]");
}

// The box offers its list but never completes what is typed: a new pond's name that begins like
// one already listed stays as typed.
void TestPondSelector::typing_completes_nothing() {
    QFETCH(QString, typed);
    Window win(record(record_layout::pond, {{1, "Bassin du jardin"}, {19, "Bassin du jardin"}}) +
               record(record_layout::pond, {{1, "Bassine"}, {19, "Bassine"}}));
    win.selector().Charge_nom_étangs();
    win.shown().set_kind(RecordKind::pond);
    // This row types the first four letters of text 26, which can be looked up only once the
    // window has loaded its texts.
    if (typed == QStringLiteral("[26]")) typed = win.text(26).left(4);
    QComboBox *box = control<QComboBox>(*win.w, "cbo_nom");
    QLineEdit *edit = box->lineEdit();
    win.w->activateWindow();
    // The window must be active and the line edit focused for the key clicks to reach it.
    // QTRY_VERIFY waits until the focus has settled.
    QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(box->currentText(), typed);
    // An empty selection shows that no completed remainder was added after the typed text.
    QCOMPARE(edit->selectedText(), QString());
}

void TestPondSelector::modify_keeps_to_listed_ponds() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    win.shown().set_kind(RecordKind::fish);
    // While a fish is being modified, only listed pond names are kept. "B" stays, but "b" matches
    // no pond, so the text returns to "A".
    win.shown().set_edit(ShownRecord::Edit::modifying);
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(QStringLiteral("B"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("B"));
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(QStringLiteral("b"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("A"));
}

void TestPondSelector::choosing_a_pond_reopens_the_page() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    win.shown().set_kind(RecordKind::fish);
    // The fish at 41 is shown so that picking a pond can be seen to clear the shown record.
    win.shown().show_record(41);
    // Picking B, entry 2, reopens the fish page once, shows no record and keeps Add enabled.
    win.pick(control<QComboBox>(*win.w, "cbo_nom"), 2);
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("B"));
    QCOMPARE(win.selector().index_étang_choisi(), 2);
    QCOMPARE(win.shown().index_fiche(), 0);
    QCOMPARE(win.fish_page.opened, 1);
    QVERIFY(control<QPushButton>(*win.w, "cmd_ajouter")->isEnabled());
    // While adding, the page is left as it is.
    win.shown().set_edit(ShownRecord::Edit::adding);
    win.pick(control<QComboBox>(*win.w, "cbo_nom"), 1);
    QCOMPARE(win.fish_page.opened, 1);
}

void TestPondSelector::choosing_all_ponds_while_modifying_blocks_accept() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    win.shown().set_kind(RecordKind::fish);
    win.shown().set_edit(ShownRecord::Edit::modifying);
    // Accept is enabled by hand so the test can see the all-ponds entry disable it. Picking pond B
    // enables it again, and the page is never reopened while modifying.
    control<QPushButton>(*win.w, "cmd_accepter")->setEnabled(true);
    win.pick(control<QComboBox>(*win.w, "cbo_nom"), 0);
    QVERIFY(!control<QPushButton>(*win.w, "cmd_accepter")->isEnabled());
    QCOMPARE(win.fish_page.opened, 0);
    win.pick(control<QComboBox>(*win.w, "cbo_nom"), 2);
    QVERIFY(control<QPushButton>(*win.w, "cmd_accepter")->isEnabled());
}

void TestPondSelector::taken_name_refused_on_lost_focus() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    win.shown().set_kind(RecordKind::pond);
    win.shown().set_edit(ShownRecord::Edit::adding);
    QLineEdit *edit = control<QComboBox>(*win.w, "cbo_nom")->lineEdit();
    // A new pond given pond B's name has its text replaced by language text 121 once the box loses
    // focus.
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(QStringLiteral("B"));
    leave(edit);
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), win.text(121));
    // A free name stays.
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(QStringLiteral("Mare"));
    leave(edit);
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("Mare"));
}

void TestPondSelector::open_reloads_selector_and_empties_list() {
    Window win;
    const QString path = win.folder.file(QStringLiteral("autre.qvr"));
    write_file(path, data_file_bytes(two_ponds()));
    // The queued answer stands for the user accepting the file dialog with this path when the load
    // menu item runs.
    prompts::queue({prompts::Answer::ok, path, {}});
    win.w->menu(QStringLiteral("mnu_charger"))->trigger();
    // Loading through the menu refills the selector and picks the first pond.
    QCOMPARE(win.items(control<QComboBox>(*win.w, "cbo_nom")), (QStringList{win.text(26), "A", "B"}));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_nom")->currentText(), QStringLiteral("A"));
}

void TestPondSelector::suggestions_data() {
    QTest::addColumn<QString>("pond");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected"); // "[n]": language text n
    // " Koi " trims to the first "Koi"; the built-in texts follow, but for text 239, which is
    // "Shubunkin" in French and already listed.
    QTest::newRow("fish varieties of A")
        << "A" << 1 << record_layout::fish << QStringList{"Koi", "Shubunkin", "[237]", "[238]"};
    // Pond B's only variety is Orfe, so all three built-in texts follow it.
    QTest::newRow("fish varieties of B")
        << "B" << 1 << record_layout::fish << QStringList{"Orfe", "[237]", "[238]", "[239]"};
    // With the all-ponds entry chosen, no variety comes from the records and only the built-in
    // texts remain.
    QTest::newRow("all ponds") << "[26]" << 1 << record_layout::fish
                               << QStringList{"[237]", "[238]", "[239]"};
    // On field 2, Ogon appears once although two Koi fish carry it.
    QTest::newRow("descriptors, empty one left out")
        << "A" << 2 << record_layout::fish << QStringList{"Ogon", "Kohaku"};
}

void TestPondSelector::suggestions() {
    QFETCH(QString, pond);
    QFETCH(int, line);
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    // Resolves "[n]" to language text n and leaves other strings unchanged.
    auto text = [&win](const QString &s) {
        return s.startsWith('[') ? win.text(s.mid(1, s.size() - 2).toInt()) : s;
    };
    // The pond is set only through the box's text; the suggestions follow that text.
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(text(pond));
    for (QString &e : expected)
        e = text(e);
    QCOMPARE(win.sheet().fields().Remplir_combo(line, 0, kind), expected);
}

void TestPondSelector::descriptors_follow_the_variety() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    RecordSheet &s = win.sheet();
    win.shown().set_kind(RecordKind::fish);
    // Sets up the fish sheet's tabs before its boxes are filled.
    s.tabstrip_poisson();
    // The variety box gets pond A's varieties, with Koi as entry 0.
    s.fields().fill_field(u"cbo_tab1_1", s.fields().Remplir_combo(1, 0, record_layout::fish));
    // An old descriptor is typed in so the refill can be seen to replace it.
    control<QComboBox>(*win.w, "cbo_tab1_2")->setEditText(QStringLiteral("ancien"));
    // "Koi": the two fish whose variety reads exactly so (not " Koi ").
    win.pick(control<QComboBox>(*win.w, "cbo_tab1_1"), 0);
    // Picking a variety refills the descriptors and shows the first one, Ogon.
    QCOMPARE(win.items(control<QComboBox>(*win.w, "cbo_tab1_2")), QStringList{"Ogon"});
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab1_2")->currentText(), QStringLiteral("Ogon"));
    // Leaving the box refills the list and keeps the text.
    control<QComboBox>(*win.w, "cbo_tab1_1")->setEditText(QStringLiteral("Shubunkin"));
    control<QComboBox>(*win.w, "cbo_tab1_2")->setEditText(QStringLiteral("à moi"));
    leave(control<QComboBox>(*win.w, "cbo_tab1_1")->lineEdit());
    // Shubunkin's only descriptor is empty, so the refilled list is empty.
    QCOMPARE(win.items(control<QComboBox>(*win.w, "cbo_tab1_2")), QStringList());
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab1_2")->currentText(), QStringLiteral("à moi"));
}

void TestPondSelector::size_class_keeps_to_its_entries() {
    Window win(two_ponds());
    RecordSheet &s = win.sheet();
    win.shown().set_kind(RecordKind::fish);
    // The box lies on the fish page's second tab.
    s.tabstrip_poisson();
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    // Clicking the second tab shows the page that holds the size-class box.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    s.fields().fill_field(u"cbo_tab2_5", {"0-0 cm", "0-10 cm", "10-15 cm"});
    win.shown().set_edit(ShownRecord::Edit::adding);
    win.pick(control<QComboBox>(*win.w, "cbo_tab2_5"), 2);
    // taille_choisie holds the index of the picked entry.
    QCOMPARE(s.fields().taille_choisie(), 2);
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab2_5")->currentText(), QStringLiteral("10-15 cm"));
    // The user types over the entry: each key takes it back.
    QLineEdit *typed = control<QComboBox>(*win.w, "cbo_tab2_5")->lineEdit();
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("12 cm"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab2_5")->currentText(), QStringLiteral("10-15 cm"));
    // What the sheet writes is the sheet's: the empty sheet's size class stays.
    s.fields().show_field(u"cbo_tab2_5", QStringLiteral("0-0 cm"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab2_5")->currentText(), QStringLiteral("0-0 cm"));
    // Viewing, the handler leaves the text alone.
    win.shown().set_edit(ShownRecord::Edit::viewing);
    control<QComboBox>(*win.w, "cbo_tab2_5")->setEditText(QStringLiteral("12 cm"));
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab2_5")->currentText(), QStringLiteral("12 cm"));
}

void TestPondSelector::gone_box_shows_its_fields() {
    Window win;
    RecordSheet &s = win.sheet();
    win.shown().set_kind(RecordKind::fish);
    s.tabstrip_poisson();
    // The box is filled before its tab is shown, so its first entry is what appears.
    s.fields().fill_field(u"cbo_tab3_2", {"Mort", "Donné"});
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    // The third tab holds the check box, the date and the reason box.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    // The date stays hidden until the check box is checked.
    QVERIFY(control<QDateEdit>(*win.w, "dtp_tab3_1")->isHidden());
    // The check box is enabled by hand so the click reaches it.
    control<QCheckBox>(*win.w, "chk_tab3_1")->setEnabled(true);
    QTest::mouseClick(control<QCheckBox>(*win.w, "chk_tab3_1"), Qt::LeftButton);
    QVERIFY(control<QCheckBox>(*win.w, "chk_tab3_1")->isChecked());
    // Checking shows the date, the reason box and both of their text boxes.
    for (QWidget *c : std::initializer_list<QWidget *>{
             control<QDateEdit>(*win.w, "dtp_tab3_1"), control<QLineEdit>(*win.w, "txt_dtp_tab3_1"),
             control<QComboBox>(*win.w, "cbo_tab3_2"), control<QLineEdit>(*win.w, "txt_cbo_tab3_2")})
        QVERIFY2(!c->isHidden(), qPrintable(c->objectName()));
    // The reason box shows its first entry once it appears.
    QCOMPARE(control<QComboBox>(*win.w, "cbo_tab3_2")->currentText(), QStringLiteral("Mort"));
    // Unchecking hides the date and the reason box again.
    QTest::mouseClick(control<QCheckBox>(*win.w, "chk_tab3_1"), Qt::LeftButton);
    QVERIFY(control<QDateEdit>(*win.w, "dtp_tab3_1")->isHidden());
    QVERIFY(control<QComboBox>(*win.w, "cbo_tab3_2")->isHidden());
}

void TestPondSelector::web_address_gate_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openable");
    // Only http and https addresses with a host and no blank are openable; file, script and other
    // schemes are refused.
    QTest::newRow("http") << "http://example.org/page?a=1" << true;
    QTest::newRow("https") << "https://example.org" << true;
    QTest::newRow("no host") << "http://" << false;
    QTest::newRow("other scheme") << "httpx://example.org" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("bare word") << "http" << false;
    QTest::newRow("blank inside") << "http://exa mple.org" << false;
}

void TestPondSelector::web_address_gate() {
    QFETCH(QString, address);
    QFETCH(bool, openable);
    QCOMPARE(web_link::openable(address), openable);
}

void TestPondSelector::link_button_opens_or_refuses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web address") << "https://example.org/koi" << true;
    QTest::newRow("no host") << "http:///koi" << false;
    QTest::newRow("command line") << "http; rm -rf ~" << false;
}

void TestPondSelector::link_button_opens_or_refuses() {
    QFETCH(QString, address);
    QFETCH(bool, opened);
    Window win;
    // Collects the URLs the program asks to open during this test.
    UrlCatcher catcher;
    RecordSheet &s = win.sheet();
    win.shown().set_kind(RecordKind::logbook);
    // Sets up the logbook tabs; the second tab holds the link box and its button.
    s.tabstrip_logbook();
    control<QComboBox>(*win.w, "cbo_internet")->setEditText(address);
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // The button is enabled for all three addresses, so the refusal happens on the click itself.
    QVERIFY(control<QPushButton>(*win.w, "cmd_internet")->isEnabled());
    QTest::mouseClick(control<QPushButton>(*win.w, "cmd_internet"), Qt::LeftButton);
    if (opened) {
        QCOMPARE(catcher.urls(), QList<QUrl>{QUrl(address)});
        QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    } else {
        QVERIFY(catcher.urls().isEmpty());
        QCOMPARE(prompts::count(QStringLiteral("message")), 1);
        // The refusal message is the not_web_address text with the address filled in.
        QCOMPARE(prompts::record().first().text,
                 win.w->texts().own(own_messages::not_web_address).arg(address));
    }
}

void TestPondSelector::link_button_follows_the_address() {
    Window win;
    control<QComboBox>(*win.w, "cbo_internet")->setEditText(QStringLiteral("http://example.org"));
    // While viewing, the button follows the text: it is enabled for a full web address and
    // disabled for a bare scheme or an address with no scheme.
    QVERIFY(control<QPushButton>(*win.w, "cmd_internet")->isEnabled());
    control<QComboBox>(*win.w, "cbo_internet")->setEditText(QStringLiteral("http"));
    QVERIFY(!control<QPushButton>(*win.w, "cmd_internet")->isEnabled());
    control<QComboBox>(*win.w, "cbo_internet")->setEditText(QStringLiteral("www.example.org"));
    QVERIFY(!control<QPushButton>(*win.w, "cmd_internet")->isEnabled());
    // While modifying, the button stays disabled even for an openable address.
    win.shown().set_edit(ShownRecord::Edit::modifying);
    control<QComboBox>(*win.w, "cbo_internet")->setEditText(QStringLiteral("https://example.org"));
    QVERIFY(!control<QPushButton>(*win.w, "cmd_internet")->isEnabled());
}

void TestPondSelector::code_set_values_run_handlers_once() {
    Window win(two_ponds());
    win.selector().Charge_nom_étangs();
    RecordSheet &s = win.sheet();
    // The combo box: the selector's change handler keeps the all-ponds flag.
    QSignalSpy combo_runs(control<QComboBox>(*win.w, "cbo_nom"), &QComboBox::editTextChanged);
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(win.text(26));
    QCOMPARE(combo_runs.count(), 1);
    QVERIFY(win.selector().tous_les_étangs());
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(win.text(26));
    QCOMPARE(combo_runs.count(), 1);
    control<QComboBox>(*win.w, "cbo_nom")->setEditText(QStringLiteral("A"));
    QCOMPARE(combo_runs.count(), 2);
    QVERIFY(!win.selector().tous_les_étangs());

    // The check box: its click handler shows the treatment date on the disease page.
    win.shown().set_kind(RecordKind::disease);
    s.tabstrip_maladie();
    QTabBar *bar = control<QTabBar>(*win.w, "TabStrip1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // The spy counts toggles. A repeated setChecked(true) changes nothing and adds no run, and the
    // treatment date shows only while the box is checked.
    QSignalSpy check_runs(control<QCheckBox>(*win.w, "chk_tab2_1"), &QCheckBox::toggled);
    QVERIFY(control<QDateEdit>(*win.w, "dtp_tab2_2")->isHidden());
    control<QCheckBox>(*win.w, "chk_tab2_1")->setChecked(true);
    QCOMPARE(check_runs.count(), 1);
    QVERIFY(!control<QDateEdit>(*win.w, "dtp_tab2_2")->isHidden());
    control<QCheckBox>(*win.w, "chk_tab2_1")->setChecked(true);
    QCOMPARE(check_runs.count(), 1);
    control<QCheckBox>(*win.w, "chk_tab2_1")->setChecked(false);
    QCOMPARE(check_runs.count(), 2);
    QVERIFY(control<QDateEdit>(*win.w, "dtp_tab2_2")->isHidden());

    // A date picker set by the program runs nothing.
    QSignalSpy date_runs(control<QDateEdit>(*win.w, "dtp_tab2_1"), &QDateEdit::dateChanged);
    const QDate before = control<QDateEdit>(*win.w, "dtp_tab2_1")->date();
    // show_date moves the date by three days, yet the spy records no dateChanged.
    s.fields().show_date(u"dtp_tab2_1", before.addDays(3));
    QCOMPARE(control<QDateEdit>(*win.w, "dtp_tab2_1")->date(), before.addDays(3));
    QCOMPARE(date_runs.count(), 0);
}

// Creates the application object that the window and its widgets need.
QTEST_MAIN(TestPondSelector)
#include "tst_pond_selector.moc"
