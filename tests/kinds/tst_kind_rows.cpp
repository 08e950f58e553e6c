/*
 * Checks kind_rows, which turns a RecordTable of records into the rows of each kind's list: the
 * columns and their widths, which records a pond filter lists, each cell's text, which rows turn
 * red, and the order a sort gives. Each garden-based test loads the same garden() table through
 * kind_fixtures::load, takes record starts from listed() or by hand, and passes them to row, cell,
 * sorted or fill_empty_size_classes. A record is named by its first entry, and its line k sits at
 * entry first + k. The last test builds a table by hand to show that stored numbers and dates read
 * like loaded texts.
 */
#include <QtTest>

#include "kind_fixtures.h"
#include "kinds/core/kind_rows.h"
#include "records/core/record_table.h"

using namespace kind_rows;

// Lets RecordKind travel through QTest data columns and QFETCH; addColumn<RecordKind> needs it.
Q_DECLARE_METATYPE(RecordKind)

namespace {

// Two ponds and their fish, plants and equipment, as earlier versions wrote them.
QStringList garden() {
    using fixtures::record;
    namespace rl = record_layout;
    QStringList l;
    l += record(rl::pond, {{1, "Jardin"},
                           {2, "12000"},
                           {3, "Naturel"},
                           {4, "25"},
                           {5, "14/05/2011"},
                           {6, "120"},
                           {19, "Jardin"}}); // 1
    l += record(rl::fish, {{1, "Koi"},
                           {2, "Rouge"},
                           {3, "3 Koi"},
                           {4, "01/06/2012"},
                           {5, "7"},
                           {6, "Aqua"},
                           {9, "0"},
                           {15, "20-25 cm"},
                           {19, "Jardin"}}); // 21
    l += record(rl::fish, {{1, "Shubunkin"},
                           {2, "Bleu"},
                           {3, "Shubi"},
                           {4, "15/03/2014"},
                           {5, "456.78"},
                           {6, "Vivo"},
                           {9, "1"},
                           {15, "10-15 cm"},
                           {19, "Jardin"}}); // 41
    l += record(rl::fish, {{1, "Orfe"},
                           {2, "Or"},
                           {3, "orfe"},
                           {4, "20/07/2010"},
                           {5, "12.50"},
                           {6, "Aqua"},
                           {9, "0"},
                           {19, "Jardin"}}); // 61
    // No colour and a pond other than Jardin, so only "Tous" or the Terrasse selector lists it;
    // its name "Bassin koi" sorts between "3 Koi" and "orfe" only when letter case is set aside.
    l += record(rl::fish, {{1, "Koi"},
                           {3, "Bassin koi"},
                           {4, "02/02/2020"},
                           {5, "30"},
                           {6, "Aqua"},
                           {9, "0"},
                           {15, "30-40 cm"},
                           {19, "Terrasse"}}); // 81
    // Volume 800 against Jardin's 12000: as numbers it sorts first, as texts "12000" would.
    l += record(rl::pond, {{1, "Terrasse"},
                           {2, "800"},
                           {3, "Bac"},
                           {4, "2"},
                           {5, "01/04/2019"},
                           {6, "60"},
                           {19, "Terrasse"}}); // 101
    l += record(rl::plant, {{1, "Nymphaea"},
                            {2, "Blanc"},
                            {3, "Nénuphar"},
                            {4, "10/05/2015"},
                            {5, "19.9"},
                            {6, "Flora"},
                            {9, "0"},
                            {17, "2"},
                            {19, "Jardin"}}); // 121
    l += record(rl::plant, {{1, "Iris"},
                            {2, "Jaune"},
                            {3, "Iris"},
                            {4, "11/05/2015"},
                            {5, "4"},
                            {6, "Flora"},
                            {9, "1"},
                            {17, "5"},
                            {19, "Jardin"}}); // 141
    l += record(rl::equipment, {{1, "Pompe"},
                                {2, "Oase"},
                                {3, "P1"},
                                {4, "01/03/2020 01/03/2020"},
                                {8, "Filtration"},
                                {9, "0 1"},
                                {10, "60"},
                                {19, "Jardin"}}); // 161
    // "1 0": first flag set, so unlisted without show_all and red; second flag clear, so its power
    // sorts with the uncounted ones.
    l += record(rl::equipment, {{1, "Filtre"},
                                {2, "Oase"},
                                {3, "F1"},
                                {4, "05/04/2019 01/01/2022"},
                                {8, "Filtration"},
                                {9, "1 0"},
                                {10, "0"},
                                {19, "Jardin"}}); // 181
    l += record(rl::equipment, {{1, "Lampe"},
                                {2, "X"},
                                {3, "L1"},
                                {4, "02/03/2021 02/03/2021"},
                                {8, "Lumière"},
                                {9, "0 0"},
                                {10, "40"},
                                {19, "Jardin"}}); // 201
    return l;
}

// Keeps only the texts of row(), dropping its red flag, so rows compare as plain string lists.
QStringList cells(const RecordTable &t, qsizetype first, RecordKind kind, bool all) {
    return row(t, first, kind, all).cells;
}

// Builds the expected list of record starts; firsts({}) gives the empty list a filter with no
// match must return.
QVector<qsizetype> firsts(std::initializer_list<qsizetype> l) {
    return QVector<qsizetype>(l);
}

} // namespace

