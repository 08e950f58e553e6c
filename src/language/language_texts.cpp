// Language files: loading the texts, the captions and public copies they give, and the
// language menus that choose the file of the next start.
#include "language/language_texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <iterator>

#include "language/core/language_file.h"
#include "language/language_country_dialog.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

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

LanguageTexts::LanguageTexts(const Owners &owners)
    : window_(owners.window), settings_(owners.settings), settings_file_(owners.settings_file),
      menus_(owners.menus), status_(owners.status) {}

LanguageTexts::~LanguageTexts() = default;

QString LanguageTexts::own(int number) const {
    return own_messages::text(number, own_messages::language_of_file(chemin_lng_));
}

QChar LanguageTexts::decimal_point() const {
    return language_file::decimal_point(own_messages::language_of_file(chemin_lng_));
}

QString LanguageTexts::own(const own_messages::Message &m) const {
    return own_messages::format(m, own_messages::language_of_file(chemin_lng_));
}

QString LanguageTexts::nom_paramètre(int k) const {
    return at(language_file::parameter_texts[std::clamp(k, 1, 12) - 1]);
}

void LanguageTexts::unload_dialog() {
    dialog1_.reset();
}

QString LanguageTexts::standard_language_path(int number) const {
    return shipped_language_file(language_file::standard_file_name(number));
}

QString LanguageTexts::relocated_language_file(const QString &path) const {
    const QString name = paths::file_name_of(path);
    QString found = paths::find_resource(name);
    // After a wrong file the line holds the bare language name, without its extension.
    if (found.isEmpty() && !name.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive))
        found = paths::find_resource(name + QStringLiteral(".lng"));
    return found;
}

void LanguageTexts::set_texts(QVector<QString> texts) {
    textes_lng_ = std::move(texts);
}

void LanguageTexts::set_text(int n, const QString &text) {
    if (textes_lng_.size() <= n) textes_lng_.resize(n + 1);
    textes_lng_[n] = text;
}

std::optional<StartupError> LanguageTexts::charge_lng() {
    if (chemin_lng_.isEmpty()) {
        chemin_lng_ = shipped_language_file(langue_défaut);
        settings_.set_saved(false);
        settings_file_.Sauve_ini();
    }

    language_file::Contents c = language_file::read(chemin_lng_);
    if (c.missing) {
        // A settings file from another machine, or an install that moved: the file is looked
        // for by its name among the shipped ones before the start gives up.
        const QString found = relocated_language_file(chemin_lng_);
        if (!found.isEmpty()) {
            chemin_lng_ = found;
            settings_.set_keeping_saved_state(SettingsLine::language_file, found);
            settings_.set_saved(false);
            settings_file_.Sauve_ini();
            c = language_file::read(chemin_lng_);
        }
    }
    if (c.missing) return StartupError{53, c.error};

    bool use_default = false;
    if (c.wrong_marker) {
        prompts::message(&window_, kWrongLanguageFile);
        prompts::beep();
        use_default = true;
    } else if (!c.ok) {
        // A folder, a device or a huge file named in the settings: the start goes on in French
        // rather than stopping at every start until the line is mended by hand.
        prompts::message(&window_, own(c.message) + QChar('\n') + own(own_messages::french_instead),
                         QString(), prompts::Icon::warning);
        prompts::beep();
        use_default = true;
    } else if (!c.complete()) {
        // Captions would be missing all over the window: the file is set aside like a wrong one.
        prompts::message(&window_,
                         own(language_file::incomplete_reason(c, chemin_lng_)) + QChar('\n') +
                             own(own_messages::french_instead),
                         QString(), prompts::Icon::warning);
        prompts::beep();
        use_default = true;
    }
    if (use_default) {
        chemin_lng_ = shipped_language_file(langue_défaut);
        c = language_file::read(chemin_lng_, false);
        settings_.set_keeping_saved_state(SettingsLine::language_file, langue_défaut);
        if (c.missing) return StartupError{53, c.error};
        if (!c.ok) return StartupError{75, c.error};
        if (!c.complete())
            return StartupError{9, QStringLiteral("Subscript out of range: ") +
                                       language_file::incomplete_reason(c, chemin_lng_).english()};
    }
    if (!c.short_lines.isEmpty()) {
        // Their texts stay empty; the user learns why some captions are blank.
        prompts::message(&window_, own(language_file::short_lines_reason(c, chemin_lng_)), QString(),
                         prompts::Icon::warning);
    }

    nom_fichier_lng_ = c.key;
    set_texts(std::move(c.texts));

    set_language_captions();
    install_qt_translations();
    status_.set_text(1, nom_fichier_lng_.toUpper());
    restore_view_check_marks();
    return {};
}

