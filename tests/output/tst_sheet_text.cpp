// The printed record sheets, composed from the one fixture data file: the golden texts below are
// written out by hand from the sheet layouts, with the places of their styles.
#include <QLocale>
#include <QTest>

#include "output/core/sheet_text.h"
#include "output_fixtures.h"
#include "records/core/record_table.h"

using namespace output_fixtures;
using sheet_text::Sheet;

namespace {

// Builds a sheet_text::Input for one record of the shared fixture, lets sheet_text::compose lay it
// out, and checks the returned Sheet: its whole text, the ordered style ranges over that text, the
// offsets of lines kept with the next one, the footer's offset and the sheet's name. Fixture reads
// the fixture lines once and builds the record table from them. input() then cuts out one record's
// lines and fills in a fixed release, date and locale, so every sheet ends with the same footer
// constant. Data-driven tests overwrite single record lines or input fields and check only the
// parts that change, and the last two tests call fold and last_tab directly.
struct Fixture {
    // table is built from these lines, so lines must stay declared before table: members are
    // initialised in declaration order.
    QStringList lines = records();
    // input() stores this member's address in Input::table, so an Input must not outlive the
    // Fixture that made it.
    RecordTable table = table_of(lines);

    sheet_text::Input input(RecordKind kind, int first) const {
        sheet_text::Input in;
        in.kind = kind;
        in.lines = lines.mid(first - 1, 20);
        in.text = output_fixtures::text;
        // The footer constant below is built from these values: the release text with its leading
        // space (hence two spaces before Version), and 2012-12-16 shown as 16/December/2012 under
        // the British English locale.
        in.release = QStringLiteral(" Version 1.31");
        in.today = QDate(2012, 12, 16);
        in.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
        in.table = &table;
        // end is the line count of the whole fixture, not of the 20-line slice.
        in.end = lines.size();
        return in;
    }
};

using Styled = QList<QPair<int, QString>>;

// Pairs each range's style number with the text it covers, in the order compose stored them, so a
// comparison of lists checks the order of the ranges as well as their spans.
Styled styled_pieces(const Sheet &s) {
    Styled out;
    for (const sheet_text::StyleRange &r : s.styles)
        out.append({r.style, s.text.mid(r.start, r.length)});
    return out;
}

// The lines that go on the printed page of the line after them, each from where it starts to its
// line end.
QStringList kept_lines(const Sheet &s) {
    QStringList out;
    // Offsets come in the order kept_with_next holds them, and the comparisons check that order
    // too.
    for (const qsizetype start : s.kept_with_next)
        out.append(s.text.mid(start, s.text.indexOf(QStringLiteral("\r\n"), start) - start));
    return out;
}

// Expected last line of every sheet. The tests find it by cutting s.text from s.foot, or by
// locating the word it begins with.
const QString footer = QStringLiteral("Merovandilstek  Version 1.31  16/December/2012");

} // namespace

// Each slot builds its own Fixture, so no state carries from one test to the next. Each _data slot
// feeds the slot of the same name one row at a time.
class tst_sheet_text : public QObject {
    Q_OBJECT
private slots:
    void fish_sheet();
    void gone_fish_sheet();
    void disease_sheet();
    void disease_ticks_data();
    void disease_ticks();
    void pond_sheet();
    void history_period_data();
    void history_period();
    void logbook_sheet();
    void analysis_sheet_without_rows();
    void analysis_sheet_rows();
    void plant_sheet();
    void equipment_sheet();
    void equipment_conditions_data();
    void equipment_conditions();
    void label_inside_a_value_keeps_its_own_style();
    void fold();
    void last_tab();
};

