// The editing commands of the record sheet and the reading of the sheet into the record writer.
#include "records/record_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "records/core/pond_names.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "records/sheet_field_set.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"

namespace rw = record_writer;

namespace {

// Fixed wordings of the community's refusals, shown as they stand in every language.
const QString uploaded_warning = QStringLiteral("This file is uploaded on the Zuvela Hof !");
const QString uploaded_refusal = QStringLiteral("This file is uploaded on the Zuvela Hof, first delete it !");

// The caption of the deletion question, per kind.
int deletion_caption(RecordKind kind) {
    switch (kind) {
    case RecordKind::disease:
        return 216;
    case RecordKind::fish:
        return 49;
    case RecordKind::plant:
        return 97;
    case RecordKind::equipment:
        return 98;
    case RecordKind::analysis:
        return 99;
    case RecordKind::logbook:
        return 146;
    case RecordKind::pond:
        return 147;
    }
    return 0;
}

constexpr int region_refused_text = 320;
constexpr int no_pond_text = 96;
constexpr int cancel_caption = 45;

} // namespace

RecordEditor::RecordEditor(const Owners &o)
    : window_(o.window), settings_(o.settings), settings_file_(o.settings_file), texts_(o.texts),
      records_(o.records), shown_(o.shown), idle_(o.idle), dialogs_(o.dialogs), sheet_(o.sheet),
      photos_(o.photos), pond_selector_(o.pond_selector) {}

void RecordEditor::find_pages_with(std::function<KindPage *(RecordKind)> page) {
    page_ = std::move(page);
}

QStringList RecordEditor::missing_hooks() const {
    return hooks::unset(page_);
}

KindPage *RecordEditor::page_of(RecordKind kind) const {
    return page_(kind);
}

void RecordEditor::connect_buttons() {
    RecordSheet &s = sheet_;
    s.on_click(RecordSheet::Button::ajouter, [this] { cmd_ajouter_Click(); });
    s.on_click(RecordSheet::Button::modifier, [this] { cmd_modifier_Click(); });
    s.on_click(RecordSheet::Button::annuler, [this] { cmd_annuler_Click(); });
    s.on_click(RecordSheet::Button::accepter, [this] { cmd_accepter_Click(); });
    s.on_click(RecordSheet::Button::supprimer, [this] { cmd_supprimer_Click(); });
}

std::optional<RecordKind> RecordEditor::shown_kind() const {
    const RecordSheet &s = sheet_;
    if (!s.kind_shown()) return std::nullopt;
    return s.current_kind();
}

void RecordEditor::first_tab() {
    RecordSheet &s = sheet_;
    // The bar announces a change only when another tab was selected; the fields of tab 1 are
    // shown once either way.
    s.rewind_tabs();
    s.TabStrip1_Click();
}

void RecordEditor::show_kind(RecordKind kind) {
    if (KindPage *page = page_of(kind)) page->display();
}

void RecordEditor::reload_selector(std::optional<RecordKind> kind) {
    PondSelector &selector = pond_selector_;
    selector.Charge_nom_étangs();
    // Outside the pond page the selector chooses the list's pond: it shows again the pond the
    // edit started from. On the pond page it is the name field, which the display fills.
    if (kind && *kind != RecordKind::pond) selector.choose_or_show(étang_avant_modif);
}

void RecordEditor::build_list(RecordKind kind) {
    if (KindPage *page = page_of(kind)) page->build_list();
}

rw::Input RecordEditor::sheet_input(RecordKind kind) const {
    const RecordSheet &s = sheet_;
    rw::Input in;
    in.sheet = s.fields().sheet_values(kind);
    in.decimal_point = texts_.decimal_point();
    const Photos &ph = photos_;
    // What is typed is stored composed, as the sheet's fields are.
    auto composed = [](const QString &typed) { return typed.normalized(QString::NormalizationForm_C); };
    in.common.cbo_nom = composed(pond_selector_.text());
    in.common.txt_remarques = composed(s.fields().remarks());
    in.common.cbo_internet = composed(s.fields().link_address());
    in.common.txt_internet = composed(s.fields().link_text());
    in.common.photos = ph.table_photos().mid(1, ph.max_photos());
    in.common.photo_courante = ph.photo_courante();
    in.common.txt_photo = composed(ph.caption());
    in.mode = shown_.ajout_en_cours() ? rw::Mode::add : rw::Mode::modify;
    in.first = shown_.index_fiche();
    if (in.mode == rw::Mode::modify) in.shown = shown_at_modify_;
    return in;
}

