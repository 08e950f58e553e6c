// The pond, fish, plant and equipment pages of the main window.
#include "kinds/kind_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "kinds/core/ages.h"
#include "kinds/core/equipment.h"
#include "kinds/core/figures.h"
#include "kinds/core/kind_rows.h"
#include "kinds/core/pond_summary.h"
#include "kinds/kind_pictures.h"
#include "language/language_texts.h"
#include "platform/charts.h"
#include "platform/core/paths.h"
#include "records/core/record_codecs.h"
#include "records/core/record_index.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/record_table.h"
#include "records/core/record_writer.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/core/suggestions.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "widgets/menus.h"

namespace {

// The size class shown and stored for a fish that has none; it is also the first entry of
// size_classes.
const QString size_class_default = QStringLiteral("0-0 cm");
const QString euro = QStringLiteral(" €");
// The same texts weight_of_one_fish knows, so every class chosen here has a weight.
const QStringList size_classes = {
    QStringLiteral("0-0 cm"),   QStringLiteral("0-10 cm"),  QStringLiteral("10-15 cm"),
    QStringLiteral("15-20 cm"), QStringLiteral("20-25 cm"), QStringLiteral("25-30 cm"),
    QStringLiteral("30-40 cm"), QStringLiteral("40-50 cm"), QStringLiteral("50-60 cm"),
    QStringLiteral("60-70 cm"), QStringLiteral("70-80 cm")};
constexpr int flow_tab = 3;        // tab 4 of TabStrip1
constexpr int electricity_tab = 4; // tab 5
constexpr int summary_tab = 2;     // tab 3 of the pond sheet

// A number as the fields show what the user typed: "." as decimal point and no leading blank,
// so that the record writer reads back exactly what it shows.
QString dotted(double value) {
    // blank_signed's leading blank is trimmed off.
    return figures::blank_signed(value).trimmed();
}

// A field's number as the keeper typed it, a decimal comma read as the point, as Accept reads it
// in the program's language; a text that is no plain number counts as 0 until Accept refuses it.
double typed(const QString &field, const LanguageTexts &texts) {
    // Any status but number reads as 0.
    const value_text::TypedNumber n =
        record_writer::typed_number(field, texts.textes_lng(), texts.decimal_point());
    return n.status == value_text::TypedNumber::Status::number ? n.value : 0;
}
// Any status but refused counts as readable, so a field that typed() reads as 0 can still be
// readable.
bool readable(const QString &field, const LanguageTexts &texts) {
    return record_writer::typed_number(field, texts.textes_lng(), texts.decimal_point()).status !=
           value_text::TypedNumber::Status::refused;
}

// The list of one kind, read from the record table whenever the list paints or sorts a cell.
class KindListContent : public ListContent {
public:
    // The columns are fixed when the content is made; each cell and sort key is read from the
    // table by the record's first line when asked for.
    KindListContent(const RecordStore &store, RecordKind kind, bool all_ponds, const QStringList &texts)
        : store_(store), kind_(kind), all_ponds_(all_ponds),
          columns_(kind_rows::columns(kind, all_ponds, texts)) {}
    QVector<ListColumn> columns() const override {
        QVector<ListColumn> out;
        out.reserve(columns_.size());
        for (const kind_rows::Column &c : columns_)
            out.append({c.header, c.width, c.sort});
        return out;
    }
    QString cell(qsizetype first, int column) const override {
        return kind_rows::cell(store_.table_fiches(), first, kind_, column, all_ponds_);
    }
    sort_keys::Key sort_key(qsizetype first, int column) const override {
        return kind_rows::sort_key(store_.table_fiches(), first, kind_, column, all_ponds_);
    }
    bool red(qsizetype first) const override {
        return kind_rows::is_red(store_.table_fiches(), first, kind_);
    }

private:
    // A reference only: the store must outlive the list content.
    const RecordStore &store_;
    RecordKind kind_;
    bool all_ponds_;
    QVector<kind_rows::Column> columns_;
};

} // namespace