void tst_sheet_text::fish_sheet() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::fish, fish);
    // The line break in tab1 comes out as a space (Depuis 6 mois). In disease_sheet, tab4 and
    // remarks keep their bare \n.
    in.tab1 = QStringLiteral("Depuis\n6 mois");
    in.remarks = QStringLiteral("Calme");
    // name_box also ends the sheet's name, which is checked at the end of this test.
    in.name_box = QStringLiteral("Taro");
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t159: (Mare)\r\n"
                                            "(Taro)  \r\n"
                                            "Koi: Kohaku\r\n\r\n"
                                            "t23: 01/06/2012\t\t"
                                            "t25: Koi Center\t"
                                            "t24: 120 €\t"
                                            "t103: Nord\r\n"
                                            "t141: 6\r\n"
                                            "t32: 30 t31\r\n\r\n"
                                            "t196: 20-25 cm\r\n\r\n"
                                            "Depuis 6 mois\r\n\r\n"
                                            "t27: \r\n"
                                            "Calme\r\n\r\n\r\n"
                                            "t163\r\n\r\n"
                                            "\t\t01/06/2012\r\n"
                                            "»  Arrivée\r\n"
                                            "\t\t02/07/2012\r\n"
                                            "»  Sel\r\n"
                                            "\r\n\r\n"
                                            "t201\r\n\r\n"
                                            "\t\t10/07/2012\tt203: \tIchthyo\r\n"
                                            "t27: Guéri\r\nvite\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    // The comparison is exact: every label, tab and CRLF must match, including the three blank
    // lines after the remarks and the empty pair before the footer.
    QCOMPARE(s.text, expected);
    // In these pieces, style 2 covers the title line and style 1 the bracketed line with its
    // break. Style 3 covers each label without its colon, style 4 each section heading with the
    // blank line under it, and style 7 the footer.
    const Styled styles = {{2, "t159: (Mare)"}, {1, "(Taro)  \r\n"}, {1, "Koi: Kohaku"}, {3, "t23"},
                           {3, "t25"},          {3, "t24"},          {3, "t103"},        {3, "t141"},
                           {3, "t32"},          {3, "t196"},         {3, "t27"},         {4, "t163\r\n\r\n"},
                           {4, "t201\r\n\r\n"}, {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
    // The remarks' label, the headings and the date of each logbook entry, never the disease's
    // date.
    QCOMPARE(kept_lines(s), QStringList({"t27: ", "t163", "\t\t01/06/2012", "\t\t02/07/2012", "t201"}));
    // The footer line, and the sheet's name: its title and the fish's.
    QCOMPARE(s.text.mid(s.foot), footer);
    QCOMPARE(s.name, QStringLiteral("t159: (Mare) Taro"));
}

void tst_sheet_text::gone_fish_sheet() {
    Fixture f;
    // No tab1 or remarks are given, so their places come out as empty lines and the layout keeps
    // its shape.
    sheet_text::Input in = f.input(RecordKind::fish, gone_fish);
    in.name_box = QStringLiteral("Bleu");
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t159: (Mare)\r\n"
                                            "(Bleu)  \r\n"
                                            "Shubunkin: Bleu\r\n\r\n"
                                            "t23: 01/05/2011\t\t"
                                            "t25: \t"
                                            "t24: 5 €\t"
                                            "t103: \r\n"
                                            "t141: \r\n"
                                            "t32: 12 t31\r\n\r\n"
                                            "t69: 01/05/2015\r\n"
                                            "t104: Héron\r\n\r\n"
                                            "\r\n\r\n"
                                            "t27: \r\n"
                                            "\r\n\r\n\r\n"
                                            "t201\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    // Unlike the fish sheet, this record gets t69 and t104 lines after the size line and no t163
    // section at all. The t201 heading stays, with nothing under it.
    QCOMPARE(s.text, expected);
    // t69 is the only label here that is styled 5 instead of 3.
    const Styled styles = {{2, "t159: (Mare)"}, {1, "(Bleu)  \r\n"}, {1, "Shubunkin: Bleu"},
                           {3, "t23"},          {3, "t25"},          {3, "t24"},
                           {3, "t103"},         {3, "t141"},         {3, "t32"},
                           {5, "t69"},          {3, "t104"},         {3, "t27"},
                           {4, "t201\r\n\r\n"}, {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
}

void tst_sheet_text::disease_sheet() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::disease, disease);
    in.tab1 = QStringLiteral("Depuis 5 mois");
    // Both tab4 and remarks keep their bare \n inside the text, and each block as a whole ends
    // with CRLF.
    in.tab4 = QStringLiteral("Bain\nsalé");
    in.remarks = QStringLiteral("Guéri\nvite");
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t201: (Taro)\r\n"
                                            "(10/07/2012)  \r\n"
                                            "Ichthyo\r\n\r\n"
                                            "t204: Points blancs\r\n"
                                            "t211: Eau\r\n"
                                            "t212: Poisson\r\n"
                                            "t210: Sel\r\n\r\n"
                                            "Depuis 5 mois\r\n\r\n"
                                            "t206: \r\n"
                                            "Bain\nsalé\r\n\r\n"
                                            "t207\t11/07/2012\r\n\r\n"
                                            "t208\t12/07/2012\r\n\r\n"
                                            "t209\t20/07/2012\r\n\r\n"
                                            "t27: \r\n"
                                            "Guéri\nvite\r\n\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    QCOMPARE(s.text, expected);
    const Styled styles = {{2, "t201: (Taro)"}, {1, "(10/07/2012)  \r\n"},
                           {1, "Ichthyo"},      {3, "t204"},
                           {3, "t211"},         {3, "t212"},
                           {3, "t210"},         {3, "t206"},
                           {3, "t207"},         {3, "t208"},
                           {3, "t209"},         {3, "t27"},
                           {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
    // The treatment's label and the remarks' label go with the text under them.
    QCOMPARE(kept_lines(s), QStringList({"t206: ", "t27: "}));
    QCOMPARE(s.text.mid(s.foot), footer);
}

void tst_sheet_text::disease_ticks_data() {
    QTest::addColumn<QString>("line14");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("0") << "0" << false << false;
    QTest::newRow("1") << "1" << true << false;
    QTest::newRow("2") << "2" << false << true;
    QTest::newRow("3") << "3" << true << true;
    QTest::newRow("print form 3") << " 3 " << true << true;
}

void tst_sheet_text::disease_ticks() {
    QFETCH(QString, line14);
    QFETCH(bool, first);
    QFETCH(bool, second);
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::disease, disease);
    // Index 14 is the fifteenth line of the record, so the disease record needs at least 15 lines
    // in the fixture.
    in.lines[14] = line14;
    const QString text = sheet_text::compose(in).text;
    QCOMPARE(text.contains(QStringLiteral("t208\t12/07/2012\r\n\r\n")), first);
    QCOMPARE(text.contains(QStringLiteral("t209\t20/07/2012\r\n\r\n")), second);
    QVERIFY(text.contains(QStringLiteral("t207\t11/07/2012\r\n\r\n")));
}

void tst_sheet_text::pond_sheet() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::pond, pond);
    in.tab1 = QStringLiteral("Depuis 2 ans");
    // tab4 goes under its own t36 heading, which is style 4 and kept with the text under it. tab4
    // keeps its \n.
    in.tab4 = QStringLiteral("Résumé\nligne 2");
    in.remarks = QStringLiteral("Belle\nmare");
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t164: (Mare)\r\n\r\n"
                                            "t126: 01/03/2010\t\t"
                                            "t135: France\t\t"
                                            "t136: Bretagne\r\n\r\n"
                                            "t122: Naturel\r\n\r\n"
                                            "t123: 8000\t\t"
                                            "t124: 20\r\n\r\n"
                                            "t125: 90\r\n\r\n"
                                            "Depuis 2 ans\r\n\r\n"
                                            "t27: \r\n"
                                            "Belle\nmare\r\n\r\n\r\n"
                                            "t36\r\n"
                                            "Résumé\nligne 2\r\n\r\n"
                                            "t163\r\n\r\n"
                                            "\t\t05/03/2010\r\n"
                                            "»  Vidange\r\nfaite\r\n"
                                            "\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    // The pond sheet has no bracketed subtitle: the title line is followed straight by a blank
    // line and the labels.
    QCOMPARE(s.text, expected);
    const Styled styles = {{2, "t164: (Mare)"}, {3, "t126"}, {3, "t135"},         {3, "t136"},
                           {3, "t122"},         {3, "t123"}, {3, "t124"},         {3, "t125"},
                           {3, "t27"},          {4, "t36"},  {4, "t163\r\n\r\n"}, {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
    // The date line of the logbook entry is kept with the text after it, as the headings are.
    QCOMPARE(kept_lines(s), QStringList({"t27: ", "t36", "t163", "\t\t05/03/2010"}));
}

void tst_sheet_text::history_period_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("listed");
    // The pond's entry is dated 05/03/2010.
    QTest::newRow("no limit") << 0 << QDate(2012, 1, 1) << "t163\r\n\r\n" << true;
    // From 05/03/2010 to 04/04/2010 is 26 days of March plus 4 of April, which is 30 days, the
    // limit itself, so the entry is still listed. One day later it is 31 days old and is dropped.
    QTest::newRow("30 days, 30 days old") << 30 << QDate(2010, 4, 4) << "t163  (filtre)\r\n" << true;
    QTest::newRow("30 days, 31 days old") << 30 << QDate(2010, 4, 5) << "t163  (filtre)\r\n" << false;
    // An entry dated after today is not older than the period, so it stays listed.
    QTest::newRow("30 days, in the future") << 30 << QDate(2010, 3, 1) << "t163  (filtre)\r\n" << true;
}

void tst_sheet_text::history_period() {
    QFETCH(int, period);
    QFETCH(QDate, today);
    QFETCH(QString, heading);
    QFETCH(bool, listed);
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::pond, pond);
    in.logbook_period = period;
    in.today = today;
    const QString text = sheet_text::compose(in).text;
    const QString entry = QStringLiteral("\t\t05/03/2010\r\n»  Vidange\r\nfaite\r\n");
    // The heading, the entry (when listed) and the blank lines must run straight into the footer's
    // first word, so nothing else may sit between the history and the footer.
    QVERIFY(text.contains(QStringLiteral("\r\n\r\n") + heading + (listed ? entry : QString()) +
                          QStringLiteral("\r\n\r\n\r\n\r\nMerovandilstek")));
}