class TestKindRows : public QObject {
    Q_OBJECT
private slots:
    void columns_of_each_list_data();
    void columns_of_each_list();
    void count_header_text_data();
    void count_header_text();
    void listed_records_data();
    void listed_records();
    void rows_show_their_records_data();
    void rows_show_their_records();
    void red_rows_data();
    void red_rows();
    void empty_size_class_is_written_once();
    void sorting_data();
    void sorting();
    void typed_values_read_like_loaded_ones();
};

// Headers are the texts numbered_texts gives, so each expected header shows which text a column
// takes; the last column, "index", has width 0. With all ponds, the sixth column of fish, plants
// and equipment becomes the pond column "[121]".
void TestKindRows::columns_of_each_list_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("count_at");
    QTest::newRow("fish, one pond") << RecordKind::fish << false
                                    << QStringList{"[20]", "[21]", "[22]",  "[23]",
                                                   "[24]", "[25]", "[196]", "index"}
                                    << QList<int>{150, 100, 200, 100, 75, 150, 75, 0} << 2;
    QTest::newRow("fish, all ponds") << RecordKind::fish << true
                                     << QStringList{"[20]", "[21]",  "[22]",  "[23]",
                                                    "[24]", "[121]", "[196]", "index"}
                                     << QList<int>{150, 100, 200, 100, 75, 150, 75, 0} << 2;
    QTest::newRow("plants, one pond")
        << RecordKind::plant << false << QStringList{"[50]", "[21]", "[51]", "[23]", "[24]", "[25]", "index"}
        << QList<int>{165, 150, 250, 75, 60, 150, 0} << 2;
    QTest::newRow("plants, all ponds")
        << RecordKind::plant << true << QStringList{"[50]", "[21]", "[51]", "[23]", "[24]", "[121]", "index"}
        << QList<int>{165, 150, 250, 75, 60, 150, 0} << 2;
    QTest::newRow("equipment, one pond")
        << RecordKind::equipment << false
        << QStringList{"[57]", "[58]", "[59]", "[60]", "[23]", "[61]", "index"}
        << QList<int>{150, 150, 150, 200, 80, 120, 0} << 3;
    QTest::newRow("equipment, all ponds")
        << RecordKind::equipment << true
        << QStringList{"[57]", "[58]", "[59]", "[60]", "[23]", "[121]", "index"}
        << QList<int>{150, 150, 150, 200, 80, 120, 0} << 3;
    // Ponds have one layout whatever all is, and count_column 0 puts their count in the first
    // column.
    QTest::newRow("ponds") << RecordKind::pond << true
                           << QStringList{"[121]", "[122]", "[123]", "[124]", "[125]", "[126]", "index"}
                           << QList<int>{300, 150, 100, 100, 100, 100, 0} << 0;
}

