// The record store: its table, path and saved flag change only through it, and each change is
// announced.
#include <QSignalSpy>
#include <QtTest>

#include "records/core/record_store.h"

// Each slot builds its own RecordStore and records its signals with QSignalSpy. A slot ending in
// _data only fills rows for the slot of the same name without the suffix, which QtTest then runs
// once per row.
class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void starts_empty_and_saved();
    void replace_announces_the_table_and_count();
    void set_line_leaves_the_saved_flag();
    void saved_flag_announced_on_change_only();
    void path_announced_on_change_only();
    void end_follows_lines_per_record_data();
    void end_follows_lines_per_record();
    void removing_a_record_data();
    void removing_a_record();
    void storing_a_record();
    void changing_owners();
    void commands_mark_unsaved_data();
    void commands_mark_unsaved();
    void loading_and_saving_mark_saved_data();
    void loading_and_saving_mark_saved();
};

// A store nothing has been loaded into counts as saved, has no path and ends at 0, so a new window
// needs no save before it is closed.
void TestRecordStore::starts_empty_and_saved() {
    RecordStore s;
    QCOMPARE(s.nb_fiches(), 0);
    QVERIFY(s.data_sauvegardé());
    QCOMPARE(s.chemin_qvr(), QString());
    QCOMPARE(s.end(), 0);
}

// Spies are made before replace so that both of its announcements are counted, the table one and
// the count one.
void TestRecordStore::replace_announces_the_table_and_count() {
    RecordStore s;
    QSignalSpy replaced(&s, &RecordStore::table_replaced);
    QSignalSpy count(&s, &RecordStore::count_changed);
    RecordTable t;
    t.dimension(40);
    t.set(1, QStringLiteral("ETANG"));
    t.set(21, QStringLiteral("POISSON"));
    s.replace(t, 2);
    QCOMPARE(s.nb_fiches(), 2);
    QCOMPARE(s.text(21), QStringLiteral("POISSON"));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(count.count(), 1);
    // The count signal carries the new number of records as its first argument, here 2.
    QCOMPARE(count.at(0).at(0).toInt(), 2);
    // A load of a file with as many records still rewrites what shows the count.
    s.replace(t, 2);
    // Unlike the path and the saved flag, the count is announced again even when it has not
    // changed.
    QCOMPARE(count.count(), 2);
}

void TestRecordStore::set_line_leaves_the_saved_flag() {
    RecordStore s;
    RecordTable t;
    t.dimension(20);
    s.replace(t, 1);
    QSignalSpy line(&s, &RecordStore::line_changed);
    QSignalSpy saved(&s, &RecordStore::saved_changed);
    // set_line writes one entry and announces only that line. The saved flag stays true, as the
    // two checks after it show.
    s.set_line(15, QStringLiteral("14:30:00"));
    QCOMPARE(s.text(15), QStringLiteral("14:30:00"));
    QCOMPARE(line.count(), 1);
    // The line signal's argument is the entry's index as a qsizetype, 15 here.
    QCOMPARE(line.at(0).at(0).value<qsizetype>(), qsizetype(15));
    QCOMPARE(saved.count(), 0);
    QVERIFY(s.data_sauvegardé());
}

void TestRecordStore::saved_flag_announced_on_change_only() {
    RecordStore s;
    QSignalSpy saved(&s, &RecordStore::saved_changed);
    // The flag is already true in a new store, so setting true emits nothing. The second false
    // below is silent too, leaving one signal for the change to false.
    s.set_data_sauvegardé(true);
    QCOMPARE(saved.count(), 0);
    s.set_data_sauvegardé(false);
    s.set_data_sauvegardé(false);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), false);
    s.set_data_sauvegardé(true);
    QCOMPARE(saved.count(), 2);
}

void TestRecordStore::path_announced_on_change_only() {
    RecordStore s;
    QSignalSpy path(&s, &RecordStore::path_changed);
    // The same path set twice gives one path_changed, like the saved flag.
    s.set_chemin_qvr(QStringLiteral("/home/a/jardin.qvr"));
    s.set_chemin_qvr(QStringLiteral("/home/a/jardin.qvr"));
    QCOMPARE(path.count(), 1);
    QCOMPARE(s.chemin_qvr(), QStringLiteral("/home/a/jardin.qvr"));
}

void TestRecordStore::end_follows_lines_per_record_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("records");
    QTest::addColumn<qsizetype>("end");
    // The end is lines per record times the number of records: 20 × 3 = 60, 25 × 2 = 50, and with
    // no records it is 0 whatever the width.
    QTest::newRow("20 lines, 3 records") << 20 << 3 << qsizetype(60);
    QTest::newRow("no records") << 20 << 0 << qsizetype(0);
    QTest::newRow("other count of lines") << 25 << 2 << qsizetype(50);
}

