// The logbook page: its kind button, list, display and the subject suggestions of a category.
#include "analyses/logbook_page.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "analyses/analysis_lists.h"
#include "analyses/analysis_pages.h"
#include "analyses/core/filters.h"
#include "analyses/core/list_rows.h"
#include "analyses/core/logbook_rows.h"
#include "language/language_texts.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "widgets/menus.h"

namespace {
// Offset from an entry's first line to its date line: an entry whose first line is 40 has its date
// at 41.
constexpr qsizetype date_line = 1;
} // namespace

// pages_ is held by reference, so the AnalysisPages object must outlive this page; rows_ stays
// empty until make_list fills it.
LogbookPage::LogbookPage(AnalysisPages &pages, const AnalysisOwners &owners) : pages_(pages), o_(owners) {}

// The picked entry's first line goes to the pages object, from which make_list later reads the
// search keys and words.
void LogbookPage::record_picked(qsizetype first) {
    pages_.logbook_entry_picked(first);
}

// Switches the sheet to the logbook kind with only the logbook item of the four menu items on,
// makes the pond selector usable and shows no record. It then builds the list and readies the
// sheet through prepare_sheet_of_list, so the list just built is not built again.
void LogbookPage::cmd_logbook_Click() {
    RecordSheet &s = o_.sheet;
    s.enter_kind(RecordKind::logbook);
    o_.menus.action(QStringLiteral("mnu_grille"))->setEnabled(false);
    o_.menus.action(QStringLiteral("mnu_tout_voir"))->setEnabled(false);
    o_.menus.action(QStringLiteral("mnu_logbook"))->setEnabled(true);
    o_.menus.action(QStringLiteral("mnu_analyse"))->setEnabled(false);
    PondSelector &ponds = o_.ponds;
    ponds.fill_if_empty();
    ponds.set_usable(true);
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::supprimer, false);
    o_.shown.show_record(0);
    logbook_log();
    prepare_sheet_of_list();
}

void LogbookPage::prepare_sheet() {
    // The sum of the amounts the page would list for the pond chosen, which the first tab
    // shows; the list keeps what it shows.
    pages_.set_somme_montants(0);
    // The ListBuild returned is dropped here. Only rows_ and the amount total that make_list
    // stores are wanted, and the list already shown keeps its content.
    make_list();
    prepare_sheet_of_list();
}

// The category box is refilled with the category texts in logbook_rows order and the first is
// picked. These are the texts cbo_tab1_2_Click matches back to a position. The subject boxes are
// emptied before the tabs are set and the display runs.
void LogbookPage::prepare_sheet_of_list() {
    RecordSheet &s = o_.sheet;
    SheetFieldSet &fields = s.fields();
    s.hide_chart();
    o_.photos.show_frame();
    fields.clear_field(u"cbo_tab1_4");
    fields.clear_field(u"cbo_tab1_2");
    for (int n : logbook_rows::category_texts)
        fields.add_entry(u"cbo_tab1_2", o_.texts.at(n));
    fields.choose_category(0);
    fields.clear_field(u"cbo_tab1_3");
    s.tabstrip_logbook();
    affichage_logbook();
}

