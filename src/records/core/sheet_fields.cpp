/*
 * Holds one constant table per record kind that describes every control on that kind's sheet. Each
 * row gives the control's name, the record line it fills or shows, the control type, its tab, how
 * it is edited, its caption box and prompt, when it is shown and whether it offers suggestions. A
 * row can also give a pair of accessors into the writer's sheet variant and the form the writer
 * stores it in. The `into` and `parameter` accessors are made from member pointers or indexes, so
 * no field needs code of its own. The public functions pick a table by kind, look rows up by name,
 * list suggesting rows, report kept lengths and tab caption texts, and make the empty sheet whose
 * variant alternative the table's accessors expect.
 */
#include "records/core/sheet_fields.h"

#include <array>
#include <cstring>

#include "records/core/pond_names.h"
#include "records/core/record_layout.h"

namespace sheet_fields {

namespace {

namespace rw = record_writer;
namespace rl = record_layout;

// Only declared in general. The partial specialisation below splits a pointer to member `Type
// Owner::*` into the owning sheet struct and the member's type. Anything that is not a pointer to
// member gives an incomplete type and fails to compile.
template <typename> struct MemberOf;
template <typename Owner, typename Type> struct MemberOf<Type Owner::*> {
    using owner = Owner;
    using type = Type;
};

// The member of the writer's sheet that `member` points to in the sheet of its class.
template <auto member> void put_member(rw::Sheet &sheet, const Value &value) {
    using M = MemberOf<decltype(member)>;
    // The sheet must hold the member's own struct, or std::get on the variant throws
    // std::bad_variant_access. For example, into<&F::chk_tab3_1> takes the bool alternative of the
    // value and sets FishSheet::chk_tab3_1.
    std::get<typename M::owner>(sheet).*member = std::get<typename M::type>(value);
}
template <auto member> Value get_member(const rw::Sheet &sheet) {
    using M = MemberOf<decltype(member)>;
    // The member is read by value and wrapped in a Value of its own type: a QString, QDate, QTime
    // or bool.
    return std::get<typename M::owner>(sheet).*member;
}
// One constexpr Member per member pointer, holding the two instantiated functions, so that the
// field tables below can stay constant initialisers.
template <auto member> constexpr Member into{put_member<member>, get_member<member>};

// Analysis parameter `k` (0 for the first).
template <std::size_t k> void put_parameter(rw::Sheet &sheet, const Value &value) {
    // The tables use k from 0 to 11, one for each of the 12 slots of `parameters`, in the order
    // the header comment of AnalysisSheet lists them.
    std::get<rw::AnalysisSheet>(sheet).parameters[k] = std::get<QString>(value);
}
template <std::size_t k> Value get_parameter(const rw::Sheet &sheet) {
    return std::get<rw::AnalysisSheet>(sheet).parameters[k];
}
// parameter<k> plays the part of into<> for analysis rows: an array element has no member pointer
// of its own.
template <std::size_t k> constexpr Member parameter{put_parameter<k>, get_parameter<k>};

// How the writer stores a field, by the forms of the record layouts.
namespace store {
// Fills the first five members of Stored in order: the form, the length kept (0 keeps the whole
// text), the length tested, the test, and `not_given`.
constexpr Stored text(int cut, int on, Test test, int not_given) {
    return {Form::text, cut, on, test, not_given};
}
// For forms that share one line among several controls. `part` says which piece of the line the
// control is; for example, part(Form::usage, 1) is the days of the usage line.
constexpr Stored part(Form form, int k) {
    Stored s{form};
    s.part = k;
    return s;
}
constexpr Test either = Test::empty_or_prompt;
constexpr Test prompt = Test::prompt_only;
constexpr Stored number{Form::number};
constexpr Stored not_zero{Form::number_not_zero};
constexpr Stored date{Form::date};
constexpr Stored time{Form::time};
constexpr Stored tick{Form::tick};
// The whole text, or its first 30 characters, whatever it holds.
constexpr Stored whole = text(0, 0, Test::none, 0);
constexpr Stored cut30 = text(30, 0, Test::none, 0);
// Fish texts are tested on 20 characters and kept to 30; the field beside the gone date keeps 20.
constexpr Stored fish = text(30, 20, either, 96);
constexpr Stored fish20 = text(20, 20, either, 96);
// Plant texts are tested and kept on 30 characters.
constexpr Stored plant = text(30, 30, either, 63);
// Cut and tested length 0, so equipment texts are kept whole.
constexpr Stored equipment = text(0, 0, either, 63);
// The type field is tested against a prompt of its own, not the one the empty sheet shows.
constexpr Stored equipment_type{Form::text, 0, 0, either, 63, 57};
constexpr Stored parameter_text = text(20, 20, prompt, dash);
constexpr Stored analysis = text(20, 20, prompt, 96);
constexpr Stored disease = text(30, 30, prompt, 96);
constexpr Stored treatment{Form::treatment};
constexpr Stored pond_name{Form::pond_name};
// Only the cut is given, 30, which kept_length reports for the region field.
constexpr Stored region{Form::region, 30};
constexpr Stored kwh_price{Form::kwh_price};
// The empty sheet shows the power's caption in its box: left so, no power was given.
constexpr Stored power{Form::number_not_zero, 0, 0, Test::none, 0, 61};
} // namespace store

using C = Control;
using E = Edit;
using S = Shown;

// The gone tick: the gone date and the fish's field beside it name it as the tick they are shown
// with.
constexpr const char *tick3 = "chk_tab3_1";

// A combo whose suggestion list offers the values its line holds in the kind's records.
constexpr Field with_suggestions(Field f) {
    // Works on a copy, so a row can be marked where the table is written. suggesting() collects
    // the marked rows.
    f.suggests = true;
    return f;
}

// A row the writer stores, whose control takes none of the sheet's later columns.
constexpr Field with(Field f, Stored stored) {
    // Used for the pond's name row, whose braced initialiser stops before the accessor and storage
    // members.
    f.stored = stored;
    return f;
}

// The fields every kind has besides its own: the remarks, the web link on the last tab, the
// photo caption (not on the analysis page) and the pond selector.
constexpr Field remarks{"txt_remarques", rl::header_line, C::text, no_tab, E::unlock};
constexpr Field photo_caption{"txt_photo", rl::photos_line, C::line, no_tab, E::unlock};
constexpr Field owner_pond{"cbo_nom", rl::pond_line, C::combo, no_tab};
// The link sits on each kind's last tab. That tab number equals the count of texts tab_texts gives
// for the kind: fish 4, plant 5, equipment 6, analysis 3, logbook 2, pond 4, disease 4.
constexpr Field link_address(int tab) {
    return {"cbo_internet", rl::link_line, C::combo, tab, E::unlock};
}
constexpr Field link_text(int tab) {
    return {"txt_internet", rl::link_line, C::line, tab, E::unlock};
}
// A button with no_line, so it has nothing to store or show from the record.
constexpr Field link_button(int tab) {
    return {"cmd_internet", no_line, C::button, tab};
}

using F = rw::FishSheet;
const Field fish[] = {
    with_suggestions({"cbo_tab1_1", 1, C::combo, 1, E::unlock, "txt_cbo_tab1_1", 21, S::on_tab, nullptr, true,
                      into<&F::cbo_tab1_1>, store::fish}),
    {"cbo_tab1_2", 2, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 22, S::on_tab, nullptr, true,
     into<&F::cbo_tab1_2>, store::fish},
    with_suggestions({"cbo_tab1_3", 3, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 20, S::on_tab, nullptr, true,
                      into<&F::cbo_tab1_3>, store::fish}),
    {"dtp_tab2_1", 4, C::date, 2, E::enable, "txt_dtp_tab2_1", 23, S::on_tab, nullptr, false,
     into<&F::dtp_tab2_1>, store::date},
    with_suggestions({"cbo_tab2_1", 6, C::combo, 2, E::unlock, "txt_cbo_tab2_1", 25, S::on_tab, nullptr, true,
                      into<&F::cbo_tab2_1>, store::fish}),
    {"cbo_tab2_2", 5, C::combo, 2, E::unlock, "txt_cbo_tab2_2", 24, S::on_tab, nullptr, false,
     into<&F::cbo_tab2_2>, store::number},
    with_suggestions({"cbo_tab2_3", 10, C::combo, 2, E::unlock, "txt_cbo_tab2_3", 103, S::on_tab, nullptr,
                      true, into<&F::cbo_tab2_3>, store::fish}),
    with_suggestions({"cbo_tab3_2", 16, C::combo, 3, E::unlock, "txt_cbo_tab3_2", 104, S::with_tick, tick3,
                      true, into<&F::cbo_tab3_2>, store::fish20}),
    {"cbo_tab2_4", 11, C::combo, 2, E::unlock, "txt_cbo_tab2_4", 141, S::on_tab, nullptr, false,
     into<&F::cbo_tab2_4>, store::number},
    {"cbo_tab2_5", 15, C::combo, 2, E::unlock, "txt_cbo_tab2_5", 196, S::on_tab, nullptr, false,
     into<&F::cbo_tab2_5>, store::whole},
    with_suggestions({"cbo_tab1_4", 17, C::combo, 1, E::unlock, "txt_cbo_tab1_4", 32, S::on_tab, nullptr,
                      false, into<&F::cbo_tab1_4>, store::not_zero}),
    {"dtp_tab3_1", 8, C::date, 3, E::enable, "txt_dtp_tab3_1", 69, S::with_tick, tick3, false,
     into<&F::dtp_tab3_1>, store::date},
    {"chk_tab3_1", 9, C::check, 3, E::enable, nullptr, 0, S::on_tab, nullptr, false, into<&F::chk_tab3_1>,
     store::tick},
    // How long ago, and the fish's age: made from the record, never stored.
    {"txt_tab1_1", no_line, C::text, 1, E::lock},
    {"txt_tab4_1", no_line, C::text, no_tab, E::lock},
    remarks,
    link_address(4),
    link_text(4),
    link_button(4),
    photo_caption,
    owner_pond,
};

using P = rw::PlantSheet;
const Field plant[] = {
    with_suggestions({"cbo_tab1_1", 1, C::combo, 1, E::unlock, "txt_cbo_tab1_1", 22, S::on_tab, nullptr, true,
                      into<&P::cbo_tab1_1>, store::plant}),
    with_suggestions({"cbo_tab1_2", 3, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 50, S::on_tab, nullptr, true,
                      into<&P::cbo_tab1_2>, store::plant}),
    with_suggestions({"cbo_tab1_3", 2, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 51, S::on_tab, nullptr, true,
                      into<&P::cbo_tab1_3>, store::plant}),
    {"dtp_tab2_1", 4, C::date, 2, E::enable, "txt_dtp_tab2_1", 23, S::on_tab, nullptr, false,
     into<&P::dtp_tab2_1>, store::date},
    with_suggestions({"cbo_tab2_1", 6, C::combo, 2, E::unlock, "txt_cbo_tab2_1", 25, S::on_tab, nullptr, true,
                      into<&P::cbo_tab2_1>, store::plant}),
    {"cbo_tab2_2", 5, C::combo, 2, E::unlock, "txt_cbo_tab2_2", 24, S::on_tab, nullptr, false,
     into<&P::cbo_tab2_2>, store::number},
    with_suggestions({"cbo_tab1_4", 17, C::combo, 1, E::unlock, "txt_cbo_tab1_4", 52, S::on_tab, nullptr,
                      false, into<&P::cbo_tab1_4>, store::not_zero}),
    with_suggestions({"cbo_tab4_1", 14, C::combo, 4, E::unlock, "txt_cbo_tab4_1", 132, S::on_tab, nullptr,
                      true, into<&P::cbo_tab4_1>, store::plant}),
    with_suggestions({"cbo_tab4_2", 15, C::combo, 4, E::unlock, "txt_cbo_tab4_2", 133, S::on_tab, nullptr,
                      true, into<&P::cbo_tab4_2>, store::plant}),
    with_suggestions({"cbo_tab4_3", 16, C::combo, 4, E::unlock, "txt_cbo_tab4_3", 134, S::on_tab, nullptr,
                      true, into<&P::cbo_tab4_3>, store::plant}),
    with_suggestions({"cbo_tab2_3", 10, C::combo, 4, E::unlock, "txt_cbo_tab2_3", 219, S::on_tab, nullptr,
                      true, into<&P::cbo_tab2_3>, store::plant}),
    with_suggestions({"cbo_tab2_4", 11, C::combo, 4, E::unlock, "txt_cbo_tab2_4", 220, S::on_tab, nullptr,
                      true, into<&P::cbo_tab2_4>, store::plant}),
    with_suggestions({"cbo_tab2_5", 13, C::combo, 4, E::unlock, "txt_cbo_tab2_5", 218, S::on_tab, nullptr,
                      true, into<&P::cbo_tab2_5>, store::plant}),
    {"dtp_tab3_1", 8, C::date, 3, E::enable, "txt_dtp_tab3_1", 69, S::with_tick, tick3, false,
     into<&P::dtp_tab3_1>, store::date},
    {"chk_tab3_1", 9, C::check, 3, E::enable, nullptr, 0, S::on_tab, nullptr, false, into<&P::chk_tab3_1>,
     store::tick},
    {"txt_tab1_1", no_line, C::text, 1, E::lock},
    remarks,
    link_address(5),
    link_text(5),
    link_button(5),
    photo_caption,
    owner_pond,
};

using Q = rw::EquipmentSheet;
// Several controls share a line. The start and end dates make the date pair on dates_line (parts 0
// and 1). The out-of-service tick (tab 3) and the counted tick (tab 5) make the tick pair on
// ticks_line. The hours, days and months combos fill usage_line as parts 0 to 2 and share one
// caption box. The kWh price has no line and goes to the settings through Form::kwh_price.
const Field equipment[] = {
    with_suggestions({"cbo_tab1_1", 1, C::combo, 1, E::unlock, "txt_cbo_tab1_1", 62, S::on_tab, nullptr, true,
                      into<&Q::cbo_tab1_1>, store::equipment_type}),
    with_suggestions({"cbo_tab1_2", 2, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 58, S::on_tab, nullptr, true,
                      into<&Q::cbo_tab1_2>, store::equipment}),
    with_suggestions({"cbo_tab1_3", 3, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 59, S::on_tab, nullptr, true,
                      into<&Q::cbo_tab1_3>, store::equipment}),
    with_suggestions({"cbo_tab1_4", 8, C::combo, 1, E::unlock, "txt_cbo_tab1_4", 60, S::on_tab, nullptr,
                      false, into<&Q::cbo_tab1_4>, store::equipment}),
    // The start and the end date share line 4.
    {"dtp_tab2_1", rl::dates_line, C::date, 2, E::enable, "txt_dtp_tab2_1", 23, S::on_tab, nullptr, false,
     into<&Q::dtp_tab2_1>, store::part(Form::date_pair, 0)},
    with_suggestions({"cbo_tab2_1", 6, C::combo, 2, E::unlock, "txt_cbo_tab2_1", 25, S::on_tab, nullptr, true,
                      into<&Q::cbo_tab2_1>, store::equipment}),
    {"cbo_tab2_2", 5, C::combo, 2, E::unlock, "txt_cbo_tab2_2", 24, S::on_tab, nullptr, false,
     into<&Q::cbo_tab2_2>, store::number},
    with_suggestions({"cbo_tab2_3", 11, C::combo, 2, E::unlock, "txt_cbo_tab2_3", 129, S::on_tab, nullptr,
                      false, into<&Q::cbo_tab2_3>, store::number}),
    {"dtp_tab3_1", rl::dates_line, C::date, 3, E::enable, "txt_dtp_tab3_1", 69, S::with_tick, tick3, false,
     into<&Q::dtp_tab3_1>, store::part(Form::date_pair, 1)},
    {"chk_tab3_1", rl::ticks_line, C::check, 3, E::enable, nullptr, 0, S::on_tab, nullptr, false,
     into<&Q::chk_tab3_1>, store::part(Form::tick_pair, 0)},
    // The flow tab shows the flows of a pump or the volume of a filter, as the type says.
    {"cbo_tab4_1", 16, C::combo, 4, E::unlock, "txt_cbo_tab4_1", 65, S::by_page, nullptr, false,
     into<&Q::cbo_tab4_1>, store::not_zero},
    {"cbo_tab4_2", 15, C::combo, 4, E::unlock, "txt_cbo_tab4_2", 66, S::by_page, nullptr, false,
     into<&Q::cbo_tab4_2>, store::not_zero},
    {"cbo_tab4_3", 17, C::combo, 4, E::unlock, "txt_cbo_tab4_3", 67, S::by_page, nullptr, false,
     into<&Q::cbo_tab4_3>, store::not_zero},
    {"txt_tab4_2", no_line, C::text, 4, E::none, nullptr, 0, S::by_page},
    // The electricity tab shows its fields while the equipment is counted; the kWh price is the
    // settings', not the record's.
    {"cbo_tab5_1", no_line, C::combo, 5, E::unlock, "txt_cbo_tab5_1", 0, S::by_page, nullptr, false,
     into<&Q::cbo_tab5_1>, store::kwh_price},
    {"chk_tab5_1", rl::ticks_line, C::check, 5, E::enable, nullptr, 0, S::on_tab, nullptr, false,
     into<&Q::chk_tab5_1>, store::part(Form::tick_pair, 1)},
    {"cbo_tab5_2", rl::usage_line, C::combo, 5, E::unlock, "txt_cbo_tab5_234", 0, S::by_page, nullptr, false,
     into<&Q::cbo_tab5_2>, store::part(Form::usage, 0)},
    {"cbo_tab5_3", rl::usage_line, C::combo, 5, E::unlock, "txt_cbo_tab5_234", 0, S::by_page, nullptr, false,
     into<&Q::cbo_tab5_3>, store::part(Form::usage, 1)},
    {"cbo_tab5_4", rl::usage_line, C::combo, 5, E::unlock, "txt_cbo_tab5_234", 0, S::by_page, nullptr, false,
     into<&Q::cbo_tab5_4>, store::part(Form::usage, 2)},
    {"cbo_tab5_5", 10, C::combo, 5, E::unlock, "txt_cbo_tab5_5", 0, S::by_page, nullptr, false,
     into<&Q::cbo_tab5_5>, store::power},
    {"txt_tab5_1", no_line, C::text, 5, E::none, nullptr, 0, S::by_page},
    {"txt_tab1_1", no_line, C::text, 1, E::lock},
    {"txt_tab4_1", no_line, C::text, no_tab, E::enable},
    remarks,
    link_address(6),
    link_text(6),
    link_button(6),
    photo_caption,
    owner_pond,
};

using A = rw::AnalysisSheet;
const Field analysis[] = {
    {"dtp_tab2_1", 15, C::date, 1, E::enable, "txt_dtp_tab2_1", 83, S::on_tab, nullptr, false,
     into<&A::dtp_tab2_1>, store::date},
    with_suggestions({"cbo_tab1_2", 16, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 85, S::on_tab, nullptr,
                      true, into<&A::cbo_tab1_2>, store::analysis}),
    with_suggestions({"cbo_tab1_3", 17, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 84, S::on_tab, nullptr,
                      true, into<&A::cbo_tab1_3>, store::analysis}),
    // The time picker takes the place and the caption box of the fourth field of the first tab,
    // which an analysis does not have: shown under the lower picker, its border would show the
    // text another kind left in it.
    {"DTP_time", rl::time_line, C::time, 1, E::enable, "txt_cbo_tab1_4", 262, S::on_tab, nullptr, false,
     into<&A::DTP_time>, store::time},
    {"txt_tab1_1", no_line, C::text, 1},
    {"MSChart1", no_line, C::chart, every_tab},
    {"cbo_t°", 1, C::combo, 2, E::unlock, "txt_cbo_t°", 86, S::on_tab, nullptr, false, parameter<0>,
     store::parameter_text},
    {"cbo_ph", 2, C::combo, 2, E::unlock, "txt_cbo_ph", 87, S::on_tab, nullptr, false, parameter<1>,
     store::parameter_text},
    {"cbo_gh", 3, C::combo, 2, E::unlock, "txt_cbo_gh", 88, S::on_tab, nullptr, false, parameter<2>,
     store::parameter_text},
    {"cbo_kh", 4, C::combo, 2, E::unlock, "txt_cbo_kh", 89, S::on_tab, nullptr, false, parameter<3>,
     store::parameter_text},
    {"cbo_no2", 5, C::combo, 2, E::unlock, "txt_cbo_no2", 90, S::on_tab, nullptr, false, parameter<4>,
     store::parameter_text},
    {"cbo_no3", 6, C::combo, 2, E::unlock, "txt_cbo_no3", 91, S::on_tab, nullptr, false, parameter<5>,
     store::parameter_text},
    {"cbo_nh3", 7, C::combo, 2, E::unlock, "txt_cbo_nh3", 92, S::on_tab, nullptr, false, parameter<6>,
     store::parameter_text},
    {"cbo_µS", 8, C::combo, 2, E::unlock, "txt_cbo_µS", 93, S::on_tab, nullptr, false, parameter<7>,
     store::parameter_text},
    {"cbo_o2", 9, C::combo, 2, E::unlock, "txt_cbo_o2", 95, S::on_tab, nullptr, false, parameter<8>,
     store::parameter_text},
    {"cbo_redox", 10, C::combo, 2, E::unlock, "txt_cbo_redox", 148, S::on_tab, nullptr, false, parameter<9>,
     store::parameter_text},
    {"cbo_po4", 11, C::combo, 2, E::unlock, "txt_cbo_po4", 149, S::on_tab, nullptr, false, parameter<10>,
     store::parameter_text},
    {"cbo_co2", 13, C::combo, 2, E::unlock, "txt_cbo_co2", 150, S::on_tab, nullptr, false, parameter<11>,
     store::parameter_text},
    {"cmd_velostrym", no_line, C::button, 2, E::enable},
    remarks,
    link_address(3),
    link_text(3),
    link_button(3),
    owner_pond,
};

using L = rw::LogbookSheet;
// Storage is written inline rather than taken from store:: presets. The category is tested and
// kept on 20 characters, the subject on 30, and the amount is read as a number.
const Field logbook[] = {
    // The date takes the caption box of the first field, which the logbook does not show.
    {"dtp_tab1_1", 1, C::date, 1, E::enable, "txt_cbo_tab1_1", 109, S::on_tab, nullptr, false,
     into<&L::dtp_tab1_1>, store::date},
    {"cbo_tab1_2", 2, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 110, S::on_tab, nullptr, true,
     into<&L::cbo_tab1_2>, store::text(20, 20, store::either, 63)},
    {"cbo_tab1_3", 3, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 111, S::on_tab, nullptr, true,
     into<&L::cbo_tab1_3>, store::text(30, 30, store::either, 63)},
    {"cbo_tab1_4", 5, C::combo, 1, E::unlock, "txt_cbo_tab1_4", 24, S::on_tab, nullptr, true,
     into<&L::cbo_tab1_4>, store::number},
    {"txt_tab1_1", no_line, C::text, 1},
    remarks,
    link_address(2),
    link_text(2),
    link_button(2),
    photo_caption,
    owner_pond,
};

using O = rw::PondSheet;
const Field pond[] = {
    // On the pond page the selector is the pond's name field.
    with({"cbo_nom", 1, C::combo, no_tab, E::enable}, store::pond_name),
    {"cbo_tab1_1", 2, C::combo, 1, E::unlock, "txt_cbo_tab1_1", 123, S::on_tab, nullptr, false,
     into<&O::cbo_tab1_1>, store::not_zero},
    with_suggestions({"cbo_tab1_2", 3, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 122, S::on_tab, nullptr,
                      true, into<&O::cbo_tab1_2>, store::text(30, 30, store::prompt, 63)}),
    {"cbo_tab1_3", 4, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 124, S::on_tab, nullptr, false,
     into<&O::cbo_tab1_3>, store::not_zero},
    {"cbo_tab1_4", 6, C::combo, 1, E::unlock, "txt_cbo_tab1_4", 125, S::on_tab, nullptr, false,
     into<&O::cbo_tab1_4>, store::not_zero},
    {"dtp_tab2_1", 5, C::date, 2, E::enable, "txt_dtp_tab2_1", 126, S::on_tab, nullptr, false,
     into<&O::dtp_tab2_1>, store::date},
    // The country shows settings line 9, which the options set.
    {"cbo_tab2_1", 9, C::combo, 2, E::lock, "txt_cbo_tab2_1", 135, S::on_tab, nullptr, false,
     into<&O::cbo_tab2_1>, store::text(20, 20, store::prompt, 63)},
    {"cbo_tab2_2", rl::region_line, C::combo, 2, E::unlock, "txt_cbo_tab2_2", 136, S::on_tab, nullptr, true,
     into<&O::cbo_tab2_2>, store::region},
    {"txt_tab1_1", no_line, C::text, 1},
    // The pond summary, made from the pond's fish, plants and equipment, and its fish pie, which
    // the summary draws.
    {"txt_tab4_1", no_line, C::text, 3, E::enable},
    {"MSChart1", no_line, C::chart, 3, E::none, nullptr, 0, S::by_page},
    remarks,
    link_address(4),
    link_text(4),
    link_button(4),
    photo_caption,
};

using D = rw::DiseaseSheet;
const Field disease[] = {
    {"dtp_tab1_1", 1, C::date, 1, E::enable, "txt_cbo_tab1_1", 202, S::on_tab, nullptr, false,
     into<&D::dtp_tab1_1>, store::date},
    {"cbo_tab1_2", 2, C::combo, 1, E::unlock, "txt_cbo_tab1_2", 20, S::on_tab, nullptr, true,
     into<&D::cbo_tab1_2>, store::cut30},
    with_suggestions({"cbo_tab1_3", 3, C::combo, 1, E::unlock, "txt_cbo_tab1_3", 204, S::on_tab, nullptr,
                      true, into<&D::cbo_tab1_3>, store::disease}),
    with_suggestions({"cbo_tab1_4", 4, C::combo, 1, E::unlock, "txt_cbo_tab1_4", 203, S::on_tab, nullptr,
                      true, into<&D::cbo_tab1_4>, store::disease}),
    {"chk_tab2_1", 14, C::check, 2, E::enable, nullptr, 0, S::on_tab, nullptr, false, into<&D::chk_tab2_1>,
     store::part(Form::tick_sum, 0)},
    {"chk_tab2_2", 14, C::check, 2, E::enable, nullptr, 0, S::on_tab, nullptr, false, into<&D::chk_tab2_2>,
     store::part(Form::tick_sum, 1)},
    {"dtp_tab2_1", 5, C::date, 2, E::enable, "txt_dtp_tab2_1", 207, S::on_tab, nullptr, false,
     into<&D::dtp_tab2_1>, store::date},
    {"dtp_tab2_2", 6, C::date, 2, E::enable, "txt_dtp_tab2_2", 208, S::field_with_tick, "chk_tab2_1", false,
     into<&D::dtp_tab2_2>, store::date},
    {"dtp_tab2_3", 8, C::date, 2, E::enable, "txt_dtp_tab2_3", 209, S::field_with_tick, "chk_tab2_2", false,
     into<&D::dtp_tab2_3>, store::date},
    with_suggestions({"cbo_tab2_3", 9, C::combo, 2, E::unlock, "txt_cbo_tab2_3", 210, S::on_tab, nullptr,
                      true, into<&D::cbo_tab2_3>, store::disease}),
    with_suggestions({"cbo_tab2_4", 10, C::combo, 2, E::unlock, "txt_cbo_tab2_4", 211, S::on_tab, nullptr,
                      true, into<&D::cbo_tab2_4>, store::disease}),
    with_suggestions({"cbo_tab2_5", 11, C::combo, 2, E::unlock, "txt_cbo_tab2_5", 212, S::on_tab, nullptr,
                      true, into<&D::cbo_tab2_5>, store::disease}),
    // The treatment, its line breaks stored as "#".
    {"txt_tab4_1", 13, C::text, 3, E::unlock, nullptr, 0, S::on_tab, nullptr, false, into<&D::txt_tab4_1>,
     store::treatment},
    {"txt_tab1_1", no_line, C::text, 1, E::lock},
    remarks,
    link_address(4),
    link_text(4),
    link_button(4),
    photo_caption,
    owner_pond,
};

} // namespace

// Each array converts to a span over its static storage, so the span stays valid for the whole
// program. A kind value outside the switch gets an empty span, and find and suggesting then find
// nothing.
std::span<const Field> of(RecordKind kind) {
    switch (kind) {
    case RecordKind::fish:
        return fish;
    case RecordKind::plant:
        return plant;
    case RecordKind::equipment:
        return equipment;
    case RecordKind::analysis:
        return analysis;
    case RecordKind::logbook:
        return logbook;
    case RecordKind::pond:
        return pond;
    case RecordKind::disease:
        return disease;
    }
    return {};
}

// Reports the cut of text and region rows. For example, a fish text gives 30, the field beside the
// gone date 20, an equipment text 0 (kept whole), and any number, date or tick form 0. Pond names
// take their length from pond_names instead of from the row.
int kept_length(const Field &field) {
    switch (field.stored.form) {
    case Form::text:
    case Form::region:
        return field.stored.cut;
    case Form::pond_name:
        return pond_names::name_length;
    default:
        return 0;
    }
}

const Field *find(RecordKind kind, QStringView name) {
    for (const Field &f : of(kind))
        if (QString::fromUtf8(f.name) == name) return &f;
    return nullptr;
}

// Keeps table order. Only rows built through with_suggestions carry the flag.
QList<const Field *> suggesting(RecordKind kind) {
    QList<const Field *> out;
    for (const Field &f : of(kind))
        if (f.suggests) out.append(&f);
    return out;
}

// One language text number per tab, in tab order. Every kind ends with the same text, on the tab
// that holds the link fields.
QList<int> tab_texts(RecordKind kind) {
    switch (kind) {
    case RecordKind::fish:
        return {29, 30, 33, 128};
    case RecordKind::plant:
        return {29, 30, 33, 36, 128};
    case RecordKind::equipment:
        return {29, 30, 33, 64, 75, 128};
    case RecordKind::analysis:
        return {83, 94, 128};
    case RecordKind::logbook:
        return {29, 128};
    case RecordKind::pond:
        return {29, 127, 36, 128};
    case RecordKind::disease:
        return {29, 205, 206, 128};
    }
    return {};
}

// True for every kind except analysis.
bool tabs_hide_first(RecordKind kind) {
    return kind != RecordKind::analysis;
}

// Gives the default-constructed struct: empty texts, null dates and times, ticks false. Its
// alternative matches what the accessors of of(kind) expect. A kind value outside the switch falls
// back to a pond sheet.
rw::Sheet empty_sheet(RecordKind kind) {
    switch (kind) {
    case RecordKind::fish:
        return rw::FishSheet{};
    case RecordKind::plant:
        return rw::PlantSheet{};
    case RecordKind::equipment:
        return rw::EquipmentSheet{};
    case RecordKind::analysis:
        return rw::AnalysisSheet{};
    case RecordKind::logbook:
        return rw::LogbookSheet{};
    case RecordKind::pond:
        return rw::PondSheet{};
    case RecordKind::disease:
        return rw::DiseaseSheet{};
    }
    return rw::PondSheet{};
}

} // namespace sheet_fields