// One page as the list and the editor reach it.
class KindPages::Page : public KindPage {
public:
    // Each override forwards to the KindPages that owns the page.
    Page(KindPages &pages, RecordKind kind) : pages_(pages), kind_(kind) {}
    RecordKind kind() const override { return kind_; }
    // Any kind other than fish, plant or equipment opens the pond page.
    void open() override {
        switch (kind_) {
        case RecordKind::fish:
            pages_.cmd_poisson_Click();
            break;
        case RecordKind::plant:
            pages_.cmd_plante_Click();
            break;
        case RecordKind::equipment:
            pages_.cmd_matériel_Click();
            break;
        default:
            pages_.cmd_étang_Click();
        }
    }
    void build_list() override { pages_.show_list(kind_); }
    void prepare_sheet() override { pages_.prepare_sheet(kind_); }
    void display() override {
        switch (kind_) {
        case RecordKind::fish:
            pages_.affichage_poisson();
            break;
        case RecordKind::plant:
            pages_.affichage_plante();
            break;
        case RecordKind::equipment:
            pages_.affichage_matériel();
            break;
        default:
            pages_.affichage_étang();
        }
    }
    // test_pompe runs first because rendement_pompe relies on the pump flags it sets.
    void show_figures() override {
        if (kind_ == RecordKind::pond) pages_.info_étang();
        if (kind_ == RecordKind::equipment) {
            pages_.test_pompe();
            pages_.rendement_pompe();
            pages_.electrique();
        }
    }
    // Tabs here count from 1, so 3 is summary_tab and 4 and 5 are flow_tab and electricity_tab.
    void fill_tab(int tab) override {
        if (kind_ == RecordKind::pond && tab == 3) pages_.info_étang();
        if (kind_ == RecordKind::equipment && tab == 4) {
            pages_.test_pompe();
            pages_.rendement_pompe();
        }
        if (kind_ == RecordKind::equipment && tab == 5) pages_.electrique();
    }

private:
    KindPages &pages_;
    RecordKind kind_;
};

// The four pages are made in the order pond, fish, plant, equipment, which pages() returns.
KindPages::KindPages(const Owners &o)
    : settings_(o.settings), texts_(o.texts), records_(o.records), shown_(o.shown), menus_(o.menus),
      window_(o.window), sheet_(o.sheet), list_(o.list), photos_(o.photos), ponds_(o.ponds) {
    const RecordKind kinds[] = {RecordKind::pond, RecordKind::fish, RecordKind::plant, RecordKind::equipment};
    for (int k = 0; k < 4; ++k)
        pages_[k] = std::make_unique<Page>(*this, kinds[k]);
}

KindPages::~KindPages() = default;

std::array<KindPage *, 4> KindPages::pages() const {
    return {pages_[0].get(), pages_[1].get(), pages_[2].get(), pages_[3].get()};
}

void KindPages::connect_controls() {
    QObject::connect(&settings_, &Settings::line_changed, &window_, [this](int line) {
        // Only a change to the kWh price line refreshes the cached price that the displays and the
        // summary read.
        if (line == int(SettingsLine::kwh_price)) prix_kwh_ = settings_.get(SettingsLine::kwh_price);
    });
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    s.on_click(RecordSheet::Button::poisson, [this] { cmd_poisson_Click(); });
    s.on_click(RecordSheet::Button::plante, [this] { cmd_plante_Click(); });
    s.on_click(RecordSheet::Button::matériel, [this] { cmd_matériel_Click(); });
    s.on_click(RecordSheet::Button::étang, [this] { cmd_étang_Click(); });
    // The flows recompute the efficiency on the equipment page only; the electricity fields
    // always recompute, also when a display sets them.
    for (QStringView flow : {u"cbo_tab4_1", u"cbo_tab4_2"})
        fields.on_field_edited(flow, [this] {
            if (shown_.mode_matériel()) rendement_pompe();
        });
    // cbo_tab5_5 recomputes on an edit only; the other four also recompute when an entry is
    // chosen.
    for (QStringView field : {u"cbo_tab5_1", u"cbo_tab5_2", u"cbo_tab5_3", u"cbo_tab5_4", u"cbo_tab5_5"})
        fields.on_field_edited(field, [this] { electrique(); });
    for (QStringView field : {u"cbo_tab5_1", u"cbo_tab5_2", u"cbo_tab5_3", u"cbo_tab5_4"})
        fields.on_field_chosen(field, [this] { electrique(); });
    fields.on_electricity_ticked([this] { electrique(); });
    set_button_pictures();
}

