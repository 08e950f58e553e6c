/*
 * Drives logbook_rows through fixed logbook, fish, plant and equipment records loaded by the
 * fixtures. It checks which records become rows, the amount total, the text of each cell, the
 * column layout and the subject suggestions. Each data function builds a table of cases, and its
 * partner fetches one row, loads the records afresh and compares the result of a single call. Rows
 * are identified by the first line each record takes in the loaded table, so expectations are
 * written as record numbers turned into first lines. The options cover one pond or all ponds, a
 * period in days counted from a fixed today, a category filter, and the normal, identical or
 * similar modes.
 */
#include <QtTest>

#include "analyses/core/logbook_rows.h"
#include "analysis_fixtures.h"

using namespace analysis_fixtures;
using Rows = std::vector<qsizetype>;
using logbook_rows::Mode;

// Both types travel through QTest data columns, which needs them registered as metatypes.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(logbook_rows::Mode)

namespace {
const QString pond = QStringLiteral("Bassin du jardin");
const QString mare = QStringLiteral("Mare");
// Passed as the pond when all ponds are wanted; the all_ponds flag is set beside it.
const QString all_ponds_text = QStringLiteral("All ponds");
// The category texts of filters 1 to 6, and the seventh category.
const std::array<QString, 6> categories = {"Poissons", "Plantes", "Mat\u00E9riel",
                                           "Analyse",  "Bassin",  "Autre"};
const QString seventh = QStringLiteral("Divers");

// Turns the record numbers of a fixture list into the first table line of each record, the form in
// which build reports its rows.
Rows firsts(std::initializer_list<int> records) {
    Rows r;
    for (int n : records)
        r.push_back(first_line(n));
    return r;
}

// Seen from 1 March 2024 (a leap year): entry 2 is 30 days old, entry 3 31 days.
QStringList sample() {
    // The amounts cover the readable cases: "abc" adds nothing, "7 €" adds 7 and entry 4 has none,
    // so the pond's seven entries total 12.5 + 20 + 100.25 + 7 + 1 = 140.75.
    return logbook("01/03/2024", "Poissons", "Nourriture koi", pond, "12.5")                          // 1
           + logbook("31/01/2024", "Autre", "Nettoyage du filtre", pond, "20")                        // 2
           + logbook("30/01/2024", "Autre", "Filtre neuf", pond, "100.25")                            // 3
           + logbook("15/03/2024", "Bassin", "Nettoyage du filtre", pond)                             // 4
           + logbook("01/02/2024", "Autre", "Nettoyage du filtre", mare, "5")                         // 5
           + logbook("10/02/2024", seventh, "Pr\u00E9filtres chang\u00E9s", pond, "abc")              // 6
           + logbook("pas de date", "Autre", "Nettoyage du filtre", pond, "7 \u20AC")                 // 7
           + logbook("20/02/2024", "Autre", "nettoyage du Filtre", pond, "1", "Ancienne#\nremarque"); // 8
}
} // namespace

class TestLogbookRows : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void cells_data();
    void cells();
    void columns();
    void suggestions_data();
    void suggestions();
};

