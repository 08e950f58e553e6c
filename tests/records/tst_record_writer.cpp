/*
 * These tests check record_writer::write, which turns an Input (mode, the sheet of one record
 * kind, the fields common to all sheets, a new GUID) into a Result: the record's twenty lines, or
 * a refusal naming a field, plus the header, the photos and the values for the settings. They also
 * check record_writer::store, which puts a Result into a RecordTable, renaming owners when a pond
 * is renamed. Every test loads garden() through kind_fixtures::load and writes against that table,
 * with garden_end and the numbered texts of texts(), so an expected "[n]" shows which language
 * text landed where. field_cases() drives a check that each control changes only its own lines,
 * and every_stored_field_has_its_case ties that table to sheet_fields.
 */
#include <QtTest>

#include "kinds/kind_fixtures.h"
#include "platform/core/guid.h"
#include "records/core/record_table.h"
#include "records/core/record_writer.h"
#include "records/core/sheet_fields.h"

using namespace record_writer;
namespace rl = record_layout;
using Lines = QMap<int, QString>;

// These types are declared as metatypes so they can be QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(record_writer::Input)
Q_DECLARE_METATYPE(record_writer::Refusal)
Q_DECLARE_METATYPE(RecordKind)

namespace {

const QString guid_new = QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789");

// Text n reads "[n]", so that an expected value shows which language text stands where; the
// fish variety prompt and the logbook subject prompt are as long as the part of the field the
// writer compares with them, 20 and 30 characters.
const QString variety_prompt = QStringLiteral("Variety of the fish.");           // 20
const QString subject_prompt = QStringLiteral("Subject of this logbook entry."); // 30
// Entries 21 and 111 are replaced by prompts of exactly 20 and 30 characters, so tests can put a
// prompt at the start of a longer text and see it still counted as the prompt.
QStringList texts() {
    QStringList t = kind_fixtures::numbered_texts();
    t[21] = variety_prompt;
    t[111] = subject_prompt;
    return t;
}

// Only the pond selector's text is set. Remarks, links and photos keep their defaults unless a
// test fills them.
Common common(const QString &pond) {
    Common c;
    c.cbo_nom = pond;
    return c;
}

// The default owner "Jardin" is the first pond of garden(), so a record added under it is accepted
// as owned.
Input add(const Sheet &sheet, const QString &pond = QStringLiteral("Jardin")) {
    Input in;
    in.mode = Mode::add;
    in.sheet = sheet;
    in.common = common(pond);
    in.new_guid = guid_new;
    return in;
}

// Built from add with the mode and the first line changed, so the GUID and pond are set the same
// way.
Input modify(qsizetype first, const Sheet &sheet, const QString &pond) {
    Input in = add(sheet, pond);
    in.mode = Mode::modify;
    in.first = first;
    return in;
}

// The default region, "Bretagne", passes the region check. refusals_data shows that 4 characters
// are refused and 5 accepted.
PondSheet pond_sheet(const QString &region = QStringLiteral("Bretagne")) {
    PondSheet p;
    p.cbo_tab1_1 = QStringLiteral("12000");
    p.dtp_tab2_1 = QDate(2011, 5, 14);
    p.cbo_tab2_2 = region;
    return p;
}

// Hours, days and months are given as typed text. refusals_data shows which are refused, such as
// hours 25, 0 or 2.5, days 8 and months 13.
EquipmentSheet usage_sheet(const QString &h, const QString &d, const QString &m) {
    EquipmentSheet e;
    e.cbo_tab5_2 = h;
    e.cbo_tab5_3 = d;
    e.cbo_tab5_4 = m;
    return e;
}

// Two ponds, each with records of every other kind, and a pond from an earlier version that kept
// a name longer than 30 characters whole in line 19, as earlier versions wrote them.
const QString long_name = QStringLiteral("Le grand bassin derrière la maison"); // 34
QStringList garden() {
    using fixtures::record;
    const QString h0 = fixtures::header(), h1 = fixtures::header(fixtures::guid_b, "05", "01");
    QStringList l;
    l += record(rl::pond, {{1, "Jardin"}, {10, "Bretagne"}, {18, h0}, {19, "Jardin"}});           // 1
    l += record(rl::fish, {{1, "Koi"}, {3, "3 Koi"}, {18, h1 + "Uploaded"}, {19, "Jardin"}});     // 21
    l += record(rl::plant, {{3, "Iris"}, {18, h0}, {19, "Jardin"}});                              // 41
    l += record(rl::equipment, {{1, "Pompe"}, {13, "24 712"}, {18, h0}, {19, "Jardin"}});         // 61
    l += record(rl::analysis, {{1, "18"}, {15, "01/06/2020"}, {18, h0}, {19, "Jardin"}});         // 81
    l += record(rl::logbook, {{1, "02/06/2020"}, {3, "Nettoyage"}, {18, h0}, {19, "Jardin"}});    // 101
    l += record(rl::disease, {{1, "03/06/2020"}, {2, "Koi"}, {18, h0}, {19, "Jardin"}});          // 121
    l += record(rl::pond, {{1, "Terrasse"}, {10, "Normandie"}, {18, h0}, {19, "Terrasse"}});      // 141
    l += record(rl::fish, {{1, "Orfe"}, {18, h0}, {19, "Terrasse"}});                             // 161
    l += record(rl::pond, {{1, long_name.left(30)}, {10, "Alsace"}, {18, h0}, {19, long_name}});  // 181
    l += record(rl::fish, {{1, "Carpe"}, {18, "Old remarks without a header"}, {19, long_name}}); // 201
    return l;
}
// Eleven records of 20 lines: 11 × 20 = 220.
constexpr qsizetype garden_end = 220;

// Index 0 is the record's kind word (for example "POISSON") and 19 the owner, so indices run 0 to
// 19 within the record.
QString line_text(const Result &r, int line) {
    return r.lines[static_cast<size_t>(line)].text();
}

// ---- one field at a time
// What changes in a record when one field of its sheet holds a value of its own, the line
// numbers as the record layouts give them: a field going to a line another field owns, or to
// two lines, shows here.
struct FieldCase {
    // The control's name as sheet_fields knows it, and also the row's name in the data table.
    const char *control;
    QVariant value;
    Lines changed;           // the lines that change, with what they then hold
    QString settings{};      // the region or kWh price the settings then take; null when unchanged
    bool typed_text = false; // a character the data file cannot store is refused naming it
};

// 23 July 2019 is stored day first with slashes, "23/07/2019", the form every date case expects.
const QDate some_day(2019, 7, 23);
const QString some_day_text = QStringLiteral("23/07/2019");
const QString some_number = QStringLiteral("4321.5");

// "Zq-" plus the control's name gives each control its own text, so the line holding it shows
// which field reached it.
QString token(const char *control) {
    return QStringLiteral("Zq-") + QString::fromUtf8(control);
}
// A text field whose value lands whole on one line and is checked for characters the file cannot
// store.
FieldCase typed(const char *control, int line) {
    return {control, token(control), {{line, token(control)}}, QString(), true};
}
// Read by the number rule: the unit after the number stays out of the record.
FieldCase number(const char *control, int line) {
    // "4321.5 l" is stored as "4321.5", the unit dropped.
    return {control, some_number + QStringLiteral(" l"), {{line, some_number}}};
}
FieldCase date(const char *control, int line) {
    return {control, some_day, {{line, some_day_text}}};
}
FieldCase ticked(const char *control, int line, const QString &stored) {
    return {control, true, {{line, stored}}};
}

struct KindCases {
    RecordKind kind;
    QList<FieldCase> cases;
};
const QList<KindCases> &field_cases() {
    static const QList<KindCases> all = {
        {RecordKind::disease,
         {date("dtp_tab1_1", 1), typed("cbo_tab1_2", 2), typed("cbo_tab1_3", 3), typed("cbo_tab1_4", 4),
          date("dtp_tab2_1", 5), date("dtp_tab2_2", 6), date("dtp_tab2_3", 8), typed("cbo_tab2_3", 9),
          typed("cbo_tab2_4", 10), typed("cbo_tab2_5", 11), typed("txt_tab4_1", 13),
          ticked("chk_tab2_1", 14, "1"), ticked("chk_tab2_2", 14, "2")}},
        {RecordKind::fish,
         {typed("cbo_tab1_1", 1), typed("cbo_tab1_2", 2), typed("cbo_tab1_3", 3), date("dtp_tab2_1", 4),
          number("cbo_tab2_2", 5), typed("cbo_tab2_1", 6), date("dtp_tab3_1", 8),
          ticked("chk_tab3_1", 9, "1"), typed("cbo_tab2_3", 10), number("cbo_tab2_4", 11),
          typed("cbo_tab2_5", 15), typed("cbo_tab3_2", 16), number("cbo_tab1_4", 17)}},
        {RecordKind::plant,
         {typed("cbo_tab1_1", 1), typed("cbo_tab1_3", 2), typed("cbo_tab1_2", 3), date("dtp_tab2_1", 4),
          number("cbo_tab2_2", 5), typed("cbo_tab2_1", 6), date("dtp_tab3_1", 8),
          ticked("chk_tab3_1", 9, "1"), typed("cbo_tab2_3", 10), typed("cbo_tab2_4", 11),
          typed("cbo_tab2_5", 13), typed("cbo_tab4_1", 14), typed("cbo_tab4_2", 15), typed("cbo_tab4_3", 16),
          number("cbo_tab1_4", 17)}},
        {RecordKind::equipment,
         {typed("cbo_tab1_1", 1),
          typed("cbo_tab1_2", 2),
          typed("cbo_tab1_3", 3),
          {"dtp_tab2_1", some_day, {{4, some_day_text + " 01/01/2000"}}},
          {"dtp_tab3_1", some_day, {{4, "01/01/2000 " + some_day_text}}},
          number("cbo_tab2_2", 5),
          typed("cbo_tab2_1", 6),
          typed("cbo_tab1_4", 8),
          ticked("chk_tab3_1", 9, "1 0"),
          // A device counted in the electricity figures gets its yearly energy at once: 0 W.
          {"chk_tab5_1", true, {{9, "0 1"}, {14, "0"}}},
          number("cbo_tab5_5", 10),
          number("cbo_tab2_3", 11),
          {"cbo_tab5_2", QStringLiteral("3"), {{13, " 3 712"}}},
          {"cbo_tab5_3", QStringLiteral("5"), {{13, "24 512"}}},
          {"cbo_tab5_4", QStringLiteral("6"), {{13, "24 7 6"}}},
          number("cbo_tab4_2", 15),
          number("cbo_tab4_1", 16),
          number("cbo_tab4_3", 17),
          // A number, not a text: its characters and line ends are the number refusal's.
          {"cbo_tab5_1", QStringLiteral("0.25"), {}, QStringLiteral("0.25")}}},
        {RecordKind::analysis,
         {typed("cbo_t°", 1),
          typed("cbo_ph", 2),
          typed("cbo_gh", 3),
          typed("cbo_kh", 4),
          typed("cbo_no2", 5),
          typed("cbo_no3", 6),
          typed("cbo_nh3", 7),
          typed("cbo_µS", 8),
          typed("cbo_o2", 9),
          typed("cbo_redox", 10),
          typed("cbo_po4", 11),
          typed("cbo_co2", 13),
          {"DTP_time", QTime(13, 14, 15), {{14, "13:14:15"}}},
          date("dtp_tab2_1", 15),
          typed("cbo_tab1_2", 16),
          typed("cbo_tab1_3", 17)}},
        {RecordKind::logbook,
         {date("dtp_tab1_1", 1), typed("cbo_tab1_2", 2), typed("cbo_tab1_3", 3), number("cbo_tab1_4", 5)}},
        {RecordKind::pond,
         {// The pond's name is the selector's text; its line 19 holds it too.
          {"cbo_nom", token("cbo_nom"), {{1, token("cbo_nom")}, {19, token("cbo_nom")}}, QString(), true},
          number("cbo_tab1_1", 2),
          typed("cbo_tab1_2", 3),
          number("cbo_tab1_3", 4),
          date("dtp_tab2_1", 5),
          number("cbo_tab1_4", 6),
          typed("cbo_tab2_1", 9),
          {"cbo_tab2_2", token("cbo_tab2_2"), {{10, token("cbo_tab2_2")}}, token("cbo_tab2_2"), true}}},
    };
    return all;
}

// The value a field's control gives the sheet.
sheet_fields::Value field_value(const QVariant &v) {
    // The QVariant's type picks the variant alternative. Every other type, numbers included,
    // reaches the sheet as its text, since number fields are typed as text.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QTime:
        return v.toTime();
    case QMetaType::Bool:
        return v.toBool();
    default:
        return v.toString();
    }
}

