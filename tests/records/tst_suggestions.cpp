/*
 * Checks suggestions. build() gives, for one line of one kind of record in a pond, the distinct
 * values that records on the table hold on that line, followed by built-in texts. build_lines()
 * gives the same for several lines in one pass. The garden() table has eleven records of 20 lines
 * each, and field 19 names the pond. Lists are compared with expected values, and build_lines is
 * checked against build() line by line, with or without a RecordIndex narrowing the records it
 * visits, and after table entries are overwritten.
 */
#include <QtTest>

#include "kinds/kind_fixtures.h"
#include "records/core/record_index.h"
#include "records/core/record_table.h"
#include "records/core/suggestions.h"

using namespace suggestions;
namespace rl = record_layout;

// This declaration lets Request be used as a QTest data column.
Q_DECLARE_METATYPE(suggestions::Request)

namespace {

// Fish, plants and equipment of two ponds, a logbook entry between two fish, as earlier
// versions wrote them.
QStringList garden() {
    using fixtures::record;
    QStringList l;
    // The trailing numbers give the table line where each record starts; record k starts at 20k+1.
    l += record(rl::pond, {{1, "Jardin"}, {3, "Naturel"}, {19, "Jardin"}});                       // 1
    l += record(rl::fish, {{1, "Koi"}, {2, "Rouge"}, {3, "3 Koi"}, {17, "100"}, {19, "Jardin"}}); // 21
    // " Koi" with a leading blank repeats "Koi" once trimmed, so the list drops it, but a filter
    // still tells it apart.
    l += record(rl::fish, {{1, " Koi"}, {2, "Blanc"}, {3, "Koi blanc"}, {19, "Jardin"}});         // 41
    l += record(rl::logbook, {{1, "Koi"}, {2, "Vert"}, {19, "Jardin"}});                          // 61
    l += record(rl::fish, {{1, "Shubunkin"}, {2, "Bleu"}, {3, ""}, {17, "25"}, {19, "Jardin"}});  // 81
    // "Rouge " with a trailing blank repeats record 21's "Rouge" once trimmed.
    l += record(rl::fish, {{1, "Koi"}, {2, "Rouge "}, {3, "3 Koi"}, {19, "Jardin"}});             // 101
    l += record(rl::fish, {{1, "Orfe"}, {2, "Or"}, {3, "Orfe"}, {19, "Terrasse"}});               // 121
    // Holds one of the built-in texts as its value, to check that a built-in already among the
    // values appears once.
    l += record(rl::fish, {{1, "[238]"}, {2, "Gris"}, {3, "Esturgeon"}, {19, "Terrasse"}});       // 141
    l += record(rl::pond, {{1, "Terrasse"}, {3, "Bac"}, {19, "Terrasse"}});                       // 161
    l += record(rl::equipment, {{1, "Filtre"}, {8, "Filtration"}, {19, "Jardin"}});               // 181
    l += record(rl::pond, {{1, "Mare"}, {3, "Naturel"}, {19, "Mare"}});                           // 201
    return l;
}
// Eleven records of 20 lines: 11 × 20 = 220, the table end passed to every build.
constexpr qsizetype garden_end = 220;

// Fills in only kind, line and pond; every other field keeps its default.
Request request(const QString &kind, int line, const QString &pond) {
    Request r;
    r.kind_word = kind;
    r.line = line;
    r.pond = pond;
    return r;
}

} // namespace

class TestSuggestions : public QObject {
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void several_lines_in_one_pass();
    void one_pass_gives_each_line_its_own_list_data();
    void one_pass_gives_each_line_its_own_list();
};

