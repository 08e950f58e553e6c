// The data file: loading, saving with its backup copy, new files, the File menu commands and
// the import of an export file.
#include "records/data_file_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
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
#include "window/frm_merovandilstek.h"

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

// Tells the user why a data or export file was not read. `wrong_marker_text` is the language
// text for a file that is not a data file (2 when loading, 17 when checking a chosen file).
void report_unread(frm_merovandilstek *w, data_file::Status status, const QString &path,
                   const own_messages::Message &error, int wrong_marker_text) {
    QString text;
    switch (status) {
    case data_file::Status::wrong_marker:
        text = w->texts().at(wrong_marker_text) + QChar('\n') + shown(path);
        break;
    case data_file::Status::missing:
        text = w->texts().at(13) + QChar('\n') + shown(path);
        break;
    default:
        text = w->texts().own(error);
        break;
    }
    prompts::message(w, text, QString(), prompts::Icon::warning);
    prompts::beep();
}

// A count line that does not match the lines: the file was loaded as the lines say.
void report_count(frm_merovandilstek *w, const data_file::Contents &c, const QString &path) {
    if (c.short_file)
        prompts::message(
            w,
            w->texts().own(own_messages::count_short_loaded).arg(shown(path)).arg(c.announced).arg(c.lines),
            QString(), prompts::Icon::warning);
    else if (c.long_file)
        prompts::message(w,
                         w->texts()
                             .own(own_messages::count_long)
                             .arg(shown(path))
                             .arg(c.announced)
                             .arg(c.lines)
                             .arg(c.nb_fiches),
                         QString(), prompts::Icon::warning);
}

// A path goes into settings line 4 and into record lines: it must be writable in those files.
bool refuse_unstorable_path(frm_merovandilstek *w, const QString &path) {
    if (text_file::representable(path)) return false;
    prompts::message(w, w->texts().own(own_messages::name_not_storable).arg(shown(path)), QString(),
                     prompts::Icon::warning);
    prompts::beep();
    return true;
}

void set_file_menus(frm_merovandilstek *w, bool file_open) {
    w->menu(QStringLiteral("mnu_enregistrer"))->setEnabled(file_open);
    w->menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(file_open);
    w->menu(QStringLiteral("mnu_export"))->setEnabled(file_open);
    w->menu(QStringLiteral("mnu_import"))->setEnabled(true);
}

} // namespace

DataFileCommands::DataFileCommands(frm_merovandilstek &w) : w_(w) {}

void DataFileCommands::load_at_start() {
    bool missing = false;
    if (Charge_qvr(&missing)) return;
    if (missing) {
        w_.StatusBar1()->set_text(2, w_.texts().at(152));
        set_file_menus(&w_, false);
        return;
    }
    w_.StatusBar1()->set_text(2, data_file::shown_name(w_.records().chemin_qvr()));
}

void DataFileCommands::copy_first_pond_region() {
    const qsizetype first = record_layout::first_pond(
        w_.records().table_fiches(), qsizetype(w_.records().nb_fiches()) * w_.records().lines_per_record());
    if (first == 0) return;
    const QString region = w_.records().table_fiches().text(first + record_layout::region_line);
    if (region != w_.settings().get(SettingsLine::first_pond_region)) {
        w_.settings().set_keeping_saved_state(SettingsLine::first_pond_region, region);
        w_.settings().set_saved(false);
        w_.settings_file().Sauve_ini();
    }
}

// ------------------------------------------------------------------------------------- loading

bool DataFileCommands::Charge_qvr(bool *missing) {
    if (missing) *missing = false;
    if (w_.records().chemin_qvr().isEmpty()) {
        w_.StatusBar1()->set_text(2, w_.texts().at(152));
        return true;
    }
    w_.photos().forget_failed_old_copy();
    data_file::Contents c = data_file::read(w_.records().chemin_qvr(), w_.records().lines_per_record());
    if (c.status != data_file::Status::ok) {
        if (missing) *missing = c.status == data_file::Status::missing;
        report_unread(&w_, c.status, w_.records().chemin_qvr(), c.message, 2);
        return false;
    }
    note_file(w_.records().chemin_qvr(), c.stamp);
    // The record shown belonged to the table about to be replaced.
    w_.shown().show_record(0);
    w_.records().replace(std::move(c.table), c.nb_fiches);
    w_.records().set_data_sauvegardé(true);
    report_count(&w_, c, w_.records().chemin_qvr());
    w_.photos().check_multi_photo();
    // Analyses without a time of day get the default one in memory; the data still count as
    // saved, and the time reaches the file with the next save.
    w_.records().fill_default_analysis_times(qsizetype(w_.records().nb_fiches()) *
                                             w_.records().lines_per_record());
    return true;
}

