// The part of the analysis, logbook and disease pages: the filters of their lists, the
// parameter names, the subject words and the wiring of their buttons and menus.
#include "analyses/analysis_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/analysis_page.h"
#include "analyses/core/filters.h"
#include "analyses/core/parameter_names.h"
#include "analyses/disease_page.h"
#include "analyses/logbook_page.h"
#include "language/language_texts.h"
#include "platform/core/value_text.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/colour.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

namespace {

constexpr QChar tab = QChar(9);

// The menus of each filter group, in the order of their values.
const char *const analysis_period_menus[] = {"mnu_pas_filtre_a", "mnu_1an_a", "mnu_2ans_a", "mnu_3ans_a"};
const char *const logbook_period_menus[] = {"mnu_pas_de_filtre", "mnu_1mois", "mnu_6mois", "mnu_1ans",
                                            "mnu_5ans"};
const char *const logbook_category_menus[] = {
    "mnu_filtre_pas_de_filtre", "mnu_filtre_poissons", "mnu_filtre_plantes", "mnu_filtre_matériel",
    "mnu_filtre_analyse",       "mnu_filtre_étang",    "mnu_filtre_autre"};

// Settings line 28 cut into twelve names: eleven cut at the next TAB, the twelfth the whole rest.
// A line with fewer TABs leaves the names it does not reach empty.
std::array<QString, 13> split_names(const QString &line) {
    std::array<QString, 13> names;
    QString rest = line;
    for (int k = 1; k <= 11; ++k) {
        const qsizetype p = rest.indexOf(tab);
        if (p < 0) {
            names[k] = rest;
            rest.clear();
            continue;
        }
        names[k] = rest.left(p);
        rest = rest.mid(p + 1);
    }
    names[12] = rest;
    return names;
}

} // namespace

AnalysisPages::AnalysisPages(const Owners &o)
    : settings_(o.settings), settings_file_(o.settings_file), texts_(o.texts), records_(o.records),
      shown_(o.shown), status_(o.status), menus_(o.menus), idle_(o.idle), window_(o.window), sheet_(o.sheet),
      list_(o.list), ponds_(o.ponds), analysis_(std::make_unique<AnalysisPage>(*this, o)),
      logbook_(std::make_unique<LogbookPage>(*this, o)), disease_(std::make_unique<DiseasePage>(*this, o)) {
    mots_sujet_.fill(QString(subject_words::filler));
}

AnalysisPages::~AnalysisPages() = default;

void AnalysisPages::set_markers(int ph, int kh) {
    num_ph_ = ph;
    num_kh_ = kh;
}

void AnalysisPages::set_frame_hooks(FrameHooks hooks) {
    frame_ = std::move(hooks);
}

void AnalysisPages::connect_pages() {
    // Every kind button leaves the identical and similar logbook modes.
    QObject::connect(&shown_, &ShownRecord::kind_entered, &window_,
                     [this] { mode_identique_ = mode_semblable_ = false; });
    RecordSheet &s = sheet_;
    s.on_click(RecordSheet::Button::analyse, [this] { analysis_->cmd_analyse_Click(); });
    s.on_click(RecordSheet::Button::logbook, [this] { logbook_->cmd_logbook_Click(); });
    s.on_click(RecordSheet::Button::maladie, [this] { disease_->cmd_maladie_Click(); });
    s.on_click(RecordSheet::Button::identique, [this] { cmd_identique_Click(); });
    s.on_click(RecordSheet::Button::semblable, [this] { cmd_semblable_Click(); });
    QObject::connect(menus_.action(QStringLiteral("mnu_fiche_identique")), &QAction::triggered, &window_,
                     [this] { mnu_fiche_identique_Click(); });
    QObject::connect(menus_.action(QStringLiteral("mnu_fiche_semblable")), &QAction::triggered, &window_,
                     [this] { mnu_fiche_semblable_Click(); });
    s.fields().on_field_chosen(u"cbo_tab1_2", [this] { logbook_->cbo_tab1_2_Click(); });
    // The sampling-point entries start as the menu was designed, until the chosen pond's points
    // name them.
    for (int k = 1; k <= sampling_points::entries; ++k)
        filters_.points[k - 1] = {afp_menu(k)->text(), afp_menu(k)->isChecked()};

    // A checkable menu entry ticks or unticks itself before its handler runs; the handlers decide
    // the tick themselves, from the state the user saw.
    auto on_menu = [this](const char *name, std::function<void()> handler) {
        QAction *a = menus_.action(QString::fromUtf8(name));
        QObject::connect(a, &QAction::triggered, &window_, [a, handler] {
            a->setChecked(!a->isChecked());
            handler();
        });
    };
    for (int i = 0; i < 4; ++i)
        on_menu(analysis_period_menus[i],
                [this, i] { analysis_period_Click(list_filters::analysis_periods[i]); });
    for (int i = 0; i < 5; ++i)
        on_menu(logbook_period_menus[i],
                [this, i] { logbook_period_Click(list_filters::logbook_periods[i]); });
    for (int i = 0; i < 7; ++i)
        on_menu(logbook_category_menus[i], [this, i] { logbook_category_Click(i); });
    for (int k = 1; k <= sampling_points::entries; ++k) {
        const QByteArray name = QStringLiteral("mnu_afp%1").arg(k).toUtf8();
        QAction *a = menus_.action(QString::fromUtf8(name));
        QObject::connect(a, &QAction::triggered, &window_, [this, a, k] {
            a->setChecked(!a->isChecked());
            mnu_afp_Click(k);
        });
    }
    on_menu("mnu_tout_voir", [this] { mnu_tout_voir_Click(); });
}

