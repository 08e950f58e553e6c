// The record sheet: its parts composed in the work area, the tab shown, the view and edit states,
// and the window's side of the compound record lines: remarks with their upload header, the web
// link, the equipment dates.
#include "records/record_sheet.h"

#include <QAction>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "language/language_texts.h"
#include "platform/core/command_line.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/record_table.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/kind_page.h"
#include "settings/core/idle_countdown.h"
#include "settings/settings_file.h"
#include "widgets/layout_pass.h"
#include "widgets/menus.h"

using namespace record_codecs;

RecordSheet::RecordSheet(const Owners &o)
    : records_(o.records), shown_(o.shown), idle_(o.idle), settings_file_(o.settings_file),
      command_line_(o.command_line), menus_(o.menus), data_file_commands_(o.data_file_commands),
      tabs_(o.texts), fields_({.window = o.window,
                               .texts = o.texts,
                               .records = o.records,
                               .shown = o.shown,
                               .idle = o.idle,
                               .tabs = tabs_}) {
    // The upload marks are the record shown's: read again at each show, none for no record. A
    // record from before the marks gets them when its remarks are first shown.
    QObject::connect(&shown_, &ShownRecord::record_shown, &o.window, [this](int first) {
        const QString stored =
            first >= 1 ? records_.table_fiches().text(qsizetype(first) + record_layout::header_line)
                       : QString();
        set_upload_header(has_header(stored) ? header_of(stored) : UploadHeader{});
    });
    // An emptied sheet has nothing to modify or delete, whichever command emptied it; a record
    // shown gets the two buttons from what shows it.
    QObject::connect(&shown_, &ShownRecord::record_shown, &o.window, [this](int first) {
        if (first != 0) return;
        enable(Button::modifier, false);
        enable(Button::supprimer, false);
    });
    QObject::connect(&shown_, &ShownRecord::kind_changed, &o.window, [this] { follow_search_buttons(); });
}

void RecordSheet::set_peers(Peers peers) {
    peers_ = std::move(peers);
    fields_.set_pond([this] { return peers_.pond(); });
}

QStringList RecordSheet::missing_hooks() const {
    return hooks::unset(peers_.pond, peers_.page, peers_.information, peers_.searching);
}

KindPage *RecordSheet::page_of(RecordKind kind) const {
    return peers_.page(kind);
}

void RecordSheet::create_controls(QWidget *area) {
    tabs_.create(area, [this] { TabStrip1_Click(); });
    fields_.create_chart(area, [this] { MSChart1_Click(); });
    buttons_.create(area);
    kinds_.create(area);
    fields_.create(area);
}

RecordSheet::Placed RecordSheet::lay_out(LayoutPass &p, const Area &a) {
    fields_.lay_out_chart(p, a.photo);
    buttons_.lay_out(p, a.list, a.search_top, a.identical_top);
    const QRectF strip = tabs_.lay_out(p, a.list);
    fields_.lay_out_link_button(p, strip);
    const auto [kinds_left, kinds_top] = kinds_.lay_out(p, strip);
    fields_.lay_out(p, strip, a.list);
    follow_reading_order();
    return {strip, kinds_left, kinds_top};
}

