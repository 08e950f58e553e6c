// The administrator menu: opened from the remarks box, kept hidden between uses.
#include "options/admin_menu.h"

#include "options/frm_menu_secret.h"

AdminMenu::AdminMenu(QWidget &window, const LanguageTexts &texts) : window_(window), texts_(texts) {}

AdminMenu::~AdminMenu() = default;

// The window needs *community_ and *advertising_, so set_online must have run first. What was set
// while the window did not exist is replayed into it here.
frm_menu_secret *AdminMenu::menu_secret() {
    if (!menu_secret_) {
        menu_secret_ = std::make_unique<frm_menu_secret>(window_, texts_, *community_, *advertising_);
        if (normal_page_ticked_) menu_secret_->tick_normal_page();
        menu_secret_->set_update_enabled(update_enabled_);
        if (classes_shown_) menu_secret_->show_classes(classes_);
    }
    return menu_secret_.get();
}

pub_page::AdminOption AdminMenu::ticked_option() const {
    // Once the window exists it alone holds the tick; before that, only the normal page or none
    // can be ticked.
    if (menu_secret_) return menu_secret_->ticked_option();
    return normal_page_ticked_ ? pub_page::AdminOption::normal : pub_page::AdminOption::none;
}

void AdminMenu::tick_normal_page() {
    if (menu_secret_)
        menu_secret_->tick_normal_page();
    else
        normal_page_ticked_ = true;
}

void AdminMenu::untick_test_page() {
    // Without the window the test page cannot have been ticked.
    if (menu_secret_) menu_secret_->untick_test_page();
}

void AdminMenu::set_update_enabled(bool enabled) {
    if (menu_secret_)
        menu_secret_->set_update_enabled(enabled);
    else
        update_enabled_ = enabled;
}

void AdminMenu::show_classes(const QStringList &entries) {
    if (menu_secret_) {
        menu_secret_->show_classes(entries);
        return;
    }
    // classes_shown_ tells an empty list that was shown apart from no list at all.
    classes_shown_ = true;
    classes_ = entries;
}

void AdminMenu::txt_remarques_DblClick() {
    frm_menu_secret *m = menu_secret();
    m->show();
    m->raise();
    // Form_Load runs at every opening, after the window is shown and raised.
    m->Form_Load();
}

void AdminMenu::set_online(Community &community, Advertising &advertising) {
    community_ = &community;
    advertising_ = &advertising;
}

void AdminMenu::unload_window() {
    menu_secret_.reset();
    // A window made again starts as a new one.
    normal_page_ticked_ = false;
    // Back to the starting value, so a window made again shows the update button enabled.
    update_enabled_ = true;
    classes_shown_ = false;
    classes_.clear();
}
