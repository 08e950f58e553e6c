#pragma once

#include <QtGlobal>
#include <memory>

class frm_menu_secret;
class frm_merovandilstek;

// The administrator menu: its window, made on first use.
class AdminMenu {
public:
    explicit AdminMenu(frm_merovandilstek &w);
    ~AdminMenu();

    // Opens the administrator menu, which asks for its password again.
    void txt_remarques_DblClick();
    frm_menu_secret *menu_secret();
    void unload_window();

private:
    frm_merovandilstek &w_;
    std::unique_ptr<frm_menu_secret> menu_secret_;
};