void TestKindRows::columns_of_each_list() {
    QFETCH(RecordKind, kind);
    QFETCH(bool, all);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    QFETCH(int, count_at);
    const QVector<Column> cols = columns(kind, all, kind_fixtures::numbered_texts());
    QStringList h;
    QList<int> w;
    for (const Column &c : cols) {
        h << c.header;
        w << c.width;
    }
    QCOMPARE(h, headers);
    QCOMPARE(w, widths);
    // count_column gives the column whose header carries the record count; the expected value does
    // not change with all.
    QCOMPARE(count_column(kind), count_at);
}

// A count of zero leaves the header bare; any other count appends ": (", the number, a space, text
// 19 in lower case and ")".
void TestKindRows::count_header_text_data() {
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QString>("header");
    QTest::newRow("none listed") << qsizetype(0) << "Variété";
    QTest::newRow("one") << qsizetype(1) << "Variété: (1 fiches)";
    QTest::newRow("many") << qsizetype(1234) << "Variété: (1234 fiches)";
}

void TestKindRows::count_header_text() {
    QFETCH(qsizetype, count);
    QFETCH(QString, header);
    QStringList texts = kind_fixtures::numbered_texts();
    // Upper case here proves count_header lowers text 19, as the expected headers read "fiches".
    texts[19] = "FICHES";
    QCOMPARE(count_header("Variété", count, texts), header);
}

// The filter is pond name, all ponds, show_all; gone fish and plants and out-of-service equipment
// drop out unless show_all is set.
void TestKindRows::listed_records_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("pond");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("show_all");
    QTest::addColumn<QVector<qsizetype>>("listed");
    QTest::newRow("fish of one pond") << RecordKind::fish << "Jardin" << false << false << firsts({21, 61});
    QTest::newRow("fish, show all") << RecordKind::fish << "Jardin" << false << true << firsts({21, 41, 61});
    // With all set, the pond name "Tous" is not matched: fish of every pond are listed, still
    // without the gone one.
    QTest::newRow("fish of every pond")
        << RecordKind::fish << "Tous" << true << false << firsts({21, 61, 81});
    QTest::newRow("fish of the other pond")
        << RecordKind::fish << "Terrasse" << false << true << firsts({81});
    // "jardin" matches nothing, so pond names compare with letter case.
    QTest::newRow("pond names compare exactly")
        << RecordKind::fish << "jardin" << false << true << firsts({});
    QTest::newRow("plants") << RecordKind::plant << "Jardin" << false << false << firsts({121});
    QTest::newRow("plants, show all") << RecordKind::plant << "Jardin" << false << true << firsts({121, 141});
    QTest::newRow("equipment") << RecordKind::equipment << "Jardin" << false << false << firsts({161, 201});
    QTest::newRow("equipment, show all")
        << RecordKind::equipment << "Jardin" << false << true << firsts({161, 181, 201});
    // Ponds ignore the filter: both come back even with a pond named and show_all clear.
    QTest::newRow("ponds whatever the selector")
        << RecordKind::pond << "Terrasse" << false << false << firsts({1, 101});
}

void TestKindRows::listed_records() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, pond);
    QFETCH(bool, all);
    QFETCH(bool, show_all);
    QFETCH(QVector<qsizetype>, listed);
    const data_file::Contents c = kind_fixtures::load(garden());
    QCOMPARE(kind_rows::listed(c.table, kind_fixtures::end_of(c), kind, Filter{pond, all, show_all}), listed);
}

