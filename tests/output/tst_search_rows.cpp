// The search's hits and cells, over the same records once as a loaded file (entries still in the
// file's bytes) and once as values set by the editor.
#include <QTemporaryDir>
#include <QTest>

#include "output/core/search_rows.h"
#include "output_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_table.h"

using namespace output_fixtures;

namespace {

// Builds the table the way the editor sets values: it is sized to the line count, then line i of
// the list becomes record value i + 1, so the first line is value 1.
RecordTable set_table(const QStringList &lines) {
    RecordTable t;
    t.dimension(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        t.set(i + 1, RecordValue(lines[i]));
    return t;
}

// Writes the lines out as a data file and reads it back. The temporary folder and its file are
// removed when this function returns, so the returned table is used after its file is gone. The 20
// matches the lines each record spans, as the record starts 1 + 20 * a in date_order show.
RecordTable loaded_table(const QStringList &lines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s.qvr");
    fixtures::write_file(path, fixtures::data_file_bytes(lines));
    return data_file::read(path, 20).table;
}

} // namespace

class tst_search_rows : public QObject {
    Q_OBJECT
private slots:
    void hits_data();
    void hits();
    void cells();
    void date_order_data();
    void date_order();
};

// Each row gives the search text, whether show_all is on, and the first lines of the records
// expected to hit. For example, 181 and 201 are the tenth and eleventh records.
void tst_search_rows::hits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("show_all");
    QTest::addColumn<QList<qsizetype>>("firsts");
    QTest::newRow("capitals") << "SEL" << false << QList<qsizetype>{181, 201};
    // Upper case with an accent finds the record at 41 when show_all is on. Lower case "héron"
    // without show_all finds nothing, which the row names tie to that record being gone.
    QTest::newRow("accented capital") << "HÉRON" << true << QList<qsizetype>{41};
    QTest::newRow("gone left out") << "héron" << false << QList<qsizetype>{};
    QTest::newRow("kind word") << "poisson" << false << QList<qsizetype>{201};     // the disease's line 11
    QTest::newRow("owner line left out") << "mare" << true << QList<qsizetype>{1}; // the pond's remarks
    QTest::newRow("euro-free line break") << "guéri#\nvite" << false << QList<qsizetype>{201};
    // The first 8 characters of guid_a are in every record's header line, yet 41 is absent:
    // show_all is off, as in "gone left out".
    QTest::newRow("upload header") << fixtures::guid_a.left(8) << false
                                   << QList<qsizetype>{1, 21, 61, 81, 121, 161, 181, 201, 221, 241};
    // Characters outside those the file can hold find nothing, in either table.
    QTest::newRow("not in the file's characters") << QStringLiteral("€Ω") << false << QList<qsizetype>{};
}

void tst_search_rows::hits() {
    QFETCH(QString, text);
    QFETCH(bool, show_all);
    QFETCH(QList<qsizetype>, firsts);
    const QStringList lines = records();
    search_rows::Filter f;
    f.text = text;
    f.pond = QStringLiteral("Mare");
    f.show_all = show_all;
    // The same filter runs over the loaded table and the set table, and both must give exactly the
    // same hits in the same order.
    for (const RecordTable &t : {loaded_table(lines), set_table(lines)}) {
        // lines.size() is the total line count and 20 is the lines per record, so hits are
        // reported as record first lines.
        const QVector<qsizetype> h = search_rows::hits(t, lines.size(), 20, f);
        QCOMPARE(QList<qsizetype>(h.begin(), h.end()), firsts);
    }
}

void tst_search_rows::cells() {
    const RecordTable t = loaded_table(records());
    // Date cells come out as yyyy/MM/dd whatever the kind, so text order is date order.
    QCOMPARE(search_rows::date_cell(t, pump), QStringLiteral("2012/04/01"));
    QCOMPARE(search_rows::date_cell(t, analysis_1), QStringLiteral("2013/05/01"));
    QCOMPARE(search_rows::date_cell(t, pond), QStringLiteral("2010/03/01"));
    QCOMPARE(search_rows::remarks_cell(t, fish), QStringLiteral("Calme"));
    QCOMPARE(search_rows::remarks_cell(t, fish_entry), QStringLiteral("Arrivée"));
    QCOMPARE(search_rows::kind_text(t, disease, text), QStringLiteral("t201"));
    // Only the records marked gone report true; pump, which is still there, reports false.
    QVERIFY(search_rows::is_gone(t, gone_fish));
    QVERIFY(search_rows::is_gone(t, filter));
    QVERIFY(!search_rows::is_gone(t, pump));
}

