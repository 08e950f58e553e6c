// The administrator menu: opened from the remarks box, kept hidden between uses.
#include "options/admin_menu.h"

#include "options/frm_menu_secret.h"

AdminMenu::AdminMenu(QWidget &window) : window_(window) {}

AdminMenu::~AdminMenu() = default;

frm_menu_secret *AdminMenu::menu_secret() {
    if (!menu_secret_) menu_secret_ = std::make_unique<frm_menu_secret>(window_, *community_, *advertising_);
    return menu_secret_.get();
}

void AdminMenu::txt_remarques_DblClick() {
    frm_menu_secret *m = menu_secret();
    m->show();
    m->raise();
    m->Form_Load();
}

void AdminMenu::set_online(Community &community, Advertising &advertising) {
    community_ = &community;
    advertising_ = &advertising;
}

void AdminMenu::unload_window() {
    menu_secret_.reset();
}