void KindPages::set_button_pictures() {
    using kind_pictures::Picture;
    RecordSheet &s = sheet_;
    const struct {
        RecordKind kind;
        Picture picture;
    } pictures[] = {{RecordKind::fish, Picture::fish},       {RecordKind::plant, Picture::plant},
                    {RecordKind::equipment, Picture::pump},  {RecordKind::analysis, Picture::analysis},
                    {RecordKind::logbook, Picture::logbook}, {RecordKind::pond, Picture::pond},
                    {RecordKind::disease, Picture::disease}};
    for (const auto &p : pictures)
        s.set_kind_picture(p.kind, kind_pictures::draw(p.picture));
}

// -------------------------------------------------------------------------------------- kind buttons

void KindPages::cmd_poisson_Click() {
    // Each kind button opens its kind's page through open_page.
    open_page(RecordKind::fish);
}
void KindPages::cmd_plante_Click() {
    open_page(RecordKind::plant);
}
void KindPages::cmd_matériel_Click() {
    open_page(RecordKind::equipment);
}
void KindPages::cmd_étang_Click() {
    open_page(RecordKind::pond);
}

// Switches the sheet to a kind, sets the menus and the pond selector, then builds the list and
// prepares the sheet in that order.
void KindPages::open_page(RecordKind kind) {
    RecordSheet &s = sheet_;
    PondSelector &ponds = ponds_;
    s.enter_kind(kind);
    // On a kind page the grid and the record-to-record menus are off, and show-all is on.
    menus_.action(QStringLiteral("mnu_grille"))->setEnabled(false);
    if (kind == RecordKind::pond) ponds.empty_for_pond_page();
    menus_.action(QStringLiteral("mnu_tout_voir"))->setEnabled(true);
    for (const char *m : {"mnu_logbook", "mnu_analyse", "mnu_fiche_identique", "mnu_fiche_semblable"})
        menus_.action(QString::fromUtf8(m))->setEnabled(false);
    s.show_search_buttons(false);
    s.hide_chart();
    photos_.show_frame();
    if (kind != RecordKind::pond) {
        // The pond names are loaded when the selector has no entries yet.
        if (ponds.entry_count() == 0) {
            ponds.Charge_nom_étangs();
            // Without a pond the selector has opened the pond page: a pond comes first.
            if (ponds.aucun_étang()) return;
        }
        // Coming from the pond page, the list shows the pond chosen last, and so does the
        // selector.
        ponds.show_chosen_pond();
        ponds.set_usable(true);
    }
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::supprimer, false);
    if (kind == RecordKind::pond) s.enable(RecordSheet::Button::ajouter, true);
    // With record 0 shown, the displays reached from prepare_sheet take their empty-sheet branch.
    shown_.show_record(0);

    show_list(kind);
    prepare_sheet(kind);
}

