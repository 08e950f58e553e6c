// Language files: loading the texts, the captions and public copies they give, and the
// language menus that choose the file of the next start.
#include "window/frm_merovandilstek.h"

#include <QAction>
#include <QFileInfo>
#include <iterator>

#include "language/core/language_file.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"

namespace {

// Its wording (spelling included) is what users of earlier versions have always seen.
const QString kWrongLanguageFile = QStringLiteral("Wrong language file") + QChar('\n') +
                                   QStringLiteral("French will be choosen as default language");

// Menu entries of the main window and the text each one shows, in the order they are set.
struct MenuCaption {
    const char *menu;
    int text;
};
const MenuCaption menu_captions[] = {
    {"mnu_fichiers", 4},
    {"mnu_nouveau", 5},
    {"mnu_langue", 6},
    {"mnu_français", 7},
    {"mnu_english", 8},
    {"mnu_néerlandais", 245},
    {"mnu_allemand", 231},
    {"mnu_espagnol", 249},
    {"mnu_italien", 306},
    {"mnu_choisir_langue", 9},
    {"mnu_charger", 16},
    {"mnu_quitter", 240},
    {"mnu_enregistrer_sous", 18},
    {"mnu_enregistrer", 101},
    {"mnu_affichage", 155},
    {"mnu_tout_voir", 156},
    {"mnu_historique", 236},
    {"mnu_historique_a", 236},
    {"mnu_logbook", 163},
    {"mnu_1mois", 176},
    {"mnu_6mois", 177},
    {"mnu_1ans", 178},
    {"mnu_5ans", 179},
    {"mnu_pas_de_filtre", 175},
    {"mnu_filtre", 235},
    {"mnu_filtre_a", 235},
    {"mnu_filtre_pas_de_filtre", 195},
    {"mnu_filtre_poissons", 114},
    {"mnu_filtre_plantes", 115},
    {"mnu_filtre_matériel", 116},
    {"mnu_filtre_analyse", 94},
    {"mnu_filtre_étang", 118},
    {"mnu_filtre_autre", 117},
    {"mnu_copy_tag", 250},
    {"mnu_copie_fiche", 251},
    {"mnu_send_mail", 252},
    {"mnu_fiche", 253},
    {"mnu_fiche_identique", 255},
    {"mnu_fiche_semblable", 256},
    {"mnu_analyse", 94},
    {"mnu_pas_filtre_a", 195},
    {"mnu_1an_a", 178},
    {"mnu_2ans_a", 260},
    {"mnu_3ans_a", 261},
    {"mnu_imprimer", 263},
    {"mnu_option", 254},
    {"mnu_rechercher", 264},
    {"mnu_aide", 265},
    {"mnu_help", 265},
    {"mnu_a_propos", 293},
    {"mnu_iks", 274},
    {"mnu_imp_fiche", 253},
    {"mnu_grille", 315},
    {"mnu_zh_login", 307},
    {"mnu_zh_manager", 308},
};

// The copies other windows read, and the text each one holds.
struct PublicCopy {
    QString frm_merovandilstek::*member;
    int text;
};
using W = frm_merovandilstek;
const PublicCopy public_copies[] = {
    {&W::lng_4, 4},     {&W::lng_5, 5},     {&W::lng_13, 13},   {&W::lng_16, 16},   {&W::lng_18, 18},
    {&W::lng_42, 42},   {&W::lng_43, 43},   {&W::lng_44, 44},   {&W::lng_45, 45},   {&W::lng_94, 94},
    {&W::lng_101, 101}, {&W::lng_266, 266}, {&W::lng_267, 267}, {&W::lng_268, 268}, {&W::lng_269, 269},
    {&W::lng_270, 270}, {&W::lng_271, 271}, {&W::lng_272, 272}, {&W::lng_273, 273}, {&W::lng_275, 275},
    {&W::lng_276, 276}, {&W::lng_278, 278}, {&W::lng_279, 279}, {&W::lng_280, 280}, {&W::lng_281, 281},
    {&W::lng_282, 282}, {&W::lng_283, 283}, {&W::lng_284, 284}, {&W::lng_285, 285}, {&W::lng_286, 286},
    {&W::lng_287, 287}, {&W::lng_288, 288}, {&W::lng_289, 289}, {&W::lng_290, 290}, {&W::lng_291, 291},
    {&W::lng_292, 292}, {&W::lng_294, 294}, {&W::lng_295, 295}, {&W::lng_296, 296}, {&W::lng_297, 297},
    {&W::lng_298, 298}, {&W::lng_299, 299}, {&W::lng_300, 300}, {&W::lng_301, 301}, {&W::lng_302, 302},
    {&W::lng_303, 303}, {&W::lng_304, 304}, {&W::lng_313, 313}, {&W::lng_314, 314}, {&W::lng_318, 318},
    {&W::lng_319, 319}, {&W::lng_322, 322}, {&W::lng_323, 323}, {&W::lng_277, 277},
};
static_assert(std::size(public_copies) == 54);

QString W::*const parameter_names[12] = {
    &W::nom_paramètre_1, &W::nom_paramètre_2,  &W::nom_paramètre_3,  &W::nom_paramètre_4,
    &W::nom_paramètre_5, &W::nom_paramètre_6,  &W::nom_paramètre_7,  &W::nom_paramètre_8,
    &W::nom_paramètre_9, &W::nom_paramètre_10, &W::nom_paramètre_11, &W::nom_paramètre_12,
};

// The menu entries of the logbook period and category, and of the analysis period, in the
// order of the values they stand for.
const int logbook_periods[] = {0, 30, 180, 360, 1800};
const char *const logbook_period_menus[] = {"mnu_pas_de_filtre", "mnu_1mois", "mnu_6mois", "mnu_1ans",
                                            "mnu_5ans"};
const char *const logbook_category_menus[] = {
    "mnu_filtre_pas_de_filtre", "mnu_filtre_poissons", "mnu_filtre_plantes", "mnu_filtre_matériel",
    "mnu_filtre_analyse",       "mnu_filtre_étang",    "mnu_filtre_autre"};
const char *const analysis_period_menus[] = {"mnu_pas_filtre_a", "mnu_1an_a", "mnu_2ans_a", "mnu_3ans_a"};

// The language number a menu word stands for; a file of the user's own counts as English.
int language_number(const QString &word) {
    static const char *const words[] = {"français",   "anglais", "allemand",
                                        "nederlands", "espanol", "italien"};
    for (int i = 0; i < 6; ++i) {
        if (word == QString::fromUtf8(words[i])) return i + 1;
    }
    return word == QStringLiteral("autre") ? 2 : 0;
}

QString shipped_language_file(const QString &name) {
    const QString file = name + QStringLiteral(".lng");
    const QString found = paths::find_resource(file);
    return found.isEmpty() ? paths::in_resource_folder(file) : found;
}

} // namespace

