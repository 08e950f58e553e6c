#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/file_stamp.h"
#include "platform/core/folder_claim.h"
#include "platform/core/hook.h"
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

// Whether a save of the settings asks about a file the user chose to leave as another program left
// it: an automatic save (a menu choice, a sort) holds to that answer while the file lies so; a
// save the user asked for, and the last one before the program ends, ask again.
enum class LeftFile { hold, ask_again };

// The settings file: reading it at start-up (with its repairs and the first-start test) and
// writing it when the settings object says it is unsaved. The lines themselves are in the
// settings object the frame hands out.
class SettingsFile : public QObject {
    Q_OBJECT
public:
    // What the writing asks of the parts above the settings: the frame hands them in once its
    // parts exist.
    struct Steps {
        // The values their owners keep while the program runs, which go back into their lines
        // once the owner marked them loaded: the language file in use, the logbook's period and
        // category, the analyses' period, the line of sampling point 1 to 5 and the
        // advertisement setting.
        Hook<QString()> language_file{"SettingsFile::language_file"};
        Hook<int()> logbook_period{"SettingsFile::logbook_period"};
        Hook<int()> logbook_filter{"SettingsFile::logbook_filter"};
        Hook<int()> analysis_period{"SettingsFile::analysis_period"};
        Hook<QString(int point)> sampling_point{"SettingsFile::sampling_point"};
        Hook<settings_lines::AdSetting()> ad_setting{"SettingsFile::ad_setting"};
        // A message of the file code in the language loaded. Empty in the settings file made
        // alone, before any language texts exist: the message is then in English.
        std::function<QString(const own_messages::Message &)> own_text;
        // Whether the file at the path may be written over as it lies now, against the file as it
        // was read or last written: a file changed on disk since (another program, or another
        // copy of this one, saved it) only with the user's leave. Empty in the settings file made
        // alone, which has no one to ask: only a file unchanged since, or none, is written over.
        std::function<bool(const KnownFile &, const QString &)> may_write_over;
    };

    // `window`: the parent of the messages; `menus`: the file menu's entries the reading enables.
    SettingsFile(Settings &settings, FailureReports &failures, Menus &menus, QWidget &window);
    void set_steps(Steps steps);
    // The hooks no seam set.
    QStringList missing_hooks() const;

    // Reads the file into the settings object, creating it when it is missing. A failure that
    // must end the start-up comes back as the result. The first reading claims the program's
    // folder, and tells the user when another copy of the program already uses it.
    std::optional<StartupError> charge_ini();
    // Writes the settings when they changed. Returns false (after telling the user, naming the
    // file) when the write failed or the user chose to leave a file changed on disk since as it
    // is; the settings then stay unsaved.
    bool Sauve_ini(LeftFile left = LeftFile::hold);
    // Writes the lines as they stand, whatever the saved state; false (the user was told) when
    // the write failed or the user left a changed file as it is.
    bool write_settings_file(LeftFile left = LeftFile::hold);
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
    // automatic saves write nothing over it and ask nothing until the file changes again, and
    // the settings stay unsaved until the user chooses otherwise.
    bool left_as_it_is() const;
    // Nothing more will be written to the program's folder: another copy started from now on
    // finds it free.
    void let_go_of_folder() { claim_.let_go(); }

signals:
    // The stages of charge_ini, in this order, which the parts above the settings follow to take
    // their values: the record length was read; the lines the first start's questions need
    // were read (the questions are asked now when they must be); the data file's line was read;
    // the lines of the values other parts keep were read (each owner takes its value and marks
    // it loaded); the installation's GUID is settled (read, or made at the first start); the
    // lines are complete (the community takes its logins).
    void record_length_read();
    void first_start_lines_read();
    void data_file_read();
    void values_read();
    void guid_read();
    void logins_read();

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