// A new record of `kind` whose fields hold what an untouched sheet gives: empty boxes, the
// first day of 2000, six o'clock, no tick; the usage and the region as the checks accept them.
Input untouched(RecordKind kind) {
    namespace sf = sheet_fields;
    // Every field with a read-back is fed what its untouched control shows. Fields without one
    // keep what empty_sheet gives.
    Sheet sheet = sf::empty_sheet(kind);
    for (const sf::Field &f : sf::of(kind)) {
        if (!f.read_back) continue;
        if (f.control == sf::Control::date)
            f.read_back(sheet, QDate(2000, 1, 1));
        else if (f.control == sf::Control::time)
            f.read_back(sheet, QTime(6, 0));
        else if (f.control == sf::Control::check)
            f.read_back(sheet, false);
        else
            f.read_back(sheet, QString());
    }
    // Left empty, these four controls would make write refuse (empty hours are refused as usage),
    // so they get values the checks accept.
    const struct {
        RecordKind kind;
        const char *control, *text;
    } accepted[] = {{RecordKind::equipment, "cbo_tab5_2", "24"},
                    {RecordKind::equipment, "cbo_tab5_3", "7"},
                    {RecordKind::equipment, "cbo_tab5_4", "12"},
                    {RecordKind::pond, "cbo_tab2_2", "Bretagne"}};
    for (const auto &a : accepted)
        if (a.kind == kind)
            sf::find(kind, QString::fromUtf8(a.control))->read_back(sheet, QString::fromUtf8(a.text));
    // A new pond is named "Mare", because "Jardin" is already taken in garden() and would be
    // refused.
    return add(sheet, kind == RecordKind::pond ? QStringLiteral("Mare") : QStringLiteral("Jardin"));
}

// `in` with the field `control` holding `value`, typed into it as the sheet reads it back.
Input with_field(Input in, RecordKind kind, const QString &control, const sheet_fields::Value &value) {
    // A pond's name is kept in the common fields, not in the sheet, so it is set there.
    if (kind == RecordKind::pond && control == QStringLiteral("cbo_nom")) {
        in.common.cbo_nom = std::get<QString>(value);
        return in;
    }
    const sheet_fields::Field *f = sheet_fields::find(kind, control);
    // A control with no field, or one without a read-back, leaves the input as it was.
    if (f && f->read_back) f->read_back(in.sheet, value);
    return in;
}