QString &frm_merovandilstek::nom_paramètre(int k) {
    return this->*parameter_names[std::clamp(k, 1, 12) - 1];
}

QString frm_merovandilstek::standard_language_path(int number) const {
    return shipped_language_file(language_file::standard_file_name(number));
}

QString frm_merovandilstek::relocated_language_file(const QString &path) const {
    const QString name = paths::file_name_of(path);
    QString found = paths::find_resource(name);
    // After a wrong file the line holds the bare language name, without its extension.
    if (found.isEmpty() && !name.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive))
        found = paths::find_resource(name + QStringLiteral(".lng"));
    return found;
}

std::optional<StartupError> frm_merovandilstek::charge_lng() {
    if (chemin_lng.isEmpty()) {
        chemin_lng = shipped_language_file(langue_défaut);
        settings().set_saved(false);
        settings_file().Sauve_ini();
    }

    language_file::Contents c = language_file::read(chemin_lng);
    if (c.missing) {
        // A settings file from another machine, or an install that moved: the file is looked
        // for by its name among the shipped ones before the start gives up.
        const QString found = relocated_language_file(chemin_lng);
        if (!found.isEmpty()) {
            chemin_lng = found;
            settings().set_keeping_saved_state(SettingsLine::language_file, found);
            settings().set_saved(false);
            settings_file().Sauve_ini();
            c = language_file::read(chemin_lng);
        }
    }
    if (c.missing) return StartupError{53, c.error};

    bool use_default = false;
    if (c.wrong_marker) {
        prompts::message(this, kWrongLanguageFile);
        prompts::beep();
        use_default = true;
    } else if (!c.ok) {
        // A folder, a device or a huge file named in the settings: the start goes on in French
        // rather than stopping at every start until the line is mended by hand.
        prompts::message(this, c.error + QChar('\n') + QStringLiteral("French is used instead."), QString(),
                         prompts::Icon::warning);
        prompts::beep();
        use_default = true;
    } else if (!c.complete()) {
        // Captions would be missing all over the window: the file is set aside like a wrong one.
        prompts::message(this,
                         language_file::incomplete_reason(c, chemin_lng) + QChar('\n') +
                             QStringLiteral("French is used instead."),
                         QString(), prompts::Icon::warning);
        prompts::beep();
        use_default = true;
    }
    if (use_default) {
        chemin_lng = shipped_language_file(langue_défaut);
        c = language_file::read(chemin_lng, false);
        settings().set_keeping_saved_state(SettingsLine::language_file, langue_défaut);
        if (c.missing) return StartupError{53, c.error};
        if (!c.ok) return StartupError{75, c.error};
        if (!c.complete())
            return StartupError{9, QStringLiteral("Subscript out of range: ") +
                                       language_file::incomplete_reason(c, chemin_lng)};
    }
    if (!c.short_lines.isEmpty()) {
        // Their texts stay empty; the user learns why some captions are blank.
        prompts::message(this, language_file::short_lines_reason(c, chemin_lng), QString(),
                         prompts::Icon::warning);
    }

    nom_fichier_lng = c.key;
    textes_lng = c.texts;

    set_language_captions();
    StatusBar1->set_text(1, nom_fichier_lng.toUpper());
    restore_view_check_marks();
    return {};
}

