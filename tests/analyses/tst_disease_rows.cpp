/*
 * Checks disease_rows against a small table built with the analysis_fixtures helpers. sample()
 * mixes disease records for two ponds with one analysis record, and load() turns them into a
 * table. first_line is called with the record numbers written beside sample(). build() is expected
 * to list matching disease rows in table order, cell() to give one column's text, and ticks() to
 * give the two treatment flags.
 */
#include <QtTest>

#include "analyses/core/disease_rows.h"
#include "analyses/core/list_rows.h"
#include "analysis_fixtures.h"

using namespace analysis_fixtures;
using Rows = std::vector<qsizetype>;

namespace {
const QString pond = QStringLiteral("Bassin du jardin");
const QString mare = QStringLiteral("Mare");

// Records 4, 7, 9 and 10 carry dates that the date column cannot read, yet build() must still list
// them. Record 2 is an analysis and never appears as a disease row.
QStringList sample() {
    return disease("12/06/2023", "Kohaku", "Points blancs", "Ichtyo", pond, "3")         // 1
           + analysis("01/01/2024", "08:00:00", "A", pond)                               // 2
           + disease("03/07/2023", "Shusui", "Nageoires", "Pourriture", mare, "1")       // 3
           + disease("pas de date", "Asagi", "Ulc\u00E8re", "Bact\u00E9ries", pond, "4") // 4
           + disease("05/08/2023", "Kohaku", "Toux", "Branchies", pond, "")              // 5
           + disease("06/08/2023", "Ogon", "Fatigue", "Parasites", pond, "2")            // 6
           + disease("6/8/23", "Ogon", "Fatigue", "Parasites", pond)                     // 7
           + disease(" 7/8/2023 ", "Ogon", "Fatigue", "Parasites", pond)                 // 8
           + disease("2023-08-06", "Ogon", "Fatigue", "Parasites", pond)                 // 9
           + disease("31/02/2023", "Ogon", "Fatigue", "Parasites", pond);                // 10
}
} // namespace

class TestDiseaseRows : public QObject {
    Q_OBJECT
private slots:
    void rows();
    void cells_data();
    void cells();
    void headers();
    void treatment_ticks_data();
    void treatment_ticks();
};

// For one pond, record 2 (an analysis) and record 3 (the other pond) are left out. Asking for all
// ponds puts record 3 back between records 1 and 4, keeping table order.
void TestDiseaseRows::rows() {
    const Loaded l = load(sample());
    const Rows pond_rows = {first_line(1), first_line(4), first_line(5), first_line(6),
                            first_line(7), first_line(8), first_line(9), first_line(10)};
    QCOMPARE(disease_rows::build(l.table, l.end, pond, false), pond_rows);
    Rows all = pond_rows;
    all.insert(all.begin() + 1, first_line(3));
    QCOMPARE(disease_rows::build(l.table, l.end, QStringLiteral("All ponds"), true), all);
    QVERIFY(disease_rows::build(l.table, l.end, QStringLiteral("Vide"), false).empty());
    const Loaded none = load(analysis("01/01/2024", "08:00:00", "A", pond));
    QVERIFY(disease_rows::build(none.table, none.end, pond, false).empty());
}

// Dates given as d/M/yyyy come out as yyyy/MM/dd with blanks trimmed. A two-digit year, another
// layout or a day that does not exist gives an empty cell. Column 2 shows the fish for one pond
// and the pond when all ponds are listed. Columns 3 and 4 show disease()'s fourth and third text
// arguments.
void TestDiseaseRows::cells_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("date") << 1 << false << 1 << "2023/06/12";
    QTest::newRow("unreadable date: empty") << 4 << false << 1 << "";
    QTest::newRow("two-digit year: empty, not a wrong year") << 7 << false << 1 << "";
    QTest::newRow("one-digit day and month, blanks around") << 8 << false << 1 << "2023/08/07";
    QTest::newRow("another date form: empty") << 9 << false << 1 << "";
    QTest::newRow("no such day: empty") << 10 << false << 1 << "";
    QTest::newRow("fish for one pond") << 3 << false << 2 << "Shusui";
    QTest::newRow("pond for all ponds") << 3 << true << 2 << "Mare";
    QTest::newRow("line 4") << 1 << false << 3 << "Ichtyo";
    QTest::newRow("line 3") << 1 << false << 4 << "Points blancs";
    QTest::newRow("index: bare digits") << 3 << false << 5 << "41";
}

void TestDiseaseRows::cells() {
    QFETCH(int, record);
    QFETCH(bool, all);
    QFETCH(int, column);
    QFETCH(QString, text);
    const Loaded l = load(sample());
    QCOMPARE(disease_rows::cell(l.table, first_line(record), column, all), text);
}

void TestDiseaseRows::headers() {
    // Only the second header changes between one pond and all ponds, matching the swap in column
    // 2. In the expected count text, the count word starts with a lower-case letter.
    QCOMPARE(disease_rows::header_texts(false), (std::array<int, 4>{202, 20, 203, 204}));
    QCOMPARE(disease_rows::header_texts(true), (std::array<int, 4>{202, 121, 203, 204}));
    QCOMPARE(list_rows::count_header(QStringLiteral("Maladie"), 1, QStringLiteral("Fiches")),
             QStringLiteral("Maladie: (1 fiches)"));
}

// The treatment field maps 1 to the first tick, 2 to the second and 3 to both. A field of 4 or an
// empty field sets neither.
void TestDiseaseRows::treatment_ticks_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("3: both") << 1 << true << true;
    QTest::newRow("1: first only") << 3 << true << false;
    QTest::newRow("4: neither") << 4 << false << false;
    QTest::newRow("empty: neither") << 5 << false << false;
    QTest::newRow("2: second only") << 6 << false << true;
}

void TestDiseaseRows::treatment_ticks() {
    QFETCH(int, record);
    QFETCH(bool, first);
    QFETCH(bool, second);
    const Loaded l = load(sample());
    const record_codecs::DiseaseTicks t = disease_rows::ticks(l.table, first_line(record));
    QCOMPARE(t.first, first);
    QCOMPARE(t.second, second);
}

QTEST_APPLESS_MAIN(TestDiseaseRows)
#include "tst_disease_rows.moc"
