// The part of the analysis, logbook and disease pages: the filters of their lists, the
// parameter names, the subject words and the wiring of their buttons and menus.
#include "analyses/analysis_pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/core/filters.h"
#include "analyses/core/parameter_names.h"
#include "language/language_texts.h"
#include "platform/core/value_text.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/colour.h"
#include "window/frm_merovandilstek.h"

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

AnalysisPages::AnalysisPages(frm_merovandilstek &w)
    : w_(w), analysis_(std::make_unique<AnalysisPage>(w)), logbook_(std::make_unique<LogbookPage>(w)),
      disease_(std::make_unique<DiseasePage>(w)) {
    mots_sujet_.fill(QString(subject_words::filler));
}

AnalysisPages::~AnalysisPages() = default;

void AnalysisPages::set_markers(int ph, int kh) {
    num_ph_ = ph;
    num_kh_ = kh;
}

void AnalysisPages::connect_pages() {
    w_.set_page(RecordKind::analysis, analysis_.get());
    w_.set_page(RecordKind::logbook, logbook_.get());
    w_.set_page(RecordKind::disease, disease_.get());
    // Every kind button leaves the identical and similar logbook modes.
    QObject::connect(&w_.shown(), &ShownRecord::kind_entered, &w_,
                     [this] { mode_identique_ = mode_semblable_ = false; });
    RecordSheet &s = w_.sheet();
    s.on_click(RecordSheet::Button::analyse, [this] { analysis_->cmd_analyse_Click(); });
    s.on_click(RecordSheet::Button::logbook, [this] { logbook_->cmd_logbook_Click(); });
    s.on_click(RecordSheet::Button::maladie, [this] { disease_->cmd_maladie_Click(); });
    s.on_click(RecordSheet::Button::identique, [this] { cmd_identique_Click(); });
    s.on_click(RecordSheet::Button::semblable, [this] { cmd_semblable_Click(); });
    QObject::connect(w_.menu(QStringLiteral("mnu_fiche_identique")), &QAction::triggered, &w_,
                     [this] { mnu_fiche_identique_Click(); });
    QObject::connect(w_.menu(QStringLiteral("mnu_fiche_semblable")), &QAction::triggered, &w_,
                     [this] { mnu_fiche_semblable_Click(); });
    s.on_field_chosen(u"cbo_tab1_2", [this] { logbook_->cbo_tab1_2_Click(); });

    // A checkable menu entry ticks or unticks itself before its handler runs; the handlers decide
    // the tick themselves, from the state the user saw.
    auto on_menu = [this](const char *name, std::function<void()> handler) {
        QAction *a = w_.menu(QString::fromUtf8(name));
        QObject::connect(a, &QAction::triggered, &w_, [a, handler] {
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
        QAction *a = w_.menu(QString::fromUtf8(name));
        QObject::connect(a, &QAction::triggered, &w_, [this, a, k] {
            a->setChecked(!a->isChecked());
            mnu_afp_Click(k);
        });
    }
    on_menu("mnu_tout_voir", [this] { mnu_tout_voir_Click(); });
}

// ------------------------------------------------------------------------------------- parameter names

void AnalysisPages::set_option_boxes(OptionBoxes boxes) {
    option_boxes_ = std::move(boxes);
}

void AnalysisPages::nom_paramètres() {
    const std::array<QString, 13> names = split_names(w_.settings().get(SettingsLine::parameter_names));
    for (int k = 1; k <= parameter_names::count; ++k) {
        w_.texts().set_text(parameter_names::language_texts[k - 1], names[k]);
        // Writing the box runs its change handling at once, as the user's typing would.
        if (option_boxes_.show_parameter_name) option_boxes_.show_parameter_name(k, names[k]);
    }
    for (int k = 1; k <= parameter_names::count; ++k)
        nom_paramètre_[k] = w_.texts().at(parameter_names::language_texts[k - 1]);
}

// ------------------------------------------------------------------------------------- filters

QAction *AnalysisPages::afp_menu(int k) const {
    return w_.menu(QStringLiteral("mnu_afp%1").arg(k));
}

sampling_points::Entries AnalysisPages::points() const {
    sampling_points::Entries e;
    for (int k = 1; k <= sampling_points::entries; ++k) {
        e[k - 1].caption = afp_menu(k)->text();
        e[k - 1].ticked = afp_menu(k)->isChecked();
    }
    return e;
}

void AnalysisPages::test_filtre() {
    list_filters::State state;
    state.show_all = w_.list().tout_voir();
    state.logbook_period = période_logbook_;
    state.logbook_category = filtre_logbook_;
    state.analysis_period = période_analyses_;
    state.points = points();
    w_.StatusBar1()->set_text(5, list_filters::indicator_text(state, w_.texts().at(174)));
}

void AnalysisPages::afp() {
    std::vector<qsizetype> trim;
    const QString pond = w_.pond_selector().text();
    const sampling_points::Captions captions = sampling_points::collect(
        w_.records().table_fiches(), w_.records().end(), pond, période_analyses_, année_courante_, &trim,
        &w_.records().index().of_pond(record_layout::analysis, pond));
    // The trailing blank goes from the record itself; the data-saved state stays as it is.
    for (qsizetype first : trim) {
        const qsizetype line = first + 15;
        QString date = w_.records().text(line);
        date.chop(1);
        w_.records().set_line(line, date);
    }
    for (int k = 1; k <= sampling_points::entries; ++k)
        afp_menu(k)->setText(captions[k - 1]);
}

void AnalysisPages::ini_filtre_afp() {
    sampling_points::Captions captions;
    QStringList lines;
    for (int k = 1; k <= sampling_points::entries; ++k) {
        captions[k - 1] = afp_menu(k)->text();
        lines.append(w_.settings().get(21 + k));
    }
    const sampling_points::Entries e = sampling_points::restore(captions, lines);
    for (int k = 1; k <= sampling_points::entries; ++k)
        afp_menu(k)->setChecked(e[k - 1].ticked);
    test_filtre();
}

void AnalysisPages::save_settings() {
    w_.settings().set_saved(false);
    w_.settings_file().Sauve_ini();
}

void AnalysisPages::mnu_afp_Click(int k) {
    QAction *a = afp_menu(k);
    const sampling_points::Entry now = sampling_points::click({a->text(), a->isChecked()});
    a->setChecked(now.ticked);
    w_.settings().set(21 + k, sampling_points::settings_line(now));
    save_settings();
    test_filtre();
    analysis_->analyse_log();
}

void AnalysisPages::analysis_period_Click(int period) {
    période_analyses_ = period;
    save_settings();
    for (std::size_t i = 0; i < std::size(analysis_period_menus); ++i)
        w_.menu(QString::fromUtf8(analysis_period_menus[i]))
            ->setChecked(list_filters::analysis_periods[i] == period);
    test_filtre();
    w_.shown().show_record(0);
    analysis_->analyse_log();
}

void AnalysisPages::logbook_period_Click(int days) {
    période_logbook_ = days;
    save_settings();
    for (std::size_t i = 0; i < std::size(logbook_period_menus); ++i)
        w_.menu(QString::fromUtf8(logbook_period_menus[i]))
            ->setChecked(list_filters::logbook_periods[i] == days);
    test_filtre();
    w_.shown().show_record(0);
    logbook_->logbook_log();
}

void AnalysisPages::logbook_category_Click(int filter) {
    filtre_logbook_ = filter;
    save_settings();
    for (int i = 0; i < int(std::size(logbook_category_menus)); ++i)
        w_.menu(QString::fromUtf8(logbook_category_menus[i]))->setChecked(i == filter);
    test_filtre();
    w_.shown().show_record(0);
    logbook_->logbook_log();
}

void AnalysisPages::restore_filters() {
    const double période = value_text::val(w_.settings().get(SettingsLine::logbook_period).trimmed());
    for (std::size_t i = 0; i < std::size(logbook_period_menus); ++i) {
        if (période != list_filters::logbook_periods[i]) continue;
        période_logbook_ = list_filters::logbook_periods[i];
        for (std::size_t j = 0; j < std::size(logbook_period_menus); ++j)
            w_.menu(QString::fromUtf8(logbook_period_menus[j]))->setChecked(i == j);
    }

    const double catégorie = value_text::val(w_.settings().get(SettingsLine::logbook_category).trimmed());
    for (int i = 0; i < int(std::size(logbook_category_menus)); ++i) {
        if (catégorie != i) continue;
        filtre_logbook_ = i;
        for (int j = 0; j < int(std::size(logbook_category_menus)); ++j)
            w_.menu(QString::fromUtf8(logbook_category_menus[j]))->setChecked(i == j);
    }

    const double années = value_text::val(w_.settings().get(SettingsLine::analysis_period));
    for (int i = 0; i < int(std::size(analysis_period_menus)); ++i) {
        if (années != i) continue;
        période_analyses_ = i;
        w_.menu(QString::fromUtf8(analysis_period_menus[i]))->setChecked(true);
    }
    w_.settings_file().mark_loaded(loaded_période_analyses);
}

void AnalysisPages::mnu_tout_voir_Click() {
    QAction *a = w_.menu(QStringLiteral("mnu_tout_voir"));
    const bool now = !a->isChecked();
    w_.list().set_show_all(now);
    a->setChecked(now);
    w_.settings().set(SettingsLine::show_all, now ? QStringLiteral("1") : QStringLiteral("0"));
    save_settings();
    test_filtre();
    const RecordKind kinds[] = {RecordKind::fish, RecordKind::plant, RecordKind::equipment};
    const bool shown[] = {w_.shown().mode_poisson(), w_.shown().mode_plante(), w_.shown().mode_matériel()};
    for (int i = 0; i < 3; ++i) {
        if (!shown[i] || !w_.page(kinds[i])) continue;
        w_.shown().show_record(0);
        w_.page(kinds[i])->build_list();
    }
}

// ------------------------------------------------------------------------------------- identical and similar

void AnalysisPages::Coupe_sujet() {
    const int index = w_.shown().index_fiche();
    clé_catégorie_ = index > 0 ? w_.records().text(index + 2) : QString();
    clé_sujet_ = index > 0 ? w_.records().text(index + 3) : QString();
    const std::array<bool, subject_words::count> ticked =
        option_boxes_.words_ticked ? option_boxes_.words_ticked() : std::array<bool, subject_words::count>{};
    const subject_words::Result r = subject_words::coupe(clé_sujet_, ticked);
    mots_sujet_ = r.words;
    if (option_boxes_.show_word) {
        for (int k = 0; k < subject_words::count; ++k)
            option_boxes_.show_word(k, r.captions[k]);
    }
    // The keys are read again from a current record only while the list holds a row; otherwise
    // the subject key keeps what the cut left of it, and the identical search compares with that
    // until the keys are set again.
    if (index == 0 || w_.list().row_count() == 0) clé_sujet_ = r.rest;
}

void AnalysisPages::withdraw_identical_commands() {
    w_.menu(QStringLiteral("mnu_fiche_identique"))->setEnabled(false);
    w_.menu(QStringLiteral("mnu_fiche_semblable"))->setEnabled(false);
    w_.sheet().show_search_buttons(false);
}

void AnalysisPages::logbook_entry_picked(qsizetype first) {
    w_.menu(QStringLiteral("mnu_fiche_identique"))->setEnabled(true);
    w_.menu(QStringLiteral("mnu_fiche_semblable"))->setEnabled(true);
    w_.sheet().show_search_buttons(true);
    clé_catégorie_ = w_.records().text(first + 2);
    clé_sujet_ = w_.records().text(first + 3);
    // The words follow the pick, so the similar command and the word boxes show the picked
    // entry's words.
    Coupe_sujet();
}

void AnalysisPages::mnu_fiche_identique_Click() {
    mode_identique_ = true;
    mode_semblable_ = false;
    logbook_->logbook_log();
    w_.shown().show_record(0);
    logbook_->affichage_logbook();
}

void AnalysisPages::mnu_fiche_semblable_Click() {
    mode_semblable_ = true;
    mode_identique_ = false;
    Coupe_sujet();
    logbook_->logbook_log();
    w_.shown().show_record(0);
    logbook_->affichage_logbook();
}

void AnalysisPages::cmd_identique_Click() {
    w_.idle_countdown().restart();
    mnu_fiche_identique_Click();
}

void AnalysisPages::cmd_semblable_Click() {
    w_.idle_countdown().restart();
    mnu_fiche_semblable_Click();
}