// The two optional outputs are joined into one string, so a single comparison covers both. An
// absent one adds nothing.
QString settings_of(const Result &r) {
    return r.settings_region.value_or(QString()) + r.kwh_price.value_or(QString());
}
} // namespace

// A data slot and its test share a name, the data slot ending in _data.
class TestRecordWriter : public QObject {
    Q_OBJECT
private slots:
    void lines_per_kind_data();
    void lines_per_kind();
    void zero_is_stored_as_the_number_one();
    void common_lines_of_a_new_record();
    void line_ends_in_the_common_fields_data();
    void line_ends_in_the_common_fields();
    void photo_caption_with_a_line_end();
    void modify_keeps_the_upload_header_and_unwritten_lines();
    void record_without_header_gets_one();
    void settings_outputs_data();
    void settings_outputs();
    void refusals_data();
    void refusals();
    void rename_reaches_every_kind();
    void add_renames_nothing_and_appends();
    void long_pond_name_is_one_value_everywhere();
    void rewrite_keeps_owner_and_name();
    void rewrite_keeps_a_number_it_cannot_read();
    void uploaded_is_read_from_line_18_data();
    void uploaded_is_read_from_line_18();
    void each_field_reaches_its_own_line_data();
    void each_field_reaches_its_own_line();
    void every_stored_field_has_its_case();
};

void TestRecordWriter::lines_per_kind_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<Lines>("expected");
    // Thirty characters, the length several text lines are cut to. t35 is five longer.
    const QString t30 = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"); // 30 characters
    const QString t35 = t30 + QStringLiteral("45678");

    QTest::newRow("fish, every text empty")
        << add(FishSheet{})
        << Lines{{0, "POISSON"}, {1, "[96]"},  {2, "[96]"}, {3, "[96]"}, {6, "[96]"}, {10, "[96]"},
                 {15, ""},       {16, "[96]"}, {17, "1"},   {5, "0"},    {9, "0"},    {11, "0"}};
    {
        FishSheet f;
        // A field still showing its prompt is stored as if empty, hence "[96]" again.
        f.cbo_tab1_1 = variety_prompt;
        f.cbo_tab1_2 = "[22]";
        f.cbo_tab1_3 = "[20]";
        f.cbo_tab2_1 = "[25]";
        f.cbo_tab2_3 = "[103]";
        f.cbo_tab3_2 = "[104]";
        QTest::newRow("fish, prompts shown") << add(f) << Lines{{1, "[96]"}, {2, "[96]"},  {3, "[96]"},
                                                                {6, "[96]"}, {10, "[96]"}, {16, "[96]"}};
    }
    {
        FishSheet f;
        // The writer compares only the first 20 characters with the prompt, so "prompt + Koi"
        // still counts as the prompt.
        f.cbo_tab1_1 = variety_prompt + "Koi"; // the prompt in its first 20 characters
        f.cbo_tab1_2 = t35;
        f.cbo_tab1_3 = "3 Koi";
        f.cbo_tab2_2 = " 45.5 ";
        f.cbo_tab2_4 = "7,5";
        f.cbo_tab2_5 = t35;
        f.cbo_tab3_2 = t35;
        f.cbo_tab1_4 = "25 cm";
        f.chk_tab3_1 = true;
        f.dtp_tab2_1 = QDate(2012, 6, 1);
        f.dtp_tab3_1 = QDate(2020, 2, 29);
        QTest::newRow("fish, tested on 20 and cut to 30")
            << add(f) << Lines{{1, "[96]"}, {2, t30},           {3, "3 Koi"}, {4, "01/06/2012"},
                               {5, "45.5"}, {8, "29/02/2020"},  {9, "1"},     {11, "7.5"},
                               {15, t35},   {16, t30.left(20)}, {17, "25"}};
    }
    {
        PlantSheet p;
        p.cbo_tab1_2 = "Nénuphar";
        p.cbo_tab1_3 = "Blanc";
        p.cbo_tab4_1 = t35;
        p.cbo_tab2_5 = "[218]";
        // A plant's prompts are stored as "[63]", the text refusals_data calls not-given, where a
        // fish uses "[96]".
        p.cbo_tab1_4 = "[52]"; // the quantity's prompt: not given
        QTest::newRow("plant, second and third field cross over")
            << add(p)
            << Lines{{0, "PLANTE"}, {1, "[63]"},  {2, "Blanc"}, {3, "Nénuphar"}, {6, "[63]"},  {10, "[63]"},
                     {11, "[63]"},  {13, "[63]"}, {14, t30},    {15, "[63]"},    {16, "[63]"}, {17, "1"}};
    }
    {
        EquipmentSheet e = usage_sheet("24", "7", "12");
        e.cbo_tab1_1 = "[57]";
        e.cbo_tab1_2 = t35 + t35; // stored whole
        e.cbo_tab1_4 = "Filtration";
        e.dtp_tab2_1 = QDate(2020, 3, 1);
        e.dtp_tab3_1 = QDate(2023, 12, 31);
        e.chk_tab3_1 = true;
        e.chk_tab5_1 = true;
        e.cbo_tab5_5 = "[61]"; // the power field's text on an empty sheet
        e.cbo_tab2_3 = "24";
        e.cbo_tab4_1 = "6000";
        e.cbo_tab4_2 = "4500.5";
        QTest::newRow("equipment") << add(e) << Lines{{0, "MATERIEL"},
                                                      {1, "[63]"},
                                                      {2, t35 + t35},
                                                      {3, "[63]"},
                                                      {4, "01/03/2020 31/12/2023"},
                                                      {6, "[63]"},
                                                      {8, "Filtration"},
                                                      {9, "1 1"},
                                                      {10, "1"},
                                                      {11, "24"},
                                                      {13, "24 712"},
                                                      {14, "0"}, // counted, at 0 W
                                                      {15, "4500.5"},
                                                      {16, "6000"},
                                                      {17, "1"}};
    }
    {
        // Each usage value is placed in a two-character slot without its blanks or leading zero: "
        // 8", "5 " and "06" give " 8 5 6".
        EquipmentSheet e = usage_sheet(" 8", "5 ", "06");
        QTest::newRow("equipment, usage padded with blanks")
            << add(e) << Lines{{13, " 8 5 6"}, {9, "0 0"}, {14, ""}}; // not counted: no yearly energy
    }
    {
        // 24 h × 60 W / 1000 × 7 days × 4 × 12 months.
        EquipmentSheet e = usage_sheet("24", "7", "12");
        // 24 × 60 / 1000 = 1.44 kWh a day, × 7 = 10.08, × 4 = 40.32, × 12 = 483.84.
        e.cbo_tab5_5 = "60 W";
        e.chk_tab5_1 = true;
        QTest::newRow("equipment, yearly energy of a counted device")
            << add(e) << Lines{{10, "60"}, {13, "24 712"}, {14, "483.84"}};
    }
    {
        AnalysisSheet a;
        a.parameters[0] = "[86]";
        a.parameters[1] = "7.5";
        a.parameters[6] = t35;
        a.parameters[10] = "[149]";
        a.parameters[11] = "[150]";
        a.DTP_time = QTime(9, 5, 0);
        a.dtp_tab2_1 = QDate(2020, 6, 1);
        a.cbo_tab1_2 = "[85]";
        a.cbo_tab1_3 = t35;
        QTest::newRow("analysis, only prompts are not given")
            << add(a) << Lines{{0, "ANALYSE"},     {1, "-"},     {2, "7.5"},        {3, ""},
                               {7, t30.left(20)},  {11, "-"},    {13, "-"},         {14, "09:05:00"},
                               {15, "01/06/2020"}, {16, "[96]"}, {17, t30.left(20)}};
    }
    {
        AnalysisSheet a;
        // Empty parameters are not prompts, so they stay empty rather than becoming "-".
        QTest::newRow("analysis, empty fields stay empty")
            << add(a) << Lines{{1, ""}, {8, ""}, {13, ""}, {16, ""}, {17, ""}};
    }
    {
        LogbookSheet l;
        l.dtp_tab1_1 = QDate(2021, 1, 2);
        l.cbo_tab1_2 = t35;
        // The subject prompt is compared over its 30 characters, so the "!" after it does not stop
        // it from counting as the prompt.
        l.cbo_tab1_3 = subject_prompt + "!";
        l.cbo_tab1_4 = "3.5 €";
        QTest::newRow("logbook") << add(l)
                                 << Lines{{0, "LOGBOOK"}, {1, "02/01/2021"}, {2, t30.left(20)}, {3, "[63]"},
                                          {4, ""},        {5, "3.5"},        {13, ""}};
    }
    {
        LogbookSheet l;
        l.cbo_tab1_2 = "[110]";
        l.cbo_tab1_3 = t35;
        QTest::newRow("logbook, prompt and cut") << add(l) << Lines{{2, "[63]"}, {3, t30}};
    }
    {
        DiseaseSheet d;
        d.dtp_tab1_1 = QDate(2020, 6, 3);
        d.cbo_tab1_2 = t35;
        d.cbo_tab1_3 = "[204]";
        d.cbo_tab2_3 = "[210]";
        d.cbo_tab2_4 = t35;
        // A line feed in the treatment is stored as "#" followed by the line feed, as the remarks
        // keep theirs.
        d.txt_tab4_1 = "Salt bath\nthree days";
        d.chk_tab2_2 = true;
        QTest::newRow("disease") << add(d)
                                 << Lines{{0, "MALADIE"}, {1, "03/06/2020"}, {2, t30},
                                          {3, "[96]"},    {4, ""},           {9, "[96]"},
                                          {10, t30},      {11, ""},          {13, "Salt bath#\nthree days"},
                                          {14, "2"},      {15, ""}};
    }
    {
        DiseaseSheet d;
        d.cbo_tab1_2 = "[204]";
        d.chk_tab2_1 = true;
        d.chk_tab2_2 = true;
        QTest::newRow("disease, fish field not tested") << add(d) << Lines{{2, "[204]"}, {14, "3"}};
    }
    {
        PondSheet p = pond_sheet(t35);
        p.cbo_tab1_2 = "[122]";
        p.cbo_tab1_3 = "";
        p.cbo_tab1_4 = "120";
        p.cbo_tab2_1 = "[135]";
        QTest::newRow("pond") << add(p, QStringLiteral("Mare aux grenouilles"))
                              << Lines{{0, "ETANG"}, {1, "Mare aux grenouilles"},
                                       {2, "12000"}, {3, "[63]"},
                                       {4, "1"},     {5, "14/05/2011"},
                                       {6, "120"},   {9, "[63]"},
                                       {10, t30},    {19, "Mare aux grenouilles"},
                                       {8, ""},      {11, ""},
                                       {17, ""}};
    }
    {
        PondSheet p = pond_sheet();
        p.cbo_tab2_1 = t35;
        QTest::newRow("pond, empty type stays empty, country cut to 20")
            << add(p, QStringLiteral("Mare")) << Lines{{3, ""}, {9, t30.left(20)}};
    }
}

