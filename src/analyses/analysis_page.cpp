// The analysis page: its kind button, list, display and mini chart.
#include "analyses/analysis_page.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>
#include <QTimeEdit>
#include <QWidget>
#include <algorithm>

#include "analyses/analysis_lists.h"
#include "analyses/analysis_pages.h"
#include "analyses/core/analysis_rows.h"
#include "analyses/core/co2.h"
#include "analyses/core/list_rows.h"
#include "analyses/core/parameter_names.h"
#include "language/language_texts.h"
#include "platform/charts.h"
#include "platform/core/value_text.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/core/suggestions.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "widgets/menus.h"

namespace {
constexpr qsizetype time_line = 14, date_line = 15;

} // namespace

AnalysisPage::AnalysisPage(AnalysisPages &pages, const AnalysisOwners &owners) : pages_(pages), o_(owners) {}

void AnalysisPage::cmd_analyse_Click() {
    RecordSheet &s = o_.sheet;
    s.enter_kind(RecordKind::analysis);
    o_.menus.action(QStringLiteral("mnu_grille"))->setEnabled(true);
    o_.menus.action(QStringLiteral("mnu_tout_voir"))->setEnabled(true);
    o_.menus.action(QStringLiteral("mnu_logbook"))->setEnabled(false);
    o_.menus.action(QStringLiteral("mnu_analyse"))->setEnabled(true);
    pages_.withdraw_identical_commands();
    PondSelector &ponds = o_.ponds;
    ponds.fill_if_empty();
    ponds.set_usable(true);
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::supprimer, false);
    o_.shown.show_record(0);
    // The chart is drawn once, at the end, from this list: what comes between (suggestions, tabs,
    // date picker, photo box, empty sheet) changes neither the list nor the chart's data, and a
    // chart drawn here as well would be drawn over before any paint showed it.
    list_analyses();
    prepare_sheet_of_rows();
}

void AnalysisPage::prepare_sheet() {
    // The rows the page would list for the pond chosen, with their entries named and ticked
    // first, as the list's build makes them; the list keeps what it shows.
    pages_.afp();
    pages_.ini_filtre_afp();
    make_list();
    prepare_sheet_of_rows();
}

void AnalysisPage::prepare_sheet_of_rows() {
    RecordSheet &s = o_.sheet;
    SheetFieldSet &fields = s.fields();
    // The earlier values of both text fields in one pass over the pond's analyses, a record's line
    // decoded only when its bytes were not met before: a pass per field, decoding every line,
    // cost a keeper of many analyses a third of the click.
    const QList<const sheet_fields::Field *> suggesting = sheet_fields::suggesting(RecordKind::analysis);
    QVector<int> lines;
    for (const sheet_fields::Field *f : suggesting)
        lines.append(f->line);
    const QString pond = o_.ponds.text();
    const bool every_pond = o_.shown.mode_étang();
    const RecordIndex &index = o_.records.index();
    const QVector<QStringList> lists = suggestions::build_lines(
        o_.records.table_fiches(), o_.records.end(), record_layout::analysis, pond, every_pond, lines,
        o_.texts.textes_lng(),
        every_pond ? &index.of_kind(record_layout::analysis) : &index.of_pond(record_layout::analysis, pond));
    for (qsizetype k = 0; k < suggesting.size(); ++k)
        fields.suggest(QString::fromUtf8(suggesting.at(k)->name), lists.at(k));
    s.tabstrip_analyse();
    fields.show_date_picker(u"dtp_tab2_1");
    o_.photos.image_vide();
    affichage_analyse();
    affichage_graphique();
}

ListBuild AnalysisPage::make_list() {
    analysis_rows::Options o;
    o.pond = o_.ponds.text();
    o.all_ponds = o_.ponds.tous_les_étangs();
    o.period_years = pages_.période_analyses();
    o.current_year = pages_.année_courante();
    o.points = pages_.points();
    const RecordIndex &index = o_.records.index();
    analysis_rows::Rows r =
        analysis_rows::build(o_.records.table_fiches(), o_.records.end(), o,
                             o.all_ponds ? &index.of_kind(record_layout::analysis)
                                         : &index.of_pond(record_layout::analysis, o.pond));
    // The trailing blank of a date goes from the record itself; the data-saved state stays.
    for (qsizetype first : r.dates_to_trim) {
        QString date = o_.records.text(first + date_line);
        date.chop(1);
        o_.records.set_line(first + date_line, date);
    }
    rows_ = std::move(r.rows);

    std::array<QString, 4> first_four;
    const std::array<int, 4> texts = analysis_rows::header_texts(o.all_ponds);
    for (int i = 0; i < 4; ++i)
        first_four[i] = o_.texts.at(texts[i]);
    QStringList names;
    for (int n : parameter_names::language_texts)
        names.append(o_.texts.at(n));
    analysis_rows::CellOptions cells;
    cells.all_ponds = o.all_ponds;
    cells.co2 = co2::switch_on(o_.settings.get(SettingsLine::compute_co2));
    cells.markers = parameter_names::Markers{pages_.num_ph(), pages_.num_kh()};

    ListBuild b;
    b.content = std::make_unique<analysis_lists::AnalysisContent>(
        o_.records, analysis_lists::analysis_headers(first_four, names), cells);
    b.records = QVector<qsizetype>(rows_.begin(), rows_.end());
    b.count_column = analysis_rows::point_column - 1;
    b.sort_column = analysis_rows::date_column - 1;
    b.descending = true;
    b.has_sort_pair = false;
    // Newest first by date and time is the date column's order, descending.
    b.in_order = true;
    return b;
}

