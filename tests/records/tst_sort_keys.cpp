/*
 * Checks sort_keys, where key() turns a cell's RecordValue into a sort key for a column Type,
 * compare() orders two keys and sorted() orders row positions by their keys. The first test fixes
 * the reading rules of each type through pairs of cells compared both ways round, so compare must
 * give the opposite answer when its arguments are swapped. The second test sorts whole columns and
 * checks where unreadable cells land, that ties keep their row order whether ascending or
 * descending, and that decimal commas are read.
 */
#include <QtTest>

#include "records/core/record_value.h"
#include "records/core/sort_keys.h"

using namespace sort_keys;

// These declarations let Type and RecordValue be used as QTest data columns.
Q_DECLARE_METATYPE(sort_keys::Type)
Q_DECLARE_METATYPE(RecordValue)

class TestSortKeys : public QObject {
    Q_OBJECT
private slots:
    void order_of_two_cells_data();
    void order_of_two_cells();
    void sorted_rows_data();
    void sorted_rows();
};

void TestSortKeys::order_of_two_cells_data() {
    QTest::addColumn<Type>("type");
    QTest::addColumn<RecordValue>("a");
    QTest::addColumn<RecordValue>("b");
    QTest::addColumn<int>("order"); // -1: a before b ascending; 0: equal; 1: a after b
    // Builds a text RecordValue from a UTF-8 literal; some rows set it against values made with
    // from_number, from_date or from_time.
    auto text = [](const char *s) { return RecordValue(QString::fromUtf8(s)); };
    // Text is compared without regard to letter case: "apple" comes before "Banana", though in
    // character codes 'B' (66) is below 'a' (97).
    QTest::newRow("text, alphabetical") << Type::text << text("apple") << text("Banana") << -1;
    QTest::newRow("text, letter case aside") << Type::text << text("Koi") << text("kOI") << 0;
    // As text, "9" comes after "10" because '9' is above '1'; the next row, as numbers, gives the
    // opposite order.
    QTest::newRow("text, digits as characters") << Type::text << text("9") << text("10") << 1;
    QTest::newRow("number, 9 before 10") << Type::number << text("9") << text("10") << -1;
    QTest::newRow("number, negative first") << Type::number << text("-3") << text("2") << -1;
    // Blanks before the number are skipped and the unit after it is ignored, so 12.5 is compared
    // with 7 and comes after it.
    QTest::newRow("number, leading part of a cell") << Type::number << text("  12.5 €") << text("7 W") << 1;
    QTest::newRow("number, fraction without a digit before the point")
        << Type::number << text(" .5") << text("0.25") << 1;
    QTest::newRow("number, stored value and its text")
        << Type::number << RecordValue::from_number(12.5) << text("12.5") << 0;
    // "&H10" is read as hexadecimal 16, so it comes after 15.
    QTest::newRow("number, hexadecimal") << Type::number << text("&H10") << text("15") << 1;
    // Empty and unreadable cells share one lowest key, below every number even -1000, and equal
    // each other.
    QTest::newRow("number, empty before every number") << Type::number << text("") << text("-1000") << -1;
    QTest::newRow("number, no number before every number") << Type::number << text("---") << text("0") << -1;
    QTest::newRow("number, two unreadable cells are equal") << Type::number << text("---") << text("") << 0;
    // Dates are day/month/year text compared year first, so 02/01/2020 comes after 31/12/2019
    // although its day and month are smaller.
    QTest::newRow("date, by year before month")
        << Type::date << text("02/01/2020") << text("31/12/2019") << 1;
    QTest::newRow("date, by month before day")
        << Type::date << text("31/01/2020") << text("01/02/2020") << -1;
    QTest::newRow("date, one-digit day and month")
        << Type::date << text("1/2/2020") << text("01/02/2020") << 0;
    QTest::newRow("date, stored value and its text")
        << Type::date << RecordValue::from_date(QDate(2021, 9, 8)) << text("08/09/2021") << 0;
    QTest::newRow("date, unreadable before every date")
        << Type::date << text("soon") << text("01/01/1900") << -1;
    QTest::newRow("date, empty and unreadable are equal") << Type::date << text("") << text("soon") << 0;
    QTest::newRow("time, by hour") << Type::time << text("9:05:00") << text("10:00:00") << -1;
    QTest::newRow("time, by second") << Type::time << text("08:00:01") << text("08:00:00") << 1;
    // A time without seconds counts as zero seconds.
    QTest::newRow("time, without seconds") << Type::time << text("08:30") << text("08:30:00") << 0;
    QTest::newRow("time, stored value and its text")
        << Type::time << RecordValue::from_time(QTime(14, 30)) << text("14:30:00") << 0;
    QTest::newRow("time, empty before every time") << Type::time << text("") << text("00:00:00") << -1;
}

