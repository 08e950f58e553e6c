// Reading and writing the settings file.
#include "window/frm_merovandilstek.h"

#include <QAction>

#include "language/core/country_list.h"
#include "platform/core/guid.h"
#include "platform/core/hosts.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"

using settings_lines::unset;

QString frm_merovandilstek::CreateGUID() const {
    return guid::create();
}

bool frm_merovandilstek::premier_démarrage_requis() const {
    const QString &pays = settings().get(SettingsLine::country);
    return pays == QStringLiteral("Non défini") || pays == unset || pays.isEmpty() ||
           settings().get(SettingsLine::language_file).isEmpty() ||
           !country_list::chosen(settings().get(SettingsLine::country_index), pays);
}

void frm_merovandilstek::charge_ini() {
    chemin_ini = paths::in_program_folder(settings_lines::file_name);
    settings().replace_all({});

    text_file::ReadResult r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    if (r.missing) {
        const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
        QString error;
        if (!text_file::write_lines(chemin_ini, fresh, &error, true)) throw StartupError{75, error};
        settings().set_saved(false);
        r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    }
    if (!r.ok) throw StartupError{r.missing ? 53 : 75, r.error};

    const int read = std::min<int>(r.lines.size(), nb_lignes_ini);
    for (int i = 1; i <= read; ++i)
        settings().set_keeping_saved_state(i, r.lines[i - 1]);
    if (read < nb_lignes_ini) {
        for (int i = read + 1; i <= nb_lignes_ini; ++i)
            settings().set_keeping_saved_state(i, unset);
        settings().set_saved(false);
        Sauve_ini();
    }

    // A line the program cannot do without that is not a whole number would stop every start:
    // it goes back to its new-file value, and the file is written with it.
    const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i) {
        if (!settings_lines::must_be_integer(i)) continue;
        const auto v = value_text::to_integer(settings().get(i));
        if (!v || (i == 1 && *v < 1)) {
            settings().set_keeping_saved_state(i, fresh[i - 1]);
            settings().set_saved(false);
            Sauve_ini();
        }
    }
    lignes_par_fiche =
        static_cast<int>(*value_text::to_integer(settings().get(SettingsLine::lines_per_record)));

    if (premier_démarrage_requis()) choix_pays();

    prix_kwh = settings().get(SettingsLine::kwh_price);
    records().set_chemin_qvr(settings().get(SettingsLine::data_file));
    fond_choisi = settings().get(SettingsLine::background);

    const bool file_open = !records().chemin_qvr().isEmpty();
    menu(QStringLiteral("mnu_export"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_import"))->setEnabled(true);

    settings().set_keeping_saved_state(SettingsLine::show_all,
                                       settings().get(SettingsLine::show_all).trimmed());

    période_logbook = static_cast<int>(*value_text::to_integer(settings().get(SettingsLine::logbook_period)));
    valeurs_chargées |= loaded_période_logbook;
    filtre_logbook =
        static_cast<int>(*value_text::to_integer(settings().get(SettingsLine::logbook_category)));
    valeurs_chargées |= loaded_filtre_logbook;

    const settings_lines::AdSetting ad =
        settings_lines::parse_ad_setting(settings().get(SettingsLine::advertisement));
    options_pub[1] = QString::number(ad.mode);
    code_pub = ad.mode;
    options_pub[2] = QString::number(ad.refresh);
    options_pub[3] = ad.address;
    valeurs_chargées |= loaded_options_pub;
    if (ad.refresh == 0) {
        options_pub[2] = QStringLiteral("10");
        settings().set_saved(false);
        Sauve_ini();
    }
    if (!options_pub[3].contains(QStringLiteral("pds-download"))) {
        options_pub[3] = hosts::counter_address();
        settings().set_saved(false);
        Sauve_ini();
    }

    for (int i = 1; i <= nb_lignes_ini; ++i) {
        if (settings_lines::repair_kind(i) == settings_lines::Repair::saved && settings().get(i) == unset) {
            settings().set_keeping_saved_state(i, settings_lines::repair_text(i));
            settings().set_saved(false);
            Sauve_ini();
        }
    }

    if (settings().get(SettingsLine::installation_guid) == unset ||
        settings().get(SettingsLine::installation_guid).isEmpty()) {
        settings().set_keeping_saved_state(SettingsLine::installation_guid, CreateGUID());
        settings().set_saved(false);
        Sauve_ini();
    }
    guid_stat = settings().get(SettingsLine::installation_guid);

    for (int i = 1; i <= nb_lignes_ini; ++i) {
        if (settings_lines::repair_kind(i) == settings_lines::Repair::in_memory && settings().get(i) == unset)
            settings().set_keeping_saved_state(i, settings_lines::repair_text(i));
    }
}

void frm_merovandilstek::copy_window_values_to_lines() {
    if (valeurs_chargées & loaded_chemin_lng)
        settings().set_keeping_saved_state(SettingsLine::language_file, chemin_lng);
    if (valeurs_chargées & loaded_période_logbook)
        settings().set_keeping_saved_state(SettingsLine::logbook_period, QString::number(période_logbook));
    if (valeurs_chargées & loaded_filtre_logbook)
        settings().set_keeping_saved_state(SettingsLine::logbook_category, QString::number(filtre_logbook));
    if (valeurs_chargées & loaded_options_pub) {
        settings_lines::AdSetting ad;
        ad.mode = static_cast<int>(value_text::val(options_pub[1]));
        ad.refresh = static_cast<int>(value_text::val(options_pub[2]));
        ad.address = options_pub[3];
        settings().set_keeping_saved_state(SettingsLine::advertisement,
                                           settings_lines::format_ad_setting(ad));
    }
    if (valeurs_chargées & loaded_période_analyses)
        settings().set_keeping_saved_state(SettingsLine::analysis_period, QString::number(période_analyses));
    if (valeurs_chargées & loaded_points) {
        for (int i = 1; i <= 5; ++i) {
            QAction *a = menu(QStringLiteral("mnu_afp%1").arg(i));
            settings().set_keeping_saved_state(
                21 + i, (a->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + a->text());
        }
    }
}

bool frm_merovandilstek::write_settings_file() {
    QStringList lines;
    lines.reserve(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i)
        lines.append(settings().get(i));
    QString error;
    // Owner-only: the file holds the proxy password.
    if (!text_file::write_lines(chemin_ini, lines, &error, true)) {
        prompts::message(this, error, QString(), prompts::Icon::warning);
        return false;
    }
    return true;
}

bool frm_merovandilstek::Sauve_ini() {
    if (settings().saved()) return true;
    copy_window_values_to_lines();
    if (!write_settings_file()) return false;
    settings().set_saved(true);
    return true;
}
