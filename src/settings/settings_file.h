#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/core/file_stamp.h"
#include "platform/core/folder_claim.h"
#include "platform/core/startup_error.h"
#include "settings/core/settings_lines.h"

class FailureReports;
class Menus;
class QWidget;
class Settings;
namespace own_messages {
struct Message;
}

// Values of the window that Sauve_ini copies back into settings lines.
enum LoadedValue : unsigned {
    loaded_chemin_lng = 1u << 0,
    loaded_période_logbook = 1u << 1,
    loaded_filtre_logbook = 1u << 2,
    loaded_options_pub = 1u << 3,
    loaded_période_analyses = 1u << 4,
    loaded_points = 1u << 5,
};

// The settings file: reading it at start-up (with its repairs and the first-start test) and
// writing it when the settings object says it is unsaved. The lines themselves are in the
// settings object the frame hands out.
class SettingsFile {
public:
    // The steps of the reading and writing that belong to the parts above the settings: the
    // frame hands them in once its parts exist. A step not handed in is left out.
    struct Steps {
        // The record length was read (before the first-start questions).
        std::function<void()> record_length_read;
        // The first start's questions, asked when the lines read need them.
        std::function<void()> first_start;
        // The data file was read (after the first-start questions).
        std::function<void()> data_file_read;
        // The lines are complete: the community takes its logins.
        std::function<void()> logins_read;
        // The language file in use, which goes back into its line.
        std::function<QString()> language_file;
        // A message of the file code in the language loaded.
        std::function<QString(const own_messages::Message &)> own_text;
        // The lines of the values other parts keep were read: the owners take them.
        std::function<void()> values_read;
        // The installation's GUID is settled (read, or made at the first start).
        std::function<void()> guid_read;
        // The values their owners keep while the program runs, which go back into their lines.
        std::function<int()> logbook_period, logbook_filter, analysis_period;
        // The line of sampling point 1 to 5 as the owner of the entries keeps it.
        std::function<QString(int point)> sampling_point;
        std::function<settings_lines::AdSetting()> ad_setting;
        // Whether the file at the path may be written over as it lies now, against the file as it
        // was read or last written: a file changed on disk since (another program, or another
        // copy of this one, saved it) only with the user's leave. Without it, only a file
        // unchanged since, or none, is written over.
        std::function<bool(const KnownFile &, const QString &)> may_write_over;
    };

    // `window`: the parent of the messages; `menus`: the file menu's entries the reading enables.
    SettingsFile(Settings &settings, FailureReports &failures, Menus &menus, QWidget &window);
    void set_steps(Steps steps);

    // Reads the file into the settings object, creating it when it is missing. A failure that
    // must end the start-up comes back as the result. The first reading claims the program's
    // folder, and tells the user when another copy of the program already uses it.
    std::optional<StartupError> charge_ini();
    // Writes the settings when they changed. Returns false (after telling the user, naming the
    // file) when the write failed or the user chose to leave a file changed on disk since as it
    // is; the settings then stay unsaved.
    bool Sauve_ini();
    // Writes the lines as they stand, whatever the saved state; false (the user was told) when
    // the write failed or the user left a changed file as it is.
    bool write_settings_file();
    // The values the window keeps apart from their lines go back into them.
    void copy_window_values_to_lines();
    QString CreateGUID() const;

    // The file's path, known once charge_ini ran.
    const QString &path() const { return chemin_ini; }
    // The file moves to `path`: the writes from now on go there, over the file lying there now.
    void set_path(const QString &path);
    // The number of lines the file holds.
    int line_count() const { return nb_lignes_ini; }
    // The start-up loaded `value` (a LoadedValue): from now on Sauve_ini writes it back.
    void mark_loaded(LoadedValue value) { valeurs_chargées |= value; }
    bool loaded(LoadedValue value) const { return (valeurs_chargées & value) != 0; }
    // The user chose to leave the file as another program left it, and it still lies so: the
    // saves write nothing over it and ask nothing, and there is nothing for a save to do with
    // the settings until the file changes again.
    bool left_as_it_is() const;
    // Nothing more will be written to the program's folder: another copy started from now on
    // finds it free.
    void let_go_of_folder() { claim_.let_go(); }

private:
    Settings &settings_;
    FailureReports &failures_;
    Menus &menus_;
    QWidget &window_;
    Steps steps_;
    QString chemin_ini;
    int nb_lignes_ini = 50;
    // Which values that Sauve_ini copies back into their lines the start-up has loaded yet
    // (a mask of LoadedValue): until then the line read from the file is written back unchanged.
    unsigned valeurs_chargées = 0;
    // The file as it was read or last written: what a save may write over.
    KnownFile known_;
    // The file as it lay when the user chose to leave it as it is: the answer holds until the
    // file changes again.
    FileStamp left_;
    // The program's folder, held while the window lives.
    FolderClaim claim_;
};
