// The saved state, the save question, the saves of closing and quitting, and the all-ponds
// entry of the pond selector.
#include "records/data_file_commands.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"
#include "widgets/status_panels.h"

namespace {

QString stays_open_text(const LanguageTexts &texts, const QString &path) {
    if (path.isEmpty()) return texts.own(own_messages::not_saved_no_file);
    return texts.own(own_messages::not_saved_in_file).arg(QDir::toNativeSeparators(path));
}

} // namespace

bool DataFileCommands::accept_edit_in_progress() {
    if (!shown_.ajout_en_cours() && !shown_.modification_en_cours()) return true;
    // A record being added or modified is part of what the user asked to save: it is stored
    // first, with every check of Accept; a refused input keeps the sheet in its edit.
    followers_.accept();
    return !shown_.ajout_en_cours() && !shown_.modification_en_cours();
}

void DataFileCommands::test_sauvegardé() {
    const bool saved = records_.data_sauvegardé() && settings_.saved();
    status_.set_text(4, texts_.at(saved ? 139 : 140));
    emit save_offered(!saved);
}

bool DataFileCommands::sauvegarde(bool closing, Dialog *asker) {
    // Settings the user chose not to write over a file another program changed are not offered
    // here while that file lies as it was then: the save would write nothing.
    const bool left = !settings_.saved() && settings_file_.left_as_it_is();
    const bool settings_to_save = !settings_.saved() && !left;
    if (!records_.data_sauvegardé() || settings_to_save) {
        // Every caller of the shared dialog leaves its own captions behind: the question sets all
        // of its own each time.
        Dialog::Request ask;
        ask.title = texts_.at(157);
        ask.ok_text = texts_.at(101);
        ask.cancel_text = texts_.at(158);
        // Under the question the window shows, what it would save.
        QStringList files;
        if (!records_.data_sauvegardé() && !records_.chemin_qvr().isEmpty())
            files << QDir::toNativeSeparators(records_.chemin_qvr());
        if (settings_to_save) files << QDir::toNativeSeparators(settings_file_.path());
        ask.text = files.join(QChar('\n'));
        if ((asker ? asker : dialogs_.get())->ask(ask).answer().answer == Dialog::Answer::ok) {
            if (!accept_edit_in_progress()) return false;
            if (!Enregistrer_fichiers(SaveStart::save_question)) return false;
        }
    }
    // Closing would lose settings left unsaved so: the question on the changed file comes once
    // more, whatever was answered about the records, and a No now drops them as the user chose.
    if (closing && left) settings_file_.Sauve_ini(LeftFile::ask_again);
    return true;
}

bool DataFileCommands::save_before_unload(bool after_quit_saves) {
    QList<VbTimer *> timers = followers_.held_timers();
    timers.append(followers_.slide_show_timer());
    QList<VbTimer *> running;
    for (VbTimer *t : timers) {
        if (t && t->enabled()) running.append(t);
    }
    followers_.stop_timers();
    if (sauvegarde(!after_quit_saves)) return true;
    for (VbTimer *t : running)
        t->set_enabled(true);
    // A refused Accept has said why; the sheet waits in its edit.
    if (shown_.ajout_en_cours() || shown_.modification_en_cours()) return false;
    prompts::message(&window_, stays_open_text(texts_, records_.chemin_qvr()), QString(),
                     prompts::Icon::warning);
    return false;
}

DataFileCommands::SessionAnswer
DataFileCommands::session_save_question(Dialog &asker, const QString &also_unsaved,
                                        const std::function<bool()> &save_also) {
    const bool left = !settings_.saved() && settings_file_.left_as_it_is();
    const bool settings_to_save = !settings_.saved() && !left;
    SessionAnswer given = SessionAnswer::saved;
    if (!records_.data_sauvegardé() || settings_to_save || !also_unsaved.isEmpty()) {
        // The save question of closing, and what else the program would lose at the session's
        // end; its third button, the close box and Escape keep the session going.
        Dialog::Request ask;
        ask.title = texts_.at(157);
        ask.ok_text = texts_.at(101);
        ask.cancel_text = texts_.at(158);
        ask.withdraw_text = texts_.at(45);
        QStringList files;
        if (!records_.data_sauvegardé() && !records_.chemin_qvr().isEmpty())
            files << QDir::toNativeSeparators(records_.chemin_qvr());
        if (settings_to_save) files << QDir::toNativeSeparators(settings_file_.path());
        if (!also_unsaved.isEmpty()) files << also_unsaved;
        ask.text = files.join(QChar('\n'));
        switch (asker.ask(ask).answer().answer) {
        case Dialog::Answer::ok:
            // A refused Accept has said why; the sheet waits in its edit.
            if (!accept_edit_in_progress()) return SessionAnswer::not_written;
            if (!Enregistrer_fichiers(SaveStart::save_question)) {
                prompts::message(&window_, stays_open_text(texts_, records_.chemin_qvr()), QString(),
                                 prompts::Icon::warning);
                return SessionAnswer::not_written;
            }
            if (!also_unsaved.isEmpty() && !save_also()) return SessionAnswer::not_written;
            break;
        case Dialog::Answer::cancel:
            given = SessionAnswer::declined;
            break;
        default:
            return SessionAnswer::withdrawn;
        }
    }
    // Closing would lose settings left unsaved so: the question on the changed file comes once
    // more, whatever was answered about the records, and a No now drops them as the user chose.
    if (left) settings_file_.Sauve_ini(LeftFile::ask_again);
    return given;
}

bool DataFileCommands::quit_saves() {
    if (!accept_edit_in_progress()) return false;
    // Quit ends the program: settings left unsaved over a changed settings file would be lost
    // without a word, so Quit's one question on that file comes here.
    if (Enregistrer_fichiers(SaveStart::user)) return true;
    prompts::message(&window_, stays_open_text(texts_, records_.chemin_qvr()), QString(),
                     prompts::Icon::warning);
    return false;
}
