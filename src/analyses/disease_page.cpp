// The disease page: its kind button, list and display, and the treatment text's two forms.
#include "analyses/disease_page.h"

#include <QAction>
#include <QCheckBox>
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
#include "analyses/core/disease_rows.h"
#include "analyses/core/list_rows.h"
#include "language/language_texts.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "widgets/menus.h"

namespace {
// Offsets from a disease record's first line, the index that index_fiche gives, to the lines read
// here; a record whose first line is 120 has its date at 121, its treatment text at 133 and its
// tick line at 134.
constexpr qsizetype date_line = 1, start_line = 5, second_date_line = 6, third_date_line = 8,
                    treatment_line = 13, ticks_line = 14;

// Shows the given date in the named picker of the sheet's fields, or the current day when the date
// read from the record is not valid.
void set_date(RecordSheet &s, QStringView picker, const QDate &date) {
    // A line that holds no date shows today, never the date of the record shown before, which a
    // Modify and Accept would store in this record.
    s.fields().show_date(picker, date.isValid() ? date : QDate::currentDate());
}
} // namespace

// pages_ is held by reference, so the AnalysisPages object must outlive this page; rows_ stays
// empty until make_list fills it.
DiseasePage::DiseasePage(AnalysisPages &pages, const AnalysisOwners &owners) : pages_(pages), o_(owners) {}

// The order matters: show_record(0) comes before the list build and prepare_sheet, so that
// affichage_maladie, which prepare_sheet calls last, takes its no-record branch and shows prompts
// and today's dates.
void DiseasePage::cmd_maladie_Click() {
    RecordSheet &s = o_.sheet;
    s.enter_kind(RecordKind::disease);
    o_.menus.action(QStringLiteral("mnu_grille"))->setEnabled(false);
    o_.menus.action(QStringLiteral("mnu_tout_voir"))->setEnabled(true);
    o_.menus.action(QStringLiteral("mnu_logbook"))->setEnabled(false);
    o_.menus.action(QStringLiteral("mnu_analyse"))->setEnabled(false);
    pages_.withdraw_identical_commands();
    PondSelector &ponds = o_.ponds;
    ponds.fill_if_empty();
    ponds.set_usable(true);
    // Modify and Delete stay off while no record is shown.
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::supprimer, false);
    o_.shown.show_record(0);
    maladie_log();
    prepare_sheet();
}

void DiseasePage::prepare_sheet() {
    RecordSheet &s = o_.sheet;
    SheetFieldSet &fields = s.fields();
    s.hide_chart();
    o_.photos.show_frame();
    // The treatment text of the record shown before is cleared; affichage_maladie refills it only
    // when a stored record is shown and shows a prompt otherwise.
    fields.clear_tab4_text();
    fields.suggest(u"cbo_tab1_2", fields.Remplir_combo(3, 0, record_layout::fish), o_.texts.at(214));
    for (const sheet_fields::Field *f : sheet_fields::suggesting(RecordKind::disease))
        fields.suggest(QString::fromUtf8(f->name), fields.Remplir_combo(f->line, 0, record_layout::disease));
    s.tabstrip_maladie();
    affichage_maladie();
}

// Takes the disease records of the chosen pond, or of every pond when the selector asks for all,
// from the record index. It keeps their first lines in rows_ for rows() and returns them with the
// headers, content and stored sort, the header set depending on whether all ponds are listed.
ListBuild DiseasePage::make_list() {
    const bool all = o_.ponds.tous_les_étangs();
    const QString pond = o_.ponds.text();
    const RecordIndex &index = o_.records.index();
    rows_ = disease_rows::build(o_.records.table_fiches(), o_.records.end(), pond, all,
                                all ? &index.of_kind(record_layout::disease)
                                    : &index.of_pond(record_layout::disease, pond));
    QVector<QString> headers;
    for (int n : disease_rows::header_texts(all))
        headers.append(o_.texts.at(n));
    ListBuild b;
    b.content = std::make_unique<analysis_lists::DiseaseContent>(o_.records, headers, all);
    // The list gets its own vector of the indices, while rows_ keeps them for rows().
    b.records = QVector<qsizetype>(rows_.begin(), rows_.end());
    b.count_column = disease_rows::line3_column - 1;
    // Sort column and direction come from the settings held for the disease list.
    const SortPair pair = o_.settings.sort_pair(SortedList::diseases);
    b.sort_column = pair.column;
    b.descending = pair.descending;
    return b;
}

