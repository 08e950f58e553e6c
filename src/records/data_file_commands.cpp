// The data file: loading, saving with its backup copy, new files, the File menu commands and
// the import of an export file.
#include "shell/frm_merovandilstek.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"

namespace {

const QString qvr_filter = QStringLiteral("@QV data file (*.qvr)");
const QString exp_filter = QStringLiteral("@QV data file (*.exp)");

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The data-file dialogs open where the open data file lies, else in the user's documents.
QString dialog_folder(const QString &chemin_qvr) {
    if (!chemin_qvr.isEmpty()) {
        const QFileInfo fi(chemin_qvr);
        if (fi.absoluteDir().exists()) return fi.absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Tells the user why a data or export file was not read. `wrong_marker_text` is the language
// text for a file that is not a data file (2 when loading, 17 when checking a chosen file).
void report_unread(frm_merovandilstek *w, data_file::Status status, const QString &path, const QString &error,
                   int wrong_marker_text) {
    QString text;
    switch (status) {
    case data_file::Status::wrong_marker:
        text = w->textes_lng.value(wrong_marker_text) + QChar('\n') + shown(path);
        break;
    case data_file::Status::missing:
        text = w->textes_lng.value(13) + QChar('\n') + shown(path);
        break;
    default:
        text = error;
        break;
    }
    prompts::message(w, text, QString(), prompts::Icon::warning);
    prompts::beep();
}

// A count line that does not match the lines: the file was loaded as the lines say.
void report_count(frm_merovandilstek *w, const data_file::Contents &c, const QString &path) {
    if (c.short_file)
        prompts::message(w,
                         QStringLiteral("The data file \"%1\" announces %2 records but holds only %3 record "
                                        "lines: the %4 records it holds were loaded.")
                             .arg(shown(path))
                             .arg(c.announced)
                             .arg(c.lines)
                             .arg(c.nb_fiches),
                         QString(), prompts::Icon::warning);
    else if (c.long_file)
        prompts::message(
            w,
            QStringLiteral("The data file \"%1\" announces %2 records but holds %3 record lines: "
                           "all %4 records were loaded.")
                .arg(shown(path))
                .arg(c.announced)
                .arg(c.lines)
                .arg(c.nb_fiches),
            QString(), prompts::Icon::warning);
}

// A path goes into settings line 4 and into record lines: it must be writable in those files.
bool refuse_unstorable_path(frm_merovandilstek *w, const QString &path) {
    if (text_file::representable(path)) return false;
    prompts::message(
        w,
        QStringLiteral("The name \"%1\" holds a character that the program's files cannot store. "
                       "Please choose or rename the file.")
            .arg(shown(path)),
        QString(), prompts::Icon::warning);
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

void frm_merovandilstek::show_no_data_file() {
    StatusBar1->set_text(2, textes_lng.value(152));
    set_file_menus(this, false);
}

void frm_merovandilstek::copy_first_pond_region() {
    const qsizetype first = record_layout::first_pond(table_fiches, qsizetype(nb_fiches) * lignes_par_fiche);
    if (first == 0) return;
    const QString region = table_fiches.text(first + record_layout::region_line);
    if (region != lignes_ini[31]) {
        lignes_ini[31] = region;
        ini_sauvegardé = false;
        Sauve_ini();
        test_sauvegardé();
    }
}

// ------------------------------------------------------------------------------------- loading

bool frm_merovandilstek::Charge_qvr() {
    if (chemin_qvr.isEmpty()) {
        StatusBar1->set_text(2, textes_lng.value(152));
        return true;
    }
    old_copy_failed.clear();
    data_file::Contents c = data_file::read(chemin_qvr, lignes_par_fiche);
    if (c.status != data_file::Status::ok) {
        report_unread(this, c.status, chemin_qvr, c.error, 2);
        return false;
    }
    table_fiches = std::move(c.table);
    nb_fiches = c.nb_fiches;
    // The record shown belonged to the table just replaced.
    index_fiche = 0;
    StatusBar1->set_text(2, data_file::shown_name(chemin_qvr));
    data_sauvegardé = true;
    test_sauvegardé();
    StatusBar1->set_text(3, QChar(' ') + QString::number(nb_fiches) + QChar(' ') + textes_lng.value(19));
    report_count(this, c, chemin_qvr);
    check_multi_photo();
    // Analyses without a time of day get the default one in memory; the data still count as
    // saved, and the time reaches the file with the next save.
    record_layout::fill_default_analysis_times(table_fiches, qsizetype(nb_fiches) * lignes_par_fiche);
    return true;
}

// ------------------------------------------------------------------------------------- saving

bool frm_merovandilstek::Enregistrer_fichiers() {
    bool written = true;
    if (!data_sauvegardé) {
        if (chemin_qvr.isEmpty()) {
            créer_nouveau_qvr();
            // No file named: nothing is written, neither the settings nor the status change.
            if (chemin_qvr.isEmpty()) return false;
        }
        // The data file holds every record once it is written: a backup copy that cannot be
        // written is reported, but does not make the records count as unsaved.
        const data_file::Saved saved =
            data_file::write_with_backup(chemin_qvr, table_fiches, nb_fiches, lignes_par_fiche);
        if (!saved.data) {
            prompts::message(this, saved.data_error + QStringLiteral("\nThe records stay unsaved."),
                             QString(), prompts::Icon::warning);
            prompts::beep();
            written = false;
        } else {
            if (!saved.backup) prompts::message(this, saved.backup_error, QString(), prompts::Icon::warning);
            data_sauvegardé = true;
        }
    }
    Sauve_ini();
    test_sauvegardé();
    return written;
}

QString frm_merovandilstek::créer_nouveau_qvr() {
    for (;;) {
        QString name = prompts::save_file(this, textes_lng.value(14), dialog_folder(chemin_qvr), qvr_filter);
        if (name.isEmpty()) return {};
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".qvr");
        const bool taken = QFileInfo::exists(name);
        if (taken) {
            prompts::message(this, textes_lng.value(15) + QChar('\n') + shown(name));
            prompts::beep();
        }
        if (taken || refuse_unstorable_path(this, name)) {
            // With a file open the command ends and that file stays open; without one the
            // question comes again.
            if (!chemin_qvr.isEmpty()) return {};
            continue;
        }
        QString error;
        if (!data_file::write(name, RecordTable(), 0, lignes_par_fiche, data_file::Form::data, &error)) {
            prompts::message(this, error, QString(), prompts::Icon::warning);
            prompts::beep();
            return {};
        }
        chemin_qvr = name;
        lignes_ini[4] = name;
        // The new path must reach the settings file, or the next start opens the old file.
        ini_sauvegardé = false;
        StatusBar1->set_text(2, data_file::shown_name(name));
        return name;
    }
}

bool frm_merovandilstek::vérifier_fichier_qvr(const QString &chemin) {
    QString error;
    const data_file::Status s = data_file::check_marker(chemin, &error);
    if (s != data_file::Status::ok) {
        report_unread(this, s, chemin, error, 17);
        return false;
    }
    lignes_ini[4] = chemin;
    return true;
}

// ------------------------------------------------------------------------------------- commands

void frm_merovandilstek::mnu_charger_Click() {
    if (!sauvegarde()) return;
    const QString chosen =
        prompts::open_file(this, textes_lng.value(16), dialog_folder(chemin_qvr), qvr_filter);
    if (chosen.isEmpty() || refuse_unstorable_path(this, chosen)) return;
    const QString path_before = chemin_qvr, line_before = lignes_ini[4];
    if (!vérifier_fichier_qvr(chosen)) return;
    chemin_qvr = lignes_ini[4];
    if (!Charge_qvr()) {
        // The open file stays open, with its records as they are in memory.
        chemin_qvr = path_before;
        lignes_ini[4] = line_before;
        return;
    }
    set_file_menus(this, true);
    copy_first_pond_region();
    ini_sauvegardé = false;
    Sauve_ini();
    test_sauvegardé();
}

void frm_merovandilstek::mnu_nouveau_Click() {
    const bool was_saved = data_sauvegardé;
    ini_sauvegardé = false;
    Sauve_ini();
    // The records count as unsaved, so the question always comes while a file is open.
    data_sauvegardé = false;
    test_sauvegardé();
    if ((!chemin_qvr.isEmpty() || !was_saved) && !sauvegarde()) {
        if (was_saved) data_sauvegardé = true;
        test_sauvegardé();
        return;
    }
    if (créer_nouveau_qvr().isEmpty()) {
        // Cancelled, or the name was taken: the open file and its records stay as they are.
        if (was_saved) data_sauvegardé = true;
        test_sauvegardé();
        return;
    }
    set_file_menus(this, true);
    Charge_qvr();
    Sauve_ini();
    test_sauvegardé();
}

void frm_merovandilstek::mnu_enregistrer_Click() {
    Enregistrer_fichiers();
}

void frm_merovandilstek::cmd_sortir_sauver_Click() {
    initialisationTimer_bg();
    Enregistrer_fichiers();
}

void frm_merovandilstek::mnu_enregistrer_sous_Click() {
    if (!chemin_qvr.isEmpty() && !sauvegarde()) return;
    if (créer_nouveau_qvr().isEmpty()) return;
    lignes_ini[4] = chemin_qvr;
    ini_sauvegardé = false;
    Sauve_ini();
    data_sauvegardé = false;
    // The records in memory go into the new file; when that fails they stay in memory,
    // unsaved, rather than being replaced by the empty new file.
    if (Enregistrer_fichiers()) Charge_qvr();
    test_sauvegardé();
}

void frm_merovandilstek::mnu_import_Click() {
    if (!sauvegarde()) return;
    const QString chosen =
        prompts::open_file(this, textes_lng.value(16), dialog_folder(chemin_qvr), exp_filter);
    if (chosen.isEmpty() || refuse_unstorable_path(this, chosen)) return;
    data_file::Contents c = data_file::read(chosen, lignes_par_fiche);
    if (c.status != data_file::Status::ok) {
        report_unread(this, c.status, chosen, c.error, 2);
        return;
    }
    report_count(this, c, chosen);

    // Photos of an export are bare file names whose copies lie in its "photo" folder.
    const QString photo_folder = QFileInfo(chosen).absolutePath() + QStringLiteral("/photo");
    int dropped = 0, refused = 0;
    const qsizetype end = qsizetype(c.nb_fiches) * lignes_par_fiche;
    for (qsizetype first = 1; first <= end; first += record_layout::lines_per_record) {
        const qsizetype line = first + record_layout::photos_line;
        if (c.table.text_is(first + record_layout::kind_line, record_layout::analysis) ||
            c.table.is_empty(line))
            continue;
        const data_file::ImportedPhotos r =
            data_file::rebuild_imported_photos(c.table.text(line), photo_folder);
        c.table.set(line, r.line);
        dropped += r.dropped;
        refused += r.refused;
    }

    const QString target = data_file::imported_path(chosen);
    if (QFileInfo::exists(target) &&
        prompts::question(
            this,
            QStringLiteral("The data file \"%1\" already exists. Replace it with the imported records?")
                .arg(shown(target)),
            QString(), prompts::Buttons::yes_no, prompts::Icon::warning) != prompts::Answer::yes)
        return;
    QString error;
    if (!data_file::write(target, c.table, c.nb_fiches, lignes_par_fiche, data_file::Form::imported,
                          &error)) {
        prompts::message(this, error, QString(), prompts::Icon::warning);
        prompts::beep();
        return;
    }
    if (dropped + refused > 0)
        prompts::message(
            this,
            QStringLiteral("%1 photo entries of \"%2\" were left out: %3 could not be read or went "
                           "past the hundredth photo of a record, %4 named a file outside the "
                           "export's photo folder.")
                .arg(dropped + refused)
                .arg(shown(chosen))
                .arg(dropped)
                .arg(refused),
            QString(), prompts::Icon::warning);

    const QString path_before = chemin_qvr, line_before = lignes_ini[4];
    if (!vérifier_fichier_qvr(target)) return;
    chemin_qvr = lignes_ini[4];
    if (!Charge_qvr()) {
        chemin_qvr = path_before;
        lignes_ini[4] = line_before;
        return;
    }
    menu(QStringLiteral("mnu_export"))->setEnabled(true);
    menu(QStringLiteral("mnu_import"))->setEnabled(true);
    ini_sauvegardé = false;
    Sauve_ini();
    // The imported records count as unsaved.
    data_sauvegardé = false;
    test_sauvegardé();
}

void frm_merovandilstek::connect_records() {
    connect(cmd_sortir_sauver, &QPushButton::clicked, this, [this] { cmd_sortir_sauver_Click(); });
    connect(menu(QStringLiteral("mnu_nouveau")), &QAction::triggered, this, [this] { mnu_nouveau_Click(); });
    connect(menu(QStringLiteral("mnu_charger")), &QAction::triggered, this, [this] { mnu_charger_Click(); });
    connect(menu(QStringLiteral("mnu_enregistrer")), &QAction::triggered, this,
            [this] { mnu_enregistrer_Click(); });
    connect(menu(QStringLiteral("mnu_enregistrer_sous")), &QAction::triggered, this,
            [this] { mnu_enregistrer_sous_Click(); });
    connect(menu(QStringLiteral("mnu_import")), &QAction::triggered, this, [this] { mnu_import_Click(); });
}
