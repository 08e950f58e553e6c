// The record on show and its edit state: one owner, one kind at a time, every change announced;
// the kind buttons and the editor commands change it as the user uses them.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "records/core/record_layout.h"
#include "records/core/shown_record.h"
#include "records/record_fixtures.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {

using Edit = ShownRecord::Edit;

// The seven accessors the pages read, in kind order.
QList<bool> flags(const ShownRecord &s) {
    // Packing the seven flags into one list lets a single QCOMPARE check them all; position k
    // matches all_kinds[k].
    return {s.mode_étang(),   s.mode_poisson(), s.mode_plante(), s.mode_matériel(),
            s.mode_analyse(), s.mode_logbook(), s.mode_maladie()};
}

// Kept in the same order as flags(), so one row index picks both the kind to set and the only flag
// expected true.
const RecordKind all_kinds[] = {RecordKind::pond,      RecordKind::fish,     RecordKind::plant,
                                RecordKind::equipment, RecordKind::analysis, RecordKind::logbook,
                                RecordKind::disease};

} // namespace

// Tests ShownRecord on its own (kind, record index, edit state and their signals), then through a
// started program window, the buttons that drive it.
class TestShownRecord : public QObject {
    Q_OBJECT
private slots:
    void one_kind_at_a_time_data();
    void one_kind_at_a_time();
    void no_kind_before_a_kind_button();
    void a_kind_button_is_announced_each_time();
    void record_changes_are_announced();
    void edit_states_are_announced_with_the_one_before();
    void kind_buttons_switch_the_kind_data();
    void kind_buttons_switch_the_kind();
    void list_out_of_use_while_editing();
};

// One row per kind, named by kind_word and carrying only its index into all_kinds.
void TestShownRecord::one_kind_at_a_time_data() {
    QTest::addColumn<int>("kind");
    for (int k = 0; k < 7; ++k)
        QTest::newRow(qPrintable(kind_word(all_kinds[k]))) << k;
}

void TestShownRecord::one_kind_at_a_time() {
    QFETCH(int, kind);
    ShownRecord s;
    // Every other kind first: whichever came before, the kind set is the only one shown.
    for (RecordKind other : all_kinds)
        if (other != all_kinds[kind]) s.set_kind(other);
    // The spy is made after the warm-up set_kind calls, so it counts only the final switch.
    QSignalSpy changed(&s, &ShownRecord::kind_changed);
    s.set_kind(all_kinds[kind]);
    QCOMPARE(changed.count(), 1);
    QList<bool> expected(7, false);
    expected[kind] = true;
    QCOMPARE(flags(s), expected);
    // kind_shown turns true once any kind is set; a fresh ShownRecord reports false.
    QVERIFY(s.kind_shown());
    QCOMPARE(s.current_kind(), all_kinds[kind]);
    // The same kind again is no change.
    s.set_kind(all_kinds[kind]);
    // The count is still 1, so set_kind with the current kind emits nothing.
    QCOMPARE(changed.count(), 1);
}

void TestShownRecord::no_kind_before_a_kind_button() {
    ShownRecord s;
    QVERIFY(!s.kind_shown());
    QCOMPARE(flags(s), QList<bool>(7, false));
    // Asked for a kind all the same, the pond page answers.
    QCOMPARE(s.current_kind(), RecordKind::pond);
    // Fish is set before the spy is made, so the spy counts only what clear_kind emits.
    s.set_kind(RecordKind::fish);
    QSignalSpy changed(&s, &ShownRecord::kind_changed);
    s.clear_kind();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(flags(s), QList<bool>(7, false));
    // Clearing when no kind is shown emits nothing, just as set_kind with the current kind does.
    s.clear_kind();
    QCOMPARE(changed.count(), 1);
}

void TestShownRecord::a_kind_button_is_announced_each_time() {
    ShownRecord s;
    QSignalSpy entered(&s, &ShownRecord::kind_entered);
    QSignalSpy changed(&s, &ShownRecord::kind_changed);
    // Unlike set_kind, enter_kind emits kind_entered on every call, even for the kind already
    // shown, while kind_changed fires only on the first call, which switches the kind.
    s.enter_kind(RecordKind::logbook);
    s.enter_kind(RecordKind::logbook);
    QCOMPARE(entered.count(), 2);
    QCOMPARE(entered.at(1).at(0).value<RecordKind>(), RecordKind::logbook);
    QCOMPARE(changed.count(), 1);
    QVERIFY(s.mode_logbook());
}

