#pragma once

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

private:
    frm_merovandilstek &w_;
    std::unique_ptr<Dialog3> dialog3_;
};
