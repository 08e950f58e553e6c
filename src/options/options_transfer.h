#pragma once

#include <QString>
#include <array>
#include <memory>

#include "options/core/option_values.h"

class Dialog3;
class frm_merovandilstek;

// The options: the options dialog, made on first use, and the transfer of the settings lines
// into it and, after OK, back into the lines and into force. Until the dialog is first asked
// for, its values are kept without its controls: the start-up fills them and puts them into
// force, the searches read them, and the dialog takes them over when it is made.
class Options {
public:
    explicit Options(frm_merovandilstek &w);
    ~Options();

    // The options menu entry: the settings into the options dialog, the dialog shown, and after
    // OK the options back into the settings and into force.
    void mnu_option_Click();
    // Settings lines 12 to 20, 37 and 39 into the options dialog.
    void Charge_option();
    // The options dialog into settings lines 11 to 20, 37 to 39, then into force: background,
    // proxy of Inet1, idle countdown; then the settings are saved.
    void Applique_option();
    // The dialog, made now if it is not yet, standing as the options left it.
    Dialog3 *dialog3();
    void unload_dialog();

    // The search's kind switches as they stand: fish, plant, equipment, analysis, logbook, pond,
    // disease.
    std::array<bool, 7> kinds_ticked() const;
    // The four word boxes of the similar search (k from 0): which are ticked, and their captions.
    std::array<bool, 4> words_ticked() const;
    void show_word(int k, const QString &caption);
    // The name box of parameter k (1 to 12), with its change handling.
    void show_parameter_name(int k, const QString &name);
    // The full-screen box is offered only on a screen that allows it.
    void allow_full_screen(bool allowed);
    // Wires the options menu entry and the remarks box's double click; the frame calls it once
    // its controls exist.
    void connect_options();
    // The ambience colour in force (a colour number as text): settings line 38 at start-up, the
    // dialog's choice afterwards.
    const QString &couleur_ambiance() const { return couleur_ambiance_; }
    void set_couleur_ambiance(const QString &colour) { couleur_ambiance_ = colour; }

private:
    // What the dialog holds now, made or not.
    option_values::Values current() const;
    // Settings lines 12 to 20, 37 and 39 into the values, as the dialog's controls would take
    // them; `shown_plainly` has said that their handling has nothing more to do.
    void show_settings_in_values();

    frm_merovandilstek &w_;
    // The dialog's values while it is not made.
    option_values::Values values_;
    QString couleur_ambiance_;
    std::unique_ptr<Dialog3> dialog3_;
};