void frm_merovandilstek::set_language_captions() {
    for (const MenuCaption &m : menu_captions) {
        if (QAction *a = menu(QString::fromUtf8(m.menu))) a->setText(textes_lng.value(m.text));
    }
    for (const PublicCopy &p : public_copies)
        this->*p.member = textes_lng.value(p.text);
    for (int k = 1; k <= 12; ++k)
        nom_paramètre(k) = textes_lng.value(language_file::parameter_texts[k - 1]);
}

void frm_merovandilstek::restore_view_check_marks() {
    const bool tout = settings().get(SettingsLine::show_all) == QStringLiteral("1");
    menu(QStringLiteral("mnu_tout_voir"))->setChecked(tout);
    tout_voir = tout;

    const double période = value_text::val(settings().get(SettingsLine::logbook_period).trimmed());
    for (std::size_t i = 0; i < std::size(logbook_periods); ++i) {
        if (période != logbook_periods[i]) continue;
        période_logbook = logbook_periods[i];
        for (std::size_t j = 0; j < std::size(logbook_period_menus); ++j)
            menu(QString::fromUtf8(logbook_period_menus[j]))->setChecked(i == j);
    }

    const double catégorie = value_text::val(settings().get(SettingsLine::logbook_category).trimmed());
    for (int i = 0; i <= 6; ++i) {
        if (catégorie != i) continue;
        filtre_logbook = i;
        for (int j = 0; j <= 6; ++j)
            menu(QString::fromUtf8(logbook_category_menus[j]))->setChecked(i == j);
    }

    const double années = value_text::val(settings().get(SettingsLine::analysis_period));
    for (int i = 0; i <= 3; ++i) {
        if (années != i) continue;
        période_analyses = i;
        menu(QString::fromUtf8(analysis_period_menus[i]))->setChecked(true);
    }
    settings_file().valeurs_chargées |= loaded_période_analyses;
}

void frm_merovandilstek::fill_default_parameter_names() {
    if (settings().get(SettingsLine::parameter_names) != settings_lines::unset &&
        !settings().get(SettingsLine::parameter_names).isEmpty())
        return;
    settings().set_keeping_saved_state(SettingsLine::parameter_names,
                                       language_file::default_parameter_names(textes_lng));
    settings().set_saved(false);
    settings_file().Sauve_ini();
}

