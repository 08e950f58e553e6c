// The accepted controller measurements as the graphs read them from the rows themselves: equal,
// row after row, to what reading every cell's text back from the list gives (day, second, the
// numbers of the eight channels and the rows that hold the marker of a value taken out), for rows
// as a data file loads them, as the import makes them and as they are once shown, for values and
// dates of every form; and the rows are the owner's, not a copy.
#include <QtTest>

#include "graphs/core/controller_graph_rows.h"
#include "graphs/core/graph_plot.h"
#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"

class TestControllerGraphRows : public QObject {
    Q_OBJECT
private slots:
    void as_the_list_reads_data();
    void as_the_list_reads();
    void rows_shared_not_copied();
};

namespace {

using Fields = std::array<QString, iks_rows::field_count>;

// A data file of `rows`, as the window writes it.
QByteArray data_file(const QList<Fields> &rows) {
    QByteArray b = " " + QByteArray::number(rows.size()) + " \r\n";
    for (int c = 0; c < iks_rows::field_count; ++c)
        b += "T" + QByteArray::number(c) + "\t";
    b += "\r\n";
    for (const Fields &f : rows) {
        for (const QString &v : f)
            b += v.toLatin1() + "\t";
        b += "\r\n";
    }
    return b;
}

// The texts of the list's cells, as the window read them back from the list.
graph_plot::Rows read_back(const std::vector<iks_rows::Row> &rows) {
    return graph_plot::parse_rows(int(rows.size()), iks_rows::field_count,
                                  [&](int r, int c) { return rows[std::size_t(r - 1)].field(c); });
}

Fields row(const QString &date, const QString &time, const QString &first, const QString &second,
           const QString &source = QStringLiteral("log.iks")) {
    return {date, time, first, second, "7.25", "-3", ".5", "+4", "1000", "0", source};
}

} // namespace

void TestControllerGraphRows::as_the_list_reads_data() {
    QTest::addColumn<QList<Fields>>("rows");
    QTest::addColumn<QString>("how");
    const QList<Fields> forms = {
        row("2024/01/02", "08:30:00", "18", "7"),
        row("2024/01/02", "12:00:00", "18.5", "xxxx"),
        row("2024/01/03", "8:30:00", "", "-7.25"),
        row("2024/02/30", "23:59:59", "1e3", " 6"),
        row("2024/1/4", "24:00:00", "abc", "12.5.1"),
        row("24/01/05", "12:00", "-", "1234567890123456"),
        row("2024/01/06", "07:00:00", "9", "9", QStringLiteral("été.iks")),
        row("2024/01/0x", "07:0a:00", "+", "."),
    };
    for (const QString &how : {QStringLiteral("loaded"), QStringLiteral("shown"), QStringLiteral("built")})
        QTest::newRow(qPrintable(how)) << forms << how;
}

void TestControllerGraphRows::as_the_list_reads() {
    QFETCH(QList<Fields>, rows);
    QFETCH(QString, how);
    std::vector<iks_rows::Row> set;
    if (how == QStringLiteral("built")) {
        for (const Fields &f : rows)
            set.push_back(iks_rows::Row(f));
    } else {
        iks_data_file::ReadResult r = iks_data_file::parse(data_file(rows), QStringLiteral("set.da1"));
        QCOMPARE(r.status, iks_data_file::Status::ok);
        set = std::move(r.contents.rows);
        QVERIFY(set.front().line());
        // Shown in the list: every row decoded.
        if (how == QStringLiteral("shown"))
            for (const iks_rows::Row &x : set)
                x.field(0);
    }
    QCOMPARE(int(set.size()), int(rows.size()));
    const auto shared = std::make_shared<const std::vector<iks_rows::Row>>(set);
    const graph_plot::Rows typed = controller_graph_rows::build(shared);
    // Read back from copies of the rows: reading a cell decodes the row that is read.
    const graph_plot::Rows expected = read_back(std::vector<iks_rows::Row>(set));
    QCOMPARE(typed.count(), expected.count());
    QCOMPARE(typed.columns(), iks_rows::field_count);
    for (int r = 1; r <= typed.count(); ++r) {
        QCOMPARE(typed.day[r], expected.day[r]);
        QCOMPARE(typed.second[r], expected.second[r]);
        for (int c = 0; c < iks_rows::field_count; ++c)
            QCOMPARE(typed.text(r, c), expected.text(r, c));
        for (int c = iks_rows::first_value_field; c < iks_rows::source_field; ++c) {
            QCOMPARE(typed.number[c][r], expected.number[c][r]);
            QCOMPARE(typed.is_marker[c][r], expected.text(r, c) == QStringLiteral("xxxx"));
        }
    }
    // A series over them is the one the texts give, the marker joined to neither neighbour.
    graph_plot::SeriesRequest q;
    q.value_column = 3;
    q.marker = controller_graph_rows::marker;
    q.range = {QDate(2024, 1, 1).toJulianDay(), QDate(2024, 12, 31).toJulianDay(), 0, 86399};
    q.échelle = 0.001;
    q.tolerance_on = true;
    q.minimum = QStringLiteral("0");
    q.maximum = QStringLiteral("10");
    const graph_plot::Series a = graph_plot::series(typed, q), b = graph_plot::series(expected, q);
    QCOMPARE(a.points.size(), b.points.size());
    QCOMPARE(a.scale, b.scale);
    for (qsizetype i = 0; i < a.points.size(); ++i) {
        QCOMPARE(a.points[i].row, b.points[i].row);
        QCOMPARE(a.points[i].y, b.points[i].y);
        QCOMPARE(a.points[i].missing, b.points[i].missing);
        QCOMPARE(int(a.points[i].dot), int(b.points[i].dot));
    }
    QVERIFY(
        std::any_of(a.points.begin(), a.points.end(), [](const graph_plot::Point &p) { return p.missing; }));
}

// The graphs read the owner's rows: a row the owner holds undecoded stays so, and the rows live
// as long as the graphs hold them.
void TestControllerGraphRows::rows_shared_not_copied() {
    QList<Fields> rows;
    for (int k = 0; k < 50; ++k)
        rows << row(QStringLiteral("2024/03/%1").arg(k % 28 + 1, 2, 10, QLatin1Char('0')),
                    QStringLiteral("10:%1:00").arg(k, 2, 10, QLatin1Char('0')), QString::number(k), "7");
    iks_data_file::ReadResult r = iks_data_file::parse(data_file(rows), QStringLiteral("set.da1"));
    auto owner = std::make_shared<std::vector<iks_rows::Row>>(std::move(r.contents.rows));
    graph_plot::Rows typed = controller_graph_rows::build(owner);
    for (const iks_rows::Row &x : *owner)
        QVERIFY(x.line());
    QCOMPARE(typed.number[2][50], 49.0);
    owner.reset();
    // The owner let its rows go; the graphs still read them, the very rows.
    QCOMPARE(typed.text(50, 0), QStringLiteral("2024/03/22"));
    QCOMPARE(typed.text(1, 2), QStringLiteral("0"));
}

QTEST_MAIN(TestControllerGraphRows)
#include "tst_controller_graph_rows.moc"