void RecordSheet::follow_reading_order() {
    // The Tab key reads the sheet as the eye does: the kind buttons above it left to right, the
    // tab strip, the fields of the tab chosen, the remarks below them, then the editor buttons
    // down their column. Each link is made before what follows it is placed after it.
    auto by = [](auto position) {
        return [position](const QWidget *a, const QWidget *b) { return position(a) < position(b); };
    };
    QList<QWidget *> kinds = kinds_.buttons();
    std::stable_sort(kinds.begin(), kinds.end(), by([](const QWidget *w) { return w->x(); }));
    QWidget *before = nullptr;
    for (QWidget *w : kinds + QList<QWidget *>{tabs_.strip()}) {
        if (before) QWidget::setTabOrder(before, w);
        before = w;
    }
    fields_.follow_reading_order();
    QList<QWidget *> editors = buttons_.editor_buttons();
    std::stable_sort(editors.begin(), editors.end(), by([](const QWidget *w) { return w->y(); }));
    before = fields_.remarks_box();
    for (QWidget *w : editors) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

void RecordSheet::focus_first_field() {
    fields_.focus_first_field();
}

void RecordSheet::hide_for_idle() {
    tout_invisible();
    tabs_.set_visible(false);
    fields_.set_remarks_visible(false);
    for (QWidget *b : kinds_.buttons() + buttons_.editor_buttons())
        b->hide();
    hidden_for_idle_ = true;
    follow_search_buttons();
}

void RecordSheet::show_after_idle() {
    tabs_.set_visible(true);
    // The selected tab chosen again: its fields come back for the kind shown.
    TabStrip1_Click();
    fields_.set_remarks_visible(true);
    for (QWidget *b : kinds_.buttons() + buttons_.editor_buttons())
        b->show();
    hidden_for_idle_ = false;
    // The logbook page offers them again, with or without an entry picked.
    if (shown_.mode_logbook()) search_offered_ = true;
    follow_search_buttons();
}

// ------------------------------------------------------------------------------------- remarks, link, dates

QString RecordSheet::Remet_CR() {
    if (shown_.index_fiche() < 1) return {};
    const qsizetype line = shown_.index_fiche() + record_layout::header_line;
    QString stored = records_.table_fiches().text(line);
    if (!has_header(stored)) {
        // A record from before the upload header gets one the first time it is shown.
        stored = with_new_header(stored, settings_file_.CreateGUID());
        records_.edit_line(line, stored);
        // Saved at once where no question is needed: merely showing a record must not ask
        // anything, nor for a new file. Otherwise the user's next save asks.
        data_file_commands_.Enregistrer_fichiers(SaveStart::program);
    }
    if (command_line_.debug) fields_.set_remarks_tip(stored.left(header_length));
    const UploadHeader h = header_of(stored);
    guid_fiche = h.guid;
    flag_a_fiche = h.room;
    flag_b_fiche = h.status;
    var_travail_4 = remarks_to_shown(stored);
    emit record_marks_read();
    return var_travail_4;
}

UploadHeader RecordSheet::upload_header() const {
    return {guid_fiche, flag_a_fiche, flag_b_fiche};
}

void RecordSheet::set_upload_header(const UploadHeader &header) {
    guid_fiche = header.guid;
    flag_a_fiche = header.room;
    flag_b_fiche = header.status;
}

QString RecordSheet::Retire_CR(const QString &remarques) {
    var_travail_4 = remarks_to_stored(remarques);
    return var_travail_4;
}

QString RecordSheet::assemble_internet() {
    var_travail_5 = join_link(fields_.link_address(), fields_.link_text());
    return var_travail_5;
}

WebLink RecordSheet::sépare_internet(int index) {
    var_travail_5 = QString::number(index);
    const WebLink link = split_link(records_.table_fiches().text(index + record_layout::link_line));
    var_travail_4 = link.address;
    var_travail_7 = link.text;
    return link;
}

DatePair RecordSheet::Séparer_date() {
    const DatePair dates =
        split_dates(records_.table_fiches().text(shown_.index_fiche() + record_layout::dates_line));
    var_travail_4 = dates.start;
    var_travail_7 = dates.end;
    return dates;
}

// ------------------------------------------------------------------------------------- kind shown

QString RecordSheet::information_text() const {
    return peers_.information();
}

bool RecordSheet::kind_shown() const {
    return shown_.kind_shown();
}

RecordKind RecordSheet::current_kind() const {
    return shown_.current_kind();
}

// ------------------------------------------------------------------------------------- control states

void RecordSheet::tout_invisible() {
    fields_.hide_all();
}

void RecordSheet::tout_disable() {
    fields_.lock_for_view();
    emit locked_for_viewing();
}

void RecordSheet::tout_enable() {
    if (!kind_shown()) return;
    fields_.unlock_for_edit(current_kind());
}

void RecordSheet::désactiver_fiches() {
    kinds_.set_enabled(false);
    if (QAction *a = menus_.action(QStringLiteral("mnu_rechercher"))) a->setEnabled(false);
}

void RecordSheet::activer_fiches() {
    kinds_.set_enabled(true);
    if (QAction *a = menus_.action(QStringLiteral("mnu_rechercher"))) a->setEnabled(true);
}

namespace {
const char *const edit_menus[] = {"mnu_langue",    "mnu_fichiers", "mnu_imprimer",
                                  "mnu_affichage", "mnu_fiche",    "mnu_option"};
}

void RecordSheet::menu_disable() {
    for (const char *name : edit_menus)
        if (QAction *a = menus_.action(QString::fromUtf8(name))) a->setEnabled(false);
}

void RecordSheet::menu_enable() {
    for (const char *name : edit_menus)
        if (QAction *a = menus_.action(QString::fromUtf8(name))) a->setEnabled(true);
}

// ------------------------------------------------------------------------------------- tab strips

void RecordSheet::build_tabs(const QList<int> &texts, bool hide_first) {
    if (hide_first) tout_invisible();
    tout_disable();
    // The fields of tab 1 are shown once, as a user's click on it would, before the tabs take their
    // captions.
    tabs_.start_over();
    TabStrip1_Click();
    tabs_.set_captions(texts);
}

void RecordSheet::tabstrip_poisson() {
    tabstrip_of(RecordKind::fish);
}

void RecordSheet::tabstrip_plante() {
    tabstrip_of(RecordKind::plant);
}

void RecordSheet::tabstrip_matériel() {
    tabstrip_of(RecordKind::equipment);
}

void RecordSheet::tabstrip_analyse() {
    tabstrip_of(RecordKind::analysis);
}

void RecordSheet::tabstrip_logbook() {
    tabstrip_of(RecordKind::logbook);
}

void RecordSheet::tabstrip_étang() {
    tabstrip_of(RecordKind::pond);
}

void RecordSheet::tabstrip_maladie() {
    tabstrip_of(RecordKind::disease);
}

void RecordSheet::tabstrip_of(RecordKind kind) {
    fields_.make_kind(kind);
    build_tabs(sheet_fields::tab_texts(kind), sheet_fields::tabs_hide_first(kind));
    fields_.show_first_fields(kind);
}

void RecordSheet::TabStrip1_Click() {
    idle_.restart();
    tout_invisible();
    const int tab = tabs_.current() + 1;
    if (!kind_shown()) return;
    const RecordKind kind = current_kind();
    const bool editing = shown_.ajout_en_cours() || shown_.modification_en_cours();
    if (kind == RecordKind::pond) {
        // The summary's tab takes the photo area's place; the other tabs give it back, for a record
        // shown or being added.
        if (tab == 3)
            emit photo_commands_wanted(false);
        else if (shown_.index_fiche() != 0 || shown_.ajout_en_cours())
            emit photo_commands_wanted(true);
    }
    fields_.show_tab_fields(kind, tab);
    if (tab == sheet_fields::tab_texts(kind).size()) fields_.update_link_button();
    switch (kind) {
    case RecordKind::equipment:
        if (tab == 4) {
            if (KindPage *p = page_of(RecordKind::equipment)) p->fill_tab(4);
            if (!editing)
                if (KindPage *p = page_of(RecordKind::equipment)) p->display();
        } else if (tab == 5) {
            if (KindPage *p = page_of(RecordKind::equipment)) p->fill_tab(5);
            if (!editing)
                if (KindPage *p = page_of(RecordKind::equipment)) p->display();
        }
        break;
    case RecordKind::analysis:
        if (tab == 2) {
            fields_.enable_parameter_link();
        }
        break;
    case RecordKind::pond:
        if (tab == 3) {
            fields_.open_summary();
            if (KindPage *p = page_of(RecordKind::pond)) p->fill_tab(3);
        }
        break;
    default:
        break;
    }
    // The information text of the record shown, on every kind's first tab.
    if (tab == 1 && shown_.index_fiche() > 0 && kind_shown()) fields_.show_information(information_text());
}

// ------------------------------------------------------------------------------------- kinds

void RecordSheet::set_kind_flags(RecordKind kind) {
    shown_.set_kind(kind);
}

void RecordSheet::prepare_for(RecordKind kind) {
    if (KindPage *p = page_of(kind))
        p->prepare_sheet();
    else
        tabstrip_of(kind);
}

void RecordSheet::enter_kind(RecordKind kind) {
    idle_.restart();
    shown_.enter_kind(kind);
    kinds_.mark(kind);
    emit kind_marked();
}

void RecordSheet::unmark_kind_buttons() {
    kinds_.unmark();
}

void RecordSheet::set_kind_picture(RecordKind kind, const QPixmap &picture) {
    kinds_.set_picture(kind, picture);
}

// ------------------------------------------------------------------------------------- buttons, tabs, chart

QPushButton *RecordSheet::button_of(Button b) const {
    if (QPushButton *bar = buttons_.button(b)) return bar;
    if (QPushButton *kind = kinds_.button(b)) return kind;
    return fields_.button(b);
}

void RecordSheet::on_click(Button b, std::function<void()> action) {
    // The parameter link is made with the analysis fields: its click is hooked up then.
    if (b == Button::internet || b == Button::velostrym) return fields_.on_click(b, std::move(action));
    QPushButton *const pressed = button_of(b);
    QObject::connect(pressed, &QPushButton::clicked, pressed, [action = std::move(action)] { action(); });
}

void RecordSheet::enable(Button b, bool on) {
    // The saved state is noted from the start, before the buttons are made.
    if (QPushButton *pressed = button_of(b)) pressed->setEnabled(on);
}

void RecordSheet::show_search_buttons(bool on) {
    search_offered_ = on;
    follow_search_buttons();
}

void RecordSheet::follow_search_buttons() {
    // The search is asked last: it is made after the sheet and reached through the seam, and
    // nothing offers the buttons before every part is made.
    buttons_.show_search_buttons(search_offered_ && !hidden_for_idle_ && shown_.mode_logbook() &&
                                 !peers_.searching());
}

int RecordSheet::current_tab() const {
    return tabs_.current();
}

void RecordSheet::choose_tab(int tab) {
    tabs_.choose(tab);
}

void RecordSheet::rewind_tabs() {
    tabs_.rewind();
}

int RecordSheet::tabs_left() const {
    return tabs_.left();
}

void RecordSheet::hide_chart() {
    fields_.chart_frame()->hide();
}

void RecordSheet::enable_chart(bool on) {
    fields_.chart_frame()->setEnabled(on);
}

void RecordSheet::raise_chart() {
    fields_.chart_frame()->raise();
}

void RecordSheet::show_record_end(int first, bool with_photos) {
    fields_.show_link(sépare_internet(first));
    if (with_photos) emit photos_wanted();
    menus_.action(QStringLiteral("mnu_fiche"))->setEnabled(true);
    menus_.action(QStringLiteral("mnu_imprimer"))->setEnabled(true);
}

void RecordSheet::MSChart1_Click() {
    // The analysis page's chart opens the measurement graphs over the analysis list; the fish pie
    // of the pond page opens nothing.
    if (shown_.mode_analyse()) emit analysis_chart_clicked();
}

void RecordSheet::place_editor_buttons(Arrangement arrangement, const QRect &list) {
    if (arrangement == Arrangement::narrow)
        buttons_.stack_editor_buttons(list.x() + list.width() + 30, list.y() - 15);
    else
        buttons_.stack_editor_buttons(list.x() + list.width() + 8, list.y());
}
