#pragma once

#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "online/core/pub_page.h"

class Advertising;
class Community;
class LanguageTexts;
class QWidget;
class frm_menu_secret;

// The administrator menu: its window, made on first use. Until then the menu keeps what the
// program sets in it (the page ticked, the update button's state, the class list) and hands it
// to the window when it is made.
class AdminMenu {
public:
    // The window is made over `window` (the main window); `texts` speak its messages.
    AdminMenu(QWidget &window, const LanguageTexts &texts);
    ~AdminMenu();

    // Opens the administrator menu, which asks for its password again.
    void txt_remarques_DblClick();
    // The window, made now if it is not yet, standing as the program left it.
    frm_menu_secret *menu_secret();
    void unload_window();

    // The source of the advertisement page ticked; none when no choice is ticked.
    pub_page::AdminOption ticked_option() const;
    // Ticks the maker's normal page, as every start does.
    void tick_normal_page();
    // Takes the test page's tick back, leaving no choice ticked.
    void untick_test_page();
    void set_update_enabled(bool enabled);
    // The community's class entries into the class list, the first one selected.
    void show_classes(const QStringList &entries);
    // The online parts the window sets and asks; the frame hands them once they exist, before
    // the window can be opened.
    void set_online(Community &community, Advertising &advertising);

private:
    QWidget &window_;
    const LanguageTexts &texts_;
    Community *community_ = nullptr;
    Advertising *advertising_ = nullptr;
    std::unique_ptr<frm_menu_secret> menu_secret_;
    // What the window shows once made: only the normal page can be ticked without it.
    bool normal_page_ticked_ = false;
    bool update_enabled_ = true;
    bool classes_shown_ = false;
    QStringList classes_;
};