// ------------------------------------------------------------------------------------- saving

void DataFileCommands::note_file(const QString &path, const FileStamp &stamp) {
    known_.note(path, stamp);
}

QString DataFileCommands::save_target() {
    const QString path = w_.records().chemin_qvr();
    if (path.isEmpty()) return créer_nouveau_qvr();
    const KnownFile::Over over = known_.over(path);
    // Nothing lies there to be lost (the file was removed, or never made).
    if (over == KnownFile::Over::nothing_there || over == KnownFile::Over::unchanged) return path;
    if (over == KnownFile::Over::not_read) {
        // A file that was refused (not a data file, unreadable, a pipe or a device) holds
        // nothing of these records: writing over it would only destroy it.
        prompts::message(&w_, w_.texts().own({own_messages::data_file_not_loaded, {shown(path)}}), QString(),
                         prompts::Icon::warning);
        return créer_nouveau_qvr();
    }
    // Saved anew elsewhere since, perhaps with records this program does not hold.
    switch (prompts::question(&w_, w_.texts().own({own_messages::data_file_changed, {shown(path)}}),
                              QString(), prompts::Buttons::yes_no_cancel, prompts::Icon::warning)) {
    case prompts::Answer::yes:
        return path;
    case prompts::Answer::no:
        return créer_nouveau_qvr();
    default:
        return {};
    }
}

bool DataFileCommands::Enregistrer_fichiers() {
    bool written = true;
    if (!w_.records().data_sauvegardé()) {
        const QString path = save_target();
        // No file to write: nothing is written, neither the settings nor the status change.
        if (path.isEmpty()) return false;
        // The data file holds every record once it is written: a backup copy that cannot be
        // written is reported, but does not make the records count as unsaved.
        const data_file::Saved saved = data_file::write_with_backup(
            path, w_.records().table_fiches(), w_.records().nb_fiches(), w_.records().lines_per_record());
        if (!saved.data) {
            if (w_.reported_failures().first(path)) {
                prompts::message(&w_,
                                 w_.texts().own(saved.data_error) + QChar('\n') +
                                     w_.texts().own(own_messages::records_stay_unsaved),
                                 QString(), prompts::Icon::warning);
                prompts::beep();
            }
            written = false;
        } else {
            note_file(path, saved.data_stamp);
            if (!saved.backup && w_.reported_failures().first(data_file::backup_path(path)))
                prompts::message(&w_, w_.texts().own(saved.backup_error), QString(), prompts::Icon::warning);
            w_.records().set_data_sauvegardé(true);
        }
    }
    w_.settings_file().Sauve_ini();
    return written;
}

QString DataFileCommands::créer_nouveau_qvr() {
    for (;;) {
        QString name =
            prompts::save_file(&w_, w_.texts().at(14), dialog_folder(w_.records().chemin_qvr()), qvr_filter);
        if (name.isEmpty()) return {};
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".qvr");
        const bool taken = QFileInfo::exists(name);
        if (taken) {
            prompts::message(&w_, w_.texts().at(15) + QChar('\n') + shown(name));
            prompts::beep();
        }
        if (taken || refuse_unstorable_path(&w_, name)) {
            // With a file open the command ends and that file stays open; without one the
            // question comes again.
            if (!w_.records().chemin_qvr().isEmpty()) return {};
            continue;
        }
        own_messages::Message error;
        FileStamp stamp;
        if (!data_file::write(name, RecordTable(), 0, w_.records().lines_per_record(), data_file::Form::data,
                              &error, &stamp)) {
            prompts::message(&w_, w_.texts().own(error), QString(), prompts::Icon::warning);
            prompts::beep();
            return {};
        }
        note_file(name, stamp);
        w_.records().set_chemin_qvr(name);
        w_.settings().set_keeping_saved_state(SettingsLine::data_file, name);
        // The new path must reach the settings file, or the next start opens the old file.
        w_.settings().set_saved(false);
        w_.StatusBar1()->set_text(2, data_file::shown_name(name));
        return name;
    }
}