void TestRecordWriter::lines_per_kind() {
    QFETCH(Input, input);
    QFETCH(Lines, expected);
    // Every row loads garden() afresh, and write gets the table of a const Contents, so a row can
    // change nothing the next one sees.
    const data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(input, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(line_text(r, it.key()), it.value());
}

// A stored "0 as 1" is the number 1, not a text: the lists and computations read it as one.
void TestRecordWriter::zero_is_stored_as_the_number_one() {
    EquipmentSheet e = usage_sheet("24", "7", "12");
    e.cbo_tab5_5 = "0";
    e.cbo_tab4_1 = "0.0";
    // A new record belongs to a pond of the table.
    const data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(add(e), c.table, garden_end, texts());
    QCOMPARE(r.lines[10].kind(), RecordValue::Kind::number);
    QCOMPARE(r.lines[10].to_number(), 1.0);
    QCOMPARE(r.lines[16].to_number(), 1.0);
    FishSheet f;
    // "-0" also becomes 1, while 0.5 is kept, so only a zero is replaced.
    f.cbo_tab1_4 = "-0";
    QCOMPARE(write(add(f), c.table, garden_end, texts()).lines[17].to_number(), 1.0);
    f.cbo_tab1_4 = "0.5";
    QCOMPARE(write(add(f), c.table, garden_end, texts()).lines[17].to_number(), 0.5);
}

void TestRecordWriter::common_lines_of_a_new_record() {
    Input in = add(FishSheet{});
    // The remarks' line feed is stored as "#" and a line feed, and a "#" already in the text is
    // kept as it is.
    in.common.txt_remarques = "Bought at the fair\nhealthy # strong";
    in.common.cbo_internet = "http://example.org/koi";
    in.common.txt_internet = "Koi # page";
    in.common.photos = QVector<PhotoEntry>(3);
    in.common.photos[0] = PhotoEntry{"/photos/a.jpg", "Old caption", fixtures::guid_a, "00", "01"};
    in.common.photos[2] = PhotoEntry{"/photos/c.jpg", "Third", fixtures::guid_b, "00", "00"};
    // Current photo 1 is the first slot, photos[0]: the caption box's text replaces that entry's
    // caption.
    in.common.photo_courante = 1;
    in.common.txt_photo = "New caption";
    const data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 0), QStringLiteral("POISSON"));
    QCOMPARE(line_text(r, 18), guid_new + fixtures::s253 + "00" + fixtures::s252 + "00" + fixtures::s251 +
                                   "Bought at the fair#\nhealthy # strong");
    // The link line is the address, "#", then the link text.
    QCOMPARE(line_text(r, 12), QStringLiteral("http://example.org/koi#Koi # page"));
    QCOMPARE(line_text(r, 19), QStringLiteral("Jardin"));
    const QString photo1 = "[001]/photos/a.jpg" + fixtures::s254 + "New caption" + fixtures::s255 +
                           fixtures::guid_a + fixtures::s253 + "00" + fixtures::s252 + "01" + fixtures::s251;
    const QString photo3 = "[003]/photos/c.jpg" + fixtures::s254 + "Third" + fixtures::s255 +
                           fixtures::guid_b + fixtures::s253 + "00" + fixtures::s252 + "00" + fixtures::s251;
    QCOMPARE(line_text(r, 7), photo1 + photo3);
    QCOMPARE(r.photos[0].caption, QStringLiteral("New caption"));
    QCOMPARE(r.header.guid, guid_new);
    QVERIFY(!r.was_uploaded);

    // Both link fields empty give the single "#".
    QCOMPARE(line_text(write(add(PlantSheet{}), c.table, garden_end, texts()), 12), QStringLiteral("#"));
}

