#include "records/core/record_writer.h"

#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/device_energy.h"
#include "records/core/pond_names.h"
#include "records/core/record_layout.h"
#include "records/core/record_table.h"

namespace record_writer {

namespace {

namespace rl = record_layout;
namespace rc = record_codecs;

// Not-given texts and the prompts of the fields.
constexpr int no_value_96 = 96;
constexpr int no_value_63 = 63;
const QString parameter_not_given = QStringLiteral("-");
constexpr int all_ponds_text = 26;
constexpr int region_prompt = 136;
constexpr int shortest_region = 5;
// Equipment: the yearly energy in kWh.
constexpr int energy_line = 14;

// The usage fields' ranges: hours a day, days a week, months a year.
struct Range {
    int lo, hi;
};
constexpr Range hours{1, 24}, days{1, 7}, months{1, 12};

// Which texts count as "not given".
enum class Test {
    empty_or_prompt, // an empty field or one still showing its prompt
    prompt_only,     // only the prompt: an empty field stays empty
};
constexpr Test either = Test::empty_or_prompt;
constexpr Test prompt = Test::prompt_only;

class Writer {
public:
    Writer(const QStringList &texts, std::array<RecordValue, 20> &lines) : texts_(texts), lines_(lines) {}

    QString lt(int n) const { return n >= 0 && n < texts_.size() ? texts_.at(n) : QString(); }

