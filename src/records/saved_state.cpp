// The saved state, the save question, the saves of closing and quitting, and the all-ponds
// entry of the pond selector.
#include "records/data_file_commands.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/record_editor.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {

QString stays_open_text(const LanguageTexts &texts, const QString &path) {
    if (path.isEmpty()) return texts.own(own_messages::not_saved_no_file);
    return texts.own(own_messages::not_saved_in_file).arg(QDir::toNativeSeparators(path));
}

} // namespace

bool DataFileCommands::accept_edit_in_progress() {
    if (!w_.shown().ajout_en_cours() && !w_.shown().modification_en_cours()) return true;
    // A record being added or modified is part of what the user asked to save: it is stored
    // first, with every check of Accept; a refused input keeps the sheet in its edit.
    w_.editor().cmd_accepter_Click();
    return !w_.shown().ajout_en_cours() && !w_.shown().modification_en_cours();
}

void DataFileCommands::test_sauvegardé() {
    const bool saved = w_.records().data_sauvegardé() && w_.settings().saved();
    w_.StatusBar1()->set_text(4, w_.texts().at(saved ? 139 : 140));
    w_.sheet().enable(RecordSheet::Button::sortir_sauver, !saved);
}

bool DataFileCommands::sauvegarde() {
    if (w_.records().data_sauvegardé() && w_.settings().saved()) return true;
    // Every caller of the shared dialog leaves its own captions behind: the question sets all
    // of its own each time.
    Dialog::Request ask;
    ask.title = w_.texts().at(157);
    ask.ok_text = w_.texts().at(101);
    ask.cancel_text = w_.texts().at(158);
    // The question in the window itself, with what it would save: a window manager may show
    // no caption, and the window would ask nothing.
    QString question = w_.texts().at(157);
    if (!w_.records().data_sauvegardé() && !w_.records().chemin_qvr().isEmpty())
        question += QChar('\n') + QDir::toNativeSeparators(w_.records().chemin_qvr());
    if (!w_.settings().saved()) question += QChar('\n') + QDir::toNativeSeparators(w_.settings_file().path());
    ask.text = question;
    if (w_.dialog()->ask(ask).answer().answer != Dialog::Answer::ok) return true;
    if (!accept_edit_in_progress()) return false;
    const bool written = Enregistrer_fichiers();
    return written;
}

void DataFileCommands::set_held_timers(std::function<QList<VbTimer *>()> timers) {
    held_timers_ = std::move(timers);
}

bool DataFileCommands::save_before_unload() {
    QList<VbTimer *> timers = held_timers_ ? held_timers_() : QList<VbTimer *>();
    timers.append(w_.photos().slide_show_timer());
    QList<VbTimer *> running;
    for (VbTimer *t : timers) {
        if (t && t->enabled()) running.append(t);
    }
    w_.stop_timers();
    if (sauvegarde()) return true;
    for (VbTimer *t : running)
        t->set_enabled(true);
    // A refused Accept has said why; the sheet waits in its edit.
    if (w_.shown().ajout_en_cours() || w_.shown().modification_en_cours()) return false;
    prompts::message(&w_, stays_open_text(w_.texts(), w_.records().chemin_qvr()), QString(),
                     prompts::Icon::warning);
    return false;
}

bool DataFileCommands::quit_saves() {
    if (!accept_edit_in_progress()) return false;
    if (Enregistrer_fichiers()) return true;
    prompts::message(&w_, stays_open_text(w_.texts(), w_.records().chemin_qvr()), QString(),
                     prompts::Icon::warning);
    return false;
}
