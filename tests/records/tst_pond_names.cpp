/*
 * Tests the pond-name rules: recognising the all-ponds entry, checking a candidate pond name
 * against a loaded table, cutting a stored name to its length, and renaming the lines owned by
 * former names. The names and rename tests both load the seven records from ponds(). The start
 * line noted beside each record (1, 21, …, 121) is therefore a direct index into that table, and
 * field 19 of each record is its owner line.
 */
#include <QtTest>

#include "kinds/kind_fixtures.h"
#include "records/core/pond_names.h"
#include "records/core/record_table.h"

using namespace pond_names;
namespace rl = record_layout;

Q_DECLARE_METATYPE(pond_names::Problem)

namespace {

// The loaded language's own all-ponds text, passed beside the built-in entries; is_all_ponds must
// accept it as well.
const QString italian_all_ponds = QStringLiteral("Tutti gli stagni");
// Passed to check as the no-pond entry and stored as the logbook's owner, so the rename test can
// show that this owner is left alone.
const QString no_pond = QStringLiteral("Sans étang");

// Each record takes 20 lines, so the noted start lines step by 20. The fish at 81 names an owner
// that no pond record has, and the plant at 121 leaves field 19 unset.
QStringList ponds() {
    using fixtures::record;
    QStringList l;
    l += record(rl::pond, {{1, "Jardin"}, {19, "Jardin"}});     // 1
    l += record(rl::fish, {{1, "Koi"}, {19, "Jardin"}});        // 21
    l += record(rl::pond, {{1, "Terrasse"}, {19, "Terrasse"}}); // 41
    l += record(rl::fish, {{1, "Orfe"}, {19, "Terrasse"}});     // 61
    l += record(rl::fish, {{1, "Ide"}, {19, "Mare"}});          // 81: owned by a name no pond has
    l += record(rl::logbook, {{3, "Jardin"}, {19, no_pond}});   // 101
    l += record(rl::plant, {{3, "Iris"}});                      // 121: no owner at all
    return l;
}
constexpr qsizetype ponds_end = 140;

} // namespace

class TestPondNames : public QObject {
    Q_OBJECT
private slots:
    void all_ponds_entries_data();
    void all_ponds_entries();
    void names_data();
    void names();
    void stored_name_is_cut_once();
    void rename_by_owner_whatever_the_kind();
};

void TestPondNames::all_ponds_entries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("all");
    QTest::newRow("French") << "Tous les étangs" << true;
    QTest::newRow("English") << "All ponds" << true;
    QTest::newRow("German") << "Alle Teiche" << true;
    QTest::newRow("Dutch") << "Alle vijvers" << true;
    QTest::newRow("Spanish") << "Todos los estanques" << true;
    QTest::newRow("the loaded language's own entry") << italian_all_ponds << true;
    // Matching is exact: a lowercase variant or an extra trailing blank is not the all-ponds
    // entry.
    QTest::newRow("letter case counts") << "all ponds" << false;
    QTest::newRow("a blank more") << "All ponds " << false;
    QTest::newRow("a pond") << "Jardin" << false;
}

void TestPondNames::all_ponds_entries() {
    QFETCH(QString, text);
    QFETCH(bool, all);
    QCOMPARE(is_all_ponds(text, italian_all_ponds), all);
}

void TestPondNames::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qsizetype>("own_first");
    QTest::addColumn<Problem>("problem");
    // own_first is the start line of the pond being renamed, 0 when adding. With 1, "Jardin"
    // counts as that pond's own name and is free, while "Terrasse" still belongs to the pond at
    // 41.
    QTest::newRow("a new name") << "Mare" << qsizetype(0) << Problem::none;
    QTest::newRow("empty") << "" << qsizetype(0) << Problem::empty;
    QTest::newRow("blanks") << "  " << qsizetype(0) << Problem::empty;
    QTest::newRow("all ponds") << "Todos los estanques" << qsizetype(0) << Problem::all_ponds;
    QTest::newRow("the no-pond entry") << no_pond << qsizetype(0) << Problem::no_pond;
    QTest::newRow("another pond's name") << "Terrasse" << qsizetype(0) << Problem::taken;
    QTest::newRow("another pond's name, renaming") << "Terrasse" << qsizetype(1) << Problem::taken;
    QTest::newRow("its own name") << "Jardin" << qsizetype(1) << Problem::none;
    // Names compare case-sensitively, and only pond records' names count as taken, so the fish
    // variety "Koi" is free.
    QTest::newRow("letter case makes another name") << "jardin" << qsizetype(0) << Problem::none;
    QTest::newRow("a fish's variety is no pond") << "Koi" << qsizetype(0) << Problem::none;
}

void TestPondNames::names() {
    QFETCH(QString, name);
    QFETCH(qsizetype, own_first);
    QFETCH(Problem, problem);
    const data_file::Contents c = kind_fixtures::load(ponds());
    QCOMPARE(check(c.table, ponds_end, name, own_first, italian_all_ponds, no_pond), problem);
}

void TestPondNames::stored_name_is_cut_once() {
    const QString forty = QStringLiteral("0123456789012345678901234567890123456789");
    // Forty characters are cut to the first 30, and cutting again changes nothing.
    QCOMPARE(stored_name(forty), forty.left(30));
    QCOMPARE(stored_name(stored_name(forty)), forty.left(30));
    QCOMPARE(stored_name(QStringLiteral("Mare")), QStringLiteral("Mare"));
}

void TestPondNames::rename_by_owner_whatever_the_kind() {
    data_file::Contents c = kind_fixtures::load(ponds());
    // The result counts changed lines: the owner lines of the pond at 1 and of the fish at 21.
    QCOMPARE(rename(c.table, ponds_end, {"Jardin"}, "Grand jardin"), 2);
    QCOMPARE(c.table.text(1 + 19), QStringLiteral("Grand jardin"));
    QCOMPARE(c.table.text(21 + 19), QStringLiteral("Grand jardin"));
    QCOMPARE(c.table.text(101 + 3), QStringLiteral("Jardin")); // only the owner line follows
    QCOMPARE(c.table.text(41 + 19), QStringLiteral("Terrasse"));
    // Several former names, and an empty one that would otherwise take every unowned line.
    QCOMPARE(rename(c.table, ponds_end, {"Terrasse", "Mare", ""}, "Bac"), 3);
    // "Terrasse" covers the pond at 41 and the fish at 61, and "Mare" covers the fish at 81, three
    // lines in all. The logbook keeps the no-pond entry, and the plant's unset owner stays a null
    // string.
    QCOMPARE(c.table.text(81 + 19), QStringLiteral("Bac"));
    QCOMPARE(c.table.text(101 + 19), no_pond);
    QCOMPARE(c.table.text(121 + 19), QString());
    // A former name that no owner line carries changes nothing and returns 0.
    QCOMPARE(rename(c.table, ponds_end, {"Nowhere"}, "Bac"), 0);
}

// Runs the tests without an application object, since none of them creates a widget.
QTEST_APPLESS_MAIN(TestPondNames)
#include "tst_pond_names.moc"