void TestRecordWriter::line_ends_in_the_common_fields_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<Lines>("lines"); // empty: refused, no pond being named so
    // The header of a new, never uploaded record: the new GUID and two "00" flags, then the
    // remarks.
    const QString h = guid_new + fixtures::s253 + "00" + fixtures::s252 + "00" + fixtures::s251;
    auto fish_with = [](auto set) {
        Input in = add(FishSheet{});
        set(in.common);
        return in;
    };
    // In a one-line field a CR LF becomes a single blank, as the link address shows.
    QTest::newRow("link address, CR LF")
        << fish_with([](Common &c) { c.cbo_internet = "https://koi.example/\r\nfiche"; })
        << Lines{{12, "https://koi.example/ fiche#"}};
    QTest::newRow("link text, a lone CR")
        << fish_with([](Common &c) { c.txt_internet = "La\rfiche"; }) << Lines{{12, "#La fiche"}};
    QTest::newRow("remarks, CR LF") << fish_with([](Common &c) { c.txt_remarques = "Eerste\r\nTweede"; })
                                    << Lines{{18, h + "Eerste#\nTweede"}};
    // A lone CR in the remarks becomes "#" with no line feed, while CR LF and LF become "#" and a
    // line feed.
    QTest::newRow("remarks, a lone CR") << fish_with([](Common &c) { c.txt_remarques = "Eerste\rTweede"; })
                                        << Lines{{18, h + "Eerste#Tweede"}};
    QTest::newRow("remarks, an LF") << fish_with([](Common &c) { c.txt_remarques = "Eerste\nTweede"; })
                                    << Lines{{18, h + "Eerste#\nTweede"}};
    QTest::newRow("a new pond's name, CR LF")
        << add(pond_sheet(), "Mare\r\nNord") << Lines{{1, "Mare Nord"}, {19, "Mare Nord"}};
    // "Terrasse" followed by a line feed matches no pond, so the row expects owner_unknown and
    // checks no line.
    QTest::newRow("a pond chosen with a lone LF after its name") << add(FishSheet{}, "Terrasse\n") << Lines{};
}

// The fields every sheet shares: a line end in a field of one line is one blank; the remarks keep
// theirs in the "#" form; the caption box of the current photo gets a blank too.
void TestRecordWriter::line_ends_in_the_common_fields() {
    QFETCH(Input, input);
    QFETCH(Lines, lines);
    const data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(input, c.table, garden_end, texts());
    // A record is never filed under a name with a line end, nor under one no pond has.
    QCOMPARE(r.refusal, lines.isEmpty() ? Refusal::owner_unknown : Refusal::none);
    for (auto it = lines.begin(); it != lines.end(); ++it)
        QCOMPARE(line_text(r, it.key()), it.value());
}

void TestRecordWriter::photo_caption_with_a_line_end() {
    Input in = add(FishSheet{});
    in.common.photos = QVector<PhotoEntry>(1);
    in.common.photos[0] = PhotoEntry{"/photos/a.jpg", "Old caption", fixtures::guid_a, "00", "00"};
    in.common.photo_courante = 1;
    in.common.txt_photo = "Koi\r\nin de zon";
    const data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(r.photos[0].caption, QStringLiteral("Koi in de zon"));
    QVERIFY(line_text(r, 7).contains(fixtures::s254 + QStringLiteral("Koi in de zon") + fixtures::s255));
}

void TestRecordWriter::modify_keeps_the_upload_header_and_unwritten_lines() {
    data_file::Contents c = kind_fixtures::load(garden());
    LogbookSheet l;
    l.dtp_tab1_1 = QDate(2020, 6, 2);
    l.cbo_tab1_3 = "Grand nettoyage";
    c.table.set(101 + 8, QStringLiteral("kept"));
    Input in = modify(101, l, "Jardin");
    in.common.txt_remarques = "Done";
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 18), fixtures::header() + "Done");
    QCOMPARE(line_text(r, 8), QStringLiteral("kept"));
    QCOMPARE(line_text(r, 3), QStringLiteral("Grand nettoyage"));
    // store returns the first line of the record it wrote, 101 for this modify.
    QCOMPARE(store(c.table, garden_end, 101, Mode::modify, r), qsizetype(101));
    QCOMPARE(c.table.text(101 + 3), QStringLiteral("Grand nettoyage"));
    QCOMPARE(c.table.text(121 + 2), QStringLiteral("Koi")); // the next record untouched
    QCOMPARE(c.table.text(81 + 1), QStringLiteral("18"));   // the one before too

    // An uploaded record: its GUID and flags stay, and the caller learns it was uploaded.
    const Result up = write(modify(21, FishSheet{}, "Jardin"), c.table, garden_end, texts());
    QCOMPARE(up.header.guid, fixtures::guid_b);
    QCOMPARE(up.header.room, QStringLiteral("05"));
    QCOMPARE(up.header.status, QStringLiteral("01"));
    QVERIFY(up.was_uploaded);
    QVERIFY(line_text(up, 18).startsWith(fixtures::header(fixtures::guid_b, "05", "01")));
}

void TestRecordWriter::record_without_header_gets_one() {
    const data_file::Contents c = kind_fixtures::load(garden());
    // The record at 201 is modified under its pond's name as listed, cut to 30, and is accepted.
    Input in = modify(201, FishSheet{}, long_name.left(30));
    in.common.txt_remarques = "Old remarks without a header";
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 18), fixtures::header(guid_new) + "Old remarks without a header");
    // A new_guid of this text is refused with no_guid, since the header being made for the record
    // needs a GUID.
    in.new_guid = QStringLiteral("Error, unable to create GUID");
    QCOMPARE(write(in, c.table, garden_end, texts()).refusal, Refusal::no_guid);
}

void TestRecordWriter::settings_outputs_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("price");
    EquipmentSheet e = usage_sheet("24", "7", "12");
    // The price is kept without its blanks, as "0.18".
    e.cbo_tab5_1 = "  0.18  ";
    QTest::newRow("equipment: the kWh price without its blanks") << add(e) << QString() << "0.18";
    QTest::newRow("pond: the region") << add(pond_sheet("Bretagne"), "Mare") << "Bretagne" << QString();
    // The region is cut to 30 characters for the settings as for the record.
    QTest::newRow("pond: the region cut to 30") << add(pond_sheet("Provence-Alpes-Côte d'Azur, Var"), "Mare")
                                                << "Provence-Alpes-Côte d'Azur, Va" << QString();
    QTest::newRow("fish: neither") << add(FishSheet{}) << QString() << QString();
}

