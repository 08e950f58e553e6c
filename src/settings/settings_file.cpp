// Reading and writing the settings file.
#include "window/frm_merovandilstek.h"

#include <QAction>

#include "platform/core/guid.h"
#include "platform/core/hosts.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "language/core/country_list.h"
#include "settings/core/settings_lines.h"

using settings_lines::unset;

QString frm_merovandilstek::CreateGUID() const { return guid::create(); }

bool frm_merovandilstek::premier_démarrage_requis() const {
    const QString &pays = lignes_ini[9];
    return pays == QStringLiteral("Non défini") || pays == unset || pays.isEmpty() ||
           lignes_ini[2].isEmpty() || !country_list::chosen(lignes_ini[29], pays);
}

void frm_merovandilstek::charge_ini() {
    chemin_ini = paths::in_program_folder(settings_lines::file_name);
    lignes_ini = QVector<QString>(nb_lignes_ini + 1);

    text_file::ReadResult r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    if (r.missing) {
        const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
        QString error;
        if (!text_file::write_lines(chemin_ini, fresh, &error, true))
            throw StartupError{75, error};
        ini_sauvegardé = false;
        r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    }
    if (!r.ok)
        throw StartupError{r.missing ? 53 : 75, r.error};

    const int read = std::min<int>(r.lines.size(), nb_lignes_ini);
    for (int i = 1; i <= read; ++i)
        lignes_ini[i] = r.lines[i - 1];
    if (read < nb_lignes_ini) {
        for (int i = read + 1; i <= nb_lignes_ini; ++i)
            lignes_ini[i] = unset;
        ini_sauvegardé = false;
        Sauve_ini();
    }

    // A line the program cannot do without that is not a whole number would stop every start:
    // it goes back to its new-file value, and the file is written with it.
    const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i) {
        if (!settings_lines::must_be_integer(i))
            continue;
        const auto v = value_text::to_integer(lignes_ini[i]);
        if (!v || (i == 1 && *v < 1)) {
            lignes_ini[i] = fresh[i - 1];
            ini_sauvegardé = false;
            Sauve_ini();
        }
    }
    lignes_par_fiche = static_cast<int>(*value_text::to_integer(lignes_ini[1]));

    if (premier_démarrage_requis()) choix_pays();

    prix_kwh = lignes_ini[3];
    chemin_qvr = lignes_ini[4];
    fond_choisi = lignes_ini[11];

    const bool file_open = !chemin_qvr.isEmpty();
    menu(QStringLiteral("mnu_export"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_import"))->setEnabled(true);

    lignes_ini[5] = lignes_ini[5].trimmed();

    période_logbook = static_cast<int>(*value_text::to_integer(lignes_ini[6]));
    valeurs_chargées |= loaded_période_logbook;
    filtre_logbook = static_cast<int>(*value_text::to_integer(lignes_ini[7]));
    valeurs_chargées |= loaded_filtre_logbook;

    const settings_lines::AdSetting ad = settings_lines::parse_ad_setting(lignes_ini[8]);
    options_pub[1] = QString::number(ad.mode);
    code_pub = ad.mode;
    options_pub[2] = QString::number(ad.refresh);
    options_pub[3] = ad.address;
    valeurs_chargées |= loaded_options_pub;
    if (ad.refresh == 0) {
        options_pub[2] = QStringLiteral("10");
        ini_sauvegardé = false;
        Sauve_ini();
    }
    if (!options_pub[3].contains(QStringLiteral("pds-download"))) {
        options_pub[3] = hosts::counter_address();
        ini_sauvegardé = false;
        Sauve_ini();
    }

    for (int i = 1; i <= nb_lignes_ini; ++i) {
        if (settings_lines::repair_kind(i) == settings_lines::Repair::saved && lignes_ini[i] == unset) {
            lignes_ini[i] = settings_lines::repair_text(i);
            ini_sauvegardé = false;
            Sauve_ini();
        }
    }

    if (lignes_ini[27] == unset || lignes_ini[27].isEmpty()) {
        lignes_ini[27] = CreateGUID();
        ini_sauvegardé = false;
        Sauve_ini();
    }
    guid_stat = lignes_ini[27];

    for (int i = 1; i <= nb_lignes_ini; ++i) {
        if (settings_lines::repair_kind(i) == settings_lines::Repair::in_memory && lignes_ini[i] == unset)
            lignes_ini[i] = settings_lines::repair_text(i);
    }
}

void frm_merovandilstek::copy_window_values_to_lines() {
    if (valeurs_chargées & loaded_chemin_lng)
        lignes_ini[2] = chemin_lng;
    if (valeurs_chargées & loaded_période_logbook)
        lignes_ini[6] = QString::number(période_logbook);
    if (valeurs_chargées & loaded_filtre_logbook)
        lignes_ini[7] = QString::number(filtre_logbook);
    if (valeurs_chargées & loaded_options_pub) {
        settings_lines::AdSetting ad;
        ad.mode = static_cast<int>(value_text::val(options_pub[1]));
        ad.refresh = static_cast<int>(value_text::val(options_pub[2]));
        ad.address = options_pub[3];
        lignes_ini[8] = settings_lines::format_ad_setting(ad);
    }
    if (valeurs_chargées & loaded_période_analyses)
        lignes_ini[21] = QString::number(période_analyses);
    if (valeurs_chargées & loaded_points) {
        for (int i = 1; i <= 5; ++i) {
            QAction *a = menu(QStringLiteral("mnu_afp%1").arg(i));
            lignes_ini[21 + i] = (a->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + a->text();
        }
    }
}

bool frm_merovandilstek::write_settings_file() {
    QStringList lines;
    lines.reserve(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i)
        lines.append(lignes_ini[i]);
    QString error;
    // Owner-only: the file holds the proxy password.
    if (!text_file::write_lines(chemin_ini, lines, &error, true)) {
        prompts::message(this, error, QString(), prompts::Icon::warning);
        return false;
    }
    return true;
}

bool frm_merovandilstek::Sauve_ini() {
    if (ini_sauvegardé)
        return true;
    copy_window_values_to_lines();
    if (!write_settings_file())
        return false;
    ini_sauvegardé = true;
    return true;
}
