/*
 * Checks the per-kind field table from sheet_fields against the rules the sheet and the record
 * writer depend on. One data-driven test walks each field of the seven kinds and checks its line,
 * tab, tick partner, edit lock, stored form and place on a shared line. A second table fixes the
 * record line of each stored control. A third test fills each kind's writer sheet through the
 * fields' read_back callbacks with recognisable values and reads them back from the matching
 * variant alternative. The last test ties the analysis parameter boxes to parameter_names.
 */
#include <QtTest>

#include <set>

#include "analyses/core/parameter_names.h"
#include "records/core/record_layout.h"
#include "records/core/sheet_fields.h"

using namespace sheet_fields;

// Registers the enum with Qt's meta-type system, so addColumn<RecordKind> and QFETCH can carry it
// as test data.
Q_DECLARE_METATYPE(RecordKind)

namespace {

// The seven kinds the per-kind row test runs over; a kind left out of this list is never checked
// by every_row_is_well_formed.
const RecordKind kinds[] = {RecordKind::pond,      RecordKind::fish,     RecordKind::plant,
                            RecordKind::equipment, RecordKind::analysis, RecordKind::logbook,
                            RecordKind::disease};

QString name_of(RecordKind kind) {
    return kind_word(kind);
}

// Builds the failure tag from the kind word, a space and the field name, so a failed QVERIFY2
// names the offending row.
QString row_text(RecordKind kind, const Field &f) {
    return name_of(kind) + QLatin1Char(' ') + QString::fromUtf8(f.name);
}

// Every read-back row of `kind` given its own name (boxes), a date, a time or a tick, so that a
// member of the writer's sheet shows which control it came from.
record_writer::Sheet read_back_names(RecordKind kind) {
    // Starts from empty_sheet(kind); the std::get calls in read_back_fills_the_writers_sheet
    // expect it to hold that kind's own alternative.
    record_writer::Sheet sheet = empty_sheet(kind);
    // Each date field gets its own day, in table order: the first date field read back gets 1
    // January 2001, the next the 2nd, and so on. This is why the callers compare dates as sets.
    int day = 1;
    for (const Field &f : of(kind)) {
        if (!f.read_back) continue;
        switch (f.control) {
        case Control::date:
            f.read_back(sheet, QDate(2001, 1, day++));
            break;
        case Control::time:
            // Every time field gets this fixed time, which the analysis block later expects in
            // DTP_time.
            f.read_back(sheet, QTime(13, 14, 15));
            break;
        case Control::check:
            f.read_back(sheet, true);
            break;
        default:
            // Boxes and text fields get their own name as value, so a value landing in the wrong
            // member of the sheet shows whose it was.
            f.read_back(sheet, QString::fromUtf8(f.name));
        }
    }
    return sheet;
}

// How many fields share a line stored in `form`; 0 for a line of one field.
int shared_places(Form form) {
    // Worked values: a date_pair, tick_pair or tick_sum line holds two fields and a usage line
    // three. Any other form returns 0, which the row test reads as "this field's part must be 0".
    switch (form) {
    case Form::date_pair:
    case Form::tick_pair:
    case Form::tick_sum:
        return 2;
    case Form::usage:
        return 3;
    default:
        return 0;
    }
}

} // namespace

// Each _data slot builds the rows its namesake then runs once per row, reading them back through
// QFETCH.
class TestSheetFields : public QObject {
    Q_OBJECT
private slots:
    void every_row_is_well_formed_data();
    void every_row_is_well_formed();
    void stored_lines_data();
    void stored_lines();
    void read_back_fills_the_writers_sheet();
    void analysis_parameters_follow_their_lines();
};

void TestSheetFields::every_row_is_well_formed_data() {
    QTest::addColumn<RecordKind>("kind");
    for (RecordKind k : kinds)
        QTest::newRow(qPrintable(name_of(k))) << k;
}