void TestRecordWriter::settings_outputs() {
    QFETCH(Input, input);
    QFETCH(QString, region);
    QFETCH(QString, price);
    const data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(input, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    // A null expected value means the output must be absent.
    QCOMPARE(r.settings_region.has_value(), !region.isNull());
    if (r.settings_region) {
        QCOMPARE(*r.settings_region, region);
        QCOMPARE(line_text(r, 10), region);
    }
    QCOMPARE(r.kwh_price.has_value(), !price.isNull());
    if (r.kwh_price) QCOMPARE(*r.kwh_price, price);
}

void TestRecordWriter::refusals_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("field");
    QTest::newRow("pond name empty") << add(pond_sheet(), "") << Refusal::pond_name_empty << "cbo_nom";
    QTest::newRow("pond name of blanks") << add(pond_sheet(), "   ") << Refusal::pond_name_empty << "cbo_nom";
    QTest::newRow("pond named all ponds")
        << add(pond_sheet(), "All ponds") << Refusal::pond_name_all_ponds << "cbo_nom";
    // Text 26 is the language's all-ponds entry, so a pond named by it is refused like "All
    // ponds".
    QTest::newRow("pond named like the language's all-ponds entry")
        << add(pond_sheet(), "[26]") << Refusal::pond_name_all_ponds << "cbo_nom";
    QTest::newRow("pond named like the no-pond entry")
        << add(pond_sheet(), "[96]") << Refusal::pond_name_no_pond << "cbo_nom";
    QTest::newRow("new pond with a taken name")
        << add(pond_sheet(), "Terrasse") << Refusal::pond_name_taken << "cbo_nom";
    // Pond 181's listed name is long_name cut to 30, so a new pond whose name cuts to the same
    // text is refused as taken.
    QTest::newRow("new pond whose name cut to 30 is taken")
        << add(pond_sheet(), long_name) << Refusal::pond_name_taken << "cbo_nom";
    QTest::newRow("rename into another pond's name")
        << modify(1, pond_sheet(), "Terrasse") << Refusal::pond_name_taken << "cbo_nom";
    QTest::newRow("rename into the all-ponds entry")
        << modify(1, pond_sheet(), "Alle Teiche") << Refusal::pond_name_all_ponds << "cbo_nom";
    // A modify keeping its own name is not a clash with itself.
    QTest::newRow("modify keeping its own name") << modify(1, pond_sheet(), "Jardin") << Refusal::none << "";
    QTest::newRow("region of 4 characters")
        << add(pond_sheet("Bret"), "Mare") << Refusal::region << "cbo_tab2_2";
    // The region is checked before the name: a bad region next to a taken or empty name reports
    // the region.
    QTest::newRow("region before a taken name")
        << add(pond_sheet("Bret"), "Terrasse") << Refusal::region << "cbo_tab2_2";
    QTest::newRow("region before an empty name")
        << add(pond_sheet(""), "") << Refusal::region << "cbo_tab2_2";
    QTest::newRow("region of 5 characters") << add(pond_sheet("Brest"), "Mare") << Refusal::none << "";
    QTest::newRow("region still the prompt")
        << add(pond_sheet("[136]"), "Mare") << Refusal::region << "cbo_tab2_2";
    QTest::newRow("region the not-given text")
        << add(pond_sheet("[63]"), "Mare") << Refusal::region << "cbo_tab2_2";
    QTest::newRow("hours 25") << add(usage_sheet("25", "7", "12")) << Refusal::usage << "cbo_tab5_2";
    QTest::newRow("hours 0") << add(usage_sheet("0", "7", "12")) << Refusal::usage << "cbo_tab5_2";
    QTest::newRow("hours 2.5") << add(usage_sheet("2.5", "7", "12")) << Refusal::usage << "cbo_tab5_2";
    QTest::newRow("hours 100") << add(usage_sheet("100", "7", "12")) << Refusal::usage << "cbo_tab5_2";
    QTest::newRow("hours empty") << add(usage_sheet("", "7", "12")) << Refusal::usage << "cbo_tab5_2";
    QTest::newRow("days 8") << add(usage_sheet("1", "8", "12")) << Refusal::usage << "cbo_tab5_3";
    QTest::newRow("days as a word") << add(usage_sheet("1", "seven", "12")) << Refusal::usage << "cbo_tab5_3";
    QTest::newRow("months 13") << add(usage_sheet("1", "1", "13")) << Refusal::usage << "cbo_tab5_4";
    QTest::newRow("usage 1, 1, 1") << add(usage_sheet("1", "1", "1")) << Refusal::none << "";
    // A modify needs a record's start: 0 is none, 22 lies inside record 21, and 221 is past
    // garden_end.
    QTest::newRow("modify without a current record")
        << modify(0, FishSheet{}, "Jardin") << Refusal::no_current_record << "";
    QTest::newRow("modify at a line inside a record")
        << modify(22, FishSheet{}, "Jardin") << Refusal::no_current_record << "";
    QTest::newRow("modify past the last record")
        << modify(221, FishSheet{}, "Jardin") << Refusal::no_current_record << "";
    QTest::newRow("fish stored under all ponds")
        << add(FishSheet{}, "Tous les étangs") << Refusal::owner_all_ponds << "cbo_nom";
    // Text 121 is the empty pond sheet's prompt. As an owner it matches no pond, while "[96]"
    // below is accepted as no pond.
    QTest::newRow("fish stored under the empty pond sheet's prompt")
        << add(FishSheet{}, "[121]") << Refusal::owner_unknown << "cbo_nom";
    QTest::newRow("plant stored under a name no pond has")
        << add(PlantSheet{}, "Jardin ") << Refusal::owner_unknown << "cbo_nom";
    QTest::newRow("fish stored without a pond") << add(FishSheet{}, "[96]") << Refusal::none << "";
    QTest::newRow("fish stored under a pond's whole long name")
        << add(FishSheet{}, long_name) << Refusal::none << "";
    QTest::newRow("fish stored under a pond's name as listed")
        << add(FishSheet{}, long_name.left(30)) << Refusal::none << "";
    // Moving a fish to another pond is accepted only for a pond garden() holds, and it holds no
    // "Mare".
    QTest::newRow("modified fish moved to a name no pond has")
        << modify(161, FishSheet{}, "Mare") << Refusal::owner_unknown << "cbo_nom";
    QTest::newRow("modified fish moved to another pond")
        << modify(161, FishSheet{}, "Jardin") << Refusal::none << "";
    {
        Input in = add(FishSheet{});
        in.new_guid = QStringLiteral("Error, unable to create GUID");
        QTest::newRow("no GUID for a new record") << in << Refusal::no_guid << "";
    }
    {
        Input in = add(PlantSheet{});
        in.common.photos = {PhotoEntry{"/p/a.jpg", "A", fixtures::guid_a, "00", "00"}};
        in.common.photo_courante = 1;
        in.common.txt_photo = "Caption " + fixtures::s255;
        QTest::newRow("caption with the caption end character") << in << Refusal::caption << "txt_photo";
    }
    // Characters the data file cannot store, named by the field they were typed into.
    {
        FishSheet f;
        f.cbo_tab1_3 = QStringLiteral("Łucja");
        QTest::newRow("fish name Łucja") << add(f) << Refusal::character << "cbo_tab1_3";
    }
    {
        FishSheet f;
        // Beyond the 30 characters stored: nothing of it reaches the file.
        f.cbo_tab2_1 = QStringLiteral("A retailer with a long name and Ł");
        QTest::newRow("cut away beyond the stored length") << add(f) << Refusal::none << "";
    }
    {
        AnalysisSheet a;
        a.parameters[6] = QStringLiteral("0.02 ≈");
        // Parameter index 6 is typed into cbo_nh3, and the refusal names that control.
        QTest::newRow("analysis parameter 7, where others keep photos")
            << add(a) << Refusal::character << "cbo_nh3";
        a.parameters[6].clear();
        a.parameters[11] = QStringLiteral("≈ 12");
        QTest::newRow("analysis parameter 12") << add(a) << Refusal::character << "cbo_co2";
    }
    {
        Input in = add(PlantSheet{});
        in.common.txt_remarques = QStringLiteral("Rempotée\nen ☘ avril");
        QTest::newRow("remarks") << in << Refusal::character << "txt_remarques";
    }
    {
        Input in = add(LogbookSheet{});
        in.common.cbo_internet = QStringLiteral("https://example.org/ő");
        in.common.txt_internet = QStringLiteral("ő");
        QTest::newRow("link address") << in << Refusal::character << "cbo_internet";
        in.common.cbo_internet = QStringLiteral("https://example.org/");
        QTest::newRow("link text") << in << Refusal::character << "txt_internet";
    }
    {
        Input in = add(PlantSheet{});
        in.common.photos = {PhotoEntry{"/p/a.jpg", "A", fixtures::guid_a, "00", "00"}};
        in.common.photo_courante = 1;
        in.common.txt_photo = QStringLiteral("Łąka");
        QTest::newRow("photo caption") << in << Refusal::character << "txt_photo";
    }
    {
        DiseaseSheet d;
        d.txt_tab4_1 = QStringLiteral("Sel 3 g/ℓ");
        QTest::newRow("treatment") << add(d) << Refusal::character << "txt_tab4_1";
    }
    // No pond can be named so: the owner is refused before its characters are looked at.
    QTest::newRow("owning pond") << add(LogbookSheet{}, QStringLiteral("Łąka")) << Refusal::owner_unknown
                                 << "cbo_nom";
    // A new pond's name has no owner to match, so its characters are checked and named as cbo_nom.
    QTest::newRow("pond name") << add(pond_sheet(), QStringLiteral("Łąka")) << Refusal::character
                               << "cbo_nom";
    QTest::newRow("pond region") << add(pond_sheet(QStringLiteral("Łódzkie")), "Mare") << Refusal::character
                                 << "cbo_tab2_2";
    {
        EquipmentSheet e = usage_sheet("8", "7", "12");
        e.cbo_tab5_1 = QStringLiteral("0.15 ₽");
        QTest::newRow("kWh price, kept in the settings file") << add(e) << Refusal::character << "cbo_tab5_1";
        e.cbo_tab5_1 = QStringLiteral("0.15 €");
        e.cbo_tab1_4 = QStringLiteral("Filtration 🐟");
        QTest::newRow("equipment usage") << add(e) << Refusal::character << "cbo_tab1_4";
    }
    // Numbers that cannot be read as one number, in a new record and in a modified one.
    {
        FishSheet f;
        f.cbo_tab2_4 = "7 months";
        QTest::newRow("a word after a number") << add(f) << Refusal::number << "cbo_tab2_4";
        f = FishSheet{};
        f.cbo_tab2_2 = "1.234,56 €";
        QTest::newRow("a thousands separator") << modify(21, f, "Jardin") << Refusal::number << "cbo_tab2_2";
    }
    {
        PlantSheet p;
        p.cbo_tab1_4 = "abc";
        QTest::newRow("letters where a count goes") << add(p) << Refusal::number << "cbo_tab1_4";
    }
    {
        EquipmentSheet e = usage_sheet("24", "7", "12");
        e.chk_tab5_1 = true;
        // A power given as 1e308 W is refused as a number, not stored.
        e.cbo_tab5_5 = "1e308 W";
        QTest::newRow("a power out of range") << add(e) << Refusal::number << "cbo_tab5_5";
        e.cbo_tab5_5 = "60 W";
        // In a number field a line end is not turned into a blank: "0.2\r\n5" is refused.
        e.cbo_tab5_1 = "0.2\r\n5";
        QTest::newRow("a kWh price broken by a line end") << add(e) << Refusal::number << "cbo_tab5_1";
    }
    {
        LogbookSheet l;
        l.cbo_tab1_4 = "12.5.3";
        QTest::newRow("two points") << add(l) << Refusal::number << "cbo_tab1_4";
    }
}