void KindPages::prepare_sheet(RecordKind kind) {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    PondSelector &ponds = ponds_;
    fields.clear_tab4_text();
    if (kind == RecordKind::equipment) fields.clear_information();

    // The combos whose entries belong to another kind are emptied.
    switch (kind) {
    case RecordKind::fish:
        for (QStringView c : {u"cbo_tab2_2", u"cbo_tab2_4"})
            fields.clear_entries(c);
        break;
    case RecordKind::plant:
        fields.clear_entries(u"cbo_tab2_2");
        break;
    case RecordKind::equipment:
        for (QStringView c : {u"cbo_tab2_2", u"cbo_tab4_1", u"cbo_tab4_2", u"cbo_tab4_3"})
            fields.clear_entries(c);
        break;
    default:
        for (QStringView c : {u"cbo_tab1_1", u"cbo_tab1_3", u"cbo_tab1_4", u"cbo_tab2_1", u"cbo_tab2_2"})
            fields.clear_entries(c);
        break;
    }

    // The combos the field table marks as suggesting get the earlier values of their lines.
    const QList<const sheet_fields::Field *> suggesting = sheet_fields::suggesting(kind);
    // All the lists in one pass over the records: a pass per list would look at each record of a
    // large file again for every combo. The records counted are those Remplir_combo counts: of the
    // kind, in the pond the selector names, of every pond on the pond page.
    const QString word = kind_word(kind);
    // The lines follow the order of suggesting, so lists.at(k) belongs to suggesting.at(k).
    QVector<int> lines;
    for (const sheet_fields::Field *f : suggesting)
        lines.append(f->line);
    const bool every_pond = shown_.mode_étang();
    const QString pond = ponds_.text();
    const RecordIndex &index = records_.index();
    // The pass covers only the records the index gives: every record of the kind on the pond page,
    // otherwise those of the selector's pond.
    const QVector<QStringList> lists = suggestions::build_lines(
        records_.table_fiches(), records_.end(), word, pond, every_pond, lines, texts_.textes_lng(),
        every_pond ? &index.of_kind(word) : &index.of_pond(word, pond));
    for (qsizetype k = 0; k < suggesting.size(); ++k) {
        const QString field = QString::fromUtf8(suggesting.at(k)->name);
        fields.clear_entries(field);
        fields.add_entries(field, lists.at(k));
        // The fish's text fields start on their first earlier value.
        if (kind == RecordKind::fish && (field == u"cbo_tab2_3" || field == u"cbo_tab3_2"))
            fields.choose_first_entry(field);
    }
    if (kind == RecordKind::pond) ponds.show_text(QString());

    // The fixed lists.
    if (kind == RecordKind::fish) {
        fields.clear_entries(u"cbo_tab2_5");
        fields.add_entries(u"cbo_tab2_5", size_classes);
    } else if (kind == RecordKind::equipment) {
        // The usage combos list 1 to 24 for the hours, 1 to 7 for the days and 1 to 12 for the
        // months that electrique reads.
        const struct {
            QStringView field;
            int last;
        } usage[] = {{u"cbo_tab5_2", 24}, {u"cbo_tab5_3", 7}, {u"cbo_tab5_4", 12}};
        for (const auto &u : usage) {
            fields.clear_entries(u.field);
            for (int n = 1; n <= u.last; ++n)
                fields.add_entry(u.field, QString::number(n));
        }
    }

    switch (kind) {
    case RecordKind::fish:
        s.tabstrip_poisson();
        break;
    case RecordKind::plant:
        s.tabstrip_plante();
        break;
    case RecordKind::equipment:
        s.tabstrip_matériel();
        // The equipment list moved nothing, but the strip's first tab click may have.
        shown_.show_record(0);
        fields.clear_information();
        break;
    default:
        s.tabstrip_étang();
        fields.show_fields({u"cbo_tab1_1", u"cbo_tab1_2", u"cbo_tab1_3", u"cbo_tab1_4"}, true);
        break;
    }

    // The record, or the prompts, are shown once the tab strip is set for the kind.
    switch (kind) {
    case RecordKind::fish:
        affichage_poisson();
        break;
    case RecordKind::plant:
        affichage_plante();
        break;
    case RecordKind::equipment:
        affichage_matériel();
        break;
    default:
        affichage_étang();
    }
}

// -------------------------------------------------------------------------------------- lists

ListBuild KindPages::list_build(RecordKind kind) {
    // The list's all-ponds columns never apply on the pond page, while the filter takes the
    // selector as it stands.
    const bool all_ponds = kind != RecordKind::pond && ponds_.tous_les_étangs();
    kind_rows::Filter filter;
    filter.selected_pond = ponds_.text();
    filter.all_ponds = ponds_.tous_les_étangs();
    filter.show_all = list_.tout_voir();
    ListBuild build;
    const RecordIndex &index = records_.index();
    const QString word = kind_word(kind);
    // The pond page and the all-ponds entry list from the whole kind's index; otherwise only from
    // the selected pond's.
    build.records = kind_rows::listed(records_.table_fiches(), records_.end(), kind, filter,
                                      kind == RecordKind::pond || filter.all_ponds
                                          ? &index.of_kind(word)
                                          : &index.of_pond(word, filter.selected_pond));
    if (kind == RecordKind::fish) {
        // A fish listed without a size class holds "0-0 cm" from now on; the saved state stays.
        const RecordTable &table = records_.table_fiches();
        for (qsizetype first : build.records)
            if (table.is_empty(first + 15)) records_.set_line(first + 15, size_class_default);
    }
    build.content = std::make_unique<KindListContent>(records_, kind, all_ponds, texts_.textes_lng());
    build.count_column = kind_rows::count_column(kind);
    // The kind's saved sort column and direction, with the ponds list's pair for a kind that has
    // none.
    const SortPair pair = settings_.sort_pair(sorted_list(kind).value_or(SortedList::ponds));
    build.sort_column = pair.column;
    build.descending = pair.descending;
    build.has_sort_pair = true;
    return build;
}