void TestSheetFields::every_row_is_well_formed() {
    QFETCH(RecordKind, kind);
    // The link fields are checked below to lie on the last tab, so tabs is both the tab count and
    // the last tab's 1-based number.
    const qsizetype tabs = tab_texts(kind).size();
    QVERIFY(tabs >= 2);
    std::set<QString> names;
    for (const Field &f : of(kind)) {
        const QString row = row_text(kind, f);
        // Line 0 is the kind word, which no field shows.
        QVERIFY2(f.line == no_line || (f.line >= 1 && f.line < record_layout::lines_per_record),
                 qPrintable(row));
        // insert().second is false for a repeated name, so each field name is unique within its
        // kind, which lookup by name relies on.
        QVERIFY2(names.insert(QString::fromUtf8(f.name)).second, qPrintable(row + " twice"));
        // no_tab and every_tab are the only values allowed outside 1..tabs.
        QVERIFY2(f.tab == no_tab || f.tab == every_tab || (f.tab >= 1 && f.tab <= tabs), qPrintable(row));
        const bool follows_tick = f.shown == Shown::with_tick || f.shown == Shown::field_with_tick;
        // A field shown with a tick must name that tick, and a field shown any other way must name
        // none.
        QVERIFY2(follows_tick == (f.tick != nullptr), qPrintable(row));
        if (follows_tick) {
            // find returns nullptr for an unknown name; the box && test turns that into a failure
            // instead of a dereference.
            const Field *box = find(kind, QString::fromUtf8(f.tick));
            QVERIFY2(box && box->control == Control::check && box->tab == f.tab, qPrintable(row));
        }
        // A field shown as stored shows the record's own line in a box.
        if (f.as_stored) QVERIFY2(f.line != no_line && f.control == Control::combo, qPrintable(row));
        // Only boxes are locked; pickers, check boxes and buttons are enabled.
        if (f.edit == Edit::lock)
            QVERIFY2(f.control == Control::combo || f.control == Control::line || f.control == Control::text,
                     qPrintable(row));
        // Unlock is held to the same three box controls as lock.
        if (f.edit == Edit::unlock)
            QVERIFY2(f.control == Control::combo || f.control == Control::line || f.control == Control::text,
                     qPrintable(row));
        // What the writer reads lies on a tab of its own kind.
        if (f.read_back) QVERIFY2(f.tab != no_tab && f.tab != every_tab, qPrintable(row));
        // The writer stores what it reads, each in a line of the record (the kWh price goes
        // to the settings); only a pond's name comes from the selector, not the kind's sheet.
        const Form form = f.stored.form;
        QVERIFY2(bool(f.read_back) == (form != Form::none && form != Form::pond_name), qPrintable(row));
        if (form != Form::none) QVERIFY2((f.line == no_line) == (form == Form::kwh_price), qPrintable(row));
        // A tested text has a prompt to compare and a not-given text to store.
        if (form == Form::text && f.stored.test != Test::none)
            QVERIFY2((f.stored.prompt || f.prompt) && f.stored.not_given, qPrintable(row));
        // Fields that share a line each take a place of their own on it, and all places are taken.
        if (const int places = shared_places(form)) {
            // part is the field's 0-based place on the shared line: 0 or 1 for the pair forms, 0
            // to 2 for usage.
            QVERIFY2(f.stored.part >= 0 && f.stored.part < places, qPrintable(row));
            for (int k = 0; k < places; ++k) {
                int partners = 0;
                for (const Field &g : of(kind))
                    if (g.stored.form == form && g.stored.part == k) partners += g.line == f.line ? 1 : 100;
                QVERIFY2(partners == 1, qPrintable(row + QStringLiteral(", place %1").arg(k)));
            }
        } else {
            // A field alone on its line must take place 0.
            QVERIFY2(f.stored.part == 0, qPrintable(row));
        }
        // find must return the address of this very table entry, not a copy and not an earlier
        // entry of the same name.
        QCOMPARE(find(kind, QString::fromUtf8(f.name)), &f);
    }
    // Every kind ends on the web link's tab, and keeps its remarks in line 18.
    for (const char *link : {"cbo_internet", "txt_internet", "cmd_internet"}) {
        const Field *f = find(kind, QString::fromUtf8(link));
        QVERIFY2(f && f->tab == tabs, link);
    }
    // Only cbo_internet and txt_internet are tied to the link line; cmd_internet is checked for
    // its tab alone.
    QCOMPARE(find(kind, u"cbo_internet")->line, int(record_layout::link_line));
    QCOMPARE(find(kind, u"txt_internet")->line, int(record_layout::link_line));
    QCOMPARE(find(kind, u"txt_remarques")->line, int(record_layout::header_line));
    QCOMPARE(find(kind, u"txt_remarques")->edit, Edit::unlock);
    // The photo caption goes with the photo list, which analyses do not have.
    QCOMPARE(find(kind, u"txt_photo") != nullptr, kind != RecordKind::analysis);
    // An unknown name must give nullptr rather than some default field.
    QVERIFY(!find(kind, u"cbo_nothing"));
}

