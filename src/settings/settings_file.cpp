// Reading and writing the settings file.
#include "settings/settings_file.h"

#include <QAction>
#include <QFile>
#include <algorithm>

#include "platform/core/failure_reports.h"
#include "platform/core/guid.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "widgets/menus.h"

SettingsFile::SettingsFile(Settings &settings, FailureReports &failures, Menus &menus, QWidget &window)
    : settings_(settings), failures_(failures), menus_(menus), window_(window) {}

void SettingsFile::set_steps(Steps steps) {
    steps_ = std::move(steps);
}

QStringList SettingsFile::missing_hooks() const {
    const Steps &s = steps_;
    return hooks::unset(s.language_file, s.logbook_period, s.logbook_filter, s.analysis_period,
                        s.sampling_point, s.ad_setting);
}

QString SettingsFile::CreateGUID() const {
    return guid::create();
}

std::optional<StartupError> SettingsFile::charge_ini() {
    const FailureReports::Scope one_message_per_file(failures_);
    const QString folder = paths::program_folder();
    chemin_ini = paths::in_program_folder(settings_lines::file_name);
    // Claimed once for the window: a second reading keeps the hold and says nothing again.
    bool other_copy = false;
    if (claim_.folder() != folder) {
        claim_ = FolderClaim(folder);
        other_copy = claim_.held_elsewhere();
    }
    settings_.replace_all({});

    text_file::ReadResult r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    if (r.missing) {
        const QStringList fresh = settings_lines::new_file(nb_lignes_ini);
        own_messages::Message error;
        if (!text_file::write_lines(chemin_ini, fresh, &error, true))
            return StartupError{75, error.english()};
        settings_.set_saved(false);
        r = text_file::read_lines(chemin_ini, settings_lines::max_file_size);
    }
    if (!r.ok) return StartupError{r.missing ? 53 : 75, r.error};
    known_.note(chemin_ini, r.stamp);
    left_ = FileStamp();

    // The file holds the proxy password: whoever made it readable to others, from now on only
    // its owner reads it.
    const QFile::Permissions perms = QFile::permissions(chemin_ini);
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (perms & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser) &&
        QFile::setPermissions(chemin_ini, perms & owner)) {
        // That moved the file's change time: still the file read, unless more than that changed.
        const FileStamp now = FileStamp::of(chemin_ini);
        FileStamp read = r.stamp;
        read.changed_ns = now.changed_ns;
        if (read.same_file(now)) known_.note(chemin_ini, now);
    }

    auto take = [this](const QStringList &lines) {
        for (int i = 1; i <= nb_lignes_ini && i <= lines.size(); ++i)
            settings_.set_keeping_saved_state(i, lines[i - 1]);
    };
    auto current = [this] {
        QStringList lines;
        for (int i = 1; i <= nb_lignes_ini; ++i)
            lines.append(settings_.get(i));
        return lines;
    };

    // Short files are padded, and a line whose number the program cannot take goes back to its
    // new-file value: a file may never stop the start-up.
    const settings_lines::Repaired read = settings_lines::read(r.lines, nb_lignes_ini);
    take(read.file);
    if (read.save) {
        settings_.set_saved(false);
        Sauve_ini();
    }
    emit record_length_read();

    emit first_start_lines_read();

    emit data_file_read();

    const bool file_open = !settings_.get(SettingsLine::data_file).isEmpty();
    menus_.action(QStringLiteral("mnu_export"))->setEnabled(file_open);
    menus_.action(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    menus_.action(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    menus_.action(QStringLiteral("mnu_import"))->setEnabled(true);

    const settings_lines::Repaired rest = settings_lines::complete(current(), CreateGUID());
    take(rest.file);

    // The owners of the logbook period and category and of the advertisement setting take them
    // from their lines now and mark them loaded: they go back into the lines at each save.
    emit values_read();

    if (rest.save) {
        settings_.set_saved(false);
        Sauve_ini();
    }
    emit guid_read();

    // Repairs kept in memory: the file keeps the unset marker until the next save.
    for (int i = 1; i <= nb_lignes_ini && i <= rest.lines.size(); ++i) {
        if (rest.lines[i - 1] != rest.file[i - 1]) settings_.set_keeping_saved_state(i, rest.lines[i - 1]);
    }

    emit logins_read();

    QList<int> reset = read.reset;
    reset.append(rest.reset);
    std::sort(reset.begin(), reset.end());
    // The settings are read before the language file: its line already names the language.
    const int language = own_messages::language_of_file(settings_.get(SettingsLine::language_file));
    if (!reset.isEmpty())
        prompts::message(&window_,
                         own_messages::format(settings_lines::reset_note(chemin_ini, reset), language),
                         QString(), prompts::Icon::warning);
    if (other_copy)
        prompts::message(&window_, own_messages::format({own_messages::folder_in_use, {folder}}, language),
                         QString(), prompts::Icon::warning);
    return {};
}

void SettingsFile::set_path(const QString &path) {
    chemin_ini = path;
    known_.note(path, FileStamp::of(path));
    left_ = FileStamp();
}

void SettingsFile::copy_window_values_to_lines() {
    if ((valeurs_chargées & loaded_chemin_lng))
        settings_.set_keeping_saved_state(SettingsLine::language_file, steps_.language_file());
    if ((valeurs_chargées & loaded_période_logbook))
        settings_.set_keeping_saved_state(SettingsLine::logbook_period,
                                          QString::number(steps_.logbook_period()));
    if ((valeurs_chargées & loaded_filtre_logbook))
        settings_.set_keeping_saved_state(SettingsLine::logbook_category,
                                          QString::number(steps_.logbook_filter()));
    if ((valeurs_chargées & loaded_options_pub))
        settings_.set_keeping_saved_state(SettingsLine::advertisement,
                                          settings_lines::format_ad_setting(steps_.ad_setting()));
    if ((valeurs_chargées & loaded_période_analyses))
        settings_.set_keeping_saved_state(SettingsLine::analysis_period,
                                          QString::number(steps_.analysis_period()));
    if ((valeurs_chargées & loaded_points)) {
        for (int i = 1; i <= 5; ++i)
            settings_.set_keeping_saved_state(sampling_point_line(i), steps_.sampling_point(i));
    }
}

bool SettingsFile::write_settings_file(LeftFile left) {
    // Not over settings another program, or another copy of this one, saved since the file was
    // read or last written here, unless the user says so: they would be lost without a word.
    if (steps_.may_write_over) {
        if (left == LeftFile::hold && left_as_it_is()) return false;
        const bool changed = known_.over(chemin_ini) == KnownFile::Over::changed;
        // The answer is about the file as it lies while the question is asked.
        const FileStamp asked = FileStamp::of(chemin_ini);
        if (!steps_.may_write_over(known_, chemin_ini)) {
            if (changed) left_ = asked;
            return false;
        }
    } else if (const KnownFile::Over over = known_.over(chemin_ini);
               over != KnownFile::Over::nothing_there && over != KnownFile::Over::unchanged) {
        return false;
    }
    QStringList lines;
    lines.reserve(nb_lignes_ini);
    for (int i = 1; i <= nb_lignes_ini; ++i)
        lines.append(settings_.get(i));
    own_messages::Message error;
    FileStamp written;
    // Owner-only: the file holds the proxy password.
    if (!text_file::write_lines(chemin_ini, lines, &error, true, &written)) {
        // The start-up saves again after every step that changes a line: one message is enough.
        if (failures_.first(chemin_ini))
            prompts::message(&window_, steps_.own_text ? steps_.own_text(error) : error.english(), QString(),
                             prompts::Icon::warning);
        return false;
    }
    known_.note(chemin_ini, written);
    left_ = FileStamp();
    return true;
}

bool SettingsFile::left_as_it_is() const {
    return left_.regular && known_.over(chemin_ini) == KnownFile::Over::changed &&
           FileStamp::of(chemin_ini).same_file(left_);
}

bool SettingsFile::Sauve_ini(LeftFile left) {
    if (settings_.saved()) return true;
    copy_window_values_to_lines();
    if (!write_settings_file(left)) return false;
    settings_.set_saved(true);
    return true;
}