void tst_sheet_text::logbook_sheet() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::logbook, pond_entry);
    in.remarks = QStringLiteral("Vidange\nfaite");
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t163: (Mare)\r\n"
                                            "(05/03/2010)  \r\n"
                                            "t118\t \"Nettoyage\"\r\n\r\n"
                                            "t27: \r\n"
                                            "Vidange\nfaite\r\n\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    // The logbook sheet holds only the title, the date line, one t118 line and the remarks. No
    // section appears between the remarks and the footer.
    QCOMPARE(s.text, expected);
    const Styled styles = {
        {2, "t163: (Mare)"}, {1, "(05/03/2010)  \r\n"}, {1, "t118\t \"Nettoyage\""}, {3, "t27"}, {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
}

void tst_sheet_text::analysis_sheet_without_rows() {
    Fixture f;
    // With no analysis_rows given, the sheet is just the title, the column-title block and the
    // footer.
    const Sheet s = sheet_text::compose(f.input(RecordKind::analysis, analysis_1));
    const QString block = QStringLiteral("t83\t\tt84\t\tt85\r\n"
                                         "\tt86\tt87\tt88\tt89\tt90\tt91\tt92\tt93\tt95\tt148\tt149\tt150\r\n"
                                         "t27\r\n");
    QCOMPARE(s.text, QStringLiteral("\r\nt162: (Mare)\r\n\r\n") + block + QStringLiteral("\r\n\r\n\r\n\r\n") +
                         footer);
    // The whole column-title block, line breaks included, is a single style 6 range.
    const Styled styles = {{2, "t162: (Mare)"}, {6, block}, {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
}

void tst_sheet_text::analysis_sheet_rows() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::analysis, analysis_1);
    QStringList row;
    // The cells run from c1 to c18. Only the last one (index 17) is then replaced by the row's
    // free text.
    for (int c = 1; c <= 18; ++c)
        row << QStringLiteral("c%1").arg(c);
    // The first row's text starts with fixtures::header(), and the expected output shows it
    // printed without that prefix. The second row has no prefix and is printed as it is.
    row[17] = fixtures::header() + QStringLiteral("Eau claire");
    QStringList second = row;
    second[17] = QStringLiteral("Sans en-tête");
    in.analysis_rows = {row, second};
    const QString text = sheet_text::compose(in).text;
    // Each row prints c1 to c3 after a leading tab on its date line, and c4 to c16 on the next
    // line. c17 does not appear in the text.
    const QString cells =
        QStringLiteral("\tc1\tc2\tc3\r\nc4\tc5\tc6\tc7\tc8\tc9\tc10\tc11\tc12\tc13\tc14\tc15\tc16\r\n");
    // Rows follow the column titles in the order given, each ending with its free text and a blank
    // line. The last row runs into the footer.
    QVERIFY(text.contains(QStringLiteral("t27\r\n\r\n\r\n") + cells + QStringLiteral("Eau claire\r\n\r\n") +
                          cells + QStringLiteral("Sans en-tête\r\n\r\n\r\n\r\n") + footer));
    // The column titles stay with the first analysis, and each analysis's date line with its
    // values.
    const QString date_line = QStringLiteral("\tc1\tc2\tc3");
    // compose is called a second time here, so the test relies on the same Input giving the same
    // Sheet.
    QCOMPARE(
        kept_lines(sheet_text::compose(in)),
        QStringList({"t83\t\tt84\t\tt85", "\tt86\tt87\tt88\tt89\tt90\tt91\tt92\tt93\tt95\tt148\tt149\tt150",
                     "t27", date_line, date_line}));
}

void tst_sheet_text::plant_sheet() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::plant, plant);
    in.tab1 = QStringLiteral("Depuis 8 mois");
    // name_box appears in quotes after the tab on the third line. The bracketed (Nymphaea) line
    // does not come from it.
    in.name_box = QStringLiteral("Nénuphar");
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t160: (Mare)\r\n"
                                            "(Nymphaea)  \r\n"
                                            "Blanche\t \"Nénuphar\"\r\n\r\n"
                                            "t23: 10/04/2012\t\t"
                                            "t25: Jardinerie\t"
                                            "t24: 15 €\t"
                                            "t52: 3\r\n\r\n"
                                            "t219: 80 cm\t"
                                            "t220: Soleil\t\t"
                                            "t218: Eté\r\n\r\n"
                                            "t132: Blanc\t\t"
                                            "t134: Rustique\r\n\r\n"
                                            "t133: Juillet\r\n\r\n"
                                            "Depuis 8 mois\r\n\r\n"
                                            "t27: \r\n"
                                            "\r\n\r\n\r\n"
                                            "t163\r\n\r\n"
                                            "\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    // No remarks are given, so t27 is followed by empty lines. The t163 heading appears with no
    // entries under it.
    QCOMPARE(s.text, expected);
    const Styled styles = {{2, "t160: (Mare)"},
                           {1, "(Nymphaea)  \r\n"},
                           {1, "Blanche\t \"Nénuphar\""},
                           {3, "t23"},
                           {3, "t25"},
                           {3, "t24"},
                           {3, "t52"},
                           {3, "t219"},
                           {3, "t220"},
                           {3, "t218"},
                           {3, "t132"},
                           {3, "t134"},
                           {3, "t133"},
                           {3, "t27"},
                           {4, "t163\r\n\r\n"},
                           {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
}

void tst_sheet_text::equipment_sheet() {
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::equipment, pump);
    in.tab1 = QStringLiteral("Depuis 8 mois");
    // On this sheet the line break in tab5 also folds to a space (120 kWh 30 €).
    in.tab5 = QStringLiteral("120 kWh\n30 €");
    in.remarks = QStringLiteral("Bruyante");
    in.type_box = QStringLiteral("Pompe");
    in.name_box = QStringLiteral("Aquamax");
    // With electricity set, this record gets the t61 line and the tab5 figures.
    // equipment_conditions covers the cases without it.
    in.electricity = true;
    in.start_date = QDate(2012, 4, 1);
    const Sheet s = sheet_text::compose(in);
    const QString expected = QStringLiteral("\r\n"
                                            "t161: (Mare)\r\n"
                                            "(Pompe)  \r\n"
                                            "Oase\t \"Aquamax\"\r\n\r\n"
                                            "t23: 01/04/2012\t\t"
                                            "t25: Jardiland\t"
                                            "t24: 250 €\r\n\r\n"
                                            "t129: 24\r\n\r\n"
                                            "Depuis 8 mois\r\n\r\n"
                                            "t65: 4000 t167\t"
                                            "t66: 3000 t167\t\r\n\r\n"
                                            "t61: 60 W\r\n\r\n"
                                            "120 kWh 30 €\r\n\r\n"
                                            "t27: \r\n"
                                            "Bruyante\r\n\r\n\r\n"
                                            "t163\r\n\r\n"
                                            "\r\n\r\n"
                                            "\r\n\r\n") +
                             footer;
    // Both flow lines carry the t167 unit, and the t66 line ends with a tab before its CRLF.
    QCOMPARE(s.text, expected);
    const Styled styles = {{2, "t161: (Mare)"}, {1, "(Pompe)  \r\n"}, {1, "Oase\t \"Aquamax\""},
                           {3, "t23"},          {3, "t25"},           {3, "t24"},
                           {3, "t129"},         {3, "t65"},           {3, "t66"},
                           {3, "t61"},          {3, "t27"},           {4, "t163\r\n\r\n"},
                           {7, footer}};
    QCOMPARE(styled_pieces(s), styles);
}