// Each case gives the expected rows in order and their amount total; a category of 0 applies no
// category filter, and 1 to 6 pick the matching entry of categories.
void TestLogbookRows::rows_data() {
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("category");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("key_category");
    QTest::addColumn<QString>("key_subject");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<double>("total");
    const QString n = QStringLiteral("Nettoyage du filtre");
    QTest::newRow("one pond") << false << 0 << 0 << Mode::normal << ""
                              << "" << firsts({1, 2, 3, 4, 6, 7, 8}) << 140.75;
    // Entry 5 belongs to the Mare; counting it raises the total by its 5, to 145.75.
    QTest::newRow("all ponds") << true << 0 << 0 << Mode::normal << ""
                               << "" << firsts({1, 2, 3, 4, 5, 6, 7, 8}) << 145.75;
    // Entry 3, dated 30 January, is 31 days before 1 March 2024 and is dropped, which takes off
    // its amount: 140.75 - 100.25 = 40.5. Entry 4 lies after today and entry 7 has no date, and
    // both stay.
    QTest::newRow("30 days: 31 days old left out, future and undated kept")
        << false << 30 << 0 << Mode::normal << ""
        << "" << firsts({1, 2, 4, 6, 7, 8}) << 40.5;
    // Only entries 2 and 7 share both the category and the exact subject; entry 8 differs in
    // capitals and entry 5 is in the other pond, so the total is 20 + 7 = 27.
    QTest::newRow("identical: same category and subject, the entry itself too")
        << false << 0 << 0 << Mode::identical << "Autre" << n << firsts({2, 7}) << 27.0;
    QTest::newRow("identical over all ponds")
        << true << 0 << 0 << Mode::identical << "Autre" << n << firsts({2, 5, 7}) << 32.0;
    // Entry 3 carries both words and entry 8 holds "Filtre" with the same capital, while the
    // lowercase "filtre" of entry 2 does not match: 100.25 + 1 = 101.25.
    QTest::newRow("similar: words of the subject, same capitals")
        << false << 0 << 0 << Mode::similar << "Autre"
        << "Filtre neuf" << firsts({3, 8}) << 101.25;
    QTest::newRow("similar: other category not listed") << false << 0 << 0 << Mode::similar << "Bassin"
                                                        << "Filtre neuf" << Rows{} << 0.0;
    // An empty key subject cuts into no words, and then no entry is listed.
    QTest::newRow("similar with the four words switched off") << false << 0 << 0 << Mode::similar << "Autre"
                                                              << "" << Rows{} << 0.0;
    QTest::newRow("category fish") << false << 0 << 1 << Mode::normal << ""
                                   << "" << firsts({1}) << 12.5;
    // Filter 6 selects "Autre", so entry 6 in the seventh category "Divers" is not shown: 20 +
    // 100.25 + 7 + 1 = 128.25.
    QTest::newRow("category other hides the seventh category") << false << 0 << 6 << Mode::normal << ""
                                                               << "" << firsts({2, 3, 7, 8}) << 128.25;
    // Entry 4 is the only Bassin entry and has no amount, so the total is 0.
    QTest::newRow("category pond") << false << 0 << 5 << Mode::normal << ""
                                   << "" << firsts({4}) << 0.0;
    // With the Poissons filter and the key category Autre together, no entry is listed.
    QTest::newRow("category filter in similar mode") << false << 0 << 1 << Mode::similar << "Autre"
                                                     << "Filtre neuf" << Rows{} << 0.0;
    QTest::newRow("period and identical together")
        << false << 30 << 0 << Mode::identical << "Autre" << n << firsts({2, 7}) << 27.0;
}

void TestLogbookRows::rows() {
    QFETCH(bool, all);
    QFETCH(int, period);
    QFETCH(int, category);
    QFETCH(Mode, mode);
    QFETCH(QString, key_category);
    QFETCH(QString, key_subject);
    QFETCH(Rows, rows);
    QFETCH(double, total);
    const Loaded l = load(sample());
    logbook_rows::Options o;
    o.pond = all ? all_ponds_text : pond;
    o.all_ponds = all;
    o.period_days = period;
    // Today is fixed so that the ages worked out in sample() hold whenever the test runs.
    o.today = QDate(2024, 3, 1);
    o.category_filter = category;
    o.filter_categories = categories;
    o.mode = mode;
    o.key_category = key_category;
    o.key_subject = key_subject;
    // Similar mode compares entries against the words cut from the key subject.
    o.words = subject_words::cut(key_subject);
    const logbook_rows::Rows r = logbook_rows::build(l.table, l.end, o);
    QCOMPARE(r.rows, rows);
    QCOMPARE(r.amount_total, total);
}

void TestLogbookRows::cells_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Dates are shown year first, so 31/01/2024 becomes 2024/01/31, and the "pas de date" of entry
    // 7 gives an empty cell.
    QTest::newRow("date") << 2 << false << 1 << "2024/01/31";
    QTest::newRow("unreadable date: empty") << 7 << false << 1 << "";
    QTest::newRow("category") << 6 << false << 2 << seventh;
    QTest::newRow("subject") << 3 << false << 3 << "Filtre neuf";
    // The remarks of record 2 lose their header and keep only the text after it; record 8 has no
    // header, so its remarks stay whole, with the # and the line break.
    QTest::newRow("remarks without the header") << 2 << false << 4 << "Fait";
    QTest::newRow("remarks without a header: whole, # kept") << 8 << false << 4 << "Ancienne#\nremarque";
    // The index column comes last: fifth for one pond, and sixth when the fifth shows the pond;
    // its text starts with a blank.
    QTest::newRow("index in column 5 for one pond") << 3 << false << 5 << " 41";
    QTest::newRow("pond in column 5 for all ponds") << 5 << true << 5 << "Mare";
    QTest::newRow("index in column 6 for all ponds") << 5 << true << 6 << " 81";
}

