#include "records/core/record_writer.h"

#include <span>
#include <type_traits>

#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/device_energy.h"
#include "records/core/pond_names.h"
#include "records/core/record_kind.h"
#include "records/core/record_layout.h"
#include "records/core/record_table.h"
#include "records/core/sheet_fields.h"

namespace record_writer {

namespace {

namespace rl = record_layout;
namespace rc = record_codecs;
namespace sf = sheet_fields;

// Not-given texts the checks before writing compare with.
constexpr int no_value_96 = 96;
constexpr int no_value_63 = 63;
const QString parameter_not_given = QStringLiteral("-");
constexpr int all_ponds_text = 26;
constexpr int shortest_region = 5;
// Equipment: the yearly energy in kWh.
constexpr int energy_line = 14;

// The usage fields' ranges, by their part: hours a day, days a week, months a year.
struct Range {
    int lo, hi;
};
constexpr Range usage_ranges[] = {{1, 24}, {1, 7}, {1, 12}};

// The sheets' order is the kinds' order, so that a sheet names the table of its kind.
template <RecordKind kind, typename Kind>
constexpr bool sheet_of = std::is_same_v<std::variant_alternative_t<static_cast<size_t>(kind), Sheet>, Kind>;
static_assert(sheet_of<RecordKind::pond, PondSheet> && sheet_of<RecordKind::fish, FishSheet> &&
              sheet_of<RecordKind::plant, PlantSheet> && sheet_of<RecordKind::equipment, EquipmentSheet> &&
              sheet_of<RecordKind::analysis, AnalysisSheet> && sheet_of<RecordKind::logbook, LogbookSheet> &&
              sheet_of<RecordKind::disease, DiseaseSheet>);
RecordKind kind_of(const Sheet &sheet) {
    return static_cast<RecordKind>(sheet.index());
}

// The first row of `rows` the writer stores in `form`, null when there is none.
const sf::Field *row_of(std::span<const sf::Field> rows, sf::Form form, int part = 0) {
    for (const sf::Field &f : rows)
        if (f.stored.form == form && f.stored.part == part) return &f;
    return nullptr;
}

QString text_of(const sf::Field &f, const Sheet &sheet) {
    return std::get<QString>(f.read_back.get(sheet));
}

// The units the sheets write after a number (prices, powers, volumes, surfaces, depths and
// lengths, flows), which the keeper may leave there or type. `texts` give the fish length's.
constexpr int length_unit_text = 31;
QStringList units_shown(const QStringList &texts) {
    QStringList units{QStringLiteral("€"),   QStringLiteral("W"),    QStringLiteral("l"),
                      QStringLiteral("m2"),  QStringLiteral("m²"),   QStringLiteral("cm"),
                      QStringLiteral("l/h"), QStringLiteral("l/min")};
    if (length_unit_text < texts.size() && !texts.at(length_unit_text).trimmed().isEmpty())
        units.append(texts.at(length_unit_text).trimmed());
    return units;
}

bool is_number(sf::Form form) {
    return form == sf::Form::number || form == sf::Form::number_not_zero || form == sf::Form::kwh_price;
}

// A number field as the writer reads it: still showing its prompt, it holds nothing, as an empty
// field does.
value_text::TypedNumber number_field(const sf::Field &f, const QString &text, const QStringList &texts,
                                     QChar decimal_point) {
    const int prompt = f.stored.prompt ? f.stored.prompt : f.prompt;
    const QString t = value_text::one_line(text).trimmed();
    if (prompt > 0 && prompt < texts.size() && t == texts.at(prompt).trimmed()) return {};
    return typed_number(t, texts, decimal_point);
}

// Whether a line stored in `form` holds text as the user typed it, which may hold a character
// the data file cannot store; numbers, dates, ticks and usage never do.
bool typed(sf::Form form) {
    return form == sf::Form::text || form == sf::Form::treatment || form == sf::Form::pond_name ||
           form == sf::Form::region;
}

class Writer {
public:
    Writer(const QStringList &texts, QChar decimal_point, std::array<RecordValue, 20> &lines)
        : texts_(texts), decimal_point_(decimal_point), lines_(lines) {}
    QChar decimal_point() const { return decimal_point_; }

    QString lt(int n) const { return n >= 0 && n < texts_.size() ? texts_.at(n) : QString(); }

