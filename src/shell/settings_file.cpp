// Reading and writing the settings file.
#include "shell/frm_merovandilstek.h"

#include <QAction>
#include <QFile>
#include <algorithm>

#include "platform/core/guid.h"
#include "platform/core/hosts.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "shell/core/country_list.h"
#include "shell/core/settings_lines.h"

using settings_lines::unset;

QString frm_merovandilstek::CreateGUID() const { return guid::create(); }

bool frm_merovandilstek::premier_démarrage_requis() const {
    const QString &pays = lignes_ini[9];
    return pays == QStringLiteral("Non défini") || pays == unset || pays.isEmpty() ||
           lignes_ini[2].isEmpty() || !country_list::chosen(lignes_ini[29], pays);
}

void frm_merovandilstek::charge_ini() {
    // Sauve_ini can run twice below; write_settings_file shows a failing path only when
    // reported_failures.first accepts it.
    const FailureReports::Scope one_message_per_file(reported_failures);
    chemin_ini = paths::in_program_folder(settings_lines::file_name);
    // Holds nb_lignes_ini + 1 entries so lines are indexed 1 to 50. Each entry starts empty.
    lignes_ini = QVector<QString>(nb_lignes_ini + 1);

    text_file::ReadResult r = text_file::read_lines(chemin_ini);
    if (r.missing) {
        const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
        QString error;
        if (!text_file::write_lines(chemin_ini, fresh, &error, true))
            throw StartupError{75, error};
        // A new file counts as unsaved, so the next Sauve_ini writes over it.
        ini_sauvegardé = false;
        r = text_file::read_lines(chemin_ini);
    }
    if (!r.ok)
        throw StartupError{r.missing ? 53 : 75, r.error};

    // The file holds the proxy password: whoever made it readable to others, from now on only
    // its owner reads it.
    const QFile::Permissions perms = QFile::permissions(chemin_ini);
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Any bit beyond the owner and user bits, such as group or other read, triggers the reset. For
    // example, ReadOwner|WriteOwner|ReadGroup|ReadOther becomes ReadOwner|WriteOwner.
    if (perms & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        QFile::setPermissions(chemin_ini, perms & owner);

    // File line k goes into lignes_ini[k]. Lines past nb_lignes_ini are dropped, and slots past
    // the end of the list keep their value.
    auto take = [this](const QStringList &lines) {
        for (int i = 1; i <= nb_lignes_ini && i <= lines.size(); ++i)
            lignes_ini[i] = lines[i - 1];
    };
    auto current = [this] {
        QStringList lines;
        for (int i = 1; i <= nb_lignes_ini; ++i)
            lines.append(lignes_ini[i]);
        return lines;
    };

    // Short files are padded, and a line whose number the program cannot take goes back to its
    // new-file value: a file may never stop the start-up.
    const settings_lines::Repaired read = settings_lines::read(r.lines, nb_lignes_ini);
    take(read.file);
    // During start-up valeurs_chargées is still zero here, so this save writes the repaired lines
    // without any window value replacing them.
    if (read.save) {
        ini_sauvegardé = false;
        Sauve_ini();
    }
    lignes_par_fiche = static_cast<int>(value_text::to_integer(lignes_ini[1]).value_or(20));

    if (premier_démarrage_requis()) choix_pays();

    prix_kwh = lignes_ini[3];
    chemin_qvr = lignes_ini[4];
    fond_choisi = lignes_ini[11];

    const bool file_open = !chemin_qvr.isEmpty();
    menu(QStringLiteral("mnu_export"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    menu(QStringLiteral("mnu_import"))->setEnabled(true);

    // A second repair pass over the current lines, given a fresh GUID to use where one is needed.
    // Its file form is what gets saved; its lines form is what the program uses.
    const settings_lines::Repaired rest = settings_lines::complete(current(), CreateGUID());
    take(rest.file);

    période_logbook = static_cast<int>(value_text::to_integer(lignes_ini[6]).value_or(360));
    valeurs_chargées |= loaded_période_logbook;
    filtre_logbook = static_cast<int>(value_text::to_integer(lignes_ini[7]).value_or(0));
    valeurs_chargées |= loaded_filtre_logbook;

    const settings_lines::AdSetting ad = settings_lines::parse_ad_setting(lignes_ini[8]);
    options_pub[1] = QString::number(ad.mode);
    code_pub = ad.mode;
    options_pub[2] = QString::number(ad.refresh);
    options_pub[3] = ad.address;
    valeurs_chargées |= loaded_options_pub;

    if (rest.save) {
        ini_sauvegardé = false;
        Sauve_ini();
    }
    guid_stat = lignes_ini[27];

    // Repairs kept in memory: the file keeps the unset marker until the next save.
    for (int i = 1; i <= nb_lignes_ini && i <= rest.lines.size(); ++i) {
        // The repaired value replaces the file form in memory only after the save above.
        if (rest.lines[i - 1] != rest.file[i - 1]) lignes_ini[i] = rest.lines[i - 1];
    }

    // Line numbers reset by either pass, sorted ascending, are named together in one warning.
    QList<int> reset = read.reset;
    reset.append(rest.reset);
    std::sort(reset.begin(), reset.end());
    if (!reset.isEmpty())
        prompts::message(this, settings_lines::reset_note(chemin_ini, reset), QString(), prompts::Icon::warning);
}

// A value overwrites its line only when its LoadedValue bit is set. A save made earlier writes the
// file's own text for that line.
void frm_merovandilstek::copy_window_values_to_lines() {
    if (valeurs_chargées & loaded_chemin_lng)
        lignes_ini[2] = chemin_lng;
    if (valeurs_chargées & loaded_période_logbook)
        lignes_ini[6] = QString::number(période_logbook);
    if (valeurs_chargées & loaded_filtre_logbook)
        lignes_ini[7] = QString::number(filtre_logbook);
    if (valeurs_chargées & loaded_options_pub) {
        settings_lines::AdSetting ad;
        // A mode that cannot be read becomes 0, and a refresh that cannot be read becomes 10.
        ad.mode = value_text::integer<int>(value_text::val(options_pub[1])).value_or(0);
        ad.refresh = value_text::integer<int>(value_text::val(options_pub[2])).value_or(10);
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

// Writes lignes_ini[1..nb_lignes_ini] as one file line each. Returns false after the warning when
// the write fails.
bool frm_merovandilstek::write_settings_file() {
    QStringList lines;
    lines.reserve(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i)
        lines.append(lignes_ini[i]);
    QString error;
    // Owner-only: the file holds the proxy password.
    if (!text_file::write_lines(chemin_ini, lines, &error, true)) {
        // The start-up saves again after every step that changes a line: one message is enough.
        if (reported_failures.first(chemin_ini)) prompts::message(this, error, QString(), prompts::Icon::warning);
        return false;
    }
    return true;
}

// Does nothing when ini_sauvegardé is already true. After a failed write the flag stays false, so
// a later call tries again.
bool frm_merovandilstek::Sauve_ini() {
    if (ini_sauvegardé)
        return true;
    copy_window_values_to_lines();
    if (!write_settings_file())
        return false;
    ini_sauvegardé = true;
    return true;
}