void tst_search_rows::date_order_data() {
    // The kind, its date line and what that line holds.
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QList<int>>("date_lines");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("days, months, years")
        << QStringList{"POISSON", "ANALYSE", "LOGBOOK", "ETANG", "MALADIE"} << QList<int>{4, 15, 1, 5, 1}
        << QStringList{"10/07/2012", "02/07/2012", "01/08/2012", "31/12/2011", "10/07/2012"};
    // Equipment holding two dates is ordered by the first one only, so "01/04/2012 05/05/2013"
    // sorts before "03/04/2012".
    QTest::newRow("equipment's first date")
        << QStringList{"MATERIEL", "MATERIEL", "PLANTE"} << QList<int>{4, 4, 4}
        << QStringList{"01/04/2012 05/05/2013", "03/04/2012", "02/04/2012"};
    QTest::newRow("no date, an unknown kind")
        << QStringList{"POISSON", "BIDULE", "PLANTE"} << QList<int>{4, 4, 4}
        << QStringList{"", "01/01/2012", "05/05/2005"};
    QTest::newRow("a text that is no date")
        << QStringList{"POISSON", "LOGBOOK"} << QList<int>{4, 1} << QStringList{"bientôt", "02/07/2012"};
    QTest::newRow("a day that does not exist")
        << QStringList{"POISSON", "POISSON"} << QList<int>{4, 4} << QStringList{"31/02/2012", "01/03/2012"};
    // 29/02/2024 and 29/02/2000 are leap days, since 2000 is divisible by 400. 28/02/1900 is real
    // even though 1900 has no 29th.
    QTest::newRow("leap days and the month ends")
        << QStringList{"POISSON", "POISSON", "POISSON", "POISSON", "LOGBOOK", "LOGBOOK", "ANALYSE", "ANALYSE"}
        << QList<int>{4, 4, 4, 4, 1, 1, 15, 15}
        << QStringList{"29/02/2024", "29/02/2000", "28/02/2023", "31/12/2023",
                       "30/04/2012", "31/01/2012", "01/01/2024", "28/02/1900"};
    // None of these dates exist: 1900 and 2023 have no 29 February, April has 30 days, and day 0,
    // month 13 and day 32 are out of range.
    QTest::newRow("days no calendar holds")
        << QStringList{"POISSON", "POISSON", "LOGBOOK", "LOGBOOK", "ANALYSE", "MATERIEL"}
        << QList<int>{4, 4, 1, 1, 15, 4} << QStringList{"29/02/2023", "29/02/1900", "31/04/2012",
                                                        "00/05/2012", "15/13/2012", "32/01/2012 01/01/2013"};
    QTest::newRow("many records a day, out of order")
        << QStringList{"POISSON", "ANALYSE", "POISSON", "ANALYSE", "LOGBOOK", "POISSON", "MALADIE"}
        << QList<int>{4, 15, 4, 15, 1, 4, 1}
        << QStringList{"05/06/2019", "05/06/2019", "12/01/2008", "05/06/2019",
                       "04/06/2019", "05/06/2019", "06/05/2019"};
}

// The date column is ordered by its cells' texts: a record's number orders as its cell does,
// records of equal cells have equal numbers, and a cell of another form has none.
void tst_search_rows::date_order() {
    QFETCH(QStringList, kinds);
    QFETCH(QList<int>, date_lines);
    QFETCH(QStringList, dates);
    QStringList lines;
    for (qsizetype k = 0; k < kinds.size(); ++k)
        lines +=
            fixtures::record(kinds[k], {{date_lines[k], dates[k]}, {18, fixtures::header()}, {19, "Mare"}});
    for (const RecordTable &t : {loaded_table(lines), set_table(lines)}) {
        // The numbers of every record at once are the records' own, or none when one has none.
        QVector<qsizetype> firsts;
        std::vector<quint64> each;
        bool all_dated = true;
        for (qsizetype a = 0; a < kinds.size(); ++a) {
            firsts.append(1 + 20 * a);
            const std::optional<quint64> n = search_rows::date_order(t, 1 + 20 * a);
            all_dated = all_dated && n.has_value();
            // value_or keeps each aligned with firsts; it is only compared when every record has a
            // number.
            each.push_back(n.value_or(0));
        }
        std::vector<quint64> together;
        // date_orders reports through its return value whether all records had a number; together
        // is checked only in that case.
        QCOMPARE(search_rows::date_orders(t, firsts, together), all_dated);
        if (all_dated) QCOMPARE(together, each);
        for (qsizetype a = 0; a < kinds.size(); ++a) {
            const QString cell_a = search_rows::date_cell(t, 1 + 20 * a);
            const std::optional<quint64> n_a = search_rows::date_order(t, 1 + 20 * a);
            // A record must have a number exactly when its cell is empty or is a real yyyy/MM/dd
            // date. An impossible date such as 31/02/2012 gets none.
            const bool dated =
                cell_a.isEmpty() || QDate::fromString(cell_a, QStringLiteral("yyyy/MM/dd")).isValid();
            QCOMPARE(n_a.has_value(), dated);
            if (!n_a) continue;
            for (qsizetype b = 0; b < kinds.size(); ++b) {
                const QString cell_b = search_rows::date_cell(t, 1 + 20 * b);
                const std::optional<quint64> n_b = search_rows::date_order(t, 1 + 20 * b);
                if (!n_b) continue;
                // Numbers must order and tie as the case-folded cells do. For example,
                // "2019/06/05" three times gives three equal numbers, and "2008/01/12" gives a
                // smaller number than all of them.
                QCOMPARE(*n_a < *n_b, cell_a.toCaseFolded() < cell_b.toCaseFolded());
                QCOMPARE(*n_a == *n_b, cell_a.toCaseFolded() == cell_b.toCaseFolded());
            }
        }
    }
}

// No application object is created, so these tests must run without one.
QTEST_APPLESS_MAIN(tst_search_rows)
#include "tst_search_rows.moc"
