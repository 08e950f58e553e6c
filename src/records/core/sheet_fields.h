#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>
#include <cstddef>
#include <span>
#include <variant>

#include "records/core/record_kind.h"
#include "records/core/record_writer.h"

// The fields of each kind's record sheet, one row a control: the record line it shows and
// stores, the tab it lies on, what an edit does to it, its caption box, the prompt of the empty
// sheet and how the record writer stores it. The sheet's displays, its read-back on Accept, its
// lock and unlock, its tabs and the writer's lines of each kind are all made from these rows, so
// what a field is is written here once.
namespace sheet_fields {

// What a control is, as far as showing, locking and reading it back go.
enum class Control {
    combo,  // an editable combo box: locked and unlocked, read as its text
    line,   // a one-line text box
    text,   // a multi-line text box
    date,   // a date picker: disabled and enabled, read as its date
    time,   // the time picker
    check,  // a check box, read as its tick
    button, // a button the edit state enables
    chart,  // the chart frame
};

// What the tab strip does with a field when its tab is chosen.
enum class Shown {
    on_tab,          // shown, with its caption box
    with_tick,       // shown with its caption box while the check box `tick` is ticked
    field_with_tick, // shown while `tick` is ticked; its caption box always
    by_page,         // left to its page, which knows what the record needs shown
};

// What Add and Modify do to a field; the view state locks or disables every field.
enum class Edit {
    none,   // nothing: the field keeps the view state's lock
    unlock, // typing goes in
    enable, // a picker, check box or button comes alive
    lock,   // held read-only while the record is edited
};

inline constexpr int no_line = -1;
// `tab` of a control outside the tab strip (remarks, photo caption, pond selector).
inline constexpr int no_tab = 0;
// `tab` of a control every tab of its kind shows.
inline constexpr int every_tab = -1;

// A field's value as the record writer takes it.
using Value = std::variant<QString, QDate, QTime, bool>;

// A member of the writer's sheet of one kind: the sheet reads a field back into it, and the
// writer takes the field's value out of it again.
struct Member {
    void (*put)(record_writer::Sheet &sheet, const Value &value) = nullptr;
    Value (*get)(const record_writer::Sheet &sheet) = nullptr;

    explicit operator bool() const { return put != nullptr; }
    bool operator==(std::nullptr_t) const { return put == nullptr; }
    void operator()(record_writer::Sheet &sheet, const Value &value) const { put(sheet, value); }
};

// How the record writer turns a field's value into its record line.
enum class Form {
    none,            // the writer takes nothing from the field
    text,            // the text, cut and tested for "not given" as the row says
    number,          // read by the number rule
    number_not_zero, // the number, a result of exactly 0 stored as 1: divisors and counts
    date,
    time,
    tick,      // 0 or 1
    treatment, // the text, its line breaks in the stored form of the remarks
    pond_name, // the pond's own name: the selector's text, checked before anything is written
    region,    // text; refused when unset, and the settings keep the region too
    // Lines several fields share, each field at its `part`:
    date_pair, // equipment: start (0), a blank, end (1), as the data file writes dates
    tick_pair, // equipment: out of service (0), a blank, counted in the electricity figures (1)
    tick_sum,  // disease: part 0 counts 1, part 1 counts 2
    usage,     // equipment: hours a day (0), days a week (1), months a year (2), whole numbers
    kwh_price, // no record line: the settings' price of a kWh, without blanks around it
};

// Which texts of a `text` field count as not given.
enum class Test {
    none,            // none: the text is stored as it stands
    empty_or_prompt, // an empty field or one still showing its prompt
    prompt_only,     // only the prompt: an empty field stays empty
};

// `not_given` of the analysis parameters, which store "-" rather than a language text.
inline constexpr int dash = -1;

// What the record writer stores for a field.
struct Stored {
    Form form = Form::none;
    int cut = 0; // characters of a text kept, 0 for the whole text
    int on = 0;  // characters compared with the prompt, 0 for the whole text
    Test test = Test::none;
    int not_given = 0; // language text stored for a field not given, or `dash`
    int prompt = 0;    // the prompt compared, when it is not the one the sheet shows (0)
    int part = 0;      // the field's place on a line several fields share
};

struct Field {
    const char *name; // object name of the control (UTF-8)
    int line;         // record line, counted from the record's first line; no_line for none
    Control control;
    int tab; // 1 for the first tab, or no_tab, every_tab
    Edit edit = Edit::none;
    const char *caption = nullptr; // the caption box naming it
    int prompt = 0;                // language text the empty sheet shows in it, 0 for none
    Shown shown = Shown::on_tab;
    const char *tick = nullptr; // the check box `with_tick` and `field_with_tick` follow
    // A record shows its line in the field just as it is stored; the other fields of a record
    // are formatted by their page (units, prices, dates, defaults written back).
    bool as_stored = false;
    // The member of the writer's sheet of its kind that holds the field's value; empty for a
    // field the writer does not read from the sheet.
    Member read_back{};
    // What the record writer makes of it in `line`.
    Stored stored{};
    // A combo whose suggestion list the kind's page fills, as it opens, with the values `line`
    // holds in the records of the kind and pond.
    bool suggests = false;
};

// The rows of `kind`, in the order its page fills them when it shows a record.
std::span<const Field> of(RecordKind kind);
// The combos of `kind` that suggest earlier values (`suggests`), in table order.
QList<const Field *> suggesting(RecordKind kind);
// The row of `name` in `kind`'s table, null when the kind has no such field.
const Field *find(RecordKind kind, QStringView name);
// The language texts of `kind`'s tab captions, first tab first; its last tab is the web link.
QList<int> tab_texts(RecordKind kind);
// Whether building `kind`'s tabs hides every field first (the analysis page keeps its chart).
bool tabs_hide_first(RecordKind kind);
// The characters of a field's text its record keeps, so many as its box takes while the record is
// typed; 0 when the record keeps the whole text, or no text of the field as typed.
int kept_length(const Field &field);
// The writer's empty sheet of `kind`, which the read-back rows fill.
record_writer::Sheet empty_sheet(RecordKind kind);

} // namespace sheet_fields