bool DataFileCommands::vérifier_fichier_qvr(const QString &chemin) {
    own_messages::Message error;
    const data_file::Status s = data_file::check_marker(chemin, &error);
    if (s != data_file::Status::ok) {
        report_unread(&w_, s, chemin, error, 17);
        return false;
    }
    w_.settings().set_keeping_saved_state(SettingsLine::data_file, chemin);
    return true;
}

// ------------------------------------------------------------------------------------- commands

void DataFileCommands::show_loaded_ponds() {
    // The rows of the former file point into records that are gone.
    w_.list().clear();
    w_.pond_selector().Charge_nom_étangs();
}

bool DataFileCommands::open_data_file(const QString &path) {
    const QString path_before = w_.records().chemin_qvr(),
                  line_before = w_.settings().get(SettingsLine::data_file);
    if (!vérifier_fichier_qvr(path)) return false;
    w_.records().set_chemin_qvr(w_.settings().get(SettingsLine::data_file));
    if (!Charge_qvr()) {
        // The open file stays open, with its records as they are in memory.
        w_.records().set_chemin_qvr(path_before);
        w_.settings().set_keeping_saved_state(SettingsLine::data_file, line_before);
        return false;
    }
    show_loaded_ponds();
    // A file without a pond is already on the pond page, where its first record belongs.
    if (!w_.pond_selector().aucun_étang())
        if (KindPage *fish = w_.page(RecordKind::fish)) fish->open();
    return true;
}

void DataFileCommands::mnu_charger_Click() {
    // Each command reports a file that cannot be written once, however often it saves.
    const FailureReports::Scope one_message_per_file(w_.reported_failures());
    if (!sauvegarde()) return;
    const QString chosen =
        prompts::open_file(&w_, w_.texts().at(16), dialog_folder(w_.records().chemin_qvr()), qvr_filter);
    if (chosen.isEmpty() || refuse_unstorable_path(&w_, chosen)) return;
    if (!open_data_file(chosen)) return;
    set_file_menus(&w_, true);
    copy_first_pond_region();
    w_.settings().set_saved(false);
    w_.settings_file().Sauve_ini();
}

void DataFileCommands::mnu_nouveau_Click() {
    const FailureReports::Scope one_message_per_file(w_.reported_failures());
    const bool was_saved = w_.records().data_sauvegardé();
    w_.settings().set_saved(false);
    w_.settings_file().Sauve_ini();
    // The records count as unsaved, so the question always comes while a file is open.
    w_.records().set_data_sauvegardé(false);
    if ((!w_.records().chemin_qvr().isEmpty() || !was_saved) && !sauvegarde()) {
        if (was_saved) w_.records().set_data_sauvegardé(true);
        return;
    }
    if (créer_nouveau_qvr().isEmpty()) {
        // Cancelled, or the name was taken: the open file and its records stay as they are.
        if (was_saved) w_.records().set_data_sauvegardé(true);
        return;
    }
    set_file_menus(&w_, true);
    if (Charge_qvr()) {
        show_loaded_ponds();
        if (KindPage *ponds = w_.page(RecordKind::pond)) ponds->open();
    }
    w_.settings_file().Sauve_ini();
}

void DataFileCommands::mnu_enregistrer_Click() {
    Enregistrer_fichiers();
}

void DataFileCommands::cmd_sortir_sauver_Click() {
    w_.idle_countdown().restart();
    Enregistrer_fichiers();
}

void DataFileCommands::mnu_enregistrer_sous_Click() {
    const FailureReports::Scope one_message_per_file(w_.reported_failures());
    if (!w_.records().chemin_qvr().isEmpty() && !sauvegarde()) return;
    if (créer_nouveau_qvr().isEmpty()) return;
    w_.settings().set_keeping_saved_state(SettingsLine::data_file, w_.records().chemin_qvr());
    w_.settings().set_saved(false);
    w_.settings_file().Sauve_ini();
    w_.records().set_data_sauvegardé(false);
    // The records in memory go into the new file; when that fails they stay in memory,
    // unsaved, rather than being replaced by the empty new file.
    if (Enregistrer_fichiers()) Charge_qvr();
}