void AnalysisPage::analyse_log() {
    list_analyses();
    affichage_graphique();
}

void AnalysisPage::list_analyses() {
    pages_.afp();
    pages_.ini_filtre_afp();
    ListBuild b = make_list();
    listed_ = static_cast<const analysis_lists::AnalysisContent *>(b.content.get());
    listed_alive_ = listed_->alive();
    o_.list.show(std::move(b));
}

analysis_rows::Listed AnalysisPage::listed() const {
    analysis_rows::Listed l;
    if (listed_alive_.expired() || o_.list.content() != listed_) return l;
    l.table = &o_.records.table_fiches();
    l.order = o_.list.records_in_order();
    l.cells = listed_->cell_options();
    const RecordList &list = o_.list;
    l.cell = [&list](qsizetype first, int column) {
        const ListContent *content = list.content();
        return content ? content->cell(first, column) : QString();
    };
    return l;
}

void AnalysisPage::affichage_analyse() {
    RecordSheet &s = o_.sheet;
    SheetFieldSet &fields = s.fields();
    if (o_.shown.index_fiche() == 0) {
        fields.show_remarks_as_prompt(o_.texts.at(27));
        fields.show_prompts(RecordKind::analysis);
        fields.show_date(u"dtp_tab2_1", QDate::currentDate());
        fields.show_empty_link();
        fields.show_information(o_.texts.at(102));
        fields.show_time(QTime::currentTime());
        o_.menus.action(QStringLiteral("mnu_fiche"))->setEnabled(false);
        o_.menus.action(QStringLiteral("mnu_imprimer"))->setEnabled(false);
        return;
    }

    const qsizetype first = o_.shown.index_fiche();
    fields.show_remarks(s.Remet_CR().mid(record_codecs::header_length));
    {
        const QDate date = list_rows::read_date(o_.records.table_fiches(), first + date_line);
        // A line that holds no date shows today, never the date of the record shown before,
        // which a Modify and Accept would store in this record.
        fields.show_date(u"dtp_tab2_1", date.isValid() ? date : QDate::currentDate());
    }
    fields.show_stored_lines(RecordKind::analysis, first);

    QString time = o_.records.text(first + time_line);
    if (time.size() == 7) {
        // A one-digit hour gets its "0" in the record itself; the data-saved state stays.
        time.prepend(QChar('0'));
        o_.records.set_line(first + time_line, time);
    }
    {
        const QTime t(time.mid(0, 2).toInt(), time.mid(3, 2).toInt(), time.right(2).toInt());
        // A time out of range shows the current time, as the empty sheet does, never the time of
        // the record shown before.
        fields.show_time(t.isValid() ? t : QTime::currentTime());
    }
    for (int k = 1; k <= parameter_names::count; ++k) {
        const QString v = o_.records.text(first + parameter_names::record_line(k));
        fields.show_parameter(k, v.isEmpty() ? QStringLiteral("-") : v);
    }
    // The analysis page shows its chart where the other pages show photos.
    s.show_record_end(int(first), false);
}

void AnalysisPage::affichage_graphique() {
    QWidget *view = o_.sheet.fields().chart_frame();
    if (rows_.empty()) {
        view->setEnabled(false);
        view->hide();
        o_.photos.image_vide();
        return;
    }
    view->setEnabled(true);
    // A list that had no row hid the chart; a filter or an edit that brings rows back brings it
    // back with them, on the analysis page, whose every tab shows it.
    if (o_.shown.mode_analyse()) view->show();
    const std::array<QString, 3> series_names = {o_.texts.at(parameter_names::language_texts[0]),
                                                 o_.texts.at(parameter_names::language_texts[1]),
                                                 o_.texts.at(parameter_names::language_texts[2])};
    const analysis_rows::Chart data = analysis_rows::chart(o_.records.table_fiches(), rows_, series_names);

    charts::Lines lines;
    lines.title = o_.texts.at(151);
    lines.categories = data.labels;
    lines.last_row = std::max<int>(1, int(data.labels.size()) - 1);
    double top = 0, bottom = 0;
    for (int n = 0; n < 3; ++n) {
        charts::Line line{data.series[n], {}};
        line.points.reserve(qsizetype(data.values[n].size()));
        for (std::size_t i = 0; i < data.values[n].size(); ++i) {
            line.points.append(QPointF(double(i), data.values[n][i]));
            top = std::max(top, data.values[n][i]);
            bottom = std::min(bottom, data.values[n][i]);
        }
        lines.lines.append(line);
    }
    lines.lowest = bottom;
    lines.highest = top > bottom ? top : bottom + 1;
    charts::show_lines(view, lines);
}
