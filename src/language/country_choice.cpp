// The first-start choice of country and language.
#include "language/language_texts.h"

#include <QLineEdit>

#include "language/core/country_list.h"
#include "language/core/language_file.h"
#include "language/language_country_dialog.h"
#include "platform/core/paths.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"

Dialog1 *LanguageTexts::dialog1() {
    if (!dialog1_) dialog1_ = std::make_unique<Dialog1>(*this, window());
    return dialog1_.get();
}

bool LanguageTexts::premier_démarrage_requis() const {
    const QString &pays = settings().get(SettingsLine::country);
    return pays == QStringLiteral("Non défini") || pays == settings_lines::unset || pays.isEmpty() ||
           settings().get(SettingsLine::language_file).isEmpty() ||
           !country_list::chosen(settings().get(SettingsLine::country_index), pays);
}

void LanguageTexts::choix_pays() {
    QString nom_fichier;
    do {
        Dialog1 *d = dialog1();
        d->setWindowTitle(QStringLiteral("Language selection"));
        d->montrer();
        if (num_langue_ >= 1 && num_langue_ <= language_file::language_count)
            nom_fichier = language_file::standard_file_name(num_langue_);
        if (d->résultat_dialog() == QStringLiteral("OK")) {
            settings().set_keeping_saved_state(SettingsLine::country, d->pays());
            // The shipped file as it is really named; without a language only ".lng" is left.
            const QString file = nom_fichier + QStringLiteral(".lng");
            const QString found = nom_fichier.isEmpty() ? QString() : paths::find_resource(file);
            settings().set_keeping_saved_state(SettingsLine::language_file,
                                               found.isEmpty() ? paths::in_resource_folder(file) : found);
            settings().set_keeping_saved_state(SettingsLine::country_index, QString::number(num_pays_));
            settings().set_keeping_saved_state(SettingsLine::language_code, QString::number(num_langue_));
        }
    } while (settings().get(SettingsLine::country).isEmpty() ||
             settings().get(SettingsLine::language_file).isEmpty() || nom_fichier.isEmpty());
    settings().set_saved(false);
    settings_file().Sauve_ini();
}