void TestShownRecord::record_changes_are_announced() {
    ShownRecord s;
    // With no record shown, index_fiche is 0, the same value clear_record restores.
    QCOMPARE(s.index_fiche(), 0);
    QSignalSpy changed(&s, &ShownRecord::record_changed);
    QSignalSpy shown(&s, &ShownRecord::record_shown);
    s.show_record(41);
    s.show_record(41);
    QCOMPARE(s.index_fiche(), 41);
    // record_changed fires only when the index changes, and its argument is the new index.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 41);
    // Each show is announced, also of the record shown already: its page shows it afresh.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(0).toInt(), 41);
    // Clearing counts as a change to 0 and is also announced through record_shown with 0.
    s.clear_record();
    QCOMPARE(s.index_fiche(), 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
    QCOMPARE(shown.count(), 3);
    QCOMPARE(shown.at(2).at(0).toInt(), 0);
}

void TestShownRecord::edit_states_are_announced_with_the_one_before() {
    ShownRecord s;
    QCOMPARE(s.edit(), Edit::viewing);
    QSignalSpy changed(&s, &ShownRecord::edit_changed);
    // Each edit state is followed by viewing, so every move into and out of viewing is checked;
    // each list gives the expected ajout, modification and suppression flags.
    const std::pair<Edit, QList<bool>> steps[] = {
        {Edit::adding, {true, false, false}},    {Edit::viewing, {false, false, false}},
        {Edit::modifying, {false, true, false}}, {Edit::viewing, {false, false, false}},
        {Edit::deleting, {false, false, true}},  {Edit::viewing, {false, false, false}},
    };
    // Tracks the previous state, which edit_changed sends as its second argument.
    Edit before = Edit::viewing;
    for (const auto &[edit, expected] : steps) {
        s.set_edit(edit);
        QCOMPARE((QList<bool>{s.ajout_en_cours(), s.modification_en_cours(), s.suppression_en_cours()}),
                 expected);
        // editing() is true only for adding and modifying; deleting does not count as editing.
        QCOMPARE(s.editing(), edit == Edit::adding || edit == Edit::modifying);
        QCOMPARE(changed.last().at(0).value<Edit>(), edit);
        QCOMPARE(changed.last().at(1).value<Edit>(), before);
        before = edit;
    }
    // Six steps give six signals, because every step differs from the one before it.
    QCOMPARE(changed.count(), 6);
    s.set_edit(Edit::viewing);
    QCOMPARE(changed.count(), 6);
}

void TestShownRecord::kind_buttons_switch_the_kind_data() {
    // The button's name, as control<> is given it, and the index of the kind it should show.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    const char *buttons[] = {"cmd_étang",   "cmd_poisson", "cmd_plante", "cmd_matériel",
                             "cmd_analyse", "cmd_logbook", "cmd_maladie"};
    for (int k = 0; k < 7; ++k)
        QTest::newRow(buttons[k]) << QString::fromUtf8(buttons[k]) << k;
}

void TestShownRecord::kind_buttons_switch_the_kind() {
    QFETCH(QString, button);
    QFETCH(int, kind);
    StartedProgram p(fixtures::earlier_records());
    frm_merovandilstek &w = p.window();
    // From every other page: the button's kind is the only one shown.
    for (const QString &other : {QStringLiteral("cmd_maladie"), QStringLiteral("cmd_poisson")})
        if (other != button) QTest::mouseClick(control<QPushButton>(w, other), Qt::LeftButton);
    // The spy is made on the window's ShownRecord after the warm-up clicks, so it counts only this
    // click.
    QSignalSpy entered(&w.shown(), &ShownRecord::kind_entered);
    QTest::mouseClick(control<QPushButton>(w, button), Qt::LeftButton);
    QCOMPARE(entered.count(), 1);
    QList<bool> expected(7, false);
    expected[kind] = true;
    QCOMPARE(flags(w.shown()), expected);
    // Switching kind by button leaves the edit state at viewing.
    QCOMPARE(w.shown().edit(), Edit::viewing);
}

void TestShownRecord::list_out_of_use_while_editing() {
    StartedProgram p(fixtures::earlier_records());
    frm_merovandilstek &w = p.window();
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    auto *list = control<QTreeView>(w, "ListView1");
    QVERIFY(list->isEnabled());
    // cmd_ajouter starts adding: ajout_en_cours turns true and index_fiche returns to 0, so no
    // record is shown while the new one is being entered.
    QTest::mouseClick(control<QPushButton>(w, "cmd_ajouter"), Qt::LeftButton);
    QVERIFY(w.shown().ajout_en_cours());
    QCOMPARE(w.shown().index_fiche(), 0);
    // The list stays out of use for as long as the edit is in progress.
    QVERIFY(!list->isEnabled());
    // Cancelling returns to viewing, and the list comes back into use.
    QTest::mouseClick(control<QPushButton>(w, "cmd_annuler"), Qt::LeftButton);
    QCOMPARE(w.shown().edit(), Edit::viewing);
    QVERIFY(list->isEnabled());
}

QTEST_MAIN(TestShownRecord)
#include "tst_shown_record.moc"