    // The field cut as its row says, or the not-given text when the part its row tests is
    // empty or the prompt, as its test says.
    void text(const sf::Field &f, const QString &as_typed) {
        // A line end pasted into a field of one line would end the record line in the file.
        const QString field = value_text::one_line(as_typed);
        const sf::Stored &s = f.stored;
        const QString tested = s.on > 0 ? field.left(s.on) : field;
        const bool absent =
            s.test != sf::Test::none && (tested == lt(s.prompt ? s.prompt : f.prompt) ||
                                         (s.test == sf::Test::empty_or_prompt && tested.isEmpty()));
        if (absent)
            set(f.line, s.not_given == sf::dash ? parameter_not_given : lt(s.not_given));
        else
            set(f.line, s.cut > 0 ? field.left(s.cut) : field);
    }
    // A number field not given stores 0; one that is no plain number leaves its line as it
    // was (refused after the lines are made, unless the record is written again as shown).
    void number(const sf::Field &f, const QString &field) {
        const value_text::TypedNumber n = number_field(f, field, texts_, decimal_point_);
        if (n.status != value_text::TypedNumber::Status::refused)
            set(f.line, RecordValue::from_number(n.value));
    }
    // A result of exactly 0 is stored as 1: these are divisors and counts.
    void number_not_zero(const sf::Field &f, const QString &field) {
        const value_text::TypedNumber n = number_field(f, field, texts_, decimal_point_);
        if (n.status != value_text::TypedNumber::Status::refused)
            set(f.line, RecordValue::from_number(n.value == 0 ? 1.0 : n.value));
    }
    void set(int line, const RecordValue &v) { lines_[static_cast<size_t>(line)] = v; }
    QString text_at(int line) const { return lines_[static_cast<size_t>(line)].text(); }

private:
    const QStringList &texts_;
    QChar decimal_point_;
    std::array<RecordValue, 20> &lines_;
};

// The line that the fields of `first`'s form share, each at its part.
RecordValue shared_line(std::span<const sf::Field> rows, const sf::Field &first, const Sheet &sheet) {
    std::array<sf::Value, 2> parts;
    for (const sf::Field &f : rows)
        if (f.line == first.line && f.stored.form == first.stored.form)
            parts[static_cast<size_t>(f.stored.part)] = f.read_back.get(sheet);
    const auto date = [&](int k) { return value_text::date(std::get<QDate>(parts[static_cast<size_t>(k)])); };
    const auto tick = [&](int k) { return std::get<bool>(parts[static_cast<size_t>(k)]); };
    switch (first.stored.form) {
    case sf::Form::date_pair:
        return rc::join_dates(date(0), date(1));
    case sf::Form::tick_pair:
        return rc::format_ticks(rc::EquipmentTicks{tick(0), tick(1)});
    case sf::Form::tick_sum:
        return RecordValue::from_number(rc::disease_ticks_value(rc::DiseaseTicks{tick(0), tick(1)}));
    default:
        break;
    }
    return {};
}

// The kind's own fields, each into its line as its row says. `name` is a pond's own name,
// `usage` the usage line as checked.
void write_fields(Writer &w, const Sheet &sheet, const QString &name, const QString &usage, Result &r,
                  const QStringList &texts) {
    const std::span<const sf::Field> rows = sf::of(kind_of(sheet));
    for (const sf::Field &f : rows) {
        switch (f.stored.form) {
        case sf::Form::none:
            break;
        case sf::Form::text:
            w.text(f, text_of(f, sheet));
            break;
        case sf::Form::region:
            w.text(f, text_of(f, sheet));
            r.settings_region = w.text_at(f.line);
            break;
        case sf::Form::treatment:
            w.set(f.line, rc::remarks_to_stored(text_of(f, sheet)));
            break;
        case sf::Form::pond_name:
            w.text(f, name);
            break;
        case sf::Form::number:
            w.number(f, text_of(f, sheet));
            break;
        case sf::Form::number_not_zero:
            w.number_not_zero(f, text_of(f, sheet));
            break;
        case sf::Form::date:
            w.set(f.line, RecordValue::from_date(std::get<QDate>(f.read_back.get(sheet))));
            break;
        case sf::Form::time:
            w.set(f.line, RecordValue::from_time(std::get<QTime>(f.read_back.get(sheet))));
            break;
        case sf::Form::tick:
            w.set(f.line, RecordValue::from_number(std::get<bool>(f.read_back.get(sheet)) ? 1 : 0));
            break;
        case sf::Form::date_pair:
        case sf::Form::tick_pair:
        case sf::Form::tick_sum:
            if (f.stored.part == 0) w.set(f.line, shared_line(rows, f, sheet));
            break;
        case sf::Form::usage:
            if (f.stored.part == 0) w.set(f.line, usage);
            break;
        case sf::Form::kwh_price: {
            // The settings file keeps "." before the decimals, however the price was typed.
            const value_text::TypedNumber n = number_field(f, text_of(f, sheet), texts, w.decimal_point());
            r.kwh_price = n.status == value_text::TypedNumber::Status::number
                              ? n.text
                              : value_text::without_blanks_around(value_text::one_line(text_of(f, sheet)));
            break;
        }
        }
    }
}

// A record kept at the end holds a date or time typed that names none as it was typed, in place
// of the value its picker held.
void keep_typed_dates(Writer &w, const Input &in) {
    const std::span<const sf::Field> rows = sf::of(kind_of(in.sheet));
    const auto typed = [&](const sf::Field &f) { return in.typed_dates.find(QString::fromUtf8(f.name)); };
    for (const sf::Field &f : rows) {
        switch (f.stored.form) {
        case sf::Form::date:
        case sf::Form::time:
            if (const auto t = typed(f); t != in.typed_dates.cend()) w.set(f.line, value_text::one_line(*t));
            break;
        case sf::Form::date_pair: {
            if (f.stored.part != 0) break;
            QString parts[2];
            bool any = false;
            for (const sf::Field &g : rows) {
                if (g.line != f.line || g.stored.form != f.stored.form) continue;
                QString &part = parts[g.stored.part == 0 ? 0 : 1];
                if (const auto t = typed(g); t != in.typed_dates.cend()) {
                    part = value_text::one_line(*t);
                    any = true;
                } else {
                    part = value_text::date(std::get<QDate>(g.read_back.get(in.sheet)));
                }
            }
            if (any) w.set(f.line, rc::join_dates(parts[0], parts[1]));
            break;
        }
        default:
            break;
        }
    }
}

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
    for (const sf::Field &f : sf::of(kind_of(in.sheet)))
        if (f.line == line && typed(f.stored.form)) return QString::fromUtf8(f.name);
    return QString();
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

namespace {

// The record lines of fields that differ between two readings of the same sheet.
std::array<bool, rl::lines_per_record> touched_lines(const Input &now, const Input &then) {
    std::array<bool, rl::lines_per_record> touched{};
    auto touch = [&](int line) {
        if (line >= 0 && line < rl::lines_per_record) touched[static_cast<size_t>(line)] = true;
    };
    for (const sf::Field &f : sf::of(kind_of(now.sheet)))
        if (f.read_back.get && !(f.read_back.get(now.sheet) == f.read_back.get(then.sheet))) touch(f.line);
    const Common &a = now.common, &b = then.common;
    // The selector is the owner, and on the pond page the pond's name (line 1) too.
    if (a.cbo_nom != b.cbo_nom) {
        touch(rl::pond_line);
        if (row_of(sf::of(kind_of(now.sheet)), sf::Form::pond_name)) touch(1);
    }
    if (a.txt_remarques != b.txt_remarques) touch(rl::header_line);
    if (a.cbo_internet != b.cbo_internet || a.txt_internet != b.txt_internet) touch(rl::link_line);
    if (a.photos != b.photos || a.photo_courante != b.photo_courante || a.txt_photo != b.txt_photo)
        touch(rl::photos_line);
    return touched;
}

// The lines of the record as `in` gives them. `for_comparison`: only the lines are wanted, to be
// compared with those of another reading of the sheet; nothing typed is refused.
Result compose(const Input &in, const RecordTable &table, qsizetype end, const QStringList &texts,
               bool for_comparison) {
    const bool adding = in.mode == Mode::add;
    const bool editing = in.mode != Mode::rewrite;
    const qsizetype first = adding ? 0 : in.first;
    // Outside an add there must be a record to write: never record 1 or another by default.
    if (!adding && !is_record(table, end, first)) return refuse(Refusal::no_current_record, QString());

    auto lt = [&](int n) { return n >= 0 && n < texts.size() ? texts.at(n) : QString(); };
    auto current = [&](int line) { return adding ? RecordValue() : table.value(first + line); };
    const std::span<const sf::Field> rows = sf::of(kind_of(in.sheet));
    // A pond's own name is a field of its sheet, stored in its own line besides line 19.
    const sf::Field *const name_row = row_of(rows, sf::Form::pond_name);
    const bool pond = name_row != nullptr;

    // The sheet as it showed the record when the modify began, its lines composed as they would
    // have been then: what the keeper did not change.
    const bool modifying = in.mode == Mode::modify && in.shown && in.shown->first == in.first &&
                           in.shown->sheet.index() == in.sheet.index();
    std::optional<Result> then;
    if (modifying) {
        Input before = *in.shown;
        before.mode = Mode::modify;
        before.as_typed = true;
        before.shown = nullptr;
        if (Result r = compose(before, table, end, texts, true); !r.refused()) then = std::move(r);
    }

    // ---- what is refused before anything is written
    std::optional<PondRename> rename;
    const QString selector = value_text::one_line(in.common.cbo_nom);
    QString name = pond_names::stored_name(selector);
    // A pond's name the keeper left as the box showed it is no new name, however the record
    // holds it (cut to the box in line 1 and whole in line 19, a line end in it): nothing is
    // renamed and no other pond's name is compared with it.
    const bool name_kept =
        pond && modifying && pond_names::stored_name(value_text::one_line(in.shown->common.cbo_nom)) == name;
    if (pond && editing) {
        const QString stored_name = current(name_row->line).text();
        QStringList former;
        if (!adding && !name_kept) {
            // A pond is known by its whole name, its own line 19 as its records' owners hold it;
            // line 1 may hold it cut.
            const QString own = current(rl::pond_line).text();
            const QString whole = own.isEmpty() ? stored_name : own;
            if (!whole.isEmpty() && whole != name) former.append(whole);
        }
        // The region is the accept command's own check and comes first; then a new pond, or
        // one whose name changes, may not take a name the selector reserves or that another
        // pond already has.
        const sf::Field *const region = row_of(rows, sf::Form::region);
        if (!in.as_typed && region_refused(text_of(*region, in.sheet), lt(region->prompt), lt(no_value_63)))
            return refuse(Refusal::region, QString::fromUtf8(region->name));
        if (!in.as_typed && !name_kept && (adding || name != stored_name)) {
            const Refusal why =
                name_refusal(pond_names::check(table, end, name, first, lt(all_ponds_text), lt(no_value_96)));
            if (why != Refusal::none) return refuse(why, QStringLiteral("cbo_nom"));
        }
        if (!former.isEmpty()) rename = PondRename{former, name};
    } else if (pond && !editing) {
        // Written again as it stands: it keeps its name.
        name = current(name_row->line).text();
    }

    // The owning pond: what the selector shows; a record written again keeps its own.
    // The pond chosen is named whole, as its own line 19 names it.
    QString owner = pond ? name : in.common.cbo_nom;
    if (!editing) owner = current(rl::pond_line).text();
    if (!in.as_typed && !pond && editing && pond_names::is_all_ponds(owner, lt(all_ponds_text)))
        return refuse(Refusal::owner_all_ponds, QStringLiteral("cbo_nom"));
    // A record filed under a name no pond has would be listed under no pond of the selector.
    // A modified record may keep the owner it has; a new one, or one that moves, goes to a pond
    // of the table or to the records without a pond.
    if (!in.as_typed && !pond && editing && owner != lt(no_value_96) &&
        (adding || owner != current(rl::pond_line).text()) && !pond_names::names_a_pond(table, end, owner))
        return refuse(Refusal::owner_unknown, QStringLiteral("cbo_nom"));

    // Hours, days and months share the usage line, each a whole number in its range.
    QString usage;
    if (const sf::Field *hours = row_of(rows, sf::Form::usage, 0)) {
        std::optional<int> v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = usage_value(text_of(*row_of(rows, sf::Form::usage, k), in.sheet), usage_ranges[k]);
        if (v[0] && v[1] && v[2]) {
            usage = rc::format_usage(*v[0], *v[1], *v[2]);
        } else if (editing && !in.as_typed) {
            const int k = !v[0] ? 0 : (!v[1] ? 1 : 2);
            return refuse(Refusal::usage, QString::fromUtf8(row_of(rows, sf::Form::usage, k)->name));
        } else {
            usage = current(hours->line).text();
        }
    }

    QVector<PhotoEntry> photos = in.common.photos;
    const bool has_photos = !std::holds_alternative<AnalysisSheet>(in.sheet);
    if (has_photos && in.common.photo_courante >= 1 && in.common.photo_courante <= photos.size()) {
        const QString caption = value_text::one_line(in.common.txt_photo).left(photo_list::caption_length);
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
    Writer w(texts, in.decimal_point, r.lines);
    w.set(rl::kind_line, kind_word(kind_of(in.sheet)));
    w.set(rl::header_line, rc::make_header(r.header) + rc::remarks_to_stored(in.common.txt_remarques));
    w.set(rl::link_line, rc::join_link(in.common.cbo_internet, in.common.txt_internet));
    w.set(rl::pond_line, owner);
    if (has_photos) w.set(rl::photos_line, photo_list::format(photos));

    write_fields(w, in.sheet, name, usage, r, texts);
    if (in.as_typed) keep_typed_dates(w, in);
    // Whatever brought a line end into a line (a name, a link, a pond chosen by its text), the
    // record's lines hold one only in the remarks' own form: the file reads as it announces.
    for (int k = 0; k < rl::lines_per_record; ++k) {
        RecordValue &line = r.lines[static_cast<size_t>(k)];
        if (line.kind() != RecordValue::Kind::text) continue;
        const QString text = line.text(), kept = rl::storable(kind_word(kind_of(in.sheet)), k, text);
        if (kept != text) line = RecordValue(kept);
    }
    // The yearly energy of a device counted in the electricity figures follows its power and
    // usage as accepted; the sheet's electricity box leaves the record alone while it is edited.
    // A device not counted keeps the figure it had.
    if (const auto *e = std::get_if<EquipmentSheet>(&in.sheet); e && e->chk_tab5_1) {
        const value_text::TypedNumber watts = number_field(*sf::find(RecordKind::equipment, u"cbo_tab5_5"),
                                                           e->cbo_tab5_5, texts, in.decimal_point);
        if (watts.status != value_text::TypedNumber::Status::refused) {
            const equipment::Electricity figure =
                equipment::electricity(value_text::val(e->cbo_tab5_2), watts.value,
                                       value_text::val(e->cbo_tab5_3), value_text::val(e->cbo_tab5_4), 0);
            w.set(energy_line, RecordValue::from_number(figure.kwh_per_year));
        }
    }
    // A line whose fields the keeper left as the sheet showed them, and which is composed alike
    // then and now, is one the keeper did not change: it keeps what it held, whatever bytes were
    // read into it. An empty line takes what the sheet showed in it (a default, today's date).
    if (then) {
        const std::array<bool, rl::lines_per_record> touched = touched_lines(in, *in.shown);
        for (int k = 0; k < rl::lines_per_record; ++k) {
            const auto kk = static_cast<size_t>(k);
            if (!touched[kk] && r.lines[kk] == then->lines[kk] && !current(k).text().isEmpty())
                r.lines[kk] = current(k);
        }
    }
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
            Result refused =
                refuse(Refusal::character, QString::fromUtf8(row_of(rows, sf::Form::kwh_price)->name));
            refused.character = bad;
            return refused;
        }
    }
    // A number typed so that it cannot be read as one (two separators, letters, out of range) is
    // never stored as another. A record written again as shown keeps what its lines hold.
    if (editing && !for_comparison) {
        for (const sf::Field &f : rows) {
            if (!is_number(f.stored.form)) continue;
            const QString text = text_of(f, in.sheet);
            // A field left as it showed the record keeps its line as it was.
            if (modifying && text == text_of(f, in.shown->sheet)) continue;
            const value_text::TypedNumber n = number_field(f, text, texts, in.decimal_point);
            if (n.status != value_text::TypedNumber::Status::refused) continue;
            Result refused =
                refuse(n.grouped ? Refusal::number_grouped : Refusal::number, QString::fromUtf8(f.name));
            refused.typed = value_text::one_line(text).trimmed();
            if (n.grouped) refused.readings = *n.grouped;
            return refused;
        }
    }
    return r;
}

} // namespace

Result write(const Input &in, const RecordTable &table, qsizetype end, const QStringList &texts) {
    return compose(in, table, end, texts, false);
}

value_text::TypedNumber typed_number(const QString &field, const QStringList &texts, QChar decimal_point) {
    return value_text::typed_number(field, units_shown(texts), decimal_point);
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
    // A line that holds what it held keeps the bytes it was read from.
    for (int k = 0; k < rl::lines_per_record; ++k)
        if (mode == Mode::add || table.value(first + k) != result.lines[static_cast<size_t>(k)])
            table.set(first + k, result.lines[static_cast<size_t>(k)]);
    if (result.rename) pond_names::rename(table, end, result.rename->from, result.rename->to);
    return first;
}

} // namespace record_writer