void TestRecordStore::end_follows_lines_per_record() {
    QFETCH(int, lines);
    QFETCH(int, records);
    QFETCH(qsizetype, end);
    RecordStore s;
    // The width is set before replace, so the end computed for the new table already uses 25 lines
    // for the third row.
    s.set_lines_per_record(lines);
    RecordTable t;
    t.dimension(qsizetype(lines) * records);
    s.replace(t, records);
    QCOMPARE(s.end(), end);
}

namespace {

// `count` records of 20 lines: line 0 "R<n>", line 19 "P<n mod 2>".
RecordStore *store_of(int count, QObject *parent) {
    // The store is a child of `parent`, so the test's local QObject deletes it on return. Record n
    // starts at entry (n-1)·20+1: for n = 2 that is 21, holding "R2", and entry 40 holds "P0".
    auto *s = new RecordStore(parent);
    RecordTable t;
    t.dimension(qsizetype(count) * 20);
    for (int n = 1; n <= count; ++n) {
        // For n = 3, first is 41, and its owner line is 41 + 19 = 60, holding "P1".
        const qsizetype first = qsizetype(n - 1) * 20 + 1;
        t.set(first, QStringLiteral("R%1").arg(n));
        t.set(first + 19, QStringLiteral("P%1").arg(n % 2));
    }
    // replace announces here, before any test makes its spies, so those spies count only what
    // follows.
    s->replace(t, count);
    return s;
}

} // namespace

void TestRecordStore::removing_a_record_data() {
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<QStringList>("left");
    // Records start at entries 1, 21 and 41. After one is removed, the two left sit at 1 and 21
    // whichever was taken.
    QTest::newRow("the first of three") << qsizetype(1) << QStringList{"R2", "R3"};
    QTest::newRow("the middle one") << qsizetype(21) << QStringList{"R1", "R3"};
    QTest::newRow("the last: nothing moves") << qsizetype(41) << QStringList{"R1", "R2"};
}

void TestRecordStore::removing_a_record() {
    QFETCH(qsizetype, first);
    QFETCH(QStringList, left);
    QObject owner;
    RecordStore *s = store_of(3, &owner);
    QSignalSpy count(s, &RecordStore::count_changed);
    QSignalSpy changed(s, &RecordStore::records_changed);
    QVERIFY(s->remove_record(first));
    QCOMPARE(s->nb_fiches(), 2);
    // The table shrinks to two records' 40 entries, and the count signal reports 2 once.
    QCOMPARE(s->table_fiches().last(), qsizetype(40));
    // The extra parentheses stop QCOMPARE's macro from splitting the braced list at its comma.
    QCOMPARE((QStringList{s->text(1), s->text(21)}), left);
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 2);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!s->data_sauvegardé());
}

void TestRecordStore::storing_a_record() {
    QObject owner;
    RecordStore *s = store_of(2, &owner);
    QSignalSpy count(s, &RecordStore::count_changed);
    // Not a record's first line, or past the records: nothing is written or removed.
    QVERIFY(!s->remove_record(0));
    QVERIFY(!s->remove_record(2));
    QVERIFY(!s->remove_record(41));
    record_writer::Result r;
    r.lines[0] = RecordValue(QStringLiteral("NEW"));
    QCOMPARE(s->store_record(record_writer::Mode::modify, 0, r), qsizetype(0));
    QCOMPARE(s->store_record(record_writer::Mode::modify, 5, r), qsizetype(0));
    QCOMPARE(s->text(1), QStringLiteral("R1"));
    QCOMPARE(count.count(), 0);

    // A modify at a record's start returns that start and rewrites the record in place. The count
    // stays 2 and is not announced.
    QCOMPARE(s->store_record(record_writer::Mode::modify, 21, r), qsizetype(21));
    QCOMPARE(s->text(21), QStringLiteral("NEW"));
    QCOMPARE(s->nb_fiches(), 2);
    QCOMPARE(count.count(), 0);

    // An add ignores the first line given and appends after the last record: 2 × 20 + 1 = 41. The
    // end grows to 60, and the count is announced once.
    QCOMPARE(s->store_record(record_writer::Mode::add, 0, r), qsizetype(41));
    QCOMPARE(s->nb_fiches(), 3);
    QCOMPARE(s->end(), qsizetype(60));
    QCOMPARE(count.count(), 1);
    QVERIFY(!s->data_sauvegardé());

    record_writer::Result refused;
    refused.refusal = record_writer::Refusal::usage;
    // A result carrying a refusal is stored nowhere: the store returns 0 and the count stays 3.
    QCOMPARE(s->store_record(record_writer::Mode::add, 0, refused), qsizetype(0));
    QCOMPARE(s->nb_fiches(), 3);
}