// Every refusal names the field it concerns, or leaves it empty where none applies.
void TestRecordWriter::refusals() {
    QFETCH(Input, input);
    QFETCH(Refusal, refusal);
    QFETCH(QString, field);
    data_file::Contents c = kind_fixtures::load(garden());
    const Result r = write(input, c.table, garden_end, texts());
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(r.field, field);
    // Character and number refusals must also say what was refused: the character, or the text as
    // typed.
    if (refusal == Refusal::character) QVERIFY(!r.character.isEmpty());
    if (refusal == Refusal::number) QVERIFY(!r.typed.isEmpty());
    if (refusal == Refusal::none) return;
    // Nothing reaches the table.
    QByteArray before, after;
    QVERIFY(c.table.write_lines(before, 1, garden_end, false));
    // Storing a refused result returns 0, and the table's bytes equal those from before, so
    // nothing was added or written.
    QCOMPARE(store(c.table, garden_end, input.first, input.mode, r), qsizetype(0));
    QVERIFY(c.table.write_lines(after, 1, c.table.last(), false));
    QCOMPARE(after, before);
}

void TestRecordWriter::rename_reaches_every_kind() {
    data_file::Contents c = kind_fixtures::load(garden());
    const Input in = modify(1, pond_sheet(), "Jardin d'eau");
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QVERIFY(r.rename.has_value());
    QCOMPARE(store(c.table, garden_end, 1, Mode::modify, r), qsizetype(1));
    QCOMPARE(c.table.text(1 + 1), QStringLiteral("Jardin d'eau"));
    for (qsizetype first : {1, 21, 41, 61, 81, 101, 121})
        QCOMPARE(c.table.text(first + 19), QStringLiteral("Jardin d'eau"));
    for (qsizetype first : {141, 161})
        QCOMPARE(c.table.text(first + 19), QStringLiteral("Terrasse"));
    QCOMPARE(c.table.text(201 + 19), long_name);
}

void TestRecordWriter::add_renames_nothing_and_appends() {
    data_file::Contents c = kind_fixtures::load(garden());
    QByteArray before;
    QVERIFY(c.table.write_lines(before, 1, garden_end, false));
    // Added while the selector showed "Jardin": no record of "Jardin" follows the new name.
    Input in = add(pond_sheet(), "Mare");
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QVERIFY(!r.rename.has_value());
    QCOMPARE(store(c.table, garden_end, 0, Mode::add, r), garden_end + 1);
    QCOMPARE(c.table.last(), garden_end + 20);
    QByteArray after;
    QVERIFY(c.table.write_lines(after, 1, garden_end, false));
    QCOMPARE(after, before);
    QCOMPARE(c.table.text(garden_end + 1), QStringLiteral("ETANG"));
    QCOMPARE(c.table.text(garden_end + 1 + 1), QStringLiteral("Mare"));
    QCOMPARE(c.table.text(garden_end + 1 + 19), QStringLiteral("Mare"));
}

void TestRecordWriter::long_pond_name_is_one_value_everywhere() {
    data_file::Contents c = kind_fixtures::load(garden());
    // Renamed to a name of 40 characters: cut once, the same value everywhere.
    const QString forty = QStringLiteral("Bassin du jardin avec la grande cascade!");
    Result r = write(modify(1, pond_sheet(), forty), c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    store(c.table, garden_end, 1, Mode::modify, r);
    QCOMPARE(c.table.text(1 + 1), forty.left(30));
    for (qsizetype first : {1, 21, 121})
        QCOMPARE(c.table.text(first + 19), forty.left(30));

    // A pond that an earlier version stored cut in line 1 and whole in line 19: modified under
    // the name the selector shows, it and its records end with the one value.
    r = write(modify(181, pond_sheet("Alsace"), long_name.left(30)), c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    store(c.table, garden_end, 181, Mode::modify, r);
    QCOMPARE(c.table.text(181 + 1), long_name.left(30));
    QCOMPARE(c.table.text(181 + 19), long_name.left(30));
    QCOMPARE(c.table.text(201 + 19), long_name.left(30));
}

void TestRecordWriter::rewrite_keeps_owner_and_name() {
    data_file::Contents c = kind_fixtures::load(garden());
    Input in = modify(161, FishSheet{}, "All ponds");
    in.mode = Mode::rewrite;
    Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 19), QStringLiteral("Terrasse"));
    // A rewrite needs a record's start just as a modify does.
    in.first = 0;
    QCOMPARE(write(in, c.table, garden_end, texts()).refusal, Refusal::no_current_record);

    // A pond written again keeps its name and renames nothing; an old 13th line that no longer
    // reads as whole numbers stays as it was.
    Input p = modify(181, pond_sheet("Alsace"), "");
    p.mode = Mode::rewrite;
    r = write(p, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 1), long_name.left(30));
    QCOMPARE(line_text(r, 19), long_name);
    QVERIFY(!r.rename.has_value());
    c.table.set(61 + 13, QStringLiteral("00 712"));
    Input e = modify(61, usage_sheet("0", "7", "12"), "Jardin");
    e.mode = Mode::rewrite;
    r = write(e, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 13), QStringLiteral("00 712"));
}