void TestKindRows::rows_show_their_records_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("cells");
    // Dates turn from dd/MM/yyyy into yyyy/MM/dd; price 7 pads to five characters, "    7 €"; the
    // last cell is the record start after one space.
    QTest::newRow("fish, price of 7")
        << RecordKind::fish << qsizetype(21) << false
        << QStringList{"3 Koi", "Koi", "Rouge", "2012/06/01", "    7 €", "Aqua", "20-25 cm", " 21"};
    // A price is never cut, however long.
    QTest::newRow("fish, price 456.78")
        << RecordKind::fish << qsizetype(41) << false
        << QStringList{"Shubi", "Shubunkin", "Bleu", "2014/03/15", "456.78 €", "Vivo", "10-15 cm", " 41"};
    // row reads a const table, so this "0-0 cm" is only shown; fill_empty_size_classes is what
    // stores it.
    QTest::newRow("fish, no size class")
        << RecordKind::fish << qsizetype(61) << false
        << QStringList{"orfe", "Orfe", "Or", "2010/07/20", "12.50 €", "Aqua", "0-0 cm", " 61"};
    QTest::newRow("fish, all ponds") << RecordKind::fish << qsizetype(81) << true
                                     << QStringList{"Bassin koi", "Koi",      "",         "2020/02/02",
                                                    "   30 €",    "Terrasse", "30-40 cm", " 81"};
    QTest::newRow("plant") << RecordKind::plant << qsizetype(121) << false
                           << QStringList{"Nénuphar", "Nymphaea", "Blanc", "2015/05/10",
                                          " 19.9 €",  "Flora",    " 121"};
    QTest::newRow("plant, all ponds")
        << RecordKind::plant << qsizetype(121) << true
        << QStringList{"Nénuphar", "Nymphaea", "Blanc", "2015/05/10", " 19.9 €", "Jardin", " 121"};
    QTest::newRow("equipment counted in electricity")
        << RecordKind::equipment << qsizetype(161) << false
        << QStringList{"Pompe", "Oase", "P1", "Filtration", "2020/03/01", "60 W", " 161"};
    QTest::newRow("equipment not counted")
        << RecordKind::equipment << qsizetype(201) << false
        << QStringList{"Lampe", "X", "L1", "Lumière", "2021/03/02", "---", " 201"};
    QTest::newRow("equipment, all ponds")
        << RecordKind::equipment << qsizetype(161) << true
        << QStringList{"Pompe", "Oase", "P1", "Filtration", "2020/03/01", "Jardin", " 161"};
    QTest::newRow("pond") << RecordKind::pond << qsizetype(1) << false
                          << QStringList{"Jardin", "Naturel",    "12000 l", "25 m2",
                                         "120 cm", "2011/05/14", " 1"};
}

void TestKindRows::rows_show_their_records() {
    QFETCH(RecordKind, kind);
    QFETCH(qsizetype, first);
    QFETCH(bool, all);
    QFETCH(QStringList, cells);
    const data_file::Contents c = kind_fixtures::load(garden());
    // cell(k) must agree with the k-th text of the whole row, so both ways of reading a row are
    // checked together.
    QCOMPARE(::cells(c.table, first, kind, all), cells);
    for (int k = 0; k < cells.size(); ++k)
        QCOMPARE(cell(c.table, first, kind, k, all), cells.at(k));
}

void TestKindRows::red_rows_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<bool>("red");
    QTest::newRow("fish present") << RecordKind::fish << qsizetype(21) << false;
    QTest::newRow("fish gone") << RecordKind::fish << qsizetype(41) << true;
    QTest::newRow("plant present") << RecordKind::plant << qsizetype(121) << false;
    QTest::newRow("plant gone") << RecordKind::plant << qsizetype(141) << true;
    QTest::newRow("equipment in service") << RecordKind::equipment << qsizetype(161) << false;
    QTest::newRow("equipment out of service") << RecordKind::equipment << qsizetype(181) << true;
    // Ponds have no gone flag in their cells and are never red.
    QTest::newRow("pond") << RecordKind::pond << qsizetype(1) << false;
}

void TestKindRows::red_rows() {
    QFETCH(RecordKind, kind);
    QFETCH(qsizetype, first);
    QFETCH(bool, red);
    const data_file::Contents c = kind_fixtures::load(garden());
    // Red is read with all false; the pond columns do not affect it.
    QCOMPARE(row(c.table, first, kind, false).red, red);
}

void TestKindRows::empty_size_class_is_written_once() {
    data_file::Contents c = kind_fixtures::load(garden());
    // Jardin without show_all lists 21 and 61, so only those two are candidates for filling.
    const QVector<qsizetype> fish = kind_rows::listed(c.table, kind_fixtures::end_of(c), RecordKind::fish,
                                                      Filter{"Jardin", false, false});
    QCOMPARE(fill_empty_size_classes(c.table, fish), 1);
    QCOMPARE(c.table.text(61 + 15), "0-0 cm");
    QCOMPARE(c.table.text(21 + 15), "20-25 cm");
    // A second pass finds nothing empty and returns 0, so filling twice changes nothing.
    QCOMPARE(fill_empty_size_classes(c.table, fish), 0);
}

