#pragma once

#include <QtGlobal>
#include <memory>

class frm_menu_secret;
class frm_merovandilstek;

// The administrator menu: its window, made on first use, and the community level it sets.
class AdminMenu {
public:
    explicit AdminMenu(frm_merovandilstek &w);
    ~AdminMenu();

    // Opens the administrator menu, which asks for its password again.
    void txt_remarques_DblClick();
    frm_menu_secret *menu_secret();
    void unload_window();

    // The community level of the running program (0 without a login).
    qint16 niveau_z_h = 0;

private:
    frm_merovandilstek &w_;
    std::unique_ptr<frm_menu_secret> menu_secret_;
};