// A record written again as shown (its photos' flags changed) keeps a number line its field cannot
// read, as an earlier version or another program may have written it, and writes the others.
void TestRecordWriter::rewrite_keeps_a_number_it_cannot_read() {
    data_file::Contents c = kind_fixtures::load(garden());
    c.table.set(21 + 5, QStringLiteral("12 Euro"));
    FishSheet f;
    f.cbo_tab2_2 = QStringLiteral("12 Euro €");
    f.cbo_tab2_4 = QStringLiteral("7,5");
    Input in = modify(21, f, "Jardin");
    in.mode = Mode::rewrite;
    const Result r = write(in, c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    QCOMPARE(line_text(r, 5), QStringLiteral("12 Euro"));
    QCOMPARE(line_text(r, 11), QStringLiteral("7.5"));
}

void TestRecordWriter::uploaded_is_read_from_line_18_data() {
    QTest::addColumn<QString>("line18");
    QTest::addColumn<bool>("uploaded");
    // A header whose second flag is "01" means uploaded. The first flag, set to "07" below, does
    // not change that.
    QTest::newRow("status 01") << fixtures::header(fixtures::guid_a, "00", "01") + "Remarks" << true;
    QTest::newRow("status 00") << fixtures::header() + "Remarks" << false;
    QTest::newRow("room set, status 00") << fixtures::header(fixtures::guid_a, "07", "00") << false;
    // Without a header, a line starting "01" is not read as uploaded, and neither is an empty
    // line.
    QTest::newRow("no header") << QStringLiteral("01 remarks of an old record") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestRecordWriter::uploaded_is_read_from_line_18() {
    QFETCH(QString, line18);
    QFETCH(bool, uploaded);
    const data_file::Contents c =
        kind_fixtures::load(fixtures::record(rl::fish, {{1, "Koi"}, {18, line18}, {19, "Jardin"}}));
    QCOMPARE(is_uploaded(c.table, 1), uploaded);
}

void TestRecordWriter::each_field_reaches_its_own_line_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Lines>("changed");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("typed_text");
    // Each row is named by the kind's word and the control, so a failure names both.
    for (const KindCases &k : field_cases())
        for (const FieldCase &c : k.cases)
            QTest::addRow("%s %s", qPrintable(kind_word(k.kind)), c.control)
                << k.kind << QString::fromUtf8(c.control) << c.value << c.changed << c.settings
                << c.typed_text;
}

void TestRecordWriter::each_field_reaches_its_own_line() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, control);
    QFETCH(QVariant, value);
    QFETCH(Lines, changed);
    QFETCH(QString, settings);
    QFETCH(bool, typed_text);
    const data_file::Contents c = kind_fixtures::load(garden());
    // The untouched record is the baseline: only the lines the case lists may differ when its one
    // field is set.
    const Input before = untouched(kind);
    const Result plain = write(before, c.table, garden_end, texts());
    QCOMPARE(plain.refusal, Refusal::none);
    const Result r =
        write(with_field(before, kind, control, field_value(value)), c.table, garden_end, texts());
    QCOMPARE(r.refusal, Refusal::none);
    for (int k = 0; k < rl::lines_per_record; ++k) {
        const QString why = QStringLiteral("line %1").arg(k);
        if (changed.contains(k)) {
            // An expected value the baseline already held would prove nothing, so it must differ
            // from it.
            QVERIFY2(line_text(plain, k) != changed.value(k), qPrintable(why + " held it already"));
            QCOMPARE(line_text(r, k), changed.value(k));
        } else {
            QVERIFY2(line_text(r, k) == line_text(plain, k),
                     qPrintable(why + " changed: " + line_text(r, k)));
        }
    }
    // A null case value means the settings outputs stay as the untouched record gives them.
    QCOMPARE(settings_of(r), settings.isNull() ? settings_of(plain) : settings);

    // A character the data file cannot store is refused, naming the field it was typed into.
    if (typed_text) {
        const Result refused =
            write(with_field(before, kind, control, value.toString() + QStringLiteral("Ł")), c.table,
                  garden_end, texts());
        QCOMPARE(refused.refusal, Refusal::character);
        QCOMPARE(refused.field, control);
        QCOMPARE(refused.character, QStringLiteral("Ł"));
    }

    // A line end pasted into the field (CR LF, a lone CR, a lone LF) is one blank where it stood,
    // in its line and in the settings alike, as the box shows it; a disease's treatment, a box of
    // several lines, keeps the line break in the remarks' "#" form. Every other line is as before.
    if (typed_text) {
        const QString text = value.toString();
        for (const QString &end : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
            const QString why = control + QStringLiteral(" with ") +
                                (end == "\r\n" ? "CR LF"
                                 : end == "\r" ? "CR"
                                               : "LF");
            QString kept = QStringLiteral(" ");
            // The treatment keeps a break: "#" for a lone CR, "#" and a line feed for CR LF or LF,
            // as the remarks do.
            if (control == QStringLiteral("txt_tab4_1")) kept = end == QStringLiteral("\r") ? "#" : "#\n";
            // The break goes after the third character, which for a token is just after "Zq-":
            // "Zq-" + CR LF + "cbo_tab1_2" should be stored as "Zq- cbo_tab1_2".
            const QString broken = text.left(3) + end + text.mid(3),
                          mended = text.left(3) + kept + text.mid(3);
            const Result r = write(with_field(before, kind, control, broken), c.table, garden_end, texts());
            QVERIFY2(r.refusal == Refusal::none, qPrintable(why));
            for (int k = 0; k < rl::lines_per_record; ++k) {
                // In a changed line, the whole token is replaced by its mended form, so a line
                // holding more than the token is checked too.
                const QString expected = changed.contains(k) ? QString(changed.value(k)).replace(text, mended)
                                                             : line_text(plain, k);
                QVERIFY2(
                    line_text(r, k) == expected,
                    qPrintable(why + QStringLiteral(": line %1 holds \"%2\"").arg(k).arg(line_text(r, k))));
            }
            QCOMPARE(settings_of(r),
                     settings.isNull() ? settings_of(plain) : QString(settings).replace(text, mended));
        }
    }
}

// Every field the writer stores is among the cases above, so that a field added to a kind
// without its line in the record layouts shows.
void TestRecordWriter::every_stored_field_has_its_case() {
    for (const KindCases &k : field_cases()) {
        QSet<QString> cases;
        for (const FieldCase &c : k.cases)
            cases.insert(QString::fromUtf8(c.control));
        for (const sheet_fields::Field &f : sheet_fields::of(k.kind)) {
            // A field counts as stored when the sheet reads it back or it has a stored form. Such
            // a field must have a case, and no other field may have one.
            const bool stored = f.read_back || f.stored.form != sheet_fields::Form::none;
            const QString name = QString::fromUtf8(f.name);
            QVERIFY2(stored == cases.contains(name), qPrintable(kind_word(k.kind) + " " + name));
        }
    }
}

// No application object is created; the writer's tests need no event loop.
QTEST_APPLESS_MAIN(TestRecordWriter)
#include "tst_record_writer.moc"