ListBuild LogbookPage::make_list() {
    logbook_rows::Options o;
    o.pond = o_.ponds.text();
    o.all_ponds = o_.ponds.tous_les_étangs();
    o.period_days = pages_.période_logbook();
    o.today = QDate::currentDate();
    o.category_filter = pages_.filtre_logbook();
    // The six texts the category filter compares with come from the language texts, through
    // list_filters.
    for (int i = 0; i < 6; ++i)
        o.filter_categories[i] = o_.texts.at(list_filters::logbook_category_texts[i]);
    // Identical or similar applies only when that mode alone is on; both on or both off give the
    // normal build.
    o.mode = pages_.mode_identique() && !pages_.mode_semblable()   ? logbook_rows::Mode::identical
             : pages_.mode_semblable() && !pages_.mode_identique() ? logbook_rows::Mode::similar
                                                                   : logbook_rows::Mode::normal;
    o.key_category = pages_.clé_catégorie();
    o.key_subject = pages_.clé_sujet();
    o.words = pages_.mots_sujet();
    const RecordIndex &index = o_.records.index();
    // With all ponds chosen, the candidates are every logbook record of the index; otherwise they
    // are only those of the chosen pond.
    logbook_rows::Rows r = logbook_rows::build(o_.records.table_fiches(), o_.records.end(), o,
                                               o.all_ponds ? &index.of_kind(record_layout::logbook)
                                                           : &index.of_pond(record_layout::logbook, o.pond));
    rows_ = std::move(r.rows);
    // The pages object keeps the sum of the listed amounts, which replaces the 0 set before the
    // build.
    pages_.set_somme_montants(r.amount_total);

    QVector<QString> headers;
    for (int n : logbook_rows::header_texts(o.all_ponds))
        headers.append(o_.texts.at(n));
    ListBuild b;
    b.content = std::make_unique<analysis_lists::LogbookContent>(o_.records, headers, o.all_ponds);
    b.records = QVector<qsizetype>(rows_.begin(), rows_.end());
    b.count_column = logbook_rows::remarks_column - 1;
    // Sort column and direction come from the settings held for the logbook list.
    const SortPair pair = o_.settings.sort_pair(SortedList::logbook);
    b.sort_column = pair.column;
    b.descending = pair.descending;
    return b;
}

// The total is zeroed and the identical commands withdrawn before the build; make_list then stores
// the new total.
void LogbookPage::logbook_log() {
    pages_.set_somme_montants(0);
    pages_.withdraw_identical_commands();
    o_.list.show(make_list());
}

void LogbookPage::affichage_logbook() {
    o_.photos.set_nom_procédure(QStringLiteral("affichage logbook"));
    RecordSheet &s = o_.sheet;
    SheetFieldSet &fields = s.fields();
    // Index 0 means no entry: today's date, the prompts and the information text are shown, the
    // image is cleared and the record and print items are turned off.
    if (o_.shown.index_fiche() == 0) {
        fields.show_date(u"dtp_tab1_1", QDate::currentDate());
        fields.show_prompts(RecordKind::logbook);
        fields.show_remarks_as_prompt(o_.texts.at(113));
        fields.show_empty_link();
        fields.show_information(o_.texts.at(102));
        o_.photos.image_vide();
        o_.menus.action(QStringLiteral("mnu_fiche"))->setEnabled(false);
        o_.menus.action(QStringLiteral("mnu_imprimer"))->setEnabled(false);
        return;
    }
    const qsizetype first = o_.shown.index_fiche();
    {
        const QDate date = list_rows::read_date(o_.records.table_fiches(), first + date_line);
        // A line that holds no date shows today, never the date of the entry shown before, which
        // a Modify and Accept would store in this entry.
        fields.show_date(u"dtp_tab1_1", date.isValid() ? date : QDate::currentDate());
    }
    fields.show_stored_lines(RecordKind::logbook, first);
    const QString remarks = s.Remet_CR();
    // The header of header_length characters is dropped only when the text holds
    // record_codecs::chr251; a text without it is shown whole.
    fields.show_remarks(remarks.contains(record_codecs::chr251) ? remarks.mid(record_codecs::header_length)
                                                                : remarks);
    s.show_record_end(int(first), true);
}

void LogbookPage::cbo_tab1_2_Click() {
    SheetFieldSet &fields = o_.sheet.fields();
    // Outside logbook mode a click changes nothing.
    if (!o_.shown.mode_logbook()) return;
    fields.choose_category(fields.field_index(u"cbo_tab1_2"));
    fields.clear_field(u"cbo_tab1_3");
    const QString text = fields.field_text(u"cbo_tab1_2");
    int position = -1;
    for (int i = 0; i < int(logbook_rows::category_texts.size()); ++i) {
        if (o_.texts.at(logbook_rows::category_texts[i]) == text) {
            position = i;
            break;
        }
    }
    // A text that matches none of the category texts leaves position at -1 and the subject box
    // empty.
    if (position < 0) return;
    const QStringList subjects = logbook_rows::subject_suggestions(
        o_.records.table_fiches(), o_.records.end(), position, text, o_.ponds.text(), o_.texts.at(214));
    fields.add_entries(u"cbo_tab1_3", subjects);
    // subjects.value(0) gives an empty string when there are no suggestions, so the box then shows
    // nothing.
    fields.show_field(u"cbo_tab1_3", subjects.value(0));
}