void frm_merovandilstek::choose_standard_language(int number, const QString &word) {
    const QString path =
        paths::find_resource(language_file::standard_file_name(number) + QStringLiteral(".lng"));
    if (path.isEmpty()) {
        prompts::message(
            this,
            QStringLiteral("The language file \"%1\" cannot be found; the language stays as it is.")
                .arg(standard_language_path(number)),
            QString(), prompts::Icon::warning);
        return;
    }
    langue_choisie = word;
    chemin_lng = path;
    settings().set_keeping_saved_state(SettingsLine::language_file, path);
    Message_langue();
}

void frm_merovandilstek::mnu_français_Click() {
    choose_standard_language(1, QStringLiteral("français"));
}
void frm_merovandilstek::mnu_english_Click() {
    choose_standard_language(2, QStringLiteral("anglais"));
}
void frm_merovandilstek::mnu_allemand_Click() {
    choose_standard_language(3, QStringLiteral("allemand"));
}
void frm_merovandilstek::mnu_néerlandais_Click() {
    choose_standard_language(4, QStringLiteral("nederlands"));
}
void frm_merovandilstek::mnu_espagnol_Click() {
    choose_standard_language(5, QStringLiteral("espanol"));
}
void frm_merovandilstek::mnu_italien_Click() {
    choose_standard_language(6, QStringLiteral("italien"));
}
void frm_merovandilstek::mnu_choisir_langue_Click() {
    Choisir_fichier_langue();
}

void frm_merovandilstek::Choisir_fichier_langue() {
    const QFileInfo current(chemin_lng);
    const QString folder = current.exists() ? current.absolutePath() : paths::resource_folder();
    const QString chosen =
        prompts::open_file(this, textes_lng.value(1), folder, QStringLiteral("@QV Language file (*.lng)"));
    if (chosen.isEmpty()) return;
    // The path goes into the settings file, whose single-byte text cannot hold every character.
    if (!text_file::representable(chosen)) {
        prompts::message(this,
                         QStringLiteral("The path \"%1\" holds a character the settings file cannot keep; "
                                        "rename or move the language file and choose it again.")
                             .arg(chosen),
                         QString(), prompts::Icon::warning);
        return;
    }
    // The path is kept as chosen: on this file system the case of its letters matters.
    settings().set_saved(false);
    settings_file().Sauve_ini();
    Vérifier_fichier_langue(chosen);
}

void frm_merovandilstek::Vérifier_fichier_langue(const QString &chemin_choisi) {
    const language_file::Contents c = language_file::read(chemin_choisi);
    if (c.wrong_marker) {
        prompts::message(this, textes_lng.value(11));
        prompts::beep();
        return;
    }
    if (!c.ok) {
        // Gone or unreadable since it was chosen: the settings stay as they are.
        prompts::message(this, c.error, QString(), prompts::Icon::warning);
        return;
    }
    QString problem = language_file::incomplete_reason(c, chemin_choisi);
    if (problem.isEmpty()) problem = language_file::short_lines_reason(c, chemin_choisi);
    if (!problem.isEmpty()) {
        prompts::message(this, textes_lng.value(11) + QChar('\n') + problem, QString(),
                         prompts::Icon::warning);
        prompts::beep();
        return;
    }
    chemin_lng = chemin_choisi;
    settings().set_keeping_saved_state(SettingsLine::language_file, chemin_choisi);
    langue_choisie = QStringLiteral("autre");
    Message_langue();
}

void frm_merovandilstek::Message_langue() {
    const int number = language_number(langue_choisie);
    if (number != 0) {
        prompts::message(this, textes_lng.value(language_file::restart_text(number)));
        num_langue = number;
        settings().set_keeping_saved_state(SettingsLine::language_code, QString::number(number));
    }
    settings_file().copy_window_values_to_lines();
    // Written whether or not anything else changed; a failed write was reported and the
    // settings stay marked unsaved, so the next save tries again.
    settings().set_saved(settings_file().write_settings_file());
}