void TestSuggestions::lists_data() {
    QTest::addColumn<Request>("request");
    QTest::addColumn<QStringList>("expected");
    // Jardin's fish give "Koi" (records 21 and 101), " Koi" (dropped as a trimmed repeat) and
    // "Shubunkin". Records 121 and 141 belong to Terrasse and are left out.
    QTest::newRow("fish varieties: trimmed repeat dropped, built-ins after")
        << request(rl::fish, 1, "Jardin") << QStringList{"Koi", "Shubunkin", "[237]", "[238]", "[239]"};
    // Terrasse gives "Orfe" and "[238]" from records 121 and 141, then the built-ins except the
    // one already present, in their own order.
    QTest::newRow("fish varieties: a built-in already among the values stays once")
        << request(rl::fish, 1, "Terrasse") << QStringList{"Orfe", "[238]", "[237]", "[239]"};
    // No record's field 19 is "All ponds", so only the built-ins remain.
    QTest::newRow("all ponds: only the built-ins")
        << request(rl::fish, 1, "All ponds") << QStringList{"[237]", "[238]", "[239]"};
    // Record 81's empty name is skipped, and "3 Koi" from records 21 and 101 appears once.
    QTest::newRow("fish names: the empty value left out")
        << request(rl::fish, 3, "Jardin") << QStringList{"3 Koi", "Koi blanc"};
    // Record 21 gives 100 and record 81 gives 25, in the order the records come; the built-in 100
    // is not repeated, so only 300 and 1000 follow.
    QTest::newRow("fish lengths: values, then 100, 300, 1000")
        << request(rl::fish, 17, "Jardin") << QStringList{"100", "25", "300", "1000"};
    QTest::newRow("fish line 16") << request(rl::fish, 16, "Jardin")
                                  << QStringList{"[105]", "[106]", "[107]", "[108]"};
    // Jardin has no plant records, so the list holds only built-ins.
    QTest::newRow("plant varieties of a pond without plants")
        << request(rl::plant, 1, "Jardin") << QStringList{"[241]", "[242]", "[243]", "[244]"};
    QTest::newRow("equipment types") << request(rl::equipment, 1, "Jardin")
                                     << QStringList{"Filtre", "[70]", "[71]", "[72]",
                                                    "[73]",   "[81]", "[82]", "[183]"};
    QTest::newRow("equipment usage") << request(rl::equipment, 8, "Jardin")
                                     << QStringList{"Filtration", "[74]"};
    QTest::newRow("equipment names: no built-ins") << request(rl::equipment, 3, "Jardin") << QStringList{};
    {
        // With a filter, only records whose filter line equals filter_text count. "Koi" matches
        // records 21 and 101, which give "Rouge" and its trimmed repeat; record 41's " Koi" does
        // not match, and record 61 is a logbook.
        Request r = request(rl::fish, 2, "Jardin");
        r.filter_line = 1;
        r.filter_text = "Koi";
        QTest::newRow("descriptors of one variety: the logbook entry between does not count")
            << r << QStringList{"Rouge"};
        // The filter does not trim, so " Koi" matches only record 41, which gives "Blanc".
        r.filter_text = " Koi";
        QTest::newRow("the filter compares the whole text") << r << QStringList{"Blanc"};
    }
    {
        Request r = request(rl::fish, 1, "Jardin");
        r.filter_line = 1;
        r.filter_text = "Shubunkin";
        QTest::newRow("with a filter line no built-ins") << r << QStringList{"Shubunkin"};
    }
    {
        Request r = request(rl::pond, 3, QString());
        r.every_pond = true;
        QTest::newRow("pond types of every pond") << r << QStringList{"Naturel", "Bac"};
    }
}

void TestSuggestions::lists() {
    QFETCH(Request, request);
    QFETCH(QStringList, expected);
    // Loads garden() into data_file::Contents; only its table up to garden_end is read.
    const data_file::Contents c = kind_fixtures::load(garden());
    QCOMPARE(build(c.table, garden_end, request, kind_fixtures::numbered_texts()), expected);
}

void TestSuggestions::several_lines_in_one_pass() {
    const data_file::Contents c = kind_fixtures::load(garden());
    const QStringList texts = kind_fixtures::numbered_texts();
    const QVector<int> lines = {1, 3, 6, 10, 16, 17};
    const QVector<QStringList> all =
        build_lines(c.table, garden_end, rl::fish, "Jardin", false, lines, texts);
    QCOMPARE(all.size(), lines.size());
    QCOMPARE(all[0], (QStringList{"Koi", "Shubunkin", "[237]", "[238]", "[239]"}));
    QCOMPARE(all[1], (QStringList{"3 Koi", "Koi blanc"}));
    QCOMPARE(all[2], QStringList{});
    QCOMPARE(all[5], (QStringList{"100", "25", "300", "1000"}));
    // Position k of the result must equal a separate build() for lines[k].
    for (qsizetype k = 0; k < lines.size(); ++k)
        QCOMPARE(all[k], build(c.table, garden_end, request(rl::fish, lines[k], "Jardin"), texts));
}

