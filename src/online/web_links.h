#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/core/file_stamp.h"

class Dialog2;
class LanguageTexts;
class Menus;
class QWidget;
class RecordSheet;
class frm_chat;

// The links menu: the web links file "internet.dat" behind the 17 link entries and the
// Velostrim button, the two user links and their editor Dialog2, and call_internet, the one way
// an address from the maker's pages, feeds or the links file reaches the user's browser.
class WebLinks {
public:
    // `window` is the main window: the parent of the messages, the link editor and the chat.
    WebLinks(QWidget &window, Menus &menus, LanguageTexts &texts, RecordSheet &sheet);
    ~WebLinks();

    // Connects the link entries and the Velostrim button to their handlers.
    void connect_handlers();

    // Reads (creating or repairing) the links file and sets the 17 captions. A file that cannot
    // be read or written leaves the captions as far as they got, without a message.
    void Charge_internet();
    // Opens adresse_url when it is an http or https address with a host; anything else is
    // refused with a message naming it.
    void call_internet();
    // The same for `address`, which becomes adresse_url first.
    void call_internet(const QString &address);
    // The address to open next; another part keeps an address there while it hands it on.
    QString adresse_url() const { return adresse_url_; }
    void set_adresse_url(const QString &address) { adresse_url_ = address; }

    // Line n (1 to 34) of the links file; empty outside.
    QString lien(int n) const { return liens_internet.value(n - 1); }

    // Opens line `line` of the links file (the link entries' handlers).
    void open_line(int line);
    void mnu_ok1_Click();
    void mnu_ok2_Click();
    void mnu_edit1_Click();
    void mnu_edit2_Click();

    Dialog2 *dialog2();
    void unload_dialog2();

    // Shows the chat window (made at the first click) and loads the chat page again.
    void mnu_chat_Click();
    frm_chat *chat_window() const { return chat_.get(); }
    void close_chat();

private:
    QStringList liens_internet; // nb_liens entries
    QString fichier_internet;
    QString adresse_url_;

    void set_captions();
    void edit_user_link(int caption_line, const QString &menu, const QString &default_caption);

    QWidget &window_;
    Menus &menus_;
    LanguageTexts &texts_;
    RecordSheet &sheet_;
    std::unique_ptr<Dialog2> dialog2_;
    std::unique_ptr<frm_chat> chat_;
    // The links file as read or last written: what a user link's edit may write over.
    KnownFile links_known_;
};