void TestKindRows::sorting_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QVector<qsizetype>>("order");
    // Names "3 Koi", "Bassin koi", "orfe", "Shubi" fall in this order only with letter case set
    // aside.
    QTest::newRow("fish by name, letter case aside")
        << RecordKind::fish << true << 0 << false << firsts({21, 81, 61, 41});
    QTest::newRow("fish by date, newest first")
        << RecordKind::fish << true << 3 << true << firsts({81, 41, 21, 61});
    // As numbers the prices run 7, 12.5, 30, 456.78; as texts "12.50" would come before "7".
    QTest::newRow("fish by price, as numbers")
        << RecordKind::fish << true << 4 << false << firsts({21, 61, 81, 41});
    QTest::newRow("fish by pond, ties in table order")
        << RecordKind::fish << true << 5 << false << firsts({21, 41, 61, 81});
    // Descending moves Terrasse's 81 first, but the three Jardin fish stay 21, 41, 61, not
    // reversed.
    QTest::newRow("fish by pond descending, ties in table order")
        << RecordKind::fish << true << 5 << true << firsts({81, 21, 41, 61});
    // Column 9 is past the eight fish columns, so the sort falls back to column 0 and matches the
    // name order.
    QTest::newRow("column past the last sorts by the first")
        << RecordKind::fish << true << 9 << false << firsts({21, 81, 61, 41});
    // 181 and 201, both uncounted, come before 161's 60 W, and between themselves in table order.
    QTest::newRow("equipment by power, none first")
        << RecordKind::equipment << false << 5 << false << firsts({181, 201, 161});
    QTest::newRow("equipment by start date")
        << RecordKind::equipment << false << 4 << false << firsts({181, 161, 201});
    QTest::newRow("ponds by volume") << RecordKind::pond << false << 2 << false << firsts({101, 1});
    // Column 6 is the index column, so descending gives the later start 101 first.
    QTest::newRow("ponds by index, descending") << RecordKind::pond << false << 6 << true << firsts({101, 1});
}

void TestKindRows::sorting() {
    QFETCH(RecordKind, kind);
    QFETCH(bool, all);
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QVector<qsizetype>, order);
    const data_file::Contents c = kind_fixtures::load(garden());
    // show_all lists gone and out-of-service records too, so every Jardin record of the kind takes
    // part, and with all the fish of Terrasse as well.
    const QVector<qsizetype> rows =
        kind_rows::listed(c.table, kind_fixtures::end_of(c), kind, Filter{"Jardin", all, true});
    QCOMPARE(sorted(c.table, rows, kind, column, descending, all), order);
}

// A record just written holds numbers and dates as values, not texts: the row shows them in
// the same form as a loaded file gives them.
void TestKindRows::typed_values_read_like_loaded_ones() {
    RecordTable t;
    t.dimension(20);
    t.set(1, QString(record_layout::fish));
    // Line k of the record starting at entry 1 is entry 1 + k.
    t.set(1 + 3, QStringLiteral("2 Orfes"));
    // Date and price are stored as RecordValue values, not as the texts a loaded file gives.
    t.set(1 + 4, RecordValue::from_date(QDate(2021, 9, 8)));
    t.set(1 + 5, RecordValue::from_number(12.5));
    t.set(1 + 9, RecordValue::from_number(0));
    t.set(20, QStringLiteral("Jardin"));
    QCOMPARE(cells(t, 1, RecordKind::fish, true),
             (QStringList{"2 Orfes", "", "", "2021/09/08", " 12.5 €", "Jardin", "0-0 cm", " 1"}));
    // The sort key of the price column keeps the number itself, 12.5, not its text.
    QCOMPARE(sort_key(t, 1, RecordKind::fish, 4, true).number, 12.5);
}

// Runs without an application object, as these tests only call table and row functions.
QTEST_APPLESS_MAIN(TestKindRows)
#include "tst_kind_rows.moc"