void TestSheetFields::stored_lines_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("line");
    // The lines the record writer stores each field in, block by block.
    const struct {
        RecordKind kind;
        QList<std::pair<const char *, int>> fields;
    } blocks[] = {
        {RecordKind::disease,
         {{"dtp_tab1_1", 1},
          {"cbo_tab1_2", 2},
          {"cbo_tab1_3", 3},
          {"cbo_tab1_4", 4},
          {"dtp_tab2_1", 5},
          {"dtp_tab2_2", 6},
          {"dtp_tab2_3", 8},
          {"cbo_tab2_3", 9},
          {"cbo_tab2_4", 10},
          {"cbo_tab2_5", 11},
          {"txt_tab4_1", 13},
          {"chk_tab2_1", 14},
          {"chk_tab2_2", 14}}},
        {RecordKind::fish,
         {{"cbo_tab1_1", 1},
          {"cbo_tab1_2", 2},
          {"cbo_tab1_3", 3},
          {"dtp_tab2_1", 4},
          {"cbo_tab2_2", 5},
          {"cbo_tab2_1", 6},
          {"dtp_tab3_1", 8},
          {"chk_tab3_1", 9},
          {"cbo_tab2_3", 10},
          {"cbo_tab2_4", 11},
          {"cbo_tab2_5", 15},
          {"cbo_tab3_2", 16},
          {"cbo_tab1_4", 17}}},
        {RecordKind::plant,
         {{"cbo_tab1_1", 1},
          {"cbo_tab1_3", 2},
          {"cbo_tab1_2", 3},
          {"dtp_tab2_1", 4},
          {"cbo_tab2_2", 5},
          {"cbo_tab2_1", 6},
          {"dtp_tab3_1", 8},
          {"chk_tab3_1", 9},
          {"cbo_tab2_3", 10},
          {"cbo_tab2_4", 11},
          {"cbo_tab2_5", 13},
          {"cbo_tab4_1", 14},
          {"cbo_tab4_2", 15},
          {"cbo_tab4_3", 16},
          {"cbo_tab1_4", 17}}},
        {RecordKind::equipment,
         {{"cbo_tab1_1", 1},
          {"cbo_tab1_2", 2},
          {"cbo_tab1_3", 3},
          {"dtp_tab2_1", 4},
          {"dtp_tab3_1", 4},
          {"cbo_tab2_2", 5},
          {"cbo_tab2_1", 6},
          {"cbo_tab1_4", 8},
          {"chk_tab3_1", 9},
          {"chk_tab5_1", 9},
          {"cbo_tab5_5", 10},
          {"cbo_tab2_3", 11},
          {"cbo_tab5_2", 13},
          {"cbo_tab5_3", 13},
          {"cbo_tab5_4", 13},
          {"cbo_tab4_2", 15},
          {"cbo_tab4_1", 16},
          {"cbo_tab4_3", 17}}},
        {RecordKind::analysis,
         {{"cbo_t°", 1},
          {"cbo_ph", 2},
          {"cbo_gh", 3},
          {"cbo_kh", 4},
          {"cbo_no2", 5},
          {"cbo_no3", 6},
          {"cbo_nh3", 7},
          {"cbo_µS", 8},
          {"cbo_o2", 9},
          {"cbo_redox", 10},
          {"cbo_po4", 11},
          {"cbo_co2", 13},
          {"DTP_time", 14},
          {"dtp_tab2_1", 15},
          {"cbo_tab1_2", 16},
          {"cbo_tab1_3", 17}}},
        {RecordKind::logbook, {{"dtp_tab1_1", 1}, {"cbo_tab1_2", 2}, {"cbo_tab1_3", 3}, {"cbo_tab1_4", 5}}},
        {RecordKind::pond,
         {{"cbo_nom", 1},
          {"cbo_tab1_1", 2},
          {"cbo_tab1_2", 3},
          {"cbo_tab1_3", 4},
          {"dtp_tab2_1", 5},
          {"cbo_tab1_4", 6},
          {"cbo_tab2_1", 9},
          {"cbo_tab2_2", 10}}},
    };
    // Each pair becomes its own row, tagged with the kind word and the control name, so a failure
    // names both.
    for (const auto &b : blocks)
        for (const auto &[control, line] : b.fields)
            QTest::addRow("%s %s", qPrintable(name_of(b.kind)), control)
                << b.kind << QString::fromUtf8(control) << line;
}