void RecordEditor::refuse(const rw::Result &r) {
    const LanguageTexts &tx = texts_;
    QString text;
    switch (r.refusal) {
    case rw::Refusal::region:
        // The region keeps the wording earlier versions gave it.
        prompts::message(&window_, tx.at(region_refused_text));
        return;
    case rw::Refusal::pond_name_empty:
        text = tx.own(own_messages::pond_name_empty);
        break;
    case rw::Refusal::pond_name_all_ponds:
    case rw::Refusal::pond_name_no_pond:
        text = tx.own(own_messages::pond_name_reserved).arg(pond_selector_.text());
        break;
    case rw::Refusal::pond_name_taken:
        text = tx.own(own_messages::pond_name_taken).arg(pond_selector_.text());
        break;
    case rw::Refusal::usage:
        text = tx.own(own_messages::usage_not_whole);
        break;
    case rw::Refusal::no_current_record:
        text = tx.own(own_messages::no_record_shown);
        break;
    case rw::Refusal::owner_all_ponds:
    case rw::Refusal::owner_unknown:
        text = tx.own(own_messages::owner_not_chosen);
        break;
    case rw::Refusal::no_guid:
        text = tx.own(own_messages::no_identifier);
        break;
    case rw::Refusal::caption:
        text = tx.own(own_messages::caption_character).arg(QString(record_codecs::chr255));
        break;
    case rw::Refusal::character:
        text = tx.own(own_messages::field_character_not_storable).arg(field_caption(r.field), r.character);
        break;
    case rw::Refusal::number:
        text = tx.own(own_messages::field_not_a_number).arg(field_caption(r.field), r.typed);
        break;
    case rw::Refusal::number_grouped: {
        // Both readings as the keeper's language writes them.
        const auto written = [&](double v) {
            return value_text::number(v).replace(QChar('.'), tx.decimal_point());
        };
        text = tx.own(
            {own_messages::number_grouping_unclear,
             {field_caption(r.field), r.typed, written(r.readings.decimal), written(r.readings.thousands)}});
        break;
    }
    case rw::Refusal::none:
        return;
    }
    prompts::message(&window_, text, QString(), prompts::Icon::warning);
}

QString RecordEditor::field_caption(const QString &field) const {
    // The fields without a caption box of their own are named by their area's text.
    static const std::pair<const char *, int> area_texts[] = {
        {"txt_remarques", 27}, {"cbo_internet", 128}, {"txt_internet", 137},
        {"txt_photo", 230},    {"cbo_nom", 121},      {"txt_tab4_1", 206},
    };
    for (const auto &[name, text] : area_texts)
        if (field == QLatin1String(name)) return texts_.at(text);
    const QString caption = sheet_.fields().field_caption(field);
    return caption.isEmpty() ? field : caption;
}