void KindPages::show_list(RecordKind kind) {
    // On the fish and pond pages, delete stays off until a row is chosen.
    if (kind == RecordKind::fish || kind == RecordKind::pond)
        sheet_.enable(RecordSheet::Button::supprimer, false);
    list_.show(list_build(kind));
}

// -------------------------------------------------------------------------------------- displays

QString KindPages::line(int k) const {
    // Line k of the shown record, counted from its first line; number, write_back and
    // write_back_number address lines the same way.
    return records_.table_fiches().text(shown_.index_fiche() + k);
}

double KindPages::number(int k) const {
    return figures::number_at(records_.table_fiches(), shown_.index_fiche() + k);
}

void KindPages::write_back(int k, const QString &value) {
    records_.set_line(shown_.index_fiche() + k, value);
}

void KindPages::write_back_number(int k, double value) {
    records_.set_line(shown_.index_fiche() + k, RecordValue::from_number(value));
}

// Adding and modifying both count as editing.
bool KindPages::editing() const {
    return shown_.ajout_en_cours() || shown_.modification_en_cours();
}

void KindPages::set_date(QStringView field, const QDate &date) {
    // A line that holds no date leaves today in the picker rather than the last record's date,
    // which a later Accept would store in this record.
    sheet_.fields().enter_date(field, date.isValid() ? date : today());
}

// The end of an empty sheet: no photo, an empty link, text 102, and the record and print menus
// off.
void KindPages::empty_sheet_end() {
    SheetFieldSet &fields = sheet_.fields();
    photos_.image_vide();
    fields.show_empty_link();
    fields.show_information(texts_.at(102));
    menus_.action(QStringLiteral("mnu_fiche"))->setEnabled(false);
    menus_.action(QStringLiteral("mnu_imprimer"))->setEnabled(false);
}

void KindPages::record_start() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    // The remarks are the text Remet_CR returns, without its header.
    fields.show_remarks(s.Remet_CR().mid(record_codecs::header_length));
}

void KindPages::record_end() {
    sheet_.show_record_end(shown_.index_fiche(), true);
}

void KindPages::affichage_poisson() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    photos_.set_nom_procédure(QStringLiteral("affichage poisson"));
    // Record 0 shows the prompts, today's dates and the default size class instead of stored
    // lines.
    if (shown_.index_fiche() == 0) {
        fields.show_remarks_as_prompt(texts_.at(27));
        fields.clear_entries(u"cbo_tab1_2");
        // Unticked before the prompts: on the gone tab the tick's handler puts the first
        // earlier value into cbo_tab3_2, which its prompt replaces.
        fields.show_gone(false);
        fields.show_prompts(RecordKind::fish);
        fields.show_field(u"cbo_tab2_5", size_class_default);
        fields.enter_date(u"dtp_tab2_1", today());
        fields.enter_date(u"dtp_tab3_1", today());
        if (shown_.ajout_en_cours()) fields.show_tab4_text(texts_.at(102));
        empty_sheet_end();
        return;
    }
    record_start();
    fields.show_stored_lines(RecordKind::fish, shown_.index_fiche());
    set_date(u"dtp_tab2_1", records_.table_fiches().value(shown_.index_fiche() + 4).to_date());
    fields.show_field(u"cbo_tab2_2", line(5) + euro);
    if (number(11) == 0) write_back_number(11, 0);
    fields.show_field(u"cbo_tab2_4", line(11));
    fields.show_field(u"cbo_tab2_5", line(15).isEmpty() ? size_class_default : line(15));
    fields.show_field(u"cbo_tab1_4", figures::blank_signed(number(17)) + QChar(' ') + texts_.at(31));
    const bool gone = number(9) == 1;
    set_date(u"dtp_tab3_1",
             gone ? records_.table_fiches().value(shown_.index_fiche() + 8).to_date() : today());
    fields.show_gone(gone);
    record_end();
}