analysis_rows::Listed AnalysisPages::listed_analyses() const {
    analysis_rows::Listed l = analysis_->listed();
    l.names = nom_paramètre_;
    return l;
}

// ------------------------------------------------------------------------------------- parameter names

void AnalysisPages::set_option_boxes(OptionBoxes boxes) {
    option_boxes_ = std::move(boxes);
}

QStringList AnalysisPages::missing_hooks() const {
    const OptionBoxes &b = option_boxes_;
    return hooks::unset(frame_.page, b.words_ticked, b.show_word, b.show_parameter_name);
}

void AnalysisPages::nom_paramètres() {
    const std::array<QString, 13> names = split_names(settings_.get(SettingsLine::parameter_names));
    for (int k = 1; k <= parameter_names::count; ++k) {
        texts_.set_text(parameter_names::language_texts[k - 1], names[k]);
        // Writing the box runs its change handling at once, as the user's typing would.
        option_boxes_.show_parameter_name(k, names[k]);
    }
    for (int k = 1; k <= parameter_names::count; ++k)
        nom_paramètre_[k] = texts_.at(parameter_names::language_texts[k - 1]);
}

// ------------------------------------------------------------------------------------- filters

QAction *AnalysisPages::afp_menu(int k) const {
    return menus_.action(QStringLiteral("mnu_afp%1").arg(k));
}

void AnalysisPages::show_logbook_period() {
    for (std::size_t i = 0; i < std::size(logbook_period_menus); ++i)
        menus_.action(QString::fromUtf8(logbook_period_menus[i]))
            ->setChecked(list_filters::logbook_periods[i] == filters_.logbook_period);
}

void AnalysisPages::show_logbook_category() {
    for (int i = 0; i < int(std::size(logbook_category_menus)); ++i)
        menus_.action(QString::fromUtf8(logbook_category_menus[i]))
            ->setChecked(i == filters_.logbook_category);
}

void AnalysisPages::show_analysis_period() {
    for (std::size_t i = 0; i < std::size(analysis_period_menus); ++i)
        menus_.action(QString::fromUtf8(analysis_period_menus[i]))
            ->setChecked(list_filters::analysis_periods[i] == filters_.analysis_period);
}

void AnalysisPages::show_show_all() {
    menus_.action(QStringLiteral("mnu_tout_voir"))->setChecked(filters_.show_all);
}

void AnalysisPages::test_filtre() {
    status_.set_text(5, list_filters::indicator_text(filters_, texts_.at(174)));
}

void AnalysisPages::afp() {
    std::vector<qsizetype> trim;
    const QString pond = ponds_.text();
    const sampling_points::Captions captions = sampling_points::collect(
        records_.table_fiches(), records_.end(), pond, filters_.analysis_period, année_courante_, &trim,
        &records_.index().of_pond(record_layout::analysis, pond));
    // The trailing blank goes from the record itself; the data-saved state stays as it is.
    for (qsizetype first : trim) {
        const qsizetype line = first + 15;
        QString date = records_.text(line);
        date.chop(1);
        records_.set_line(line, date);
    }
    for (int k = 1; k <= sampling_points::entries; ++k) {
        filters_.points[k - 1].caption = captions[k - 1];
        afp_menu(k)->setText(captions[k - 1]);
    }
}

void AnalysisPages::ini_filtre_afp() {
    sampling_points::Captions captions;
    QStringList lines;
    for (int k = 1; k <= sampling_points::entries; ++k) {
        captions[k - 1] = filters_.points[k - 1].caption;
        lines.append(settings_.get(sampling_point_line(k)));
    }
    filters_.points = sampling_points::restore(captions, lines);
    for (int k = 1; k <= sampling_points::entries; ++k)
        afp_menu(k)->setChecked(filters_.points[k - 1].ticked);
    test_filtre();
}

void AnalysisPages::save_settings() {
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
}

void AnalysisPages::mnu_afp_Click(int k) {
    sampling_points::Entry &entry = filters_.points[k - 1];
    entry = sampling_points::click(entry);
    afp_menu(k)->setChecked(entry.ticked);
    settings_.set(sampling_point_line(k), sampling_points::settings_line(entry));
    save_settings();
    test_filtre();
    analysis_->analyse_log();
}

