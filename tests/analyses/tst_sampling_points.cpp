/*
 * Tests sampling_points, which gathers up to five sampling-point captions from a pond's analyses,
 * restores each entry's tick from its settings line, toggles it on a click and decides which
 * points are hidden. collect reads the loaded table up to its end for one pond; it can be limited
 * by a period counted in years back from a given year, and it can report records whose date ends
 * in a blank. A settings line is a 0 or a 1 followed by the caption, and restore pairs lines with
 * entries by place. A caption of "*" stands for an entry that names no point.
 */
#include <QtTest>

#include "analyses/core/sampling_points.h"
#include "analysis_fixtures.h"

using namespace analysis_fixtures;
using sampling_points::Captions;

Q_DECLARE_METATYPE(Captions)

namespace {
// Pads to five with "*", the caption of an entry that names no point, so that short expectations
// can be written.
Captions captions(QStringList c) {
    while (c.size() < 5)
        c.append(QStringLiteral("*"));
    return Captions{c[0], c[1], c[2], c[3], c[4]};
}
} // namespace

class TestSamplingPoints : public QObject {
    Q_OBJECT
private slots:
    void collect_data();
    void collect();
    void collect_marks_dates_with_a_trailing_blank();
    void ticked_from_line_data();
    void ticked_from_line();
    void restore_keys_by_place_and_caption();
    void click_data();
    void click();
    void hides();
};

void TestSamplingPoints::collect_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("pond");
    QTest::addColumn<int>("period");
    QTest::addColumn<Captions>("expected");
    const QString p = QStringLiteral("Bassin");
    QTest::newRow("three points in order of first appearance")
        << (analysis("01/05/2024", "08:00:00", "Skimmer", p) +
            analysis("02/05/2024", "08:00:00", "Filtre", p) +
            analysis("03/05/2024", "08:00:00", "Skimmer", p) + analysis("04/05/2024", "08:00:00", "IKS", p))
        << p << 0 << captions({"Skimmer", "Filtre", "IKS"});
    QStringList seven;
    for (int k = 1; k <= 7; ++k)
        seven += analysis("01/05/2024", "08:00:00", QStringLiteral("P%1").arg(k), p);
    // Only the first five distinct captions are kept.
    QTest::newRow("seven points: the first five")
        << seven << p << 0 << captions({"P1", "P2", "P3", "P4", "P5"});
    // Captions are compared exactly: case and a trailing blank make separate points, kept in order
    // of first appearance.
    QTest::newRow("case and a trailing blank make other points")
        << (analysis("01/05/2024", "08:00:00", "Filtre", p) +
            analysis("01/05/2024", "08:00:00", "filtre", p) +
            analysis("01/05/2024", "08:00:00", "Filtre ", p))
        << p << 0 << captions({"Filtre", "filtre", "Filtre "});
    // An empty caption is a point of its own and is not skipped.
    QTest::newRow("an empty point names an entry")
        << (analysis("01/05/2024", "08:00:00", "", p) + analysis("01/05/2024", "08:00:00", "A", p)) << p << 0
        << captions({"", "A"});
    QTest::newRow("other ponds and kinds are not looked at")
        << (analysis("01/05/2024", "08:00:00", "Ailleurs", "Mare") +
            logbook("01/05/2024", "Autre", "Sujet", p) + analysis("01/05/2024", "08:00:00", "Ici", p))
        << p << 0 << captions({"Ici"});
    // With the all-ponds text as the pond, no analysis matches, so every entry stays "*".
    QTest::newRow("the all-ponds entry names no point")
        << (analysis("01/05/2024", "08:00:00", "A", p) + analysis("01/05/2024", "08:00:00", "B", "Mare"))
        << "All ponds" << 0 << captions({});
    // Year 2024 with period 1 keeps only dates in 2024 or later, so 31/12/2023 is dropped.
    QTest::newRow("period 1: last year's point gets no entry")
        << (analysis("31/12/2023", "08:00:00", "Vieux", p) + analysis("01/01/2024", "08:00:00", "Neuf", p))
        << p << 1 << captions({"Neuf"});
    // Period 2 reaches back one more year, to 2023: the 2022 analysis is dropped and the 2023 one
    // kept.
    QTest::newRow("period 2 keeps last year")
        << (analysis("15/06/2022", "08:00:00", "Ancien", p) + analysis("31/12/2023", "08:00:00", "Vieux", p) +
            analysis("01/01/2024", "08:00:00", "Neuf", p))
        << p << 2 << captions({"Vieux", "Neuf"});
    QTest::newRow("a later year passes")
        << analysis("01/01/2025", "08:00:00", "Futur", p) << p << 1 << captions({"Futur"});
    // A date that does not read is kept rather than filtered out.
    QTest::newRow("an unreadable date is not tested")
        << analysis("mai 2020", "08:00:00", "Sans date", p) << p << 1 << captions({"Sans date"});
    // Trailing blanks do not stop the date being read, so the 2023 date is still dropped.
    QTest::newRow("a date with a trailing blank is read")
        << (analysis("31/12/2023 ", "08:00:00", "Vieux", p) + analysis("02/01/2024 ", "08:00:00", "Neuf", p))
        << p << 1 << captions({"Neuf"});
}

void TestSamplingPoints::collect() {
    QFETCH(QStringList, records);
    QFETCH(QString, pond);
    QFETCH(int, period);
    QFETCH(Captions, expected);
    const Loaded l = load(records);
    QCOMPARE(sampling_points::collect(l.table, l.end, pond, period, 2024), expected);
}