bool RecordEditor::accepter() {
    const std::optional<RecordKind> kind = shown_kind();
    if (!kind) return false;
    Photos &ph = photos_;
    // A date or time typed that does not exist is shown in its field over the value the field
    // still holds: storing that value would replace what the keeper typed without a word.
    if (const auto refused = sheet_.fields().refused_typing(*kind)) {
        const int message =
            refused->time ? own_messages::typed_time_refused : own_messages::typed_date_refused;
        prompts::message(&window_, texts_.own({message, {refused->typed, field_caption(refused->field)}}),
                         QString(), prompts::Icon::warning);
        return false;
    }
    rw::Input in = sheet_input(*kind);
    if (in.mode == rw::Mode::add) in.new_guid = settings_file_.CreateGUID();
    const rw::Result r = rw::write(in, records_.table_fiches(), records_.end(), texts_.textes_lng());
    if (r.refused()) {
        refuse(r);
        return false;
    }
    const qsizetype first = records_.store_record(in.mode, in.first, r);
    if (first == 0) {
        prompts::message(&window_, texts_.own(own_messages::no_record_shown), QString(),
                         prompts::Icon::warning);
        return false;
    }
    // The sheet reads the written record's upload marks again as it is announced.
    shown_.show_record(static_cast<int>(first));

    // What the written record now holds, as the sheet would read it again.
    if (*kind != RecordKind::analysis) ph.take_stored_photos(r.photos);
    // The price the keeper accepted is a setting like any other: left with the saved state as it
    // was, no save would ever write it and the next start would go back to the old price.
    if (r.kwh_price && *r.kwh_price != settings_.get(SettingsLine::kwh_price))
        settings_.set(SettingsLine::kwh_price, *r.kwh_price);
    if (r.settings_region)
        settings_.set_keeping_saved_state(SettingsLine::first_pond_region, *r.settings_region);
    // On the pond page the selector is the pond's name field, locked with the sheet.
    pond_selector_.set_usable(*kind != RecordKind::pond);
    if (*kind == RecordKind::analysis && settings_.get(SettingsLine::compute_co2) == QStringLiteral("1"))
        build_list(RecordKind::analysis);
    return true;
}

qsizetype RecordEditor::store_as_typed(RecordTable &table, qsizetype end) const {
    const std::optional<RecordKind> kind = shown_kind();
    if (!kind || (!shown_.ajout_en_cours() && !shown_.modification_en_cours())) return 0;
    rw::Input in = sheet_input(*kind);
    in.as_typed = true;
    in.typed_dates = sheet_.fields().refused_typings(*kind);
    if (in.mode == rw::Mode::add) in.new_guid = settings_file_.CreateGUID();
    const rw::Result r = rw::write(in, table, end, texts_.textes_lng());
    if (rw::store(table, end, in.first, in.mode, r) == 0) return 0;
    return in.mode == rw::Mode::add ? end + record_layout::lines_per_record : end;
}

void RecordEditor::cmd_ajouter_Click() {
    const std::optional<RecordKind> kind = shown_kind();
    if (!kind) return;
    RecordSheet &s = sheet_;
    Photos &ph = photos_;
    idle_.restart();
    shown_.set_edit(ShownRecord::Edit::adding);
    ph.clear_choices();
    PondSelector &selector = pond_selector_;
    étang_avant_modif = selector.text();
    s.désactiver_fiches();
    s.tout_enable();
    ph.stop_slide_show();
    if (*kind != RecordKind::analysis) ph.boutons_photo_on();
    ph.begin_add();
    if (*kind != RecordKind::pond) selector.set_usable(false);
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::accepter, true);
    s.enable(RecordSheet::Button::annuler, true);
    s.enable(RecordSheet::Button::ajouter, false);
    s.menu_disable();
    shown_.show_record(0);
    show_kind(*kind);
    records_.mark_unsaved();
    first_tab();
    // The keyboard starts on the empty sheet, not on Accept, where a key would store it as it is;
    // a pond starts on its name, the selector above the sheet, which the pond needs first.
    if (*kind == RecordKind::pond)
        selector.name_box()->setFocus(Qt::TabFocusReason);
    else
        s.focus_first_field();
}