void TestRecordStore::changing_owners() {
    QObject owner;
    RecordStore *s = store_of(4, &owner);
    QSignalSpy changed(s, &RecordStore::records_changed);
    QCOMPARE(s->change_owner({QStringLiteral("P1")}, QStringLiteral("(none)")), 2);
    QCOMPARE(s->text(20), QStringLiteral("(none)"));
    QCOMPARE(s->text(40), QStringLiteral("P0"));
    QCOMPARE(s->text(60), QStringLiteral("(none)"));
    QCOMPARE(changed.count(), 1);
    // When no record has the owner, it returns 0 and nothing is announced.
    QCOMPARE(s->change_owner({QStringLiteral("P7")}, QStringLiteral("P8")), 0);
    QCOMPARE(changed.count(), 1);
}

namespace {

// The store's commands that change records, and those that say the records are to be written.
enum class Command { edit_line, add_record, modify_record, remove_record, change_owner, mark_unsaved };

// Each command runs on a store_of(3). An add lands at 3 × 20 + 1 = 61, and the owner change
// matches records 1 and 3, hence 2.
void run(RecordStore &s, Command c) {
    record_writer::Result r;
    r.lines[0] = RecordValue(QStringLiteral("NEW"));
    switch (c) {
    case Command::edit_line:
        s.edit_line(21, QStringLiteral("R2 renamed"));
        break;
    case Command::add_record:
        QCOMPARE(s.store_record(record_writer::Mode::add, 0, r), qsizetype(61));
        break;
    case Command::modify_record:
        QCOMPARE(s.store_record(record_writer::Mode::modify, 21, r), qsizetype(21));
        break;
    case Command::remove_record:
        QVERIFY(s.remove_record(21));
        break;
    case Command::change_owner:
        QCOMPARE(s.change_owner({QStringLiteral("P1")}, QStringLiteral("(none)")), 2);
        break;
    case Command::mark_unsaved:
        s.mark_unsaved();
        break;
    }
}

} // namespace

void TestRecordStore::commands_mark_unsaved_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("unsaved_before");
    const std::pair<const char *, Command> commands[] = {
        {"an edited line", Command::edit_line},
        {"an added record", Command::add_record},
        {"a modified record", Command::modify_record},
        {"a removed record", Command::remove_record},
        {"records given another pond", Command::change_owner},
        {"an edit started", Command::mark_unsaved}};
    // Every command gets two rows, one starting from saved and one starting from unsaved.
    for (const auto &[name, command] : commands) {
        QTest::addRow("%s, from saved", name) << command << false;
        // Already unsaved: still announced once, so the save button, which the editor switches
        // too, follows the flags again.
        QTest::addRow("%s, from unsaved", name) << command << true;
    }
}

void TestRecordStore::commands_mark_unsaved() {
    QFETCH(Command, command);
    QFETCH(bool, unsaved_before);
    QObject owner;
    RecordStore *s = store_of(3, &owner);
    // The flag is cleared before the spy exists, so the spy counts only the command's own
    // announcement.
    if (unsaved_before) s->set_data_sauvegardé(false);
    QSignalSpy saved(s, &RecordStore::saved_changed);
    run(*s, command);
    QVERIFY(!s->data_sauvegardé());
    // Exactly one saved_changed(false) even from unsaved: commands announce the flag regardless,
    // unlike set_data_sauvegardé, which stays silent on an unchanged value.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), false);
}

void TestRecordStore::loading_and_saving_mark_saved_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("a load") << true;
    QTest::newRow("a save") << false;
}

void TestRecordStore::loading_and_saving_mark_saved() {
    QFETCH(bool, load);
    QObject owner;
    RecordStore *s = store_of(3, &owner);
    // The edit leaves the store unsaved, which is the state a load or a save must end.
    s->edit_line(1, QStringLiteral("R1 renamed"));
    QVERIFY(!s->data_sauvegardé());
    QSignalSpy saved(s, &RecordStore::saved_changed);
    if (load) {
        RecordTable t;
        t.dimension(20);
        // Loading a one-record table through replace marks the store saved and announces true
        // once.
        s->replace(t, 1);
    } else {
        s->mark_saved();
    }
    QVERIFY(s->data_sauvegardé());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), true);
}

// The store needs an event loop for its signals but no widgets, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_record_store.moc"