void DataFileCommands::mnu_import_Click() {
    const FailureReports::Scope one_message_per_file(w_.reported_failures());
    if (!sauvegarde()) return;
    const QString chosen =
        prompts::open_file(&w_, w_.texts().at(16), dialog_folder(w_.records().chemin_qvr()), exp_filter);
    if (chosen.isEmpty() || refuse_unstorable_path(&w_, chosen)) return;
    data_file::Contents c = data_file::read(chosen, w_.records().lines_per_record());
    if (c.status != data_file::Status::ok) {
        report_unread(&w_, c.status, chosen, c.message, 2);
        return;
    }
    report_count(&w_, c, chosen);

    // Photos of an export are bare file names whose copies lie in its "photo" folder.
    const QString photo_folder = QFileInfo(chosen).absolutePath() + QStringLiteral("/photo");
    const record_layout::ImportedPhotoTotals photos = record_layout::rebuild_imported_photo_lines(
        c.table, qsizetype(c.nb_fiches) * w_.records().lines_per_record(), photo_folder);
    const int dropped = photos.dropped, refused = photos.refused;

    const QString target = data_file::imported_path(chosen);
    if (QFileInfo::exists(target) &&
        prompts::question(&w_, w_.texts().own(own_messages::import_replace).arg(shown(target)), QString(),
                          prompts::Buttons::yes_no, prompts::Icon::warning) != prompts::Answer::yes)
        return;
    own_messages::Message error;
    if (!data_file::write(target, c.table, c.nb_fiches, w_.records().lines_per_record(),
                          data_file::Form::imported, &error)) {
        prompts::message(&w_, w_.texts().own(error), QString(), prompts::Icon::warning);
        prompts::beep();
        return;
    }
    if (dropped + refused > 0)
        prompts::message(&w_,
                         w_.texts()
                             .own(own_messages::import_photos_left_out)
                             .arg(dropped + refused)
                             .arg(shown(chosen))
                             .arg(dropped)
                             .arg(refused),
                         QString(), prompts::Icon::warning);

    if (!open_data_file(target)) return;
    w_.menu(QStringLiteral("mnu_export"))->setEnabled(true);
    w_.menu(QStringLiteral("mnu_import"))->setEnabled(true);
    w_.settings().set_saved(false);
    w_.settings_file().Sauve_ini();
    // The imported records count as unsaved.
    w_.records().set_data_sauvegardé(false);
}

void DataFileCommands::connect_records() {
    // The saved state, the open file and its count are shown wherever they change.
    connect(&w_.records(), &RecordStore::saved_changed, this, [this] { test_sauvegardé(); });
    connect(&w_.settings(), &Settings::saved_changed, this, [this] { test_sauvegardé(); });
    connect(&w_.records(), &RecordStore::table_replaced, this,
            [this] { w_.StatusBar1()->set_text(2, data_file::shown_name(w_.records().chemin_qvr())); });
    connect(&w_.records(), &RecordStore::count_changed, this, [this](int count) {
        w_.StatusBar1()->set_text(3, QChar(' ') + QString::number(count) + QChar(' ') + w_.texts().at(19));
    });
    w_.sheet().on_click(RecordSheet::Button::sortir_sauver, [this] { cmd_sortir_sauver_Click(); });
    connect(w_.menu(QStringLiteral("mnu_nouveau")), &QAction::triggered, this,
            [this] { mnu_nouveau_Click(); });
    connect(w_.menu(QStringLiteral("mnu_charger")), &QAction::triggered, this,
            [this] { mnu_charger_Click(); });
    connect(w_.menu(QStringLiteral("mnu_enregistrer")), &QAction::triggered, this,
            [this] { mnu_enregistrer_Click(); });
    connect(w_.menu(QStringLiteral("mnu_enregistrer_sous")), &QAction::triggered, this,
            [this] { mnu_enregistrer_sous_Click(); });
    connect(w_.menu(QStringLiteral("mnu_import")), &QAction::triggered, this, [this] { mnu_import_Click(); });
}