void TestSamplingPoints::collect_marks_dates_with_a_trailing_blank() {
    const QString p = QStringLiteral("Bassin");
    const Loaded l =
        load(analysis("01/01/2024 ", "08:00:00", "A", p) + analysis("01/01/2024", "08:00:00", "A", p) +
             analysis("02/01/2024 ", "08:00:00", "B", "Mare"));
    // Receives the first lines of this pond's records whose date ends in a blank; the record in
    // the Mare is not listed.
    std::vector<qsizetype> trim;
    sampling_points::collect(l.table, l.end, p, 0, 2024, &trim);
    QVERIFY(trim.empty()); // only while a period is set
    sampling_points::collect(l.table, l.end, p, 1, 2024, &trim);
    // With a period set, record 1 is the only one listed: the date of record 2 has no blank, and
    // record 3 is in the Mare.
    QCOMPARE(trim, std::vector<qsizetype>{first_line(1)});
}

void TestSamplingPoints::ticked_from_line_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ticked");
    // A line unticks its entry only when it is 0 followed by exactly that caption; any other line,
    // whether empty, reserved or naming another caption, leaves the entry ticked.
    QTest::newRow("1 and its caption") << "Skimmer"
                                       << "1Skimmer" << true;
    QTest::newRow("0 and its caption") << "Skimmer"
                                       << "0Skimmer" << false;
    QTest::newRow("0 and another caption: a new point comes up ticked") << "Skimmer"
                                                                        << "0Filtre" << true;
    QTest::newRow("1 and another caption") << "Skimmer"
                                           << "1Filtre" << true;
    QTest::newRow("caption differs in case") << "Skimmer"
                                             << "0skimmer" << true;
    QTest::newRow("reserved line") << "Skimmer"
                                   << "R\u00E9serv\u00E9 Status" << true;
    QTest::newRow("empty line") << "Skimmer"
                                << "" << true;
    QTest::newRow("first start") << "Skimmer"
                                 << "0afp1" << true;
    // An empty caption matches a line that holds just the digit.
    QTest::newRow("empty caption, lone 0") << ""
                                           << "0" << false;
    QTest::newRow("empty caption, lone 1") << ""
                                           << "1" << true;
    // The no-point caption "*" follows the same rule as a named one.
    QTest::newRow("no point, 1*") << "*"
                                  << "1*" << true;
    QTest::newRow("no point, 0*") << "*"
                                  << "0*" << false;
}

void TestSamplingPoints::ticked_from_line() {
    QFETCH(QString, caption);
    QFETCH(QString, line);
    QFETCH(bool, ticked);
    QCOMPARE(sampling_points::ticked_from_line(caption, line), ticked);
}

void TestSamplingPoints::restore_keys_by_place_and_caption() {
    // Line 22 unticked B while B stood first; B has moved to the second entry since.
    const sampling_points::Entries e =
        sampling_points::restore(captions({"A", "B"}), {"0B", "0*", "1*", "0*", "1*"});
    // Entry A gets line "0B" and entry B gets "0*", so both stay ticked; only the fourth entry, a
    // "*" given "0*", is unticked.
    QVERIFY(e[0].ticked);
    QVERIFY(e[1].ticked);
    QVERIFY(e[2].ticked);
    QVERIFY(!e[3].ticked);
    QCOMPARE(e[1].caption, QStringLiteral("B"));
    // Fewer lines than entries: the missing ones count as empty.
    const sampling_points::Entries short_lines = sampling_points::restore(captions({"A"}), {"0A"});
    QVERIFY(!short_lines[0].ticked);
    QVERIFY(short_lines[1].ticked);
}

void TestSamplingPoints::click_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("line");
    // A click flips a named point's tick, and its settings line is the digit of the new state
    // followed by the caption.
    QTest::newRow("tick a named point") << "Skimmer" << false << true << "1Skimmer";
    QTest::newRow("untick a named point") << "Skimmer" << true << false << "0Skimmer";
    // A "*" entry comes out unticked after any click and writes "0*".
    QTest::newRow("no point is never ticked") << "*" << false << false << "0*";
    QTest::newRow("no point ticked by its line gets unticked") << "*" << true << false << "0*";
}

void TestSamplingPoints::click() {
    QFETCH(QString, caption);
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QString, line);
    const sampling_points::Entry e = sampling_points::click({caption, before});
    QCOMPARE(e.ticked, after);
    QCOMPARE(e.caption, caption);
    QCOMPARE(sampling_points::settings_line(e), line);
}

void TestSamplingPoints::hides() {
    sampling_points::Entries e =
        sampling_points::restore(captions({"A", "B", "*"}), {"1A", "0B", "0*", "1*", "1*"});
    QVERIFY(!sampling_points::hides(e, QStringLiteral("A")));
    QVERIFY(sampling_points::hides(e, QStringLiteral("B")));
    QVERIFY(!sampling_points::hides(e, QStringLiteral("C"))); // on no entry
    QVERIFY(sampling_points::hides(e, QStringLiteral("*")));  // a point literally "*"
    // Only named entries count here; B is one, so this holds until B is ticked.
    QVERIFY(sampling_points::any_named_unticked(e));
    e[1].ticked = true;
    QVERIFY(!sampling_points::any_named_unticked(e)); // the unticked "*" entries do not count
}

QTEST_APPLESS_MAIN(TestSamplingPoints)
#include "tst_sampling_points.moc"
