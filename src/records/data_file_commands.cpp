// The data file: loading, saving with its backup copy, new files, the File menu commands and
// the import of an export file.
#include "records/data_file_commands.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>

#include "language/language_texts.h"
#include "platform/core/address_space.h"
#include "platform/core/failure_reports.h"
#include "platform/core/free_memory.h"
#include "platform/core/kept_files.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/replace_lock.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

namespace {

const QString qvr_filter = QStringLiteral("@QV data file (*.qvr)");
const QString exp_filter = QStringLiteral("@QV data file (*.exp)");

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The data-file dialogs open where the open data file lies, else in the user's documents.
QString dialog_folder(const QString &path) {
    if (!path.isEmpty()) {
        const QFileInfo fi(path);
        if (fi.absoluteDir().exists()) return fi.absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// While another program holds the data file locked. A save started on the window's thread never
// waits for it: a save the program started on its own leaves the records unsaved, as where a
// question would be needed, and one the keeper started leaves them to the lock notice, which
// tries again as the window goes on. An end no one sees waits a few seconds, once per end (no
// loop may turn under it), and then leaves the records to a file of their own.
class LockWait {
public:
    explicit LockWait(bool &end_gave_up) : end_gave_up_(end_gave_up) {}

    // Once the lock was found held: true, some time later, to try again.
    bool again() {
        if (!prompts::unattended() || end_gave_up_) return false;
        if (!since_.isValid()) since_.start();
        if (since_.elapsed() >= end_wait_ms) {
            end_gave_up_ = true;
            return false;
        }
        QThread::msleep(50);
        return true;
    }

private:
    static constexpr int end_wait_ms = 5000;
    bool &end_gave_up_;
    QElapsedTimer since_;
};

// Tells the user why a data or export file was not read. `wrong_marker_text` is the language
// text for a file that is not a data file (2 when loading, 17 when checking a chosen file).
void report_unread(QWidget *w, const LanguageTexts &texts, data_file::Status status, const QString &path,
                   const own_messages::Message &error, int wrong_marker_text) {
    QString text;
    switch (status) {
    case data_file::Status::wrong_marker:
        text = texts.at(wrong_marker_text) + QChar('\n') + shown(path);
        break;
    case data_file::Status::missing:
        text = texts.at(13) + QChar('\n') + shown(path);
        break;
    default:
        text = texts.own(error);
        break;
    }
    prompts::message(w, text, QString(), prompts::Icon::warning);
    prompts::beep();
}

// A count line that does not match the lines, or line ends that may have shifted them: the file
// was loaded as the lines say.
// `loaded`: the file is the data file now open, which a save would write over.
void report_count(QWidget *w, const LanguageTexts &texts, const data_file::Contents &c, const QString &path,
                  bool loaded) {
    if (c.short_file)
        prompts::message(
            w, texts.own(own_messages::count_short_loaded).arg(shown(path)).arg(c.announced).arg(c.lines),
            QString(), prompts::Icon::warning);
    else if (c.long_file)
        prompts::message(w,
                         texts.own(own_messages::count_long)
                             .arg(shown(path))
                             .arg(c.announced)
                             .arg(c.lines)
                             .arg(c.nb_fiches),
                         QString(), prompts::Icon::warning);
    else if (c.stray_line_ends && loaded)
        prompts::message(w,
                         texts.own({own_messages::data_file_stray_line_ends,
                                    {shown(path), texts.own(data_file::finding(c))}}),
                         QString(), prompts::Icon::warning);
}

// A path goes into settings line 4 and into record lines: it must be writable in those files.
bool refuse_unstorable_path(QWidget *w, const LanguageTexts &texts, const QString &path) {
    if (text_file::representable(path)) return false;
    prompts::message(w, texts.own(own_messages::name_not_storable).arg(shown(path)), QString(),
                     prompts::Icon::warning);
    prompts::beep();
    return true;
}

// The data file written where nothing lay when the save decided: only where nothing has come
// meanwhile (another copy's save), then its backup copy.
data_file::Saved write_where_nothing_lay(const QString &path, const RecordStore &records) {
    data_file::Saved saved;
    saved.data = data_file::write_new(path, records.table_fiches(), records.nb_fiches(),
                                      records.lines_per_record(), &saved.data_error);
    if (!saved.data) return saved;
    // No other save replaces a file it did not decide on: this is the file just written.
    saved.data_stamp = FileStamp::of(path);
    saved.backup = data_file::write(data_file::backup_path(path), records.table_fiches(), records.nb_fiches(),
                                    records.lines_per_record(), data_file::Form::backup, &saved.backup_error);
    return saved;
}

void set_file_menus(Menus &menus, bool file_open) {
    menus.action(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    menus.action(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    menus.action(QStringLiteral("mnu_export"))->setEnabled(file_open);
    menus.action(QStringLiteral("mnu_import"))->setEnabled(true);
}

} // namespace

DataFileCommands::DataFileCommands(Owners owners)
    : window_(owners.window), settings_(owners.settings), settings_file_(owners.settings_file),
      texts_(owners.texts), records_(owners.records), shown_(owners.shown), status_(owners.status),
      menus_(owners.menus), idle_(owners.idle), failures_(owners.failures), dialogs_(owners.dialogs) {}

void DataFileCommands::set_followers(Followers followers) {
    followers_ = std::move(followers);
}

QStringList DataFileCommands::missing_hooks() const {
    const Followers &f = followers_;
    return hooks::unset(f.page, f.no_pond, f.accept, f.store_as_typed, f.slide_show_timer, f.stop_timers,
                        f.held_timers, f.kept_beside);
}

KindPage *DataFileCommands::page(RecordKind kind) const {
    return followers_.page(kind);
}

void DataFileCommands::load_at_start() {
    tell_kept_records();
    bool missing = false;
    if (Charge_qvr(&missing)) return;
    // Nothing of the file is held: the panel names what is loaded, no data file. A file that is
    // there keeps the File menu the settings gave it, its save telling the keeper the file was
    // not loaded and asking for another.
    status_.set_text(2, texts_.at(152));
    if (missing) set_file_menus(menus_, false);
}

bool DataFileCommands::keep_unsaved_records(QString *kept, QString *error) {
    kept->clear();
    // A record the user typed and Accept refused is part of what the user made: it goes into the
    // kept file as typed, never into the data file, which holds only what Accept took.
    RecordTable typed;
    int with_typed = 0;
    if (shown_.ajout_en_cours() || shown_.modification_en_cours()) {
        typed = records_.table_fiches();
        with_typed = int(followers_.store_as_typed(typed, records_.end()) / records_.lines_per_record());
    }
    const bool typed_kept = with_typed > 0;
    if (records_.data_sauvegardé() && !typed_kept) return true;
    const RecordTable &table = typed_kept ? typed : records_.table_fiches();
    const int nb_fiches = typed_kept ? with_typed : records_.nb_fiches();
    const QString data = records_.chemin_qvr();
    // Named after the data file, or after the program where none was chosen.
    const QString name = data.isEmpty() ? QStringLiteral("merovandilstek.qvr") : data;
    own_messages::Message failure;
    const auto write_into = [&](const QString &path) {
        return data_file::write_new(path, table, nb_fiches, records_.lines_per_record(), &failure);
    };
    // The file this end wrote before is its own, written again with what a question closed since
    // may have changed; it was noted then, or why not still stands.
    if (!kept_at_end_.isEmpty() &&
        data_file::write(kept_at_end_, table, nb_fiches, records_.lines_per_record(), data_file::Form::data,
                         &failure)) {
        *kept = kept_at_end_;
        *error = kept_note_error_;
        return true;
    }
    for (const QString &folder : kept_files::places(data)) {
        // A name free when looked at may be taken before the file is put there: the next one.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int free = text_file::first_free_try(
                [&](int n) { return QStringList{data_file::kept_path(folder, name, n)}; });
            const QString path = data_file::kept_path(folder, name, free);
            if (write_into(path)) {
                kept_at_end_ = path;
                *kept = path;
                // Named at the next start, which also looks where kept files go, should the note
                // not be taken.
                kept_note_error_.clear();
                note_kept_file(path, &kept_note_error_);
                *error = kept_note_error_;
                return true;
            }
            if (!QFileInfo::exists(path)) break;
        }
    }
    *error = failure.english();
    return false;
}

void DataFileCommands::note_kept_file(const QString &path, QString *error) {
    own_messages::Message failure;
    if (!kept_files::note(path, &failure)) *error = failure.english();
}

void DataFileCommands::tell_kept_records() {
    QStringList told;
    // Wherever an end may have put one: beside the data file, beside the controller's data file,
    // and in the folders every end tries after those.
    QStringList folders = kept_files::places(settings_.get(SettingsLine::data_file));
    for (const QString &file : followers_.kept_beside())
        for (const QString &folder : kept_files::places(file))
            if (!folders.contains(folder)) folders << folder;
    for (const QString &path : kept_files::to_name(folders)) {
        // A file of a kept name that is no data file is someone's own.
        if (path.endsWith(QStringLiteral(".qvr")) && data_file::check_marker(path) != data_file::Status::ok)
            continue;
        prompts::message(&window_, texts_.own({kept_file_message(path), {shown(path)}}), QString(),
                         prompts::Icon::warning);
        told << path;
    }
    // Told once: the files themselves stay.
    kept_files::named(told);
}

int DataFileCommands::kept_file_message(const QString &path) {
    // The controller window's measurements are kept in a file of its own kind, opened there.
    return path.endsWith(QStringLiteral(".da1"), Qt::CaseInsensitive) ? own_messages::measurements_kept_at_end
                                                                      : own_messages::records_kept_at_end;
}

void DataFileCommands::copy_first_pond_region() {
    const qsizetype first = record_layout::first_pond(records_.table_fiches(), records_.end(),
                                                      &records_.index().of_kind(record_layout::pond));
    if (first == 0) return;
    const QString region = records_.table_fiches().text(first + record_layout::region_line);
    if (region != settings_.get(SettingsLine::first_pond_region)) {
        settings_.set_keeping_saved_state(SettingsLine::first_pond_region, region);
        settings_.set_saved(false);
        settings_file_.Sauve_ini();
    }
}

// ------------------------------------------------------------------------------------- loading

bool DataFileCommands::Charge_qvr(bool *missing) {
    if (missing) *missing = false;
    if (records_.chemin_qvr().isEmpty()) {
        status_.set_text(2, texts_.at(152));
        return true;
    }
    emit data_file_loading();
    const QString path = records_.chemin_qvr();
    const auto no_memory = [&] {
        report_unread(&window_, texts_, data_file::Status::no_memory, path, text_file::no_memory(path), 2);
        return false;
    };
    // A file whose bytes alone would leave the window no room for its own work is not read at
    // all: the reading would take the last of the memory from everything else meanwhile.
    if (const FileStamp size = FileStamp::of(path); size.regular && !address_space::leaves_reserve(size.size))
        return no_memory();
    data_file::Contents c = data_file::read(path, records_.lines_per_record());
    if (c.status != data_file::Status::ok) {
        if (missing) *missing = c.status == data_file::Status::missing;
        report_unread(&window_, texts_, c.status, path, c.message, 2);
        return false;
    }
    // What the pages are made from is built with the records: a load whose index finds no memory,
    // or that leaves the window no room for its own work, is refused as a whole, as one whose bytes
    // found none.
    std::optional<RecordIndex> index =
        index_within_reserve(c.table, qsizetype(c.nb_fiches) * records_.lines_per_record());
    if (!index) {
        c = data_file::Contents();
        free_memory::give_back();
        return no_memory();
    }
    note_file(path, c.stamp, data_file::finding(c));
    // The record shown belonged to the table about to be replaced.
    shown_.show_record(0);
    records_.replace(std::move(c.table), c.nb_fiches, std::move(*index));
    report_count(&window_, texts_, c, path, true);
    emit data_file_loaded();
    // Analyses without a time of day get the default one in memory; the data still count as
    // saved, and the time reaches the file with the next save.
    records_.fill_default_analysis_times(qsizetype(records_.nb_fiches()) * records_.lines_per_record());
    return true;
}

// ------------------------------------------------------------------------------------- saving

void DataFileCommands::note_file(const QString &path, const FileStamp &stamp,
                                 const own_messages::Message &found) {
    known_.note(path, stamp);
    known_found_ = found;
    as_read_copy_ = {};
    backup_copy_ = {};
}

bool DataFileCommands::keep_copy(const QString &path, const QString &from, const QString &to,
                                 KeptCopy &kept) {
    own_messages::Message error;
    if (!text_file::keep_copy(from, to, kept, &error)) {
        // Without the copy the bytes it was to keep would be lost: the data file stays as it is.
        if (failures_.first(to)) {
            prompts::message(&window_,
                             texts_.own(error) + QChar('\n') +
                                 texts_.own({own_messages::as_read_copy_not_made, {shown(path), shown(to)}}),
                             QString(), prompts::Icon::warning);
            prompts::beep();
        }
        return false;
    }
    return true;
}

QString DataFileCommands::save_over_not_as_announced(const QString &path, bool changed) {
    // The save replaces the backup copy too, which for a damaged file is often the last sound
    // copy of its records: it is kept with the file's bytes.
    const QString backup = data_file::backup_path(path);
    const bool backup_there = FileStamp::of(backup).regular;
    // Copies an earlier Yes made may still hold the bytes lying there; new ones never go over a
    // file that is there, nor through a link.
    const bool kept = as_read_copy_.holds(path), backup_kept = !backup_there || backup_copy_.holds(backup);
    const int free_try = text_file::first_free_try([&](int n) {
        QStringList names;
        if (!kept) names << data_file::as_read_copy_path(path, n);
        if (!backup_kept) names << data_file::as_read_backup_path(path, n);
        return names;
    });
    const QString copy = kept ? as_read_copy_.path : data_file::as_read_copy_path(path, free_try);
    const QString backup_copy =
        backup_kept ? backup_copy_.path : data_file::as_read_backup_path(path, free_try);
    own_messages::Message question{changed ? own_messages::data_file_changed_not_as_announced
                                           : own_messages::data_file_not_as_announced,
                                   {shown(path), shown(copy)}};
    if (backup_there) {
        question.number = changed ? own_messages::data_file_changed_not_as_announced_backup
                                  : own_messages::data_file_not_as_announced_backup;
        question.args << shown(backup) << shown(backup_copy);
    }
    question.args << texts_.own(known_found_);
    switch (prompts::question(&window_, texts_.own(question), QString(), prompts::Buttons::yes_no_cancel,
                              prompts::Icon::warning)) {
    case prompts::Answer::yes:
        break;
    case prompts::Answer::no:
        return créer_nouveau_qvr();
    default:
        return {};
    }
    // The question stayed open as long as the keeper took: another program may have written the
    // file or its backup meanwhile, or put a backup there. What the save replaces is what lies
    // there now, so that is what is kept. A copy goes under the name the question gave (taken by
    // now: nothing is written, and keep_copy says so); a backup that came while the question was
    // open is kept too, beside the file's copy where that name is free.
    if (QFileInfo::exists(path) && !as_read_copy_.holds(path) && !keep_copy(path, path, copy, as_read_copy_))
        return {};
    if (FileStamp::of(backup).regular && !backup_copy_.holds(backup)) {
        QString to = backup_there ? backup_copy : data_file::as_read_backup_path(path, free_try);
        if (!backup_there && (QFileInfo::exists(to) || QFileInfo(to).isSymLink()))
            to = data_file::as_read_backup_path(
                path, text_file::first_free_try(
                          [&](int n) { return QStringList{data_file::as_read_backup_path(path, n)}; }));
        if (!keep_copy(path, backup, to, backup_copy_)) return {};
    }
    return path;
}

QString DataFileCommands::save_target(SaveStart start, FileStamp *decided_on) {
    *decided_on = {};
    const QString path = records_.chemin_qvr();
    // Whatever follows asks the user. A save the program started on its own (a record mended as
    // it is shown) must not put a question, or a file dialog, in the way of what the user is
    // doing: the records stay unsaved, and the next save the user starts asks.
    const bool may_ask = start != SaveStart::program;
    // A new file is the empty one just made there.
    const auto new_file = [&] {
        const QString name = créer_nouveau_qvr();
        if (!name.isEmpty()) *decided_on = FileStamp::of(name);
        return name;
    };
    if (path.isEmpty()) return may_ask ? new_file() : QString();
    // Looked at before the check: a file the check finds unchanged was this one all along.
    const FileStamp there = FileStamp::of(path);
    const KnownFile::Over over = known_.over(path);
    // Nothing lies there to be lost (the file was removed, or never made).
    if (over == KnownFile::Over::nothing_there) return path;
    if (over == KnownFile::Over::unchanged && known_found_.isEmpty()) {
        *decided_on = there;
        return path;
    }
    if (!may_ask) return {};
    if (over == KnownFile::Over::not_read) {
        // A file that was refused (not a data file, unreadable, a pipe or a device) holds
        // nothing of these records: writing over it would only destroy it.
        prompts::message(&window_, texts_.own({own_messages::data_file_not_loaded, {shown(path)}}), QString(),
                         prompts::Icon::warning);
        return new_file();
    }
    // The records hold such a file shifted or in part, whatever happened to it since: its bytes
    // are kept before anything is written over it.
    if (!known_found_.isEmpty()) {
        const QString target = save_over_not_as_announced(path, over == KnownFile::Over::changed);
        if (!target.isEmpty()) *decided_on = FileStamp::of(target);
        return target;
    }
    // Saved anew elsewhere since, perhaps with records this program does not hold. The Yes is
    // for the file the question named.
    const FileStamp asked_about = FileStamp::of(path);
    switch (prompts::question(&window_, texts_.own({own_messages::data_file_changed, {shown(path)}}),
                              QString(), prompts::Buttons::yes_no_cancel, prompts::Icon::warning)) {
    case prompts::Answer::yes:
        *decided_on = asked_about;
        return path;
    case prompts::Answer::no:
        return new_file();
    default:
        return {};
    }
}

// The keeper's save found the data file locked: a notice says so and the save is tried again each
// time the timer fires, until the lock is let go (the records are then written) or the keeper
// cancels (they stay unsaved, and the keeper is told).
void DataFileCommands::wait_for_lock(const QString &path) {
    if (lock_notice_) return;
    lock_notice_ = new QProgressDialog(&window_);
    lock_notice_->setAttribute(Qt::WA_DeleteOnClose);
    lock_notice_->setWindowModality(Qt::ApplicationModal);
    lock_notice_->setLabelText(texts_.own({own_messages::data_file_held_waiting, {shown(path)}}));
    lock_notice_->setRange(0, 0);
    lock_notice_->setMinimumDuration(0);
    lock_notice_->setAutoReset(false);
    lock_notice_->setAutoClose(false);
    auto *retry = new QTimer(lock_notice_);
    connect(retry, &QTimer::timeout, this, [this, path] {
        if (records_.data_sauvegardé()) {
            lock_notice_->close();
            return;
        }
        // Only a free lock starts the save again, so its questions are not asked at every turn.
        if (ReplaceLock(path).given_up()) return;
        // Found held again meanwhile, the save leaves the records to this notice.
        if (Enregistrer_fichiers(SaveStart::user) && lock_notice_) lock_notice_->close();
    });
    connect(lock_notice_, &QProgressDialog::canceled, this, [this, path] {
        lock_notice_->close();
        prompts::message(&window_,
                         texts_.own({own_messages::data_file_held_not_saved, {shown(path)}}) + QChar('\n') +
                             texts_.own(own_messages::records_stay_unsaved),
                         QString(), prompts::Icon::warning);
    });
    retry->start(100);
    lock_notice_->show();
}

bool DataFileCommands::Enregistrer_fichiers(SaveStart start) {
    bool written = true;
    if (!records_.data_sauvegardé()) {
        QString path;
        data_file::Saved saved;
        // Another copy of the program may be saving the same file at this moment (both ended by
        // one shutdown): the file is replaced only under a lock that copy waits for, and only
        // while it is still the file `save_target` decided on. One replaced meanwhile is decided
        // on anew, and found changed.
        for (int round = 1;; ++round) {
            FileStamp decided_on;
            path = save_target(start, &decided_on);
            // No file to write: nothing is written, neither the settings nor the status change.
            if (path.isEmpty()) return false;
            LockWait wait(end_gave_up_on_lock_);
            const ReplaceLock replacing(path, [&wait] { return wait.again(); });
            if (replacing.given_up()) {
                if (start != SaveStart::program && !prompts::unattended()) wait_for_lock(path);
                return false;
            }
            const FileStamp now = FileStamp::of(path);
            if (decided_on.exists ? !now.same_file(decided_on) : now.exists) {
                if (round < 10) continue;
                return false;
            }
            // The data file holds every record once it is written: a backup copy that cannot be
            // written is reported, but does not make the records count as unsaved. Where nothing
            // lay, nothing that comes meanwhile is replaced.
            saved = decided_on.exists
                        ? data_file::write_with_backup(path, records_.table_fiches(), records_.nb_fiches(),
                                                       records_.lines_per_record())
                        : write_where_nothing_lay(path, records_);
            break;
        }
        if (!saved.data) {
            if (failures_.first(path)) {
                prompts::message(&window_,
                                 texts_.own(saved.data_error) + QChar('\n') +
                                     texts_.own(own_messages::records_stay_unsaved),
                                 QString(), prompts::Icon::warning);
                prompts::beep();
            }
            written = false;
        } else {
            note_file(path, saved.data_stamp);
            if (!saved.backup && failures_.first(data_file::backup_path(path)))
                prompts::message(&window_, texts_.own(saved.backup_error), QString(), prompts::Icon::warning);
            records_.mark_saved();
        }
    }
    // A settings file the user chose to leave as another program left it is asked about again
    // only in a save the user asked for himself.
    settings_file_.Sauve_ini(start == SaveStart::user ? LeftFile::ask_again : LeftFile::hold);
    return written;
}

QString DataFileCommands::créer_nouveau_qvr() {
    for (;;) {
        QString name =
            prompts::save_file(&window_, texts_.at(14), dialog_folder(records_.chemin_qvr()), qvr_filter);
        if (name.isEmpty()) return {};
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".qvr");
        const bool taken = QFileInfo::exists(name);
        if (taken) {
            prompts::message(&window_, texts_.at(15) + QChar('\n') + shown(name));
            prompts::beep();
        }
        if (taken || refuse_unstorable_path(&window_, texts_, name)) {
            // With a file open the command ends and that file stays open; without one the
            // question comes again.
            if (!records_.chemin_qvr().isEmpty()) return {};
            continue;
        }
        own_messages::Message error;
        FileStamp stamp;
        if (!data_file::write(name, RecordTable(), 0, records_.lines_per_record(), data_file::Form::data,
                              &error, &stamp)) {
            prompts::message(&window_, texts_.own(error), QString(), prompts::Icon::warning);
            prompts::beep();
            return {};
        }
        note_file(name, stamp);
        records_.set_chemin_qvr(name);
        settings_.set_keeping_saved_state(SettingsLine::data_file, name);
        // The new path must reach the settings file, or the next start opens the old file.
        settings_.set_saved(false);
        status_.set_text(2, data_file::shown_name(name));
        return name;
    }
}

bool DataFileCommands::vérifier_fichier_qvr(const QString &chemin) {
    own_messages::Message error;
    const data_file::Status s = data_file::check_marker(chemin, &error);
    if (s != data_file::Status::ok) {
        report_unread(&window_, texts_, s, chemin, error, 17);
        return false;
    }
    settings_.set_keeping_saved_state(SettingsLine::data_file, chemin);
    return true;
}

// ------------------------------------------------------------------------------------- commands

void DataFileCommands::show_loaded_ponds() {
    // The rows of the former file point into records that are gone; the pond selector is
    // filled anew.
    emit data_file_opened();
}

bool DataFileCommands::open_data_file(const QString &path) {
    const QString path_before = records_.chemin_qvr(), line_before = settings_.get(SettingsLine::data_file);
    if (!vérifier_fichier_qvr(path)) return false;
    records_.set_chemin_qvr(settings_.get(SettingsLine::data_file));
    if (!Charge_qvr()) {
        // The open file stays open, with its records as they are in memory.
        records_.set_chemin_qvr(path_before);
        settings_.set_keeping_saved_state(SettingsLine::data_file, line_before);
        return false;
    }
    show_loaded_ponds();
    // A file without a pond is already on the pond page, where its first record belongs.
    if (KindPage *fish = page(RecordKind::fish); fish && !followers_.no_pond()) fish->open();
    return true;
}

void DataFileCommands::mnu_charger_Click() {
    // Each command reports a file that cannot be written once, however often it saves.
    const FailureReports::Scope one_message_per_file(failures_);
    if (!sauvegarde()) return;
    const QString chosen =
        prompts::open_file(&window_, texts_.at(16), dialog_folder(records_.chemin_qvr()), qvr_filter);
    if (chosen.isEmpty() || refuse_unstorable_path(&window_, texts_, chosen)) return;
    if (!open_data_file(chosen)) return;
    set_file_menus(menus_, true);
    copy_first_pond_region();
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
}

void DataFileCommands::mnu_nouveau_Click() {
    const FailureReports::Scope one_message_per_file(failures_);
    const bool was_saved = records_.data_sauvegardé();
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
    // The records count as unsaved, so the question always comes while a file is open.
    records_.mark_unsaved();
    if ((!records_.chemin_qvr().isEmpty() || !was_saved) && !sauvegarde()) {
        if (was_saved) records_.mark_saved();
        return;
    }
    if (créer_nouveau_qvr().isEmpty()) {
        // Cancelled, or the name was taken: the open file and its records stay as they are.
        if (was_saved) records_.mark_saved();
        return;
    }
    set_file_menus(menus_, true);
    if (Charge_qvr()) {
        show_loaded_ponds();
        if (KindPage *ponds = page(RecordKind::pond)) ponds->open();
    }
    settings_file_.Sauve_ini();
}

// The user asked for the save: a settings file left as another program left it is asked about
// again rather than skipped without a word.
void DataFileCommands::mnu_enregistrer_Click() {
    Enregistrer_fichiers(SaveStart::user);
}

void DataFileCommands::cmd_sortir_sauver_Click() {
    idle_.restart();
    Enregistrer_fichiers(SaveStart::user);
}

void DataFileCommands::mnu_enregistrer_sous_Click() {
    const FailureReports::Scope one_message_per_file(failures_);
    if (!records_.chemin_qvr().isEmpty() && !sauvegarde()) return;
    if (créer_nouveau_qvr().isEmpty()) return;
    settings_.set_keeping_saved_state(SettingsLine::data_file, records_.chemin_qvr());
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
    records_.mark_unsaved();
    // The records in memory go into the new file; when that fails they stay in memory,
    // unsaved, rather than being replaced by the empty new file.
    if (Enregistrer_fichiers(SaveStart::user)) Charge_qvr();
}

void DataFileCommands::mnu_import_Click() {
    const FailureReports::Scope one_message_per_file(failures_);
    if (!sauvegarde()) return;
    const QString chosen =
        prompts::open_file(&window_, texts_.at(16), dialog_folder(records_.chemin_qvr()), exp_filter);
    if (chosen.isEmpty() || refuse_unstorable_path(&window_, texts_, chosen)) return;
    QString target;
    {
        // The export's records are let go of before the new file is loaded: both at once would
        // take twice the memory.
        data_file::Contents c = data_file::read(chosen, records_.lines_per_record());
        if (c.status != data_file::Status::ok) {
            report_unread(&window_, texts_, c.status, chosen, c.message, 2);
            return;
        }
        report_count(&window_, texts_, c, chosen, false);

        // Photos of an export are bare file names whose copies lie in its "photo" folder.
        const QString photo_folder = QFileInfo(chosen).absolutePath() + QStringLiteral("/photo");
        const record_layout::ImportedPhotoTotals photos = record_layout::rebuild_imported_photo_lines(
            c.table, qsizetype(c.nb_fiches) * records_.lines_per_record(), photo_folder);
        const int dropped = photos.dropped, refused = photos.refused;

        target = data_file::imported_path(chosen);
        if (QFileInfo::exists(target) &&
            prompts::question(&window_, texts_.own(own_messages::import_replace).arg(shown(target)),
                              QString(), prompts::Buttons::yes_no,
                              prompts::Icon::warning) != prompts::Answer::yes)
            return;
        own_messages::Message error;
        if (!data_file::write(target, c.table, c.nb_fiches, records_.lines_per_record(),
                              data_file::Form::imported, &error)) {
            prompts::message(&window_, texts_.own(error), QString(), prompts::Icon::warning);
            prompts::beep();
            return;
        }
        if (dropped + refused > 0)
            prompts::message(&window_,
                             texts_.own(own_messages::import_photos_left_out)
                                 .arg(dropped + refused)
                                 .arg(shown(chosen))
                                 .arg(dropped)
                                 .arg(refused),
                             QString(), prompts::Icon::warning);
    }
    if (!open_data_file(target)) return;
    menus_.action(QStringLiteral("mnu_export"))->setEnabled(true);
    menus_.action(QStringLiteral("mnu_import"))->setEnabled(true);
    settings_.set_saved(false);
    settings_file_.Sauve_ini();
    // The imported records count as unsaved.
    records_.mark_unsaved();
}

void DataFileCommands::connect_records() {
    // The saved state, the open file and its count are shown wherever they change.
    connect(&records_, &RecordStore::saved_changed, this, [this] { test_sauvegardé(); });
    connect(&settings_, &Settings::saved_changed, this, [this] { test_sauvegardé(); });
    connect(&records_, &RecordStore::table_replaced, this,
            [this] { status_.set_text(2, data_file::shown_name(records_.chemin_qvr())); });
    connect(&records_, &RecordStore::count_changed, this, [this](int count) {
        status_.set_text(3, QChar(' ') + QString::number(count) + QChar(' ') + texts_.at(19));
    });
    connect(menus_.action(QStringLiteral("mnu_nouveau")), &QAction::triggered, this,
            [this] { mnu_nouveau_Click(); });
    connect(menus_.action(QStringLiteral("mnu_charger")), &QAction::triggered, this,
            [this] { mnu_charger_Click(); });
    connect(menus_.action(QStringLiteral("mnu_enregistrer")), &QAction::triggered, this,
            [this] { mnu_enregistrer_Click(); });
    connect(menus_.action(QStringLiteral("mnu_enregistrer_sous")), &QAction::triggered, this,
            [this] { mnu_enregistrer_sous_Click(); });
    connect(menus_.action(QStringLiteral("mnu_import")), &QAction::triggered, this,
            [this] { mnu_import_Click(); });
}