void TestLogbookRows::cells() {
    QFETCH(int, record);
    QFETCH(bool, all);
    QFETCH(int, column);
    QFETCH(QString, text);
    const Loaded l = load(sample());
    QCOMPARE(logbook_rows::cell(l.table, first_line(record), column, all), text);
}

void TestLogbookRows::columns() {
    QCOMPARE(logbook_rows::column_count(false), 5);
    QCOMPARE(logbook_rows::column_count(true), 6);
    // Header texts are language text numbers; all ponds adds text 121 for its extra column.
    QCOMPARE(logbook_rows::header_texts(false), (std::vector<int>{109, 110, 111, 112}));
    QCOMPARE(logbook_rows::header_texts(true), (std::vector<int>{109, 110, 111, 112, 121}));
    // A remarks line that merely holds the header's last separator somewhere still loses 43
    // characters.
    QCOMPARE(logbook_rows::remarks_cell(QString(43, QChar('x')) + "Reste" + QChar(0xFB)),
             QStringLiteral("Reste") + QChar(0xFB));
}

void TestLogbookRows::suggestions_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("category_text");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("expected");
    // Fish names of the selected pond come in order of first appearance, each once, with case kept
    // apart and the empty name left out, and the all-fish text comes last; Asagi, in the Mare, is
    // not offered.
    QTest::newRow("fish of the pond, then text 214")
        << 0 << "Poissons" << pond << QStringList{"Kohaku", "kohaku", "[END]", "Shusui", "Tous les poissons"};
    QTest::newRow("fish with all ponds: text 214 alone")
        << 0 << "Poissons" << all_ponds_text << QStringList{"Tous les poissons"};
    QTest::newRow("plants") << 1 << "Plantes" << pond << QStringList{"N\u00E9nuphar"};
    QTest::newRow("equipment") << 2 << "Mat\u00E9riel" << pond << QStringList{"Pompe 6000"};
    QTest::newRow("analysis: none") << 3 << "Analyse" << pond << QStringList{};
    // The pond category offers the Bassin logbook subjects of every pond, each once, whatever the
    // selector.
    QTest::newRow("pond category: every pond") << 4 << "Bassin" << pond << QStringList{"Vidange", "Algues"};
    QTest::newRow("pond category with all ponds")
        << 4 << "Bassin" << all_ponds_text << QStringList{"Vidange", "Algues"};
    QTest::newRow("seventh category: none") << 5 << seventh << pond << QStringList{};
    // Other offers only this pond's Autre subjects, so the Mare's Sel and the empty subject are
    // left out; all ponds gives none.
    QTest::newRow("other: this pond") << 6 << "Autre" << pond << QStringList{"Filtre"};
    QTest::newRow("other with all ponds") << 6 << "Autre" << all_ponds_text << QStringList{};
}

void TestLogbookRows::suggestions() {
    QFETCH(int, position);
    QFETCH(QString, category_text);
    QFETCH(QString, selector);
    QFETCH(QStringList, expected);
    const auto fish = [](const QString &name, const QString &p) {
        return fixtures::record(record_layout::fish, {{3, name}, {18, fixtures::header()}, {19, p}});
    };
    // One table serves every case: duplicate, differently cased, empty and [END] fish names, a
    // fish in the other pond, and logbook subjects split between the two ponds.
    const Loaded l = load(
        fish("Kohaku", pond) + fish("Kohaku", pond) + fish("kohaku", pond) + fish("", pond) +
        fish("[END]", pond) + fish("Asagi", mare) + fish("Shusui", pond) +
        fixtures::record(record_layout::plant, {{3, "N\u00E9nuphar"}, {19, pond}}) +
        fixtures::record(record_layout::equipment, {{3, "Pompe 6000"}, {19, pond}}) +
        logbook("01/01/2024", "Bassin", "Vidange", pond) + logbook("01/01/2024", "Bassin", "Vidange", mare) +
        logbook("01/01/2024", "Bassin", "Algues", mare) + logbook("01/01/2024", "Autre", "Filtre", pond) +
        logbook("01/01/2024", "Autre", "Sel", mare) + logbook("01/01/2024", "Autre", "", pond));
    QCOMPARE(logbook_rows::subject_suggestions(l.table, l.end, position, category_text, selector,
                                               QStringLiteral("Tous les poissons")),
             expected);
}

QTEST_APPLESS_MAIN(TestLogbookRows)
#include "tst_logbook_rows.moc"