void tst_sheet_text::equipment_conditions_data() {
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("type_box");
    QTest::addColumn<QString>("type_line");
    QTest::addColumn<bool>("electricity");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString end = QStringLiteral("t69: 01/04/2013\r\n\r\n");
    const QString figures = QStringLiteral("Figures\r\n\r\n");
    const QString history = QStringLiteral("t163\r\n\r\n");
    // The same t65 line ends in the t167 unit for a pump and in l/min for the air pump. Each row
    // expects at most one of the two.
    const QString pump = QStringLiteral("t65: 4000 t167\t"), air = QStringLiteral("t65: 4000 l/min\t");
    const QString volume = QStringLiteral("t67:  t31\r\n\r\n"), watts = QStringLiteral("t61: 60 W\r\n\r\n");
    QTest::newRow("00 pump") << "0 0"
                             << "Pompe"
                             << "Pompe" << false << QStringList{pump, history}
                             << QStringList{end, figures, air, volume, watts};
    QTest::newRow("01 air pump, counted")
        << "0 1"
        << "Pompe à air"
        << "Pompe à air" << true << QStringList{air, figures, watts, history}
        << QStringList{end, pump, volume};
    QTest::newRow("10 filter") << "1 0"
                               << "Filtre"
                               << "Filtre" << false << QStringList{end, volume}
                               << QStringList{figures, pump, air, history, watts};
    QTest::newRow("11 other type") << "1 1"
                                   << "Lampe"
                                   << "Lampe" << true << QStringList{end, watts}
                                   << QStringList{figures, pump, air, history, volume};
    // With lower-case pompe and type line Vortex, neither pump line appears, but the t67 volume
    // line and the history section do.
    QTest::newRow("type box not exactly the pump text")
        << "0 0"
        << "pompe"
        << "Vortex" << false << QStringList{volume, history} << QStringList{pump, air};
}

