// Reading and writing the settings file.
#include "window/frm_merovandilstek.h"

#include <QAction>
#include <QFile>
#include <algorithm>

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
    const FailureReports::Scope one_message_per_file(reported_failures);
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

    // The file holds the proxy password: whoever made it readable to others, from now on only
    // its owner reads it.
    const QFile::Permissions perms = QFile::permissions(chemin_ini);
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (perms & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        QFile::setPermissions(chemin_ini, perms & owner);

    auto take = [this](const QStringList &lines) {
        for (int i = 1; i <= nb_lignes_ini && i <= lines.size(); ++i)
            settings().set_keeping_saved_state(i, lines[i - 1]);
    };
    auto current = [this] {
        QStringList lines;
        for (int i = 1; i <= nb_lignes_ini; ++i)
            lines.append(settings().get(i));
        return lines;
    };

    // Short files are padded, and a line whose number the program cannot take goes back to its
    // new-file value: a file may never stop the start-up.
    const settings_lines::Repaired read = settings_lines::read(r.lines, nb_lignes_ini);
    take(read.file);
    if (read.save) {
        settings().set_saved(false);
        Sauve_ini();
    }
    lignes_par_fiche =
        static_cast<int>(value_text::to_integer(settings().get(SettingsLine::lines_per_record)).value_or(20));

    if (premier_démarrage_requis()) choix_pays();

    prix_kwh = settings().get(SettingsLine::kwh_price);
    records().set_chemin_qvr(settings().get(SettingsLine::data_file));
    fond_choisi = settings().get(SettingsLine::background);

    const bool file_open = !records().chemin_qvr().isEmpty();
    menu(QStringLiteral("mnu_export"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_import"))->setEnabled(true);

    const settings_lines::Repaired rest = settings_lines::complete(current(), CreateGUID());
    take(rest.file);

    période_logbook =
        static_cast<int>(value_text::to_integer(settings().get(SettingsLine::logbook_period)).value_or(360));
    valeurs_chargées |= loaded_période_logbook;
    filtre_logbook =
        static_cast<int>(value_text::to_integer(settings().get(SettingsLine::logbook_category)).value_or(0));
    valeurs_chargées |= loaded_filtre_logbook;

    const settings_lines::AdSetting ad =
        settings_lines::parse_ad_setting(settings().get(SettingsLine::advertisement));
    options_pub[1] = QString::number(ad.mode);
    code_pub = ad.mode;
    options_pub[2] = QString::number(ad.refresh);
    options_pub[3] = ad.address;
    valeurs_chargées |= loaded_options_pub;

    if (rest.save) {
        settings().set_saved(false);
        Sauve_ini();
    }
    guid_stat = settings().get(SettingsLine::installation_guid);

    // Repairs kept in memory: the file keeps the unset marker until the next save.
    for (int i = 1; i <= nb_lignes_ini && i <= rest.lines.size(); ++i) {
        if (rest.lines[i - 1] != rest.file[i - 1]) settings().set_keeping_saved_state(i, rest.lines[i - 1]);
    }

    QList<int> reset = read.reset;
    reset.append(rest.reset);
    std::sort(reset.begin(), reset.end());
    if (!reset.isEmpty())
        prompts::message(this, settings_lines::reset_note(chemin_ini, reset), QString(),
                         prompts::Icon::warning);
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
        ad.mode = value_text::integer<int>(value_text::val(options_pub[1])).value_or(0);
        ad.refresh = value_text::integer<int>(value_text::val(options_pub[2])).value_or(10);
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
        // The start-up saves again after every step that changes a line: one message is enough.
        if (reported_failures.first(chemin_ini))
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