void KindPages::affichage_plante() {
    SheetFieldSet &fields = sheet_.fields();
    photos_.set_nom_procédure(QStringLiteral("affichage plantes"));
    if (shown_.index_fiche() == 0) {
        fields.show_remarks_as_prompt(texts_.at(27));
        fields.show_prompts(RecordKind::plant);
        fields.enter_date(u"dtp_tab2_1", today());
        fields.show_gone(false);
        fields.enter_date(u"dtp_tab3_1", today());
        if (shown_.ajout_en_cours()) fields.show_tab4_text(texts_.at(102));
        empty_sheet_end();
        return;
    }
    record_start();
    fields.show_stored_lines(RecordKind::plant, shown_.index_fiche());
    set_date(u"dtp_tab2_1", records_.table_fiches().value(shown_.index_fiche() + 4).to_date());
    fields.show_field(u"cbo_tab2_2", line(5) + euro);
    fields.show_field(u"cbo_tab1_4", dotted(number(17)));
    const bool gone = number(9) == 1;
    set_date(u"dtp_tab3_1",
             gone ? records_.table_fiches().value(shown_.index_fiche() + 8).to_date() : today());
    fields.show_gone(gone);
    record_end();
}

void KindPages::affichage_matériel() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    photos_.set_nom_procédure(QStringLiteral("affichage matériel"));
    if (shown_.index_fiche() == 0) {
        fields.show_remarks_prompt(texts_.at(27));
        fields.show_prompts(RecordKind::equipment);
        fields.show_gone(false);
        fields.set_gone_tip(texts_.at(34));
        fields.enter_date(u"dtp_tab2_1", today());
        fields.enter_date(u"dtp_tab3_1", today());
        // Unticked before the electricity fields are set, so that they write no energy figure.
        fields.show_electricity_caption(texts_.at(75));
        fields.show_electricity_counted(false);
        fields.show_field(u"cbo_tab5_1", prix_kwh_);
        fields.set_field_tip(u"cbo_tab5_1", texts_.at(76));
        fields.show_caption(u"txt_cbo_tab5_1", texts_.at(76));
        fields.show_field(u"cbo_tab5_2", QStringLiteral("24"));
        fields.set_field_tip(u"cbo_tab5_2", texts_.at(78));
        fields.show_field(u"cbo_tab5_3", QStringLiteral("7"));
        fields.set_field_tip(u"cbo_tab5_3", texts_.at(79));
        fields.show_field(u"cbo_tab5_4", QStringLiteral("12"));
        fields.set_field_tip(u"cbo_tab5_4", texts_.at(80));
        fields.show_caption(u"txt_cbo_tab5_234", texts_.at(77));
        fields.show_field(u"cbo_tab5_5", texts_.at(61));
        fields.show_caption(u"txt_cbo_tab5_5", texts_.at(61));
        empty_sheet_end();
        fields.clear_electricity_text();
        return;
    }
    record_start();
    fields.show_stored_lines(RecordKind::equipment, shown_.index_fiche());
    if (line(8).isEmpty()) write_back(8, texts_.at(63));
    fields.show_field(u"cbo_tab1_4", line(8));
    const record_codecs::DatePair dates = s.Séparer_date();
    set_date(u"dtp_tab2_1", RecordValue(dates.start).to_date());
    fields.show_field(u"cbo_tab2_2", line(5) + euro);
    fields.show_field(u"cbo_tab2_3", dotted(number(11)));
    const QString flags = line(9).trimmed();
    const bool out_of_service = figures::read_number(flags.left(1)) == 1;
    set_date(u"dtp_tab3_1", out_of_service ? RecordValue(s.Séparer_date().end).to_date() : today());
    fields.show_gone(out_of_service);
    fields.show_field(u"cbo_tab4_1", (figures::blank_signed(number(16)) + unité_débit_).trimmed());
    fields.show_field(u"cbo_tab4_2", (figures::blank_signed(number(15)) + unité_débit_).trimmed());
    fields.show_field(u"cbo_tab4_3", (figures::blank_signed(number(17)) + QStringLiteral(" l")).trimmed());
    fields.show_field(u"cbo_tab5_1", prix_kwh_);
    fields.show_electricity_counted(figures::read_number(line(9).right(1)) == 1);
    const QString usage = line(13);
    fields.show_field(u"cbo_tab5_2", dotted(figures::read_number(usage.left(2))));
    fields.show_field(u"cbo_tab5_3", dotted(figures::read_number(usage.mid(2, 2))));
    fields.show_field(u"cbo_tab5_4", dotted(figures::read_number(usage.right(2))));
    if (number(10) == 0) write_back_number(10, 0);
    fields.show_field(u"cbo_tab5_5", figures::blank_signed(number(10)) + QStringLiteral(" W"));
    record_end();
}