void RecordEditor::cmd_modifier_Click() {
    const std::optional<RecordKind> kind = shown_kind();
    if (!kind) return;
    RecordSheet &s = sheet_;
    Photos &ph = photos_;
    const RecordStore &store = records_;
    if (!rw::is_record(store.table_fiches(), store.end(), shown_.index_fiche())) {
        prompts::message(&window_, texts_.own(own_messages::no_record_shown), QString(),
                         prompts::Icon::warning);
        return;
    }
    // Whether the record is uploaded is read from the record itself; the warning lets the edit go on.
    if (rw::is_uploaded(store.table_fiches(), shown_.index_fiche())) {
        prompts::message(&window_, uploaded_warning);
        prompts::beep();
    }
    idle_.restart();
    shown_.set_edit(ShownRecord::Edit::modifying);
    ph.stop_slide_show();
    s.enable(RecordSheet::Button::modifier, false);
    PondSelector &selector = pond_selector_;
    étang_avant_modif = selector.text();
    s.tout_enable();
    if (*kind != RecordKind::analysis) ph.boutons_photo_on();
    s.désactiver_fiches();
    s.enable(RecordSheet::Button::accepter, true);
    s.enable(RecordSheet::Button::annuler, true);
    s.enable(RecordSheet::Button::ajouter, false);
    s.enable(RecordSheet::Button::supprimer, false);
    s.enable(RecordSheet::Button::internet, false);
    s.enable(RecordSheet::Button::identique, false);
    s.enable(RecordSheet::Button::semblable, false);
    ph.begin_modify();
    s.menu_disable();
    nom_avant_modif = selector.text();
    s.enable_chart(false);
    // The pond chosen now becomes the record's owner.
    if (*kind != RecordKind::pond)
        selector.drop_all_ponds_entry(store.text(shown_.index_fiche() + record_layout::pond_line));
    shown_at_modify_.reset();
    shown_at_modify_ = std::make_shared<const rw::Input>(sheet_input(*kind));
    records_.mark_unsaved();
    // Modify gave up the focus with its button: the keyboard starts on the tab shown.
    s.focus_first_field();
}

void RecordEditor::cmd_annuler_Click() {
    RecordSheet &s = sheet_;
    Photos &ph = photos_;
    const bool adding = shown_.ajout_en_cours();
    idle_.restart();
    s.activer_fiches();
    ph.boutons_photo_off();
    const std::optional<RecordKind> kind = shown_kind();
    const bool pond_page = kind && *kind == RecordKind::pond;
    reload_selector(kind);
    pond_selector_.set_usable(!pond_page);
    // On the pond page the selector is the pond's name field, locked with the sheet: with no pond
    // shown it is emptied beside the list of every pond, as the pond button leaves it.
    if (pond_page && shown_.index_fiche() == 0) pond_selector_.empty_for_pond_page();
    // The empty sheet an Add leaves has no photos: those picked for the record not kept go with it.
    if (adding) photos_.empty_table();
    if (kind) {
        show_kind(*kind);
        first_tab();
        // Modify took the chart's use away; the chart of the record as stored gives it back.
        if (KindPage *page = page_of(*kind)) page->edit_ended();
    }
    s.enable(RecordSheet::Button::accepter, false);
    s.enable(RecordSheet::Button::annuler, false);
    s.tout_disable();
    s.menu_enable();
    shown_.set_edit(ShownRecord::Edit::viewing);
    ph.end_edit();
    s.enable(RecordSheet::Button::ajouter, true);
    s.enable(RecordSheet::Button::identique, true);
    s.enable(RecordSheet::Button::semblable, true);
    s.enable(RecordSheet::Button::modifier, shown_.index_fiche() != 0);
}