void TestSuggestions::one_pass_gives_each_line_its_own_list_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pond");
    QTest::addColumn<bool>("every_pond");
    QTest::addColumn<QVector<int>>("lines");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("edited");
    // The plant lines are out of numeric order, so the check against build() also shows the
    // results follow the order of the lines asked for.
    const QVector<int> fish = {1, 3, 6, 10, 16, 17}, plant = {1, 3, 2, 6, 17, 14, 15, 16, 10, 11, 13},
                       equipment = {1, 2, 3, 8, 6, 11};
    // Two index choices × two edit choices × five pages give twenty rows.
    for (const bool indexed : {false, true}) {
        for (const bool edited : {false, true}) {
            const QString how =
                QStringLiteral("%1, %2").arg(indexed ? "the pond's records" : "every record",
                                             edited ? "entries edited after the load" : "as loaded");
            QTest::newRow(qPrintable("fish page: " + how))
                << QString(rl::fish) << "Jardin" << false << fish << indexed << edited;
            QTest::newRow(qPrintable("fish page of another pond: " + how))
                << QString(rl::fish) << "Terrasse" << false << fish << indexed << edited;
            QTest::newRow(qPrintable("plant page: " + how))
                << QString(rl::plant) << "Jardin" << false << plant << indexed << edited;
            QTest::newRow(qPrintable("equipment page: " + how))
                << QString(rl::equipment) << "Jardin" << false << equipment << indexed << edited;
            // The pond page asks for every pond, with no pond name.
            QTest::newRow(qPrintable("pond page: " + how))
                << QString(rl::pond) << QString() << true << QVector<int>{3} << indexed << edited;
        }
    }
}

// Each list of one pass is the list its line gives alone, whether the pass visits every record or
// only those the record index files under the kind and pond, and whether an entry still stands
// for the file's bytes or holds a value of its own.
void TestSuggestions::one_pass_gives_each_line_its_own_list() {
    QFETCH(QString, kind);
    QFETCH(QString, pond);
    QFETCH(bool, every_pond);
    QFETCH(QVector<int>, lines);
    QFETCH(bool, indexed);
    QFETCH(bool, edited);
    data_file::Contents c = kind_fixtures::load(garden());
    if (edited) {
        // A variety typed with blanks before the loaded ones, a repeat of a loaded name, a loaded
        // value made empty, a pond type with blanks: each counts as its text, wherever it is kept.
        c.table.set(21 + 1, RecordValue(QStringLiteral("Shubunkin ")));
        // Record 41's name now repeats record 21's "3 Koi", so "Koi blanc" leaves the list.
        c.table.set(41 + 3, RecordValue(QStringLiteral("3 Koi")));
        // With record 21's length empty, 25 is the only value left, and 100 now comes in only as a
        // built-in: 25, 100, 300, 1000.
        c.table.set(21 + 17, RecordValue(QString()));
        // Trimmed, "Bac " puts Bac first, at record 1, ahead of Naturel from record 201.
        c.table.set(1 + 3, RecordValue(QStringLiteral("Bac ")));
    }
    const QStringList texts = kind_fixtures::numbered_texts();
    // The index is built after the edits, from the same table and end.
    RecordIndex index;
    index.build(c.table, garden_end);
    // When indexed, the pass visits only the index's records of the kind, or of the kind and pond;
    // nullptr makes it visit every record.
    const RecordFirsts *only =
        indexed ? (every_pond ? &index.of_kind(kind) : &index.of_pond(kind, pond)) : nullptr;
    const QVector<QStringList> all =
        build_lines(c.table, garden_end, kind, pond, every_pond, lines, texts, only);
    QCOMPARE(all.size(), lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        Request r = request(kind, lines[k], pond);
        r.every_pond = every_pond;
        // Each list is checked against build(), which takes no index, so narrowing the pass must
        // not change any result.
        QCOMPARE(all[k], build(c.table, garden_end, r, texts));
    }
    // Beyond matching build(), the Jardin fish lists are pinned to values, showing that the edits
    // take effect.
    if (kind == rl::fish && pond == QStringLiteral("Jardin")) {
        QCOMPARE(all[0], edited ? (QStringList{"Shubunkin", "Koi", "[237]", "[238]", "[239]"})
                                : (QStringList{"Koi", "Shubunkin", "[237]", "[238]", "[239]"}));
        QCOMPARE(all[1], edited ? QStringList{"3 Koi"} : (QStringList{"3 Koi", "Koi blanc"}));
        QCOMPARE(all[5], edited ? (QStringList{"25", "100", "300", "1000"})
                                : (QStringList{"100", "25", "300", "1000"}));
    }
    if (kind == rl::pond)
        QCOMPARE(all[0], edited ? (QStringList{"Bac", "Naturel"}) : (QStringList{"Naturel", "Bac"}));
}

QTEST_APPLESS_MAIN(TestSuggestions)
#include "tst_suggestions.moc"
