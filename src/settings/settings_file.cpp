// Reading and writing the settings file.
#include "settings/settings_file.h"

#include <QAction>
#include <QFile>
#include <algorithm>

#include "analyses/analysis_pages.h"
#include "language/core/country_list.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/community.h"
#include "online/usage_stats.h"
#include "platform/core/guid.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "window/frm_merovandilstek.h"

using settings_lines::unset;

SettingsFile::SettingsFile(frm_merovandilstek &w) : w_(w) {}

QString SettingsFile::CreateGUID() const {
    return guid::create();
}

bool SettingsFile::premier_démarrage_requis() const {
    const QString &pays = w_.settings().get(SettingsLine::country);
    return pays == QStringLiteral("Non défini") || pays == unset || pays.isEmpty() ||
           w_.settings().get(SettingsLine::language_file).isEmpty() ||
           !country_list::chosen(w_.settings().get(SettingsLine::country_index), pays);
}

std::optional<StartupError> SettingsFile::charge_ini() {
    const FailureReports::Scope one_message_per_file(w_.reported_failures);
    chemin_ini = paths::in_program_folder(settings_lines::file_name);
    w_.settings().replace_all({});

    text_file::ReadResult r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    if (r.missing) {
        const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
        own_messages::Message error;
        if (!text_file::write_lines(chemin_ini, fresh, &error, true))
            return StartupError{75, error.english()};
        w_.settings().set_saved(false);
        r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    }
    if (!r.ok) return StartupError{r.missing ? 53 : 75, r.error};

    // The file holds the proxy password: whoever made it readable to others, from now on only
    // its owner reads it.
    const QFile::Permissions perms = QFile::permissions(chemin_ini);
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (perms & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        QFile::setPermissions(chemin_ini, perms & owner);

    auto take = [this](const QStringList &lines) {
        for (int i = 1; i <= nb_lignes_ini && i <= lines.size(); ++i)
            w_.settings().set_keeping_saved_state(i, lines[i - 1]);
    };
    auto current = [this] {
        QStringList lines;
        for (int i = 1; i <= nb_lignes_ini; ++i)
            lines.append(w_.settings().get(i));
        return lines;
    };

    // Short files are padded, and a line whose number the program cannot take goes back to its
    // new-file value: a file may never stop the start-up.
    const settings_lines::Repaired read = settings_lines::read(r.lines, nb_lignes_ini);
    take(read.file);
    if (read.save) {
        w_.settings().set_saved(false);
        Sauve_ini();
    }
    w_.records().set_lines_per_record(static_cast<int>(
        value_text::to_integer(w_.settings().get(SettingsLine::lines_per_record)).value_or(20)));

    if (premier_démarrage_requis()) w_.texts().choix_pays();

    w_.records().set_chemin_qvr(w_.settings().get(SettingsLine::data_file));
    w_.set_fond_choisi(w_.settings().get(SettingsLine::background));

    const bool file_open = !w_.records().chemin_qvr().isEmpty();
    w_.menu(QStringLiteral("mnu_export"))->setEnabled(file_open);
    w_.menu(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    w_.menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    w_.menu(QStringLiteral("mnu_import"))->setEnabled(true);

    const settings_lines::Repaired rest = settings_lines::complete(current(), CreateGUID());
    take(rest.file);

    w_.analysis_pages().set_période_logbook(static_cast<int>(
        value_text::to_integer(w_.settings().get(SettingsLine::logbook_period)).value_or(360)));
    valeurs_chargées |= loaded_période_logbook;
    w_.analysis_pages().set_filtre_logbook(static_cast<int>(
        value_text::to_integer(w_.settings().get(SettingsLine::logbook_category)).value_or(0)));
    valeurs_chargées |= loaded_filtre_logbook;

    const settings_lines::AdSetting ad =
        settings_lines::parse_ad_setting(w_.settings().get(SettingsLine::advertisement));
    w_.advertising().set_options_pub(ad);
    valeurs_chargées |= loaded_options_pub;

    if (rest.save) {
        w_.settings().set_saved(false);
        Sauve_ini();
    }
    w_.usage_stats().set_guid_stat(w_.settings().get(SettingsLine::installation_guid));

    // Repairs kept in memory: the file keeps the unset marker until the next save.
    for (int i = 1; i <= nb_lignes_ini && i <= rest.lines.size(); ++i) {
        if (rest.lines[i - 1] != rest.file[i - 1])
            w_.settings().set_keeping_saved_state(i, rest.lines[i - 1]);
    }

    w_.community().fill_login_at_start();

    QList<int> reset = read.reset;
    reset.append(rest.reset);
    std::sort(reset.begin(), reset.end());
    // The settings are read before the language file: its line already names the language.
    if (!reset.isEmpty())
        prompts::message(&w_,
                         own_messages::format(
                             settings_lines::reset_note(chemin_ini, reset),
                             own_messages::language_of_file(w_.settings().get(SettingsLine::language_file))),
                         QString(), prompts::Icon::warning);
    return {};
}

void SettingsFile::copy_window_values_to_lines() {
    if (valeurs_chargées & loaded_chemin_lng)
        w_.settings().set_keeping_saved_state(SettingsLine::language_file, w_.texts().chemin_lng);
    if (valeurs_chargées & loaded_période_logbook)
        w_.settings().set_keeping_saved_state(SettingsLine::logbook_period,
                                              QString::number(w_.analysis_pages().période_logbook()));
    if (valeurs_chargées & loaded_filtre_logbook)
        w_.settings().set_keeping_saved_state(SettingsLine::logbook_category,
                                              QString::number(w_.analysis_pages().filtre_logbook()));
    if (valeurs_chargées & loaded_options_pub) {
        w_.settings().set_keeping_saved_state(
            SettingsLine::advertisement, settings_lines::format_ad_setting(w_.advertising().options_pub()));
    }
    if (valeurs_chargées & loaded_période_analyses)
        w_.settings().set_keeping_saved_state(SettingsLine::analysis_period,
                                              QString::number(w_.analysis_pages().période_analyses()));
    if (valeurs_chargées & loaded_points) {
        for (int i = 1; i <= 5; ++i) {
            QAction *a = w_.menu(QStringLiteral("mnu_afp%1").arg(i));
            w_.settings().set_keeping_saved_state(
                21 + i, (a->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + a->text());
        }
    }
}

bool SettingsFile::write_settings_file() {
    QStringList lines;
    lines.reserve(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i)
        lines.append(w_.settings().get(i));
    own_messages::Message error;
    // Owner-only: the file holds the proxy password.
    if (!text_file::write_lines(chemin_ini, lines, &error, true)) {
        // The start-up saves again after every step that changes a line: one message is enough.
        if (w_.reported_failures.first(chemin_ini))
            prompts::message(&w_, w_.texts().own(error), QString(), prompts::Icon::warning);
        return false;
    }
    return true;
}

bool SettingsFile::Sauve_ini() {
    if (w_.settings().saved()) return true;
    copy_window_values_to_lines();
    if (!write_settings_file()) return false;
    w_.settings().set_saved(true);
    return true;
}
