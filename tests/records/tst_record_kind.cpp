/*
 * Checks, kind by kind, which sorted list a record kind's sort is kept under: every kind in the
 * rows but analysis has its own list, and analysis has none, so sorted_list must give an empty
 * optional for it.
 */
#include <QtTest>
#include <optional>

#include "records/core/record_kind.h"
#include "settings/core/settings.h"

// Both types are declared as metatypes so they can be columns of the test data and read back with
// QFETCH.
Q_DECLARE_METATYPE(RecordKind)
Q_DECLARE_METATYPE(std::optional<SortedList>)

class TestRecordKind : public QObject {
    Q_OBJECT
private slots:
    void sorted_list_of_each_kind_data();
    void sorted_list_of_each_kind();
};

void TestRecordKind::sorted_list_of_each_kind_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<std::optional<SortedList>>("list");
    QTest::newRow("fish") << RecordKind::fish << std::optional(SortedList::fish);
    QTest::newRow("plants") << RecordKind::plant << std::optional(SortedList::plants);
    QTest::newRow("equipment") << RecordKind::equipment << std::optional(SortedList::equipment);
    QTest::newRow("logbook") << RecordKind::logbook << std::optional(SortedList::logbook);
    QTest::newRow("ponds") << RecordKind::pond << std::optional(SortedList::ponds);
    QTest::newRow("diseases") << RecordKind::disease << std::optional(SortedList::diseases);
    // The analyses are always listed newest first; their kept pair is read by no list.
    QTest::newRow("analyses, none") << RecordKind::analysis << std::optional<SortedList>();
}

void TestRecordKind::sorted_list_of_each_kind() {
    QFETCH(RecordKind, kind);
    QFETCH(std::optional<SortedList>, list);
    // Comparing the optionals also requires a kind with no list to give an empty optional rather
    // than any list.
    QCOMPARE(sorted_list(kind), list);
}

QTEST_APPLESS_MAIN(TestRecordKind)
#include "tst_record_kind.moc"