// Delete is turned off before the list is rebuilt and shown.
void DiseasePage::maladie_log() {
    o_.sheet.enable(RecordSheet::Button::supprimer, false);
    o_.list.show(make_list());
}

// With index 0, where no record is shown, the text is empty.
QString DiseasePage::Remet_cr_maladie() const {
    const int index = o_.shown.index_fiche();
    QString shown = index > 0 ? o_.records.text(index + treatment_line) : QString();
    // A stored break is "#" with the line feed that followed it; a "#" alone breaks the line too.
    shown.replace(QStringLiteral("#\n"), QStringLiteral("\n"));
    shown.replace(QChar('#'), QChar('\n'));
    return shown;
}

// Each line feed becomes "#" plus a line feed, so "a\nb" is stored as "a#\nb", which
// Remet_cr_maladie reads back as "a\nb".
QString DiseasePage::retire_cr_maladie() const {
    QString stored = o_.sheet.fields().tab4_text();
    // Earlier versions stored each break as "#" followed by its line feed.
    stored.replace(QChar('\n'), QStringLiteral("#\n"));
    return stored;
}

void DiseasePage::affichage_maladie() {
    o_.photos.set_nom_procédure(QStringLiteral("affichage maladie"));
    RecordSheet &s = o_.sheet;
    SheetFieldSet &fields = s.fields();
    // Index 0 means no record: the ticks are cleared and all four pickers show today. The
    // information text appears only while an addition is under way, and the record and print items
    // are turned off.
    if (o_.shown.index_fiche() == 0) {
        fields.show_disease_ticks(false, false);
        fields.show_remarks_prompt(o_.texts.at(27));
        fields.show_prompts(RecordKind::disease);
        for (QStringView picker : {u"dtp_tab1_1", u"dtp_tab2_1", u"dtp_tab2_2", u"dtp_tab2_3"})
            set_date(s, picker, QDate::currentDate());
        o_.photos.image_vide();
        if (o_.shown.ajout_en_cours()) fields.show_information(o_.texts.at(102));
        fields.show_empty_link();
        fields.show_tab4_prompt(o_.texts.at(213));
        o_.menus.action(QStringLiteral("mnu_fiche"))->setEnabled(false);
        o_.menus.action(QStringLiteral("mnu_imprimer"))->setEnabled(false);
        return;
    }
    const qsizetype first = o_.shown.index_fiche();
    const RecordTable &t = o_.records.table_fiches();
    // The first header_length characters of Remet_CR's text are always left out of the remarks
    // box.
    fields.show_remarks(s.Remet_CR().mid(record_codecs::header_length));
    set_date(s, u"dtp_tab1_1", list_rows::read_date(t, first + date_line));
    fields.show_stored_lines(RecordKind::disease, first);
    // An empty tick line becomes 0 in the record; the data-saved state stays.
    if (t.text(first + ticks_line).isEmpty()) o_.records.set_line(first + ticks_line, QStringLiteral("0"));
    // A value outside 0 to 3 ticks neither box, so no tick of the record shown before survives.
    const record_codecs::DiseaseTicks ticks = disease_rows::ticks(o_.records.table_fiches(), first);
    fields.show_disease_ticks(ticks.first, ticks.second);
    // The three treatment dates follow the same rule as the first tab's date, each read at its own
    // offset from the first line.
    set_date(s, u"dtp_tab2_1", list_rows::read_date(t, first + start_line));
    set_date(s, u"dtp_tab2_2", list_rows::read_date(t, first + second_date_line));
    set_date(s, u"dtp_tab2_3", list_rows::read_date(t, first + third_date_line));
    // The treatment text is shown in the box's form, with each stored "#" turned into a break.
    fields.show_tab4_text(Remet_cr_maladie());
    s.show_record_end(int(first), true);
}