void LanguageTexts::install_qt_translations() {
    static const char *const codes[] = {"fr", "en", "de", "nl", "es", "it"};
    const int language = own_messages::language_of_file(chemin_lng_);
    if (qt_translator_) {
        QCoreApplication::removeTranslator(qt_translator_.get());
        qt_translator_.reset();
    }
    if (language == own_messages::english || language < 1 || language > 6) return;
    auto translator = std::make_unique<QTranslator>();
    // Without Qt's translations installed the dialogs stay in English, as before.
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(codes[language - 1]),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    qt_translator_ = std::move(translator);
}

void LanguageTexts::set_language_captions() {
    for (const MenuCaption &m : menu_captions) {
        if (QAction *a = menus_.action(QString::fromUtf8(m.menu))) a->setText(at(m.text));
    }
}

void LanguageTexts::restore_view_check_marks() {
    const bool tout = settings_.get(SettingsLine::show_all) == QStringLiteral("1");
    menus_.action(QStringLiteral("mnu_tout_voir"))->setChecked(tout);
    emit show_all_read(tout);

    emit view_menus_restored();
}

void LanguageTexts::fill_default_parameter_names() {
    if (settings_.get(SettingsLine::parameter_names) != settings_lines::unset &&
        !settings_.get(SettingsLine::parameter_names).isEmpty())
        return;
    settings_.set_keeping_saved_state(SettingsLine::parameter_names,
                                      language_file::default_parameter_names(textes_lng_));
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
}

void LanguageTexts::choose_standard_language(int number, const QString &word) {
    const QString path =
        paths::find_resource(language_file::standard_file_name(number) + QStringLiteral(".lng"));
    if (path.isEmpty()) {
        prompts::message(&window_,
                         own(own_messages::language_file_not_found).arg(standard_language_path(number)),
                         QString(), prompts::Icon::warning);
        return;
    }
    langue_choisie_ = word;
    chemin_lng_ = path;
    settings_.set_keeping_saved_state(SettingsLine::language_file, path);
    Message_langue();
}

void LanguageTexts::mnu_français_Click() {
    choose_standard_language(1, QStringLiteral("français"));
}
void LanguageTexts::mnu_english_Click() {
    choose_standard_language(2, QStringLiteral("anglais"));
}
void LanguageTexts::mnu_allemand_Click() {
    choose_standard_language(3, QStringLiteral("allemand"));
}
void LanguageTexts::mnu_néerlandais_Click() {
    choose_standard_language(4, QStringLiteral("nederlands"));
}
void LanguageTexts::mnu_espagnol_Click() {
    choose_standard_language(5, QStringLiteral("espanol"));
}
void LanguageTexts::mnu_italien_Click() {
    choose_standard_language(6, QStringLiteral("italien"));
}
void LanguageTexts::mnu_choisir_langue_Click() {
    Choisir_fichier_langue();
}

void LanguageTexts::Choisir_fichier_langue() {
    const QFileInfo current(chemin_lng_);
    const QString folder = current.exists() ? current.absolutePath() : paths::resource_folder();
    const QString chosen =
        prompts::open_file(&window_, at(1), folder, QStringLiteral("@QV Language file (*.lng)"));
    if (chosen.isEmpty()) return;
    // The path goes into the settings file, whose single-byte text cannot hold every character.
    if (!text_file::representable(chosen)) {
        prompts::message(&window_, own(own_messages::language_path_not_storable).arg(chosen), QString(),
                         prompts::Icon::warning);
        return;
    }
    // The path is kept as chosen: on this file system the case of its letters matters.
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
    Vérifier_fichier_langue(chosen);
}

void LanguageTexts::Vérifier_fichier_langue(const QString &chemin_choisi) {
    const language_file::Contents c = language_file::read(chemin_choisi);
    if (c.wrong_marker) {
        prompts::message(&window_, at(11));
        prompts::beep();
        return;
    }
    if (!c.ok) {
        // Gone or unreadable since it was chosen: the settings stay as they are.
        prompts::message(&window_, own(c.message), QString(), prompts::Icon::warning);
        return;
    }
    own_messages::Message problem = language_file::incomplete_reason(c, chemin_choisi);
    if (problem.isEmpty()) problem = language_file::short_lines_reason(c, chemin_choisi);
    if (!problem.isEmpty()) {
        prompts::message(&window_, at(11) + QChar('\n') + own(problem), QString(), prompts::Icon::warning);
        prompts::beep();
        return;
    }
    chemin_lng_ = chemin_choisi;
    settings_.set_keeping_saved_state(SettingsLine::language_file, chemin_choisi);
    langue_choisie_ = QStringLiteral("autre");
    Message_langue();
}

void LanguageTexts::Message_langue() {
    const int number = language_number(langue_choisie_);
    if (number != 0) {
        prompts::message(&window_, at(language_file::restart_text(number)));
        num_langue_ = number;
        settings_.set_keeping_saved_state(SettingsLine::language_code, QString::number(number));
    }
    settings_file_.copy_window_values_to_lines();
    // Written whether or not anything else changed; a failed write was reported and the
    // settings stay marked unsaved, so the next save tries again.
    settings_.set_saved(settings_file_.write_settings_file());
}
