#pragma once

#include <QtGlobal>
#include <memory>

class Advertising;
class Community;
class QWidget;
class frm_menu_secret;

// The administrator menu: its window, made on first use.
class AdminMenu {
public:
    // The window is made over `window` (the main window).
    explicit AdminMenu(QWidget &window);
    ~AdminMenu();

    // Opens the administrator menu, which asks for its password again.
    void txt_remarques_DblClick();
    frm_menu_secret *menu_secret();
    void unload_window();
    // The online parts the window sets and asks; the frame hands them once they exist, before
    // the window can be opened.
    void set_online(Community &community, Advertising &advertising);

private:
    QWidget &window_;
    Community *community_ = nullptr;
    Advertising *advertising_ = nullptr;
    std::unique_ptr<frm_menu_secret> menu_secret_;
};