void AnalysisPages::analysis_period_Click(int period) {
    filters_.analysis_period = period;
    save_settings();
    show_analysis_period();
    test_filtre();
    shown_.show_record(0);
    analysis_->analyse_log();
}

void AnalysisPages::logbook_period_Click(int days) {
    filters_.logbook_period = days;
    save_settings();
    show_logbook_period();
    test_filtre();
    shown_.show_record(0);
    logbook_->logbook_log();
}

void AnalysisPages::logbook_category_Click(int filter) {
    filters_.logbook_category = filter;
    save_settings();
    show_logbook_category();
    test_filtre();
    shown_.show_record(0);
    logbook_->logbook_log();
}

void AnalysisPages::restore_filters() {
    const double période = value_text::val(settings_.get(SettingsLine::logbook_period).trimmed());
    for (int days : list_filters::logbook_periods) {
        if (période != days) continue;
        filters_.logbook_period = days;
        show_logbook_period();
    }

    const double catégorie = value_text::val(settings_.get(SettingsLine::logbook_category).trimmed());
    for (int i = 0; i < int(std::size(logbook_category_menus)); ++i) {
        if (catégorie != i) continue;
        filters_.logbook_category = i;
        show_logbook_category();
    }

    const double années = value_text::val(settings_.get(SettingsLine::analysis_period));
    for (int years : list_filters::analysis_periods) {
        if (années != years) continue;
        filters_.analysis_period = years;
        show_analysis_period();
    }
    settings_file_.mark_loaded(loaded_période_analyses);
}

void AnalysisPages::set_show_all(bool all) {
    filters_.show_all = all;
    list_.set_show_all(all);
    show_show_all();
}

void AnalysisPages::mnu_tout_voir_Click() {
    filters_.show_all = !filters_.show_all;
    list_.set_show_all(filters_.show_all);
    show_show_all();
    settings_.set(SettingsLine::show_all, filters_.show_all ? QStringLiteral("1") : QStringLiteral("0"));
    save_settings();
    test_filtre();
    const RecordKind kinds[] = {RecordKind::fish, RecordKind::plant, RecordKind::equipment};
    const bool shown[] = {shown_.mode_poisson(), shown_.mode_plante(), shown_.mode_matériel()};
    for (int i = 0; i < 3; ++i) {
        KindPage *page = frame_.page(kinds[i]);
        if (!shown[i] || !page) continue;
        shown_.show_record(0);
        page->build_list();
    }
}

// ------------------------------------------------------------------------------------- identical and similar

void AnalysisPages::Coupe_sujet() {
    const int index = shown_.index_fiche();
    clé_catégorie_ = index > 0 ? records_.text(index + 2) : QString();
    clé_sujet_ = index > 0 ? records_.text(index + 3) : QString();
    const std::array<bool, subject_words::count> ticked = option_boxes_.words_ticked();
    const subject_words::Result r = subject_words::coupe(clé_sujet_, ticked);
    mots_sujet_ = r.words;
    for (int k = 0; k < subject_words::count; ++k)
        option_boxes_.show_word(k, r.captions[k]);
    // The keys are read again from a current record only while the list holds a row; otherwise
    // the subject key keeps what the cut left of it, and the identical search compares with that
    // until the keys are set again.
    if (index == 0 || list_.row_count() == 0) clé_sujet_ = r.rest;
}

void AnalysisPages::withdraw_identical_commands() {
    menus_.action(QStringLiteral("mnu_fiche_identique"))->setEnabled(false);
    menus_.action(QStringLiteral("mnu_fiche_semblable"))->setEnabled(false);
    sheet_.show_search_buttons(false);
}

void AnalysisPages::logbook_entry_picked(qsizetype first) {
    // The list's click offers the identical and similar commands; the keys are this part's.
    clé_catégorie_ = records_.text(first + 2);
    clé_sujet_ = records_.text(first + 3);
    // The words follow the pick, so the similar command and the word boxes show the picked
    // entry's words.
    Coupe_sujet();
}

void AnalysisPages::mnu_fiche_identique_Click() {
    // The logbook list takes the place of the list shown, the search's too, as at the logbook
    // button: the search ends, the button is marked, and the slide show of the entry left stops,
    // which would otherwise go on over the empty sheet and keep the idle view away.
    sheet_.enter_kind(RecordKind::logbook);
    mode_identique_ = true;
    mode_semblable_ = false;
    logbook_->logbook_log();
    shown_.show_record(0);
    logbook_->affichage_logbook();
}

void AnalysisPages::mnu_fiche_semblable_Click() {
    sheet_.enter_kind(RecordKind::logbook);
    mode_semblable_ = true;
    mode_identique_ = false;
    Coupe_sujet();
    logbook_->logbook_log();
    shown_.show_record(0);
    logbook_->affichage_logbook();
}

void AnalysisPages::cmd_identique_Click() {
    idle_.restart();
    mnu_fiche_identique_Click();
}

void AnalysisPages::cmd_semblable_Click() {
    idle_.restart();
    mnu_fiche_semblable_Click();
}