    // The field cut to `cut` characters (0: whole), or the not-given text when its first `on`
    // characters (0: all of them) are empty or the prompt, as `test` says.
    void text(int line, const QString &field, int cut, int on, Test test, int prompt_text,
              const QString &not_given) {
        const QString tested = on > 0 ? field.left(on) : field;
        const bool absent = tested == lt(prompt_text) || (test == Test::empty_or_prompt && tested.isEmpty());
        set(line, absent ? not_given : (cut > 0 ? field.left(cut) : field));
    }
    void plain(int line, const QString &field, int cut) { set(line, cut > 0 ? field.left(cut) : field); }
    void number(int line, const QString &field) {
        set(line, RecordValue::from_number(value_text::val(field)));
    }
    // A result of exactly 0 is stored as 1: these are divisors and counts.
    void number_not_zero(int line, const QString &field) {
        const double v = value_text::val(field);
        set(line, RecordValue::from_number(v == 0 ? 1.0 : v));
    }
    void date(int line, const QDate &d) { set(line, RecordValue::from_date(d)); }
    void tick(int line, bool ticked) { set(line, RecordValue::from_number(ticked ? 1 : 0)); }
    void set(int line, const RecordValue &v) { lines_[static_cast<size_t>(line)] = v; }

private:
    const QStringList &texts_;
    std::array<RecordValue, 20> &lines_;
};

// A whole number of one or two digits within the range, blanks around it allowed.
std::optional<int> usage_value(const QString &field, Range r) {
    const QString t = value_text::without_blanks_around(field);
    if (t.isEmpty() || t.size() > 2) return std::nullopt;
    int v = 0;
    for (QChar c : t) {
        if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    if (v < r.lo || v > r.hi) return std::nullopt;
    return v;
}

Result refuse(Refusal why, const QString &field) {
    Result r;
    r.refusal = why;
    r.field = field;
    return r;
}

Refusal name_refusal(pond_names::Problem p) {
    switch (p) {
    case pond_names::Problem::empty:
        return Refusal::pond_name_empty;
    case pond_names::Problem::all_ponds:
        return Refusal::pond_name_all_ponds;
    case pond_names::Problem::no_pond:
        return Refusal::pond_name_no_pond;
    case pond_names::Problem::taken:
        return Refusal::pond_name_taken;
    case pond_names::Problem::none:
        break;
    }
    return Refusal::none;
}

bool region_refused(const QString &region, const QString &t136, const QString &t63) {
    const QString r30 = region.left(30);
    return region.size() < shortest_region || r30.isEmpty() || r30 == t136 || r30 == t63;
}

// The first character of `text` the data file cannot store, as a whole code point; empty when
// every character can be stored.
QString unstorable(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text_file::representable(text[i])) continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return {};
}

// The control a line of the kind's record is written from, for the lines that take text typed
// by the user; null for the lines the writer makes itself (numbers, dates, ticks, usage).
const char *line_source(const Sheet &sheet, int line) {
    using Table = std::array<const char *, rl::lines_per_record>;
    static const Table pond = {nullptr, "cbo_nom", nullptr, "cbo_tab1_2", nullptr,     nullptr,
                               nullptr, nullptr,   nullptr, "cbo_tab2_1", "cbo_tab2_2"};
    static const Table fish = {nullptr,      "cbo_tab1_1", "cbo_tab1_2", "cbo_tab1_3", nullptr,      nullptr,
                               "cbo_tab2_1", nullptr,      nullptr,      nullptr,      "cbo_tab2_3", nullptr,
                               nullptr,      nullptr,      nullptr,      "cbo_tab2_5", "cbo_tab3_2"};
    static const Table plant = {nullptr,      "cbo_tab1_1", "cbo_tab1_3", "cbo_tab1_2", nullptr,
                                nullptr,      "cbo_tab2_1", nullptr,      nullptr,      nullptr,
                                "cbo_tab2_3", "cbo_tab2_4", nullptr,      "cbo_tab2_5", "cbo_tab4_1",
                                "cbo_tab4_2", "cbo_tab4_3"};
    static const Table equipment = {nullptr, "cbo_tab1_1", "cbo_tab1_2", "cbo_tab1_3", nullptr,
                                    nullptr, "cbo_tab2_1", nullptr,      "cbo_tab1_4"};
    static const Table analysis = {nullptr,   "cbo_t°",  "cbo_ph", "cbo_gh", "cbo_kh",     "cbo_no2",
                                   "cbo_no3", "cbo_nh3", "cbo_µS", "cbo_o2", "cbo_redox",  "cbo_po4",
                                   nullptr,   "cbo_co2", nullptr,  nullptr,  "cbo_tab1_2", "cbo_tab1_3"};
    static const Table logbook = {nullptr, nullptr, "cbo_tab1_2", "cbo_tab1_3"};
    static const Table disease = {nullptr,      nullptr,      "cbo_tab1_2", "cbo_tab1_3", "cbo_tab1_4",
                                  nullptr,      nullptr,      nullptr,      nullptr,      "cbo_tab2_3",
                                  "cbo_tab2_4", "cbo_tab2_5", nullptr,      "txt_tab4_1"};
    static const Table *const tables[] = {&pond, &fish, &plant, &equipment, &analysis, &logbook, &disease};
    return (*tables[sheet.index()])[static_cast<size_t>(line)];
}

// The field a refused character of line `line` was typed into.
QString source_field(const Input &in, int line) {
    // Analyses keep a parameter where the other kinds keep their photos.
    const bool analysis = std::holds_alternative<AnalysisSheet>(in.sheet);
    switch (line) {
    case rl::photos_line:
        if (!analysis) return QStringLiteral("txt_photo");
        break;
    case rl::link_line:
        return unstorable(in.common.cbo_internet).isEmpty() ? QStringLiteral("txt_internet")
                                                            : QStringLiteral("cbo_internet");
    case rl::header_line:
        return QStringLiteral("txt_remarques");
    case rl::pond_line:
        return QStringLiteral("cbo_nom");
    default:
        break;
    }
    const char *name = line_source(in.sheet, line);
    return name ? QString::fromUtf8(name) : QString();
}

const QString &kind_word(const Sheet &sheet) {
    static const QString *const words[] = {&rl::pond,     &rl::fish,    &rl::plant,  &rl::equipment,
                                           &rl::analysis, &rl::logbook, &rl::disease};
    return *words[sheet.index()];
}

} // namespace

bool is_record(const RecordTable &table, qsizetype end, qsizetype first) {
    return first >= 1 && (first - 1) % rl::lines_per_record == 0 && first + rl::pond_line <= end &&
           first + rl::pond_line <= table.last();
}

bool is_uploaded(const RecordTable &table, qsizetype first) {
    const QString line = table.text(first + rl::header_line);
    return rc::has_header(line) && rc::is_uploaded(rc::header_of(line).status);
}

Result write(const Input &in, const RecordTable &table, qsizetype end, const QStringList &texts) {
    const bool adding = in.mode == Mode::add;
    const bool editing = in.mode != Mode::rewrite;
    const qsizetype first = adding ? 0 : in.first;
    // Outside an add there must be a record to write: never record 1 or another by default.
    if (!adding && !is_record(table, end, first)) return refuse(Refusal::no_current_record, QString());

    auto lt = [&](int n) { return n >= 0 && n < texts.size() ? texts.at(n) : QString(); };
    auto current = [&](int line) { return adding ? RecordValue() : table.value(first + line); };
    const bool pond = std::holds_alternative<PondSheet>(in.sheet);

    // ---- what is refused before anything is written
    std::optional<PondRename> rename;
    QString name = pond_names::stored_name(in.common.cbo_nom);
    if (pond && editing) {
        const PondSheet &p = std::get<PondSheet>(in.sheet);
        QStringList former;
        if (!adding) {
            for (const QString &old : {current(1).text(), current(rl::pond_line).text()})
                if (!old.isEmpty() && old != name && !former.contains(old)) former.append(old);
        }
        // The region is the accept command's own check and comes first; then a new pond, or
        // one whose name changes, may not take a name the selector reserves or that another
        // pond already has.
        if (region_refused(p.cbo_tab2_2, lt(region_prompt), lt(no_value_63)))
            return refuse(Refusal::region, QStringLiteral("cbo_tab2_2"));
        if (adding || name != current(1).text()) {
            const Refusal why =
                name_refusal(pond_names::check(table, end, name, first, lt(all_ponds_text), lt(no_value_96)));
            if (why != Refusal::none) return refuse(why, QStringLiteral("cbo_nom"));
        }
        if (!former.isEmpty()) rename = PondRename{former, name};
    } else if (pond) {
        // Written again as it stands: it keeps its name.
        name = current(1).text();
    }

    // The owning pond: what the selector shows; a record written again keeps its own.
    QString owner = pond ? name : in.common.cbo_nom;
    if (!editing) owner = current(rl::pond_line).text();
    if (!pond && editing && pond_names::is_all_ponds(owner, lt(all_ponds_text)))
        return refuse(Refusal::owner_all_ponds, QStringLiteral("cbo_nom"));
    // A record filed under a name no pond has would be listed under no pond of the selector.
    // A modified record may keep the owner it has; a new one, or one that moves, goes to a pond
    // of the table or to the records without a pond.
    if (!pond && editing && owner != lt(no_value_96) && (adding || owner != current(rl::pond_line).text()) &&
        !pond_names::names_a_pond(table, end, owner))
        return refuse(Refusal::owner_unknown, QStringLiteral("cbo_nom"));

    QString usage;
    if (const auto *e = std::get_if<EquipmentSheet>(&in.sheet)) {
        const auto h = usage_value(e->cbo_tab5_2, hours);
        const auto d = usage_value(e->cbo_tab5_3, days);
        const auto m = usage_value(e->cbo_tab5_4, months);
        if (h && d && m) {
            usage = rc::format_usage(*h, *d, *m);
        } else if (editing) {
            return refuse(Refusal::usage,
                          !h ? QStringLiteral("cbo_tab5_2")
                             : (!d ? QStringLiteral("cbo_tab5_3") : QStringLiteral("cbo_tab5_4")));
        } else {
            usage = current(rl::usage_line).text();
        }
    }

    QVector<PhotoEntry> photos = in.common.photos;
    const bool has_photos = !std::holds_alternative<AnalysisSheet>(in.sheet);
    if (has_photos && in.common.photo_courante >= 1 && in.common.photo_courante <= photos.size()) {
        const QString caption = in.common.txt_photo.left(photo_list::caption_length);
        if (!photo_list::valid_caption(caption)) return refuse(Refusal::caption, QStringLiteral("txt_photo"));
        photos[in.common.photo_courante - 1].caption = caption;
    }

    Result r;
    r.photos = photos;
    const QString line18 = current(rl::header_line).text();
    if (!adding && rc::has_header(line18)) {
        r.header = rc::header_of(line18);
        r.was_uploaded = rc::is_uploaded(r.header.status);
    } else {
        if (!guid::is_guid(in.new_guid)) return refuse(Refusal::no_guid, QString());
        r.header = rc::UploadHeader{in.new_guid, rc::no_flag, rc::no_flag};
    }

    // ---- the lines
    for (int k = 0; k < rl::lines_per_record; ++k)
        r.lines[static_cast<size_t>(k)] = current(k);
    Writer w(texts, r.lines);
    w.set(rl::kind_line, kind_word(in.sheet));
    w.set(rl::header_line, rc::make_header(r.header) + rc::remarks_to_stored(in.common.txt_remarques));
    w.set(rl::link_line, rc::join_link(in.common.cbo_internet, in.common.txt_internet));
    w.set(rl::pond_line, owner);
    if (has_photos) w.set(rl::photos_line, photo_list::format(photos));

    const QString t96 = lt(no_value_96), t63 = lt(no_value_63);

    struct Block {
        Writer &w;
        const QString &t96, &t63;
        Result &r;
        const QString &name;
        const QString &usage;

        void operator()(const PondSheet &p) const {
            w.set(1, name);
            w.number_not_zero(2, p.cbo_tab1_1);
            w.text(3, p.cbo_tab1_2, 30, 30, prompt, 122, t63);
            w.number_not_zero(4, p.cbo_tab1_3);
            w.date(5, p.dtp_tab2_1);
            w.number_not_zero(6, p.cbo_tab1_4);
            w.text(9, p.cbo_tab2_1, 20, 20, prompt, 135, t63);
            const QString region = p.cbo_tab2_2.left(30);
            w.set(10, region);
            r.settings_region = region;
        }
        void operator()(const FishSheet &f) const {
            w.text(1, f.cbo_tab1_1, 30, 20, either, 21, t96);
            w.text(2, f.cbo_tab1_2, 30, 20, either, 22, t96);
            w.text(3, f.cbo_tab1_3, 30, 20, either, 20, t96);
            w.date(4, f.dtp_tab2_1);
            w.number(5, f.cbo_tab2_2);
            w.text(6, f.cbo_tab2_1, 30, 20, either, 25, t96);
            w.date(8, f.dtp_tab3_1);
            w.tick(9, f.chk_tab3_1);
            w.text(10, f.cbo_tab2_3, 30, 20, either, 103, t96);
            w.number(11, f.cbo_tab2_4);
            w.plain(15, f.cbo_tab2_5, 0);
            w.text(16, f.cbo_tab3_2, 20, 20, either, 104, t96);
            w.number_not_zero(17, f.cbo_tab1_4);
        }
        void operator()(const PlantSheet &p) const {
            w.text(1, p.cbo_tab1_1, 30, 30, either, 22, t63);
            w.text(2, p.cbo_tab1_3, 30, 30, either, 51, t63);
            w.text(3, p.cbo_tab1_2, 30, 30, either, 50, t63);
            w.date(4, p.dtp_tab2_1);
            w.number(5, p.cbo_tab2_2);
            w.text(6, p.cbo_tab2_1, 30, 30, either, 25, t63);
            w.date(8, p.dtp_tab3_1);
            w.tick(9, p.chk_tab3_1);
            w.text(10, p.cbo_tab2_3, 30, 30, either, 219, t63);
            w.text(11, p.cbo_tab2_4, 30, 30, either, 220, t63);
            w.text(13, p.cbo_tab2_5, 30, 30, either, 218, t63);
            w.text(14, p.cbo_tab4_1, 30, 30, either, 132, t63);
            w.text(15, p.cbo_tab4_2, 30, 30, either, 133, t63);
            w.text(16, p.cbo_tab4_3, 30, 30, either, 134, t63);
            w.number_not_zero(17, p.cbo_tab1_4);
        }
        void operator()(const EquipmentSheet &e) const {
            w.text(1, e.cbo_tab1_1, 0, 0, either, 57, t63);
            w.text(2, e.cbo_tab1_2, 0, 0, either, 58, t63);
            w.text(3, e.cbo_tab1_3, 0, 0, either, 59, t63);
            w.set(4, rc::join_dates(value_text::date(e.dtp_tab2_1), value_text::date(e.dtp_tab3_1)));
            w.number(5, e.cbo_tab2_2);
            w.text(6, e.cbo_tab2_1, 0, 0, either, 25, t63);
            w.text(8, e.cbo_tab1_4, 0, 0, either, 60, t63);
            w.set(9, rc::format_ticks(rc::EquipmentTicks{e.chk_tab3_1, e.chk_tab5_1}));
            w.number_not_zero(10, e.cbo_tab5_5);
            w.number(11, e.cbo_tab2_3);
            w.set(13, usage);
            w.number_not_zero(15, e.cbo_tab4_2);
            w.number_not_zero(16, e.cbo_tab4_1);
            w.number_not_zero(17, e.cbo_tab4_3);
            r.kwh_price = value_text::without_blanks_around(e.cbo_tab5_1);
            // The yearly energy of a device counted in the electricity figures follows its power
            // and usage as accepted; the sheet's electricity box leaves the record alone while it
            // is edited. A device not counted keeps the figure it had.
            if (e.chk_tab5_1) {
                const equipment::Electricity figure =
                    equipment::electricity(value_text::val(e.cbo_tab5_2), value_text::val(e.cbo_tab5_5),
                                           value_text::val(e.cbo_tab5_3), value_text::val(e.cbo_tab5_4), 0);
                w.set(energy_line, RecordValue::from_number(figure.kwh_per_year));
            }
        }
        void operator()(const AnalysisSheet &a) const {
            // Parameters 1 to 11 take lines 1 to 11, parameter 12 line 13; their prompts are
            // the parameter names.
            static constexpr int prompts[12] = {86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150};
            for (int k = 0; k < 12; ++k)
                w.text(k < 11 ? k + 1 : 13, a.parameters[static_cast<size_t>(k)], 20, 20, prompt, prompts[k],
                       parameter_not_given);
            w.set(14, RecordValue::from_time(a.DTP_time));
            w.date(15, a.dtp_tab2_1);
            w.text(16, a.cbo_tab1_2, 20, 20, prompt, 85, t96);
            w.text(17, a.cbo_tab1_3, 20, 20, prompt, 84, t96);
        }
        void operator()(const LogbookSheet &l) const {
            w.date(1, l.dtp_tab1_1);
            w.text(2, l.cbo_tab1_2, 20, 20, either, 110, t63);
            w.text(3, l.cbo_tab1_3, 30, 30, either, 111, t63);
            w.number(5, l.cbo_tab1_4);
        }
        void operator()(const DiseaseSheet &d) const {
            w.date(1, d.dtp_tab1_1);
            w.plain(2, d.cbo_tab1_2, 30);
            w.text(3, d.cbo_tab1_3, 30, 30, prompt, 204, t96);
            w.text(4, d.cbo_tab1_4, 30, 30, prompt, 203, t96);
            w.date(5, d.dtp_tab2_1);
            w.date(6, d.dtp_tab2_2);
            w.date(8, d.dtp_tab2_3);
            w.text(9, d.cbo_tab2_3, 30, 30, prompt, 210, t96);
            w.text(10, d.cbo_tab2_4, 30, 30, prompt, 211, t96);
            w.text(11, d.cbo_tab2_5, 30, 30, prompt, 212, t96);
            w.set(13, rc::remarks_to_stored(d.txt_tab4_1));
            w.set(14, RecordValue::from_number(
                          rc::disease_ticks_value(rc::DiseaseTicks{d.chk_tab2_1, d.chk_tab2_2})));
        }
    };
    std::visit(Block{w, t96, t63, r, name, usage}, in.sheet);
    r.rename = rename;

    // A character the data file cannot hold would make every later save fail: what is written
    // is checked before anything is stored, the kWh price too, since the settings file has the
    // same characters.
    for (int k = 0; k < rl::lines_per_record; ++k) {
        const QString bad = unstorable(r.lines[static_cast<size_t>(k)].text());
        if (bad.isEmpty()) continue;
        Result refused = refuse(Refusal::character, source_field(in, k));
        refused.character = bad;
        return refused;
    }
    if (r.kwh_price) {
        if (const QString bad = unstorable(*r.kwh_price); !bad.isEmpty()) {
            Result refused = refuse(Refusal::character, QStringLiteral("cbo_tab5_1"));
            refused.character = bad;
            return refused;
        }
    }
    return r;
}

qsizetype store(RecordTable &table, qsizetype end, qsizetype first, Mode mode, const Result &result) {
    if (result.refused()) return 0;
    if (mode == Mode::add) {
        first = end + 1;
        table.resize(end + rl::lines_per_record);
        end += rl::lines_per_record;
    } else if (!is_record(table, end, first)) {
        return 0;
    }
    for (int k = 0; k < rl::lines_per_record; ++k)
        table.set(first + k, result.lines[static_cast<size_t>(k)]);
    if (result.rename) pond_names::rename(table, end, result.rename->from, result.rename->to);
    return first;
}

} // namespace record_writer