void TestSheetFields::stored_lines() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, control);
    QFETCH(int, line);
    // A control missing from the table fails the QVERIFY below before its line is read.
    const Field *f = find(kind, control);
    QVERIFY(f);
    QCOMPARE(f->line, line);
    // Every field of a block but the pond's name (the selector's) is read back from the sheet.
    QCOMPARE(f->read_back != nullptr, control != QStringLiteral("cbo_nom"));
}

void TestSheetFields::read_back_fills_the_writers_sheet() {
    namespace rw = record_writer;
    // These are the dates read_back_names hands out, in table order, to a kind's first four date
    // fields.
    const QDate d1(2001, 1, 1), d2(2001, 1, 2), d3(2001, 1, 3), d4(2001, 1, 4);
    {
        // std::get throws std::bad_variant_access if the sheet holds another kind's alternative,
        // so each block also checks that empty_sheet picked the right one.
        const auto f = std::get<rw::FishSheet>(read_back_names(RecordKind::fish));
        QCOMPARE(f.cbo_tab1_1, u"cbo_tab1_1");
        QCOMPARE(f.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(f.cbo_tab1_3, u"cbo_tab1_3");
        QCOMPARE(f.cbo_tab1_4, u"cbo_tab1_4");
        QCOMPARE(f.cbo_tab2_1, u"cbo_tab2_1");
        QCOMPARE(f.cbo_tab2_2, u"cbo_tab2_2");
        QCOMPARE(f.cbo_tab2_3, u"cbo_tab2_3");
        QCOMPARE(f.cbo_tab2_4, u"cbo_tab2_4");
        QCOMPARE(f.cbo_tab2_5, u"cbo_tab2_5");
        QCOMPARE(f.cbo_tab3_2, u"cbo_tab3_2");
        QVERIFY(f.chk_tab3_1);
        // The comparison is made as a set because the fish's two dates get d1 and d2 in whichever
        // order the table lists them. Only the dates written are fixed, not which field got which.
        QCOMPARE(QSet<QDate>({f.dtp_tab2_1, f.dtp_tab3_1}), QSet<QDate>({d1, d2}));
    }
    {
        const auto p = std::get<rw::PlantSheet>(read_back_names(RecordKind::plant));
        QCOMPARE(p.cbo_tab1_1, u"cbo_tab1_1");
        QCOMPARE(p.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(p.cbo_tab1_3, u"cbo_tab1_3");
        QCOMPARE(p.cbo_tab1_4, u"cbo_tab1_4");
        QCOMPARE(p.cbo_tab2_1, u"cbo_tab2_1");
        QCOMPARE(p.cbo_tab2_2, u"cbo_tab2_2");
        QCOMPARE(p.cbo_tab2_3, u"cbo_tab2_3");
        QCOMPARE(p.cbo_tab2_4, u"cbo_tab2_4");
        QCOMPARE(p.cbo_tab2_5, u"cbo_tab2_5");
        QCOMPARE(p.cbo_tab4_1, u"cbo_tab4_1");
        QCOMPARE(p.cbo_tab4_2, u"cbo_tab4_2");
        QCOMPARE(p.cbo_tab4_3, u"cbo_tab4_3");
        QVERIFY(p.chk_tab3_1);
        QCOMPARE(QSet<QDate>({p.dtp_tab2_1, p.dtp_tab3_1}), QSet<QDate>({d1, d2}));
    }
    {
        const auto e = std::get<rw::EquipmentSheet>(read_back_names(RecordKind::equipment));
        QCOMPARE(e.cbo_tab1_1, u"cbo_tab1_1");
        QCOMPARE(e.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(e.cbo_tab1_3, u"cbo_tab1_3");
        QCOMPARE(e.cbo_tab1_4, u"cbo_tab1_4");
        QCOMPARE(e.cbo_tab2_1, u"cbo_tab2_1");
        QCOMPARE(e.cbo_tab2_2, u"cbo_tab2_2");
        QCOMPARE(e.cbo_tab2_3, u"cbo_tab2_3");
        QCOMPARE(e.cbo_tab4_1, u"cbo_tab4_1");
        QCOMPARE(e.cbo_tab4_2, u"cbo_tab4_2");
        QCOMPARE(e.cbo_tab4_3, u"cbo_tab4_3");
        QCOMPARE(e.cbo_tab5_1, u"cbo_tab5_1");
        QCOMPARE(e.cbo_tab5_2, u"cbo_tab5_2");
        QCOMPARE(e.cbo_tab5_3, u"cbo_tab5_3");
        QCOMPARE(e.cbo_tab5_4, u"cbo_tab5_4");
        QCOMPARE(e.cbo_tab5_5, u"cbo_tab5_5");
        QVERIFY(e.chk_tab3_1);
        QVERIFY(e.chk_tab5_1);
        QCOMPARE(QSet<QDate>({e.dtp_tab2_1, e.dtp_tab3_1}), QSet<QDate>({d1, d2}));
    }
    {
        const auto a = std::get<rw::AnalysisSheet>(read_back_names(RecordKind::analysis));
        const char *parameters[] = {"cbo_t°",  "cbo_ph", "cbo_gh", "cbo_kh",    "cbo_no2", "cbo_no3",
                                    "cbo_nh3", "cbo_µS", "cbo_o2", "cbo_redox", "cbo_po4", "cbo_co2"};
        for (int k = 0; k < 12; ++k)
            QCOMPARE(a.parameters[k], QString::fromUtf8(parameters[k]));
        QCOMPARE(a.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(a.cbo_tab1_3, u"cbo_tab1_3");
        // The analysis time is the fixed time that read_back_names gives every time field.
        QCOMPARE(a.DTP_time, QTime(13, 14, 15));
        QCOMPARE(a.dtp_tab2_1, d1);
    }
    {
        const auto l = std::get<rw::LogbookSheet>(read_back_names(RecordKind::logbook));
        QCOMPARE(l.dtp_tab1_1, d1);
        QCOMPARE(l.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(l.cbo_tab1_3, u"cbo_tab1_3");
        QCOMPARE(l.cbo_tab1_4, u"cbo_tab1_4");
    }
    {
        const auto p = std::get<rw::PondSheet>(read_back_names(RecordKind::pond));
        QCOMPARE(p.cbo_tab1_1, u"cbo_tab1_1");
        QCOMPARE(p.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(p.cbo_tab1_3, u"cbo_tab1_3");
        QCOMPARE(p.cbo_tab1_4, u"cbo_tab1_4");
        QCOMPARE(p.cbo_tab2_1, u"cbo_tab2_1");
        QCOMPARE(p.cbo_tab2_2, u"cbo_tab2_2");
        QCOMPARE(p.dtp_tab2_1, d1);
    }
    {
        const auto d = std::get<rw::DiseaseSheet>(read_back_names(RecordKind::disease));
        QCOMPARE(d.cbo_tab1_2, u"cbo_tab1_2");
        QCOMPARE(d.cbo_tab1_3, u"cbo_tab1_3");
        QCOMPARE(d.cbo_tab1_4, u"cbo_tab1_4");
        QCOMPARE(d.cbo_tab2_3, u"cbo_tab2_3");
        QCOMPARE(d.cbo_tab2_4, u"cbo_tab2_4");
        QCOMPARE(d.cbo_tab2_5, u"cbo_tab2_5");
        QCOMPARE(d.txt_tab4_1, u"txt_tab4_1");
        QVERIFY(d.chk_tab2_1);
        QVERIFY(d.chk_tab2_2);
        // The disease has four date fields, so it uses all four of d1 to d4, again compared as a
        // set.
        QCOMPARE(QSet<QDate>({d.dtp_tab1_1, d.dtp_tab2_1, d.dtp_tab2_2, d.dtp_tab2_3}),
                 QSet<QDate>({d1, d2, d3, d4}));
    }
}

void TestSheetFields::analysis_parameters_follow_their_lines() {
    // The parameter boxes lie on the second tab in the order of the parameters' lines, with the
    // prompts the parameter names give them.
    QList<const Field *> boxes;
    // Boxes are gathered in table order; any other combo on tab 2 would change the count and fail
    // the next check.
    for (const Field &f : of(RecordKind::analysis))
        if (f.tab == 2 && f.control == Control::combo) boxes.append(&f);
    QCOMPARE(boxes.size(), parameter_names::count);
    // k counts from 1 as passed to record_line, while boxes and language_texts are indexed from 0.
    for (int k = 1; k <= parameter_names::count; ++k) {
        QCOMPARE(boxes[k - 1]->line, parameter_names::record_line(k));
        QCOMPARE(boxes[k - 1]->prompt, parameter_names::language_texts[k - 1]);
    }
}

// Runs without a GUI application; the tests only read the field tables and fill plain sheet
// values.
QTEST_GUILESS_MAIN(TestSheetFields)
#include "tst_sheet_fields.moc"
