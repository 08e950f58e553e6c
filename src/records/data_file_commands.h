#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>

#include "platform/core/file_stamp.h"
#include "platform/core/hook.h"
#include "platform/core/own_messages.h"
#include "records/core/record_kind.h"
#include "settings/settings_file.h"

class Dialog;
class DialogHost;
class FailureReports;
class IdleCountdown;
class KindPage;
class LanguageTexts;
class Menus;
class QWidget;
class RecordStore;
class RecordTable;
class Settings;
class ShownRecord;
class StatusPanels;
class VbTimer;

// Who started a save of the data file, which decides what the save may ask.
enum class SaveStart {
    // The program on its own: a record mended as it is shown, the community's marks, Quit's last
    // save. It asks nothing: where the file may not be written without the user's word (or no
    // file is open), the records stay unsaved until the next save the user starts.
    program,
    // The user, through the save question of a command that replaces the records or ends them
    // (Open, New, Import, Save as, closing the window). A settings file the user chose to leave
    // as another program left it stays so.
    save_question,
    // The user's own save: the save button, File > Save, the save of Save as, Quit. It asks about
    // that settings file again.
    user,
};

// The data file and its File-menu commands: loading, saving with the backup copy, new files,
// save as, the import of an export file, and the save question. The records themselves are in
// the record store; this part moves them between the store and the disk.
class DataFileCommands : public QObject {
    Q_OBJECT
public:
    // The window is the parent of the file dialogs and messages.
    struct Owners {
        QWidget &window;
        Settings &settings;
        SettingsFile &settings_file;
        const LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        StatusPanels &status;
        Menus &menus;
        IdleCountdown &idle;
        FailureReports &failures;
        DialogHost &dialogs;
    };
    explicit DataFileCommands(Owners owners);

    // What a load, a save or the save question asks of the parts made after this one; the frame
    // sets them once.
    struct Followers {
        // The page of a kind; null until it is built.
        Hook<KindPage *(RecordKind)> page{"DataFileCommands::page"};
        // The data hold no pond record.
        Hook<bool()> no_pond{"DataFileCommands::no_pond"};
        // The editor's Accept, for a record being added or modified when the user saves.
        Hook<void()> accept{"DataFileCommands::accept"};
        // The record being added or modified, stored as typed into `table` (whose records end at
        // `end`) without Accept's refusals; the table's new end, 0 when nothing is being edited
        // or what was typed cannot be stored in a data file at all.
        Hook<qsizetype(RecordTable &table, qsizetype end)> store_as_typed{"DataFileCommands::store_as_typed"};
        // The slide show's clock, held with the other timers while the save question of closing
        // the window is asked; the timers the frame stops before it asks.
        Hook<VbTimer *()> slide_show_timer{"DataFileCommands::slide_show_timer"};
        Hook<void()> stop_timers{"DataFileCommands::stop_timers"};
        // The timers of other parts that the save question holds too.
        Hook<QList<VbTimer *>()> held_timers{"DataFileCommands::held_timers"};
        // The other files an end may keep unsaved work beside (the controller window's data
        // file), where the start looks for kept files too.
        Hook<QStringList()> kept_beside{"DataFileCommands::kept_beside"};
    };
    void set_followers(Followers followers);
    // The hooks no seam set.
    QStringList missing_hooks() const;