void TestSortKeys::order_of_two_cells() {
    QFETCH(Type, type);
    QFETCH(RecordValue, a);
    QFETCH(RecordValue, b);
    QFETCH(int, order);
    // compare returns -1, 0 or 1; swapping the keys must negate the result, so a pair's order in
    // the row does not matter.
    QCOMPARE(compare(key(type, a), key(type, b), type), order);
    QCOMPARE(compare(key(type, b), key(type, a), type), -order);
}

void TestSortKeys::sorted_rows_data() {
    QTest::addColumn<Type>("type");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QVector<qsizetype>>("order"); // the rows' positions, in sorted order
    // The two "7" cells at positions 2 and 4 test the order of ties; the empty cell at 1 tests
    // where unreadable values go.
    const QStringList prices = {"30", "", "7", "456.78", "7", "12.50"};
    // Ascending: 1 (empty), then 2 and 4 (both 7), 5 (12.50), 0 (30), 3 (456.78).
    QTest::newRow("prices ascending, unreadable first, ties in row order")
        << Type::number << prices << false << QVector<qsizetype>{1, 2, 4, 5, 0, 3};
    // Descending reverses the values but not the ties, so 2 stays before 4, and the empty cell
    // goes last.
    QTest::newRow("prices descending, unreadable last, ties in row order")
        << Type::number << prices << true << QVector<qsizetype>{3, 0, 5, 2, 4, 1};
    // Prices an earlier version kept with a decimal comma: 12,9 is above 12.5, and ",5" a half.
    const QStringList commas = {"12,9", "12.5", "12", ",5"};
    QTest::newRow("prices with decimal commas")
        << Type::number << commas << false << QVector<qsizetype>{3, 2, 1, 0};
    const QStringList dates = {"20/07/2010", "01/06/2012", "15/03/2014", "02/02/2020", "?"};
    // Newest first gives 2020, 2014, 2012, 2010; the unreadable "?" is lowest, so it comes last
    // when descending.
    QTest::newRow("dates newest first") << Type::date << dates << true << QVector<qsizetype>{3, 2, 1, 0, 4};
    // Ignoring letter case gives "Bassin koi", "Koi", "orfe", "shubi", which are positions 3, 1, 0
    // and 2.
    QTest::newRow("names") << Type::text << QStringList{"orfe", "Koi", "shubi", "Bassin koi"} << false
                           << QVector<qsizetype>{3, 1, 0, 2};
}

void TestSortKeys::sorted_rows() {
    QFETCH(Type, type);
    QFETCH(QStringList, cells);
    QFETCH(bool, descending);
    QFETCH(QVector<qsizetype>, order);
    // The rows stand for records at lines 1, 21, 41, ...
    QVector<qsizetype> rows;
    std::vector<Key> keys;
    for (qsizetype k = 0; k < cells.size(); ++k) {
        rows.append(k * 20 + 1);
        keys.push_back(key(type, RecordValue(cells[k])));
    }
    // sorted returns the row values themselves, not their indexes, so the expected positions go
    // through the same k*20+1 mapping.
    QVector<qsizetype> expected;
    for (qsizetype k : order)
        expected.append(k * 20 + 1);
    // keys[k] is the key of rows[k]; the two vectors must stay parallel.
    QCOMPARE(sorted(rows, keys, type, descending), expected);
}

// No application object is created, because only value code is tested.
QTEST_APPLESS_MAIN(TestSortKeys)
#include "tst_sort_keys.moc"