void KindPages::affichage_étang() {
    SheetFieldSet &fields = sheet_.fields();
    photos_.set_nom_procédure(QStringLiteral("affichage_étang"));
    if (shown_.index_fiche() == 0) {
        ponds_.show_text(texts_.at(121));
        ponds_.check_étang();
        fields.show_remarks_as_prompt(texts_.at(27));
        fields.show_prompts(RecordKind::pond);
        fields.enter_date(u"dtp_tab2_1", today());
        empty_sheet_end();
        return;
    }
    record_start();
    ponds_.show_text(line(1));
    ponds_.check_étang();
    fields.show_stored_lines(RecordKind::pond, shown_.index_fiche());
    fields.show_field(u"cbo_tab1_1", figures::blank_signed(number(2)) + QStringLiteral(" l"));
    fields.show_field(u"cbo_tab1_3", figures::blank_signed(number(4)) + QStringLiteral(" m2"));
    fields.show_field(u"cbo_tab1_4", figures::blank_signed(number(6)) + QStringLiteral(" cm"));
    if (line(5).isEmpty()) write_back(5, today().toString(QStringLiteral("dd/MM/yyyy")));
    set_date(u"dtp_tab2_1", records_.table_fiches().value(shown_.index_fiche() + 5).to_date());
    fields.show_field(u"cbo_tab2_1", settings_.get(SettingsLine::country));
    record_end();
}

// -------------------------------------------------------------------------------------- equipment figures

void KindPages::test_pompe() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    const QString type = fields.field_text(u"cbo_tab1_1");
    flag_pompe_a_air_ = equipment::is_air_pump(type);
    flag_pompe_ = equipment::is_pump(type);
    flag_filtre_ = equipment::is_filter(type);
    const bool on_flow_tab = s.current_tab() == flow_tab;
    if (on_flow_tab && (flag_pompe_ || flag_pompe_a_air_)) {
        fields.show_fields({u"cbo_tab4_1", u"txt_cbo_tab4_1", u"cbo_tab4_2", u"txt_cbo_tab4_2"}, true);
        fields.show_fields({u"cbo_tab4_3", u"txt_cbo_tab4_3"}, false);
        unité_débit_ = flag_pompe_ ? equipment::pump_flow_unit : equipment::air_pump_flow_unit;
        // The unit is set first, so the redisplay shows the flows with it; while editing, the
        // typed values are left alone.
        if (!editing()) affichage_matériel();
    } else if (on_flow_tab && flag_filtre_) {
        fields.show_fields({u"cbo_tab4_3", u"txt_cbo_tab4_3"}, true);
        fields.show_fields(
            {u"cbo_tab4_1", u"txt_cbo_tab4_1", u"cbo_tab4_2", u"txt_cbo_tab4_2", u"txt_tab4_2"}, false);
    } else {
        fields.show_fields({u"cbo_tab4_1", u"txt_cbo_tab4_1", u"cbo_tab4_2", u"txt_cbo_tab4_2", u"cbo_tab4_3",
                            u"txt_cbo_tab4_3", u"txt_tab4_2"},
                           false);
    }
}

void KindPages::rendement_pompe() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    // Uses the flags from the last test_pompe.
    if (!flag_pompe_ && !flag_pompe_a_air_) return;
    const double nominal = typed(fields.field_text(u"cbo_tab4_1"), texts_);
    const double measured = typed(fields.field_text(u"cbo_tab4_2"), texts_);
    // A missing, zero or unreadable flow hides the efficiency on any tab, but it is shown only on
    // the flow tab.
    if (nominal == 0 || measured == 0) {
        fields.hide_pump_efficiency();
        return;
    }
    if (s.current_tab() != flow_tab) return;
    fields.show_pump_efficiency(equipment::efficiency_text(texts_.textes_lng(), nominal, measured));
}

