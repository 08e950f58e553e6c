// The analysis page: its kind button, list, display and mini chart.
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
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "window/frm_merovandilstek.h"

namespace {
constexpr qsizetype time_line = 14, date_line = 15;

} // namespace

AnalysisPage::AnalysisPage(frm_merovandilstek &w) : w_(w) {}

void AnalysisPage::cmd_analyse_Click() {
    RecordSheet &s = w_.sheet();
    s.enter_kind(RecordKind::analysis);
    AnalysisPages &pages = w_.analysis_pages();
    w_.menu(QStringLiteral("mnu_grille"))->setEnabled(true);
    w_.menu(QStringLiteral("mnu_tout_voir"))->setEnabled(true);
    w_.menu(QStringLiteral("mnu_logbook"))->setEnabled(false);
    w_.menu(QStringLiteral("mnu_analyse"))->setEnabled(true);
    pages.withdraw_identical_commands();
    PondSelector &ponds = w_.pond_selector();
    ponds.fill_if_empty();
    ponds.set_usable(true);
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::supprimer, false);
    w_.shown().show_record(0);
    // The chart is drawn once, at the end, from this list: what comes between (suggestions, tabs,
    // date picker, photo box, empty sheet) changes neither the list nor the chart's data, and a
    // chart drawn here as well would be drawn over before any paint showed it.
    list_analyses();
    s.suggest(u"cbo_tab1_2", s.Remplir_combo(16, 0, record_layout::analysis));
    s.suggest(u"cbo_tab1_3", s.Remplir_combo(17, 0, record_layout::analysis));
    s.tabstrip_analyse();
    s.show_date_picker(u"dtp_tab2_1");
    w_.photos().image_vide();
    affichage_analyse();
    affichage_graphique();
}

ListBuild AnalysisPage::make_list() {
    RecordSheet &s = w_.sheet();
    AnalysisPages &pages = w_.analysis_pages();
    analysis_rows::Options o;
    o.pond = w_.pond_selector().text();
    o.all_ponds = s.tous_les_étangs();
    o.period_years = w_.analysis_pages().période_analyses();
    o.current_year = w_.analysis_pages().année_courante();
    o.points = pages.points();
    const RecordIndex &index = w_.records().index();
    analysis_rows::Rows r =
        analysis_rows::build(w_.records().table_fiches(), w_.records().end(), o,
                             o.all_ponds ? &index.of_kind(record_layout::analysis)
                                         : &index.of_pond(record_layout::analysis, o.pond));
    // The trailing blank of a date goes from the record itself; the data-saved state stays.
    for (qsizetype first : r.dates_to_trim) {
        QString date = w_.records().text(first + date_line);
        date.chop(1);
        w_.records().set_line(first + date_line, date);
    }
    rows_ = std::move(r.rows);

    std::array<QString, 4> first_four;
    const std::array<int, 4> texts = analysis_rows::header_texts(o.all_ponds);
    for (int i = 0; i < 4; ++i)
        first_four[i] = w_.texts().at(texts[i]);
    QStringList names;
    for (int n : parameter_names::language_texts)
        names.append(w_.texts().at(n));
    analysis_rows::CellOptions cells;
    cells.all_ponds = o.all_ponds;
    cells.co2 = co2::switch_on(w_.settings().get(SettingsLine::compute_co2));
    cells.markers = parameter_names::Markers{pages.num_ph(), pages.num_kh()};

    ListBuild b;
    b.content = std::make_unique<analysis_lists::AnalysisContent>(
        w_.records(), analysis_lists::analysis_headers(first_four, names), cells);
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
    AnalysisPages &pages = w_.analysis_pages();
    pages.afp();
    pages.ini_filtre_afp();
    w_.list().show(make_list());
}

void AnalysisPage::affichage_analyse() {
    RecordSheet &s = w_.sheet();
    if (w_.shown().index_fiche() == 0) {
        s.show_remarks(w_.texts().at(27));
        s.show_prompts(RecordKind::analysis);
        s.show_date(u"dtp_tab2_1", QDate::currentDate());
        s.show_empty_link();
        s.show_information(w_.texts().at(102));
        s.show_time(QTime::currentTime());
        w_.menu(QStringLiteral("mnu_fiche"))->setEnabled(false);
        w_.menu(QStringLiteral("mnu_imprimer"))->setEnabled(false);
        return;
    }

    const qsizetype first = w_.shown().index_fiche();
    s.show_remarks(s.Remet_CR().mid(record_codecs::header_length));
    {
        const QDate date = list_rows::read_date(w_.records().table_fiches(), first + date_line);
        // A line that holds no date shows today, never the date of the record shown before,
        // which a Modify and Accept would store in this record.
        s.show_date(u"dtp_tab2_1", date.isValid() ? date : QDate::currentDate());
    }
    s.show_stored_lines(RecordKind::analysis, first);

    QString time = w_.records().text(first + time_line);
    if (time.size() == 7) {
        // A one-digit hour gets its "0" in the record itself; the data-saved state stays.
        time.prepend(QChar('0'));
        w_.records().set_line(first + time_line, time);
    }
    {
        const QTime t(time.mid(0, 2).toInt(), time.mid(3, 2).toInt(), time.right(2).toInt());
        // A time out of range shows the current time, as the empty sheet does, never the time of
        // the record shown before.
        s.show_time(t.isValid() ? t : QTime::currentTime());
    }
    for (int k = 1; k <= parameter_names::count; ++k) {
        const QString v = w_.records().text(first + parameter_names::record_line(k));
        s.show_parameter(k, v.isEmpty() ? QStringLiteral("-") : v);
    }
    // The analysis page shows its chart where the other pages show photos.
    s.show_record_end(int(first), false);
}

void AnalysisPage::affichage_graphique() {
    QWidget *view = w_.sheet().chart_frame();
    if (rows_.empty()) {
        view->setEnabled(false);
        view->hide();
        w_.photos().image_vide();
        return;
    }
    view->setEnabled(true);
    // A list that had no row hid the chart; a filter or an edit that brings rows back brings it
    // back with them, on the analysis page, whose every tab shows it.
    if (w_.shown().mode_analyse()) view->show();
    const std::array<QString, 3> series_names = {w_.texts().at(parameter_names::language_texts[0]),
                                                 w_.texts().at(parameter_names::language_texts[1]),
                                                 w_.texts().at(parameter_names::language_texts[2])};
    const analysis_rows::Chart data = analysis_rows::chart(w_.records().table_fiches(), rows_, series_names);

    charts::Lines lines;
    lines.title = w_.texts().at(151);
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