    // Loads the data file of the record store's path. False (the user was told) when it could
    // not be read: the table, the path, the saved flags and the panels then stay as they were;
    // `missing` then tells whether the file was not there at all.
    bool Charge_qvr(bool *missing = nullptr);
    // Writes the data file and its backup copy when the data are unsaved (asking for a new file
    // when none is open), then the settings. False when unsaved data were not written.
    // An existing file is written over only when it is the one the records came from, unchanged
    // since its load or last save: a file the program refused or never read is left as it is
    // and the records go into a new file the user names; a file changed on disk since, or one
    // loaded otherwise than it announces, is replaced only when the user says so, the latter
    // once its bytes, and the backup copy lying beside it, are kept in copies beside it. Only a
    // save the user started asks any of this (`start`).
    bool Enregistrer_fichiers(SaveStart start);
    // The path of a new, empty data file the user named; empty when none was made.
    QString créer_nouveau_qvr();
    bool vérifier_fichier_qvr(const QString &chemin);
    void mnu_nouveau_Click();
    void mnu_charger_Click();
    void mnu_enregistrer_Click();
    void mnu_enregistrer_sous_Click();
    void mnu_import_Click();
    void cmd_sortir_sauver_Click();
    // Status panel 4 and the save button after the saved state of data and settings. It runs on
    // every saved_changed of the record store and the settings; the start-up calls it once the
    // language texts are read, and again after a language change, which changes the panel's text.
    void test_sauvegardé();
    // Asks before unsaved data or settings are lost and saves on the first button, storing first
    // the record being added or modified. False only when the user chose to save and the
    // record was refused or the data were not written: the caller then stops. Settings the user
    // chose not to write over a settings file changed on disk are not lost by the commands that
    // replace the data file and are not asked about then; `closing`: the window closes and they
    // would be, so the question on that file comes once more, on its own. `asker`: the window the
    // question goes through, the shared question window when none is given.
    bool sauvegarde(bool closing = false, Dialog *asker = nullptr);
    // Stores the record being added or modified, as Accept does; false (the user was told, the
    // sheet still in its edit) when its input is refused. True when nothing is being edited.
    bool accept_edit_in_progress();
    // Wires the File menu's data-file commands and what follows the record store; the frame
    // calls it once its controls exist.
    void connect_records();
    // The save question of closing the window; false keeps the window open. `after_quit_saves`:
    // Quit's saves just asked what there was to ask about the settings file, which is not asked
    // again.
    bool save_before_unload(bool after_quit_saves = false);
    // The save question of closing, put by the session manager's save request through `asker`,
    // a question window of its own shown over whatever is open: the program goes on afterwards,
    // its timers running. `also_unsaved`: what else is unsaved, said in the question, and saved
    // by `save_also` at its "save". Its third answer (the close box, Escape) withdraws from the
    // session's end; a save not written has told the user.
    enum class SessionAnswer { saved, declined, withdrawn, not_written };
    SessionAnswer session_save_question(Dialog &asker, const QString &also_unsaved,
                                        const std::function<bool()> &save_also);
    // The saves of Quit, which ask again about a settings file the user left as it is; false (the
    // user was told) keeps the program running.
    bool quit_saves();
    // The start's load of the data file the settings name. A file that could not be loaded is
    // shown as no data file in status panel 2; one that is not there also takes the File menu of
    // no data file, one that is there keeps the File menu as the settings left it.
    void load_at_start();
    // At an end with no one there to answer, after the last save: records still unsaved (no data
    // file chosen, one that may be written over only on the user's word, one that cannot be
    // written), and with them a record being edited that Accept refused, as typed, go into a new
    // file under a free name, in the first folder that takes it of those `kept_files::places` gives
    // (beside the data file, the program folder, the user's documents, the temporary folder); the
    // data file itself is left as it is. The next start names that file (`tell_kept_records`).
    // `kept` is the file written (empty when nothing needed keeping), and `error` says why the
    // program folder took no note of it, if so; false, with `error` saying why, when no file could
    // take the records.
    bool keep_unsaved_records(QString *kept, QString *error);
    // Tells of the files earlier ends kept records or measurements in, once each; the files stay
    // where they are.
    void tell_kept_records();
    // Notes a file an unattended end kept records or measurements in, for the next start to
    // name; `error` says why it could not be noted.
    static void note_kept_file(const QString &path, QString *error);
    // The message that names a kept file at the next start.
    static int kept_file_message(const QString &path);
    // The first pond's region goes into settings line 31 when it differs.
    void copy_first_pond_region();

signals:
    // Before a data file is read, and once its records are in the store.
    void data_file_loading();
    void data_file_loaded();
    // A data file was opened: the records of the former one are gone.
    void data_file_opened();
    // The saved state was shown: the save button is offered while something is unsaved.
    void save_offered(bool unsaved);

private:
    // After a data file was loaded: the list emptied, the pond selector filled from its records.
    void show_loaded_ponds();
    // Opens the data file at `path`: checked, named in settings line 4, loaded, its ponds and
    // first page shown. False (the user was told) when it could not be: the file open before,
    // its path and line 4 stay as they were.
    bool open_data_file(const QString &path);
    // The data file the records are to be written into, asking for a new one where the open
    // file may not be written over; empty when nothing is to be written. A save the program
    // started asks nothing, and gets a file only where none of the questions is needed.
    // `decided_on` gets the file at that path as the decision took it (none there: not `exists`).
    QString save_target(SaveStart start, FileStamp *decided_on);
    // The question before a save over the open file, which was not loaded as it announces (and
    // has `changed` on disk since); on Yes the bytes lying there, and the backup copy lying beside
    // it, are first kept in copies beside it. The file to write, or empty.
    QString save_over_not_as_announced(const QString &path, bool changed);
    // Copies `from` into the new file `to`, noted in `kept`; false (the user was told, naming the
    // data file at `path`, which is then left as it is) when the copy could not be made.
    bool keep_copy(const QString &path, const QString &from, const QString &to, KeptCopy &kept);
    // The file the records were last read from or written to, as it was then; `found`, when not
    // empty, what made it load otherwise than its count line announces.
    void note_file(const QString &path, const FileStamp &stamp, const own_messages::Message &found = {});

    KindPage *page(RecordKind kind) const;

    QWidget &window_;
    Settings &settings_;
    SettingsFile &settings_file_;
    const LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    StatusPanels &status_;
    Menus &menus_;
    IdleCountdown &idle_;
    FailureReports &failures_;
    DialogHost &dialogs_;
    Followers followers_;
    KnownFile known_;
    // Why the file of `known_` was loaded otherwise than it announces, empty when it was not: the
    // records hold it shifted or in part, and a save over it would lose what they miss.
    own_messages::Message known_found_;
    // The copies of its bytes and of its backup copy an earlier Yes made: a save that failed
    // after them does not make second ones.
    KeptCopy as_read_copy_, backup_copy_;
    // The file this end's records were kept in: a later keeping of the same end writes it again.
    QString kept_at_end_;
    // Why the program folder took no note of that file, in English; empty when it did.
    QString kept_note_error_;
    // An end waited for another program's lock on the data file as long as an end waits: its
    // later saves do not wait again.
    bool end_gave_up_on_lock_ = false;
    void wait_for_lock(const QString &path);
    QPointer<QProgressDialog> lock_notice_;
};
