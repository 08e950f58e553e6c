/*
 * Runs the export from the export dialog. The menu command makes and opens the dialog, disables
 * the main window, brings old photo lines to the current form and shows the counts. The dialog's
 * Export button writes "start" into a hidden line edit; its textChanged handler runs the export,
 * and any other text goes to the handler given by pass_other_commands_to. A failed run leaves the
 * dialog open for another try. A successful one hides it, enables the main window again and shows
 * record 0.
 */
#include "output/export_commands.h"

#include <QLineEdit>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "output/core/export_run.h"
#include "output/frm_export.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "settings/core/idle_countdown.h"

namespace {

// A photo line that the record display would bring to the current form (and save).
bool needs_upgrade(const QString &line) {
    // An empty photo line has nothing to upgrade.
    if (line.isEmpty()) return false;
    const photo_list::Parsed parsed = photo_list::parse(line);
    // A bare path of the oldest files; entries numbered from another number than 1 are entries.
    if (parsed.entries.isEmpty()) return true;
    for (const PhotoEntry &e : parsed.entries) {
        // One entry without a guid is enough for the whole line to be upgraded.
        if (e.guid.isEmpty()) return true;
    }
    return false;
}

} // namespace

ExportCommands::ExportCommands(const Owners &owners)
    : window_(owners.window), texts_(owners.texts), idle_countdown_(owners.idle_countdown),
      records_(owners.records), shown_(owners.shown), photos_(owners.photos), kind_pages_(owners.kind_pages) {
}

ExportCommands::~ExportCommands() {
    // The QPointer is null once the dialog has been destroyed, and deleting null does nothing.
    delete frm_export_.data();
}

QLineEdit *ExportCommands::txt_export() {
    if (!txt_export_) {
        // The QLineEdit constructor sets the text "txt_export" before the connection exists, so
        // that text never reaches the handler. The main window is the parent and owns the box.
        txt_export_ = new QLineEdit(QStringLiteral("txt_export"), &window_);
        txt_export_->setObjectName(QStringLiteral("txt_export"));
        txt_export_->setVisible(false);
        QObject::connect(txt_export_, &QLineEdit::textChanged, txt_export_,
                         [this](const QString &text) { txt_export_Change(text); });
    }
    return txt_export_;
}

void ExportCommands::command(const QString &word) {
    // textChanged fires only when the text changes, so the same word twice in a row runs once; run
    // clears the box so the next "start" counts again.
    txt_export()->setText(word);
}

void ExportCommands::pass_other_commands_to(std::function<void(const QString &)> handler) {
    other_commands_ = std::move(handler);
}

frm_export &ExportCommands::dialog_made() {
    if (!frm_export_) {
        frm_export_ = new frm_export;
        QObject::connect(frm_export_, &frm_export::count_asked, frm_export_, [this] { mnu_export_click(); });
        QObject::connect(frm_export_, &frm_export::export_asked, frm_export_,
                         [this] { command(QStringLiteral("start")); });
        // Whenever the dialog unloads, the main window is enabled again.
        QObject::connect(frm_export_, &frm_export::unloaded, frm_export_,
                         [this] { window_.setEnabled(true); });
    }
    return *frm_export_;
}

void ExportCommands::unload_window() {
    if (frm_export_) frm_export_->close();
}

void ExportCommands::mnu_export_click() {
    kind_pages_.cmd_poisson_Click();
    frm_export &d = dialog_made();
    d.show();
    d.raise();
    d.activateWindow();
    window_.setEnabled(false);
    count();
}

void ExportCommands::count() {
    // The dialog must already exist; mnu_export_click makes it before it calls count.
    frm_export &d = *frm_export_;
    RecordStore &store = records_;
    // Photo lines of an old form are brought to the current one as showing the record would,
    // without showing it; analyses are counted only, since their line 7 is a parameter value.
    for (qsizetype first = 1; first <= store.end(); first += store.lines_per_record()) {
        const int kind = export_run::kind_of(store.table_fiches(), first);
        if (kind < 0 || kind == export_run::analysis) continue;
        if (!needs_upgrade(store.text(first + 7))) continue;
        photos_.upgrade_photo_line(first);
    }
    const export_run::Counts c =
        export_run::count(store.table_fiches(), store.end(), store.lines_per_record(), d.request());
    d.show_counts(c);
    // Kept for run, which sets the progress bar's maximum from it.
    nb_photos_export = c.photo_total;
}

void ExportCommands::txt_export_Change(const QString &text) {
    // Any other text, the empty text left by a clear included, goes to the other-commands handler.
    if (text == QStringLiteral("start"))
        run();
    else
        other_commands_(text);
}

void ExportCommands::run() {
    // A "start" with no dialog only clears the box.
    if (!frm_export_) {
        txt_export()->clear();
        return;
    }
    frm_export &d = *frm_export_;
    d.start_progress(nb_photos_export);
    const RecordStore &store = records_;
    const export_run::Result result =
        export_run::run(store.table_fiches(), store.end(), store.lines_per_record(), d.request(),
                        d.target_folder(), d.export_name(), [&d](int copies) { d.show_progress(copies); });
    if (!result.ok) {
        // The dialog stays open, its progress bar back at 0, for another name or folder; the next
        // Export starts a run.
        d.show_progress(0);
        txt_export()->clear();
        if (result.folder_exists) {
            prompts::message(&d, QStringLiteral("dossier existe déja"));
        } else {
            QString text = texts_.own(result.failure);
            if (!result.removed_folder.isEmpty())
                text += QStringLiteral("\n\n") +
                        texts_.own({own_messages::export_removed, {result.removed_folder}});
            prompts::message(&d, text, {}, prompts::Icon::warning);
        }
        d.show();
        return;
    }
    // The box is cleared first, and the empty text this writes is passed to the other-commands
    // handler.
    txt_export()->clear();
    d.hide_progress();
    d.hide();
    window_.setEnabled(true);
    window_.show();
    shown_.show_record(0);
    kind_pages_.cmd_poisson_Click();
    idle_countdown_.wake();
    if (!result.missing_photos.isEmpty())
        prompts::message(&window_,
                         texts_.own({own_messages::export_photos_missing,
                                     {QString::number(result.missing_photos.size()),
                                      result.missing_photos.join(QChar('\n'))}}),
                         {}, prompts::Icon::warning);
}