void KindPages::electrique() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    // Off the electricity tab, nothing is shown or stored.
    if (s.current_tab() != electricity_tab) return;
    const bool counted = fields.electricity_counted();
    // The usage fields show only while the device is ticked as counted.
    fields.show_fields({u"txt_cbo_tab5_1", u"txt_cbo_tab5_234", u"cbo_tab5_1", u"cbo_tab5_2", u"cbo_tab5_3",
                        u"cbo_tab5_4", u"cbo_tab5_5", u"txt_cbo_tab5_5", u"txt_tab5_1"},
                       counted);
    if (!counted) return;
    const LanguageTexts &texts = texts_;
    const QString hours = fields.field_text(u"cbo_tab5_2"), watts = fields.field_text(u"cbo_tab5_5"),
                  days = fields.field_text(u"cbo_tab5_3"), months = fields.field_text(u"cbo_tab5_4");
    // The price field shows the settings' price, which the pond summary reads too: the same
    // reading for both, until the keeper types another.
    const double price =
        editing() ? typed(fields.field_text(u"cbo_tab5_1"), texts) : figures::kwh_price(prix_kwh_);
    const equipment::Electricity e = equipment::electricity(typed(hours, texts), typed(watts, texts),
                                                            typed(days, texts), typed(months, texts), price);
    // The figure belongs to the record shown; an edit's figure waits for Accept, so that Cancel
    // leaves the record as it was. A power or usage that reads as no number (a line another
    // program wrote) gives no figure to keep.
    const bool figure_read =
        readable(hours, texts) && readable(watts, texts) && readable(days, texts) && readable(months, texts);
    if (shown_.index_fiche() > 0 && !editing() && shown_.mode_matériel() && figure_read)
        records_.set_line(shown_.index_fiche() + 14, RecordValue::from_number(e.kwh_per_year));
    fields.show_electricity_text(equipment::electricity_text(texts_.textes_lng(), e));
}

// -------------------------------------------------------------------------------------- pond summary

pond_summary::Summary KindPages::summary() const {
    pond_summary::Input in;
    in.selected_pond = ponds_.text();
    in.all_ponds = ponds_.tous_les_étangs();
    in.pond_volume = number(2);
    in.price_per_kwh = figures::kwh_price(prix_kwh_);
    // The fish, plants and equipment of the pond (or of every pond), in table order.
    const RecordIndex &index = records_.index();
    std::vector<qsizetype> records;
    // Each kind's record firsts are appended and merged into what is there, which keeps table
    // order when each list is in order: fish {20, 80} and plants {40} give {20, 40, 80}.
    for (const QString &word : {record_layout::fish, record_layout::plant, record_layout::equipment}) {
        const RecordFirsts &of = in.all_ponds ? index.of_kind(word) : index.of_pond(word, in.selected_pond);
        const size_t middle = records.size();
        records.insert(records.end(), of.begin(), of.end());
        std::inplace_merge(records.begin(), records.begin() + qsizetype(middle), records.end());
    }
    const RecordFirsts merged(records);
    return pond_summary::summarise(records_.table_fiches(), records_.end(), in, texts_.textes_lng(), &merged);
}

void KindPages::info_étang() {
    // Without a shown pond there is no summary.
    if (shown_.index_fiche() == 0) return;
    const pond_summary::Summary s = summary();
    draw_chart(s);
    sheet_.fields().show_tab4_text(s.text);
}

void KindPages::draw_chart(const pond_summary::Summary &summary) {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    // The pie is seen only on the summary tab, whose click draws it again: drawing it for a row
    // click on another tab would cost a pond of many varieties most of the click.
    if (s.current_tab() != summary_tab) return;
    QList<charts::Slice> slices;
    slices.reserve(summary.varieties.size());
    for (const pond_summary::VarietyShare &v : summary.varieties)
        slices.append({QStringLiteral("%1 %2 %").arg(v.variety).arg(v.percent), double(v.percent)});
    charts::show_pie(fields.chart_frame(), texts_.at(192), slices);
    s.enable_chart(true);
    fields.chart_frame()->show();
}

// -------------------------------------------------------------------------------------- first tab

QString KindPages::il_y_a() const {
    const RecordSheet &s = sheet_;
    const SheetFieldSet &fields = s.fields();
    const RecordKind kind = s.current_kind();
    // Without a shown record or kind there is no text.
    if (shown_.index_fiche() < 1 || !s.kind_shown()) return {};
    ages::Input in = ages::input_for(records_.table_fiches(), shown_.index_fiche(), kind, today());
    // The logbook's heading carries the sum of the amounts its list shows.
    if (kind == RecordKind::logbook) in.amount_sum = logbook_amount_sum();
    if (kind == RecordKind::equipment) {
        // The warranty is read from the sheet, as the user sees it.
        in.warranty_months = typed(fields.field_text(u"cbo_tab2_3"), texts_);
        in.warranty_start = fields.date(u"dtp_tab2_1");
    }
    return ages::information_text(in, texts_.textes_lng());
}
