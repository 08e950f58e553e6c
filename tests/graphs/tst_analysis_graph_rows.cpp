// The analysis list's rows as the graphs read them from the analyses: equal, row after row, to
// what reading every cell's text back from the list gives (day, second, the numbers of the
// parameter columns and their missing-value marks), for values as the file holds them, values
// changed since the load, the computed CO2 column and dates or times that do not read.
#include <QtTest>

#include "../analyses/analysis_fixtures.h"
#include "analyses/core/analysis_rows.h"
#include "graphs/core/analysis_graph_rows.h"
#include "graphs/core/graph_plot.h"

using namespace analysis_fixtures;

class TestAnalysisGraphRows : public QObject {
    Q_OBJECT
private slots:
    void as_the_list_reads_data();
    void as_the_list_reads();
    void values_read();
};

namespace {

const QString pond = QStringLiteral("Bassin");

struct Case {
    QString date;
    QString time;
    QString value; // the first parameter's line
    QString ph;    // line 2
    QString kh;    // line 4
};

QStringList records_of(const QList<Case> &cases) {
    QStringList r;
    for (const Case &c : cases)
        r << analysis(c.date, c.time, QStringLiteral("Skimmer"), pond,
                      {{1, c.value}, {2, c.ph}, {4, c.kh}, {3, QStringLiteral("12.25")}});
    return r;
}

// The texts of the list's cells, as the window read them back from the list.
graph_plot::Rows read_back(const RecordTable &t, const QVector<qsizetype> &order,
                           const analysis_rows::CellOptions &o) {
    return graph_plot::parse_rows(int(order.size()), analysis_rows::column_count, [&](int r, int c) {
        return analysis_rows::cell(t, order[r - 1], c + 1, o);
    });
}

} // namespace

void TestAnalysisGraphRows::as_the_list_reads_data() {
    QTest::addColumn<QList<Case>>("cases");
    QTest::addColumn<bool>("co2");
    QTest::addColumn<bool>("edited");
    const QList<Case> plain = {
        {"02/01/2024", "08:30:00", "18", "7", "6"},
        {"03/01/2024", "8:30:00", "18.5", "-7.25", "+4"},
        {"04/01/2024", "23:59:59", "", " ", "-"},
        {"05/01/2024 ", "12:00:00", "7,5", "1e3", "abc"},
        {"31/12/0999", "00:00:00", ".5", "5.", "1234567890123456"},
        {"not a date", "12:00:00", "3", "3", "3"},
        {"06/01/2024", "25:00:00", "3", "3", "3"},
        {"07/01/2024", "", "3", "3", "3"},
        // The same day, pH and KH again: read as the first time.
        {"02/01/2024", "09:00:00", "19", "7", "6"},
        {"31/12/0999", "9:00:00", "2", "1e3", "abc"},
    };
    QTest::newRow("as loaded") << plain << false << false;
    QTest::newRow("as loaded, CO2 computed") << plain << true << false;
    QTest::newRow("values changed since the load") << plain << false << true;
    QTest::newRow("changed, CO2 computed") << plain << true << true;
}

void TestAnalysisGraphRows::as_the_list_reads() {
    QFETCH(QList<Case>, cases);
    QFETCH(bool, co2);
    QFETCH(bool, edited);
    Loaded l = load(records_of(cases));
    QVector<qsizetype> order;
    // The list's order, not the file's: newest first.
    for (int n = int(cases.size()); n >= 1; --n)
        order << first_line(n);
    if (edited) {
        // Lines changed since the load hold values of their own, no longer the file's bytes.
        for (qsizetype first : order) {
            l.table.set(first + 1, RecordValue(l.table.text(first + 1)));
            l.table.set(first + 3, RecordValue::from_number(12.25));
        }
    }
    analysis_rows::CellOptions o;
    o.co2 = co2;
    o.markers = parameter_names::Markers{2, 4};
    const graph_plot::Rows expected = read_back(l.table, order, o);
    const graph_plot::Rows typed = analysis_graph_rows::build(l.table, order, o, [&](int r, int c) {
        return analysis_rows::cell(l.table, order[r - 1], c + 1, o);
    });
    QCOMPARE(typed.count(), expected.count());
    for (int r = 1; r <= expected.count(); ++r) {
        QCOMPARE(typed.day[r], expected.day[r]);
        QCOMPARE(typed.second[r], expected.second[r]);
        QCOMPARE(typed.readable(r), expected.readable(r));
        for (int c = 0; c < analysis_rows::column_count; ++c)
            QCOMPARE(typed.text(r, c), expected.text(r, c));
        for (int c = analysis_rows::first_parameter_column - 1; c < analysis_rows::co2_column; ++c) {
            QCOMPARE(typed.number[c][r], expected.number[c][r]);
            QCOMPARE(bool(typed.is_marker[c][r]), expected.text(r, c) == analysis_graph_rows::marker);
        }
    }
    // Every series of a parameter column is the series of the texts read back.
    for (int c = analysis_rows::first_parameter_column - 1; c < analysis_rows::co2_column; ++c) {
        graph_plot::SeriesRequest q;
        q.newest_first = true;
        q.value_column = c;
        q.marker = analysis_graph_rows::marker;
        q.range = {QDate(900, 1, 1).toJulianDay(), QDate(2100, 1, 1).toJulianDay(), 0, 86399};
        q.échelle = 0.001;
        q.tolerance_on = true;
        q.minimum = QStringLiteral("5");
        q.maximum = QStringLiteral("19");
        const graph_plot::Series a = graph_plot::series(typed, q), b = graph_plot::series(expected, q);
        QCOMPARE(a.scale, b.scale);
        QCOMPARE(a.points.size(), b.points.size());
        for (qsizetype k = 0; k < a.points.size(); ++k) {
            QCOMPARE(a.points[k].row, b.points[k].row);
            QCOMPARE(a.points[k].y, b.points[k].y);
            QCOMPARE(a.points[k].missing, b.points[k].missing);
            QCOMPARE(int(a.points[k].dot), int(b.points[k].dot));
        }
    }
}

// The values themselves, as the number rule reads them.
void TestAnalysisGraphRows::values_read() {
    const Loaded l = load(records_of(
        {{"02/01/2024", "08:30:00", "18.5", "-", "6"}, {"03/01/2024", "8:05:07", "", "-0.25", "6"}}));
    const QVector<qsizetype> order = {first_line(1), first_line(2)};
    const graph_plot::Rows rows =
        analysis_graph_rows::build(l.table, order, {}, [](int, int) { return QString(); });
    const int first = analysis_rows::first_parameter_column - 1;
    QCOMPARE(rows.day[1], QDate(2024, 1, 2).toJulianDay());
    QCOMPARE(rows.second[1], 8 * 3600 + 30 * 60);
    QCOMPARE(rows.second[2], 8 * 3600 + 5 * 60 + 7);
    QCOMPARE(rows.number[first][1], 18.5);
    QVERIFY(!rows.is_marker[first][1]);
    QVERIFY(rows.is_marker[first + 1][1]);
    QCOMPARE(rows.number[first + 1][2], -0.25);
    // An empty value shows "-", the missing-value marker.
    QVERIFY(rows.is_marker[first][2]);
    QCOMPARE(rows.number[first + 2][1], 12.25);
}

QTEST_GUILESS_MAIN(TestAnalysisGraphRows)
#include "tst_analysis_graph_rows.moc"