void RecordEditor::cmd_accepter_Click() {
    const std::optional<RecordKind> kind = shown_kind();
    if (!kind) return;
    RecordSheet &s = sheet_;
    Photos &ph = photos_;
    const bool adding = shown_.ajout_en_cours();
    const bool modifying = !adding && shown_.modification_en_cours();
    if (!adding && !modifying) return;
    // Everything is checked before anything changes: a refused input leaves the edit open.
    if (!accepter()) return;

    idle_.restart();
    s.activer_fiches();
    ph.close_accepted_edit();
    if (adding) build_list(*kind);
    s.tout_disable();
    s.menu_enable();
    s.enable(RecordSheet::Button::accepter, false);
    s.enable(RecordSheet::Button::annuler, false);
    ph.withdraw_edit_commands(*kind == RecordKind::disease);
    s.enable(RecordSheet::Button::ajouter, true);
    if (*kind != RecordKind::disease && *kind != RecordKind::analysis) {
        s.enable(RecordSheet::Button::identique, true);
        s.enable(RecordSheet::Button::semblable, true);
    }
    if (modifying && *kind != RecordKind::pond) {
        const QString owner = records_.text(shown_.index_fiche() + record_layout::pond_line);
        if (owner != étang_avant_modif) {
            // The record moved to another pond and leaves the list, which is rebuilt for the
            // pond now chosen.
            shown_.show_record(0);
            build_list(*kind);
        }
    }
    if (*kind != RecordKind::pond) {
        reload_selector(kind);
        // The selector's reload sets Add by its own rule; after an Accept, Add is on but for a
        // pond, whose page keeps the selector's rule.
        s.enable(RecordSheet::Button::ajouter, true);
    }
    if (adding) {
        // The record is stored and the sheet empty again: its photos are the record's, not the
        // sheet's, and leave the photo table with it.
        shown_.show_record(0);
    }
    show_kind(*kind);
    // On the pond page the selector is the pond's name field, and the empty sheet writes its
    // prompt there: the selector is filled from the records after the sheet is shown, so the
    // other pages find a pond in it, not the prompt.
    if (*kind == RecordKind::pond) {
        reload_selector(kind);
        // A modified pond stays shown: the name field names it, not the first pond.
        if (shown_.index_fiche() != 0)
            pond_selector_.choose_pond(pond_names::whole_name(records_.table_fiches(), shown_.index_fiche()));
    }
    if (KindPage *page = page_of(*kind)) page->edit_ended();
    shown_.set_edit(ShownRecord::Edit::viewing);
    first_tab();
    ph.offer_slide_show();
    shown_.announce_accepted(*kind);
}

void RecordEditor::cmd_supprimer_Click() {
    const std::optional<RecordKind> kind = shown_kind();
    RecordSheet &s = sheet_;
    idle_.restart();
    const RecordStore &store = records_;
    // Without a record shown there is nothing to delete: the lines at index 0 would be
    // record 1's.
    if (!kind || !rw::is_record(store.table_fiches(), store.end(), shown_.index_fiche())) {
        if (shown_.suppression_en_cours()) shown_.set_edit(ShownRecord::Edit::viewing);
        prompts::message(&window_, texts_.own(own_messages::no_record_to_delete), QString(),
                         prompts::Icon::warning);
        return;
    }
    if (rw::is_uploaded(store.table_fiches(), shown_.index_fiche())) {
        prompts::message(&window_, uploaded_refusal);
        prompts::beep();
        return;
    }
    shown_.set_edit(ShownRecord::Edit::deleting);
    QStringList former_names;
    if (*kind == RecordKind::pond) {
        étang_avant_modif = pond_selector_.text();
        // The records of the pond name it whole, as its own line 19 does; line 1 may hold it cut,
        // as another pond's whose name begins alike.
        const QString own = store.text(shown_.index_fiche() + record_layout::pond_line);
        const QString name = own.isEmpty() ? store.text(shown_.index_fiche() + 1) : own;
        if (!name.isEmpty()) former_names.append(name);
    }
    Dialog::Request question;
    question.title = texts_.at(deletion_caption(*kind));
    question.ok_text = QStringLiteral("Ok");
    question.cancel_text = texts_.at(cancel_caption);
    question.ok_sound = QStringLiteral("Pistolet 4.mp3");
    if (dialogs_.get()->ask(question).answer().answer != Dialog::Answer::ok) {
        shown_.show_record(0);
        build_list(*kind);
        shown_.set_edit(ShownRecord::Edit::viewing);
        return;
    }
    records_.remove_record(shown_.index_fiche());
    shown_.show_record(0);
    if (*kind == RecordKind::pond) {
        records_.change_owner(former_names, texts_.at(no_pond_text));
        pond_selector_.Charge_nom_étangs();
    }
    if (KindPage *page = page_of(*kind)) page->open();
    s.enable(RecordSheet::Button::supprimer, false);
    shown_.set_edit(ShownRecord::Edit::viewing);
}
