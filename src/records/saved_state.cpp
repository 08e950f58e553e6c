// The saved state, the save question, the saves of closing and quitting, and the all-ponds
// entry of the pond selector.
#include "window/frm_merovandilstek.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "settings/core/settings.h"
#include "window/dialog.h"

namespace {

QString stays_open_text(const QString &path) {
    if (path.isEmpty())
        return QStringLiteral("The records were not saved: no data file was named. The program stays open so "
                              "that nothing is lost.");
    return QStringLiteral(
               "The records were not saved in \"%1\". The program stays open so that nothing is lost.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

void frm_merovandilstek::test_sauvegardé() {
    const bool saved = records().data_sauvegardé() && settings().saved();
    StatusBar1->set_text(4, textes_lng.value(saved ? 139 : 140));
    if (cmd_sortir_sauver) cmd_sortir_sauver->setEnabled(!saved);
}

bool frm_merovandilstek::sauvegarde() {
    if (records().data_sauvegardé() && settings().saved()) return true;
    // Every caller of the shared dialog leaves its own captions behind: the question sets all
    // of its own each time.
    Dialog *d = dialog();
    d->setWindowTitle(textes_lng.value(157));
    d->OKButton->setText(textes_lng.value(101));
    d->CancelButton->setText(textes_lng.value(158));
    d->CancelButton->setVisible(true);
    d->txt_texte->setVisible(false);
    d->Label1->clear();
    d->Timer1->set_enabled(false);
    d->résultat_dialog.clear();
    d->montrer();
    const QString answer = d->résultat_dialog;
    if (answer == QStringLiteral("Cancel") || answer.isEmpty()) return true;
    const bool written = Enregistrer_fichiers();
    return written;
}

void frm_merovandilstek::check_étang() {
    static const QStringList all_ponds = {QStringLiteral("Tous les étangs"), QStringLiteral("All ponds"),
                                          QStringLiteral("Alle Teiche"), QStringLiteral("Alle vijvers"),
                                          QStringLiteral("Todos los estanques")};
    const QString shown = cbo_nom ? cbo_nom->currentText() : QString();
    // The loaded language's own entry counts too, so that every language has one.
    const QString own = textes_lng.value(26);
    tous_les_étangs = all_ponds.contains(shown) || (!own.isEmpty() && shown == own);
}

bool frm_merovandilstek::save_before_unload() {
    const QList<VbTimer *> timers = {Timer_ban1, Timer_ban2, Timer_update, Timer_flash, Timer1};
    QList<VbTimer *> running;
    for (VbTimer *t : timers) {
        if (t && t->enabled()) running.append(t);
    }
    stop_timers();
    if (sauvegarde()) return true;
    for (VbTimer *t : running)
        t->set_enabled(true);
    prompts::message(this, stays_open_text(records().chemin_qvr()), QString(), prompts::Icon::warning);
    return false;
}

bool frm_merovandilstek::quit_saves() {
    if (Enregistrer_fichiers()) return true;
    prompts::message(this, stays_open_text(records().chemin_qvr()), QString(), prompts::Icon::warning);
    return false;
}
