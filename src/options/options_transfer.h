#pragma once

#include <QString>
#include <memory>

class Dialog3;
class frm_merovandilstek;

// The options: the options dialog, made on first use, and the transfer of the settings lines
// into it and, after OK, back into the lines and into force.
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
    Dialog3 *dialog3();
    void unload_dialog();
    // Wires the options menu entry and the remarks box's double click; the frame calls it once
    // its controls exist.
    void connect_options();
    // The ambience colour in force (a colour number as text): settings line 38 at start-up, the
    // dialog's choice afterwards.
    const QString &couleur_ambiance() const { return couleur_ambiance_; }
    void set_couleur_ambiance(const QString &colour) { couleur_ambiance_ = colour; }

private:
    frm_merovandilstek &w_;
    QString couleur_ambiance_;
    std::unique_ptr<Dialog3> dialog3_;
};