void tst_sheet_text::equipment_conditions() {
    QFETCH(QString, flags);
    QFETCH(QString, type_box);
    QFETCH(QString, type_line);
    QFETCH(bool, electricity);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::equipment, pump);
    // Both indices count from 0 within the record's lines.
    in.lines[9] = flags;
    in.lines[1] = type_line;
    in.type_box = type_box;
    in.electricity = electricity;
    // A known tab5 text, so that its presence can be tested as a plain substring.
    in.tab5 = QStringLiteral("Figures");
    const QString text = sheet_text::compose(in).text;
    for (const QString &p : present)
        QVERIFY2(text.contains(p), qPrintable(p));
    for (const QString &a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a));
}

void tst_sheet_text::label_inside_a_value_keeps_its_own_style() {
    // The retailer's name reads like the price label: the label is styled where it stands.
    Fixture f;
    sheet_text::Input in = f.input(RecordKind::fish, fish);
    // Index 6 is the value shown after t25 in fish_sheet. Its text now begins with the letters of
    // the price label, in another case, ahead of the real t24 label on the same line.
    in.lines[6] = QStringLiteral("T24 shop");
    const Sheet s = sheet_text::compose(in);
    const qsizetype label = s.text.indexOf(QStringLiteral("t24: 120"));
    // This confirms that the value's text comes first, so a search for the label from the start of
    // the line would reach the value before the label.
    QVERIFY(label > s.text.indexOf(QStringLiteral("T24 shop")));
    bool found = false;
    for (const sheet_text::StyleRange &r : s.styles) {
        if (r.style == sheet_text::titre3 && s.text.mid(r.start, r.length) == QStringLiteral("t24")) {
            // The styled t24 must start at the label's own offset, not at the earlier T24 inside
            // the value.
            QCOMPARE(r.start, label);
            found = true;
        }
    }
    // This guards against the loop passing without any titre3 range matching t24 at all.
    QVERIFY(found);
}

void tst_sheet_text::fold() {
    // A CRLF pair counts as one break, and a lone CR or LF as one each: every break becomes a
    // single space.
    QCOMPARE(sheet_text::fold(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a b c d"));
}

void tst_sheet_text::last_tab() {
    // Fish (1) and equipment (5) match the highest tab fields that fish_sheet and equipment_sheet
    // fill in. For analysis the result is 0.
    QCOMPARE(sheet_text::last_tab(RecordKind::pond), 3);
    QCOMPARE(sheet_text::last_tab(RecordKind::disease), 3);
    QCOMPARE(sheet_text::last_tab(RecordKind::equipment), 5);
    QCOMPARE(sheet_text::last_tab(RecordKind::fish), 1);
    QCOMPARE(sheet_text::last_tab(RecordKind::analysis), 0);
}

// QTEST_APPLESS_MAIN creates no application object, so these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(tst_sheet_text)
#include "tst_sheet_text.moc"
