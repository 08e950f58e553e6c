/*
 * Keeps the links file's lines in liens_internet, where each caption line is followed by its
 * address line, and routes the menu clicks to them. Charge_internet reads the file and
 * set_captions puts the captions on the menu entries. connect_handlers ties each opening entry to
 * open_line with its address line. Every opening goes through call_internet, which hands
 * adresse_url_ to the shell and shows a message when the address is refused or opening it fails.
 * Editing a user link changes two lines in memory and writes the file back only when write_back
 * allows it.
 */
#include "online/web_links.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "language/language_texts.h"
#include "language/write_back.h"
#include "online/core/links_file.h"
#include "online/dialog2.h"
#include "online/frm_chat.h"
#include "platform/core/hosts.h"
#include "platform/core/paths.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "records/record_sheet.h"
#include "widgets/menus.h"

namespace {
// The entries whose captions the odd lines give, in file order.
const char *const caption_menus[] = {
    "mnu_internet_qvr",
    "mnu_internet_bassin",
    "mnu_internet_aquarium",
    "mnu_internet_pêche",
    "mnu_internet_jardin",
    "mnu_velostrim",
    "mnu_plantes",
    "mnu_galerie",
    "mnu_piscine",
    "mnu_forum_piscine",
    "mnu_merovandilstek",
    "mnu_util1",
    "mnu_util2",
    "mnu_radio_winamp",
    "mnu_radio_explorer",
    "mnu_wiki",
    "mnu_faq",
};
// The entries that open a line, and the line.
const std::pair<const char *, int> opening_menus[] = {
    {"mnu_internet_qvr", 2},
    {"mnu_internet_bassin", 4},
    {"mnu_internet_aquarium", 6},
    {"mnu_internet_pêche", 8},
    {"mnu_internet_jardin", 10},
    {"mnu_velostrim", 12},
    {"mnu_plantes", 14},
    {"mnu_galerie", 16},
    {"mnu_piscine", 18},
    {"mnu_forum_piscine", 20},
    {"mnu_merovandilstek", 22},
    {"mnu_radio_winamp", 28},
    {"mnu_radio_explorer", 30},
    {"mnu_wiki", 32},
    {"mnu_faq", 34},
};
} // namespace

WebLinks::WebLinks(QWidget &window, Menus &menus, LanguageTexts &texts, RecordSheet &sheet)
    : liens_internet(links_file::nb_liens), window_(window), menus_(menus), texts_(texts), sheet_(sheet) {}

WebLinks::~WebLinks() = default;

void WebLinks::connect_handlers() {
    for (const auto &[name, line] : opening_menus) {
        if (QAction *a = menus_.action(QString::fromUtf8(name)))
            QObject::connect(a, &QAction::triggered, &window_, [this, line = line] { open_line(line); });
    }
    const std::pair<const char *, void (WebLinks::*)()> others[] = {
        {"mnu_ok1", &WebLinks::mnu_ok1_Click},     {"mnu_ok2", &WebLinks::mnu_ok2_Click},
        {"mnu_edit1", &WebLinks::mnu_edit1_Click}, {"mnu_edit2", &WebLinks::mnu_edit2_Click},
        {"mnu_chat", &WebLinks::mnu_chat_Click},
    };
    for (const auto &[name, handler] : others) {
        if (QAction *a = menus_.action(QString::fromUtf8(name)))
            QObject::connect(a, &QAction::triggered, &window_,
                             [this, handler = handler] { (this->*handler)(); });
    }
    sheet_.on_click(RecordSheet::Button::velostrym, [this] { open_line(12); });
}

void WebLinks::Charge_internet() {
    fichier_internet = paths::in_program_folder(QStringLiteral("internet.dat"));
    // The stamp is taken before reading, so write_back can tell whether the reader itself created
    // or changed the file.
    const FileStamp before = FileStamp::of(fichier_internet);
    const links_file::Loaded l = links_file::charge(fichier_internet);
    // A file the reader created or repaired is the program's own as it now lies.
    write_back::note_read(links_known_, fichier_internet, before, l.ok, l.written);
    liens_internet = l.lines;
    set_captions();
}

void WebLinks::set_captions() {
    for (int k = 0; k < 17; ++k) {
        const QString name = QString::fromUtf8(caption_menus[k]);
        // The user links are submenus: their caption is the submenu's title.
        if (QMenu *m = menus_.submenu(name))
            m->setTitle(liens_internet.value(2 * k));
        else if (QAction *a = menus_.action(name))
            a->setText(liens_internet.value(2 * k));
    }
}

void WebLinks::call_internet(const QString &address) {
    adresse_url_ = address;
    call_internet();
}

void WebLinks::call_internet() {
    const bool started =
        shell::open_web_address(&window_, adresse_url_, [this](const own_messages::Message &failure) {
            // An empty message means there is no failure to report.
            if (!failure.isEmpty())
                prompts::message(&window_, texts_.own(failure), QString(), prompts::Icon::warning);
        });
    if (started) return;
    // The shell did not start the opening, so the address is named in a message.
    prompts::message(&window_, texts_.own(own_messages::not_web_address).arg(adresse_url_));
}

void WebLinks::open_line(int line) {
    adresse_url_ = lien(line);
    call_internet();
}

void WebLinks::mnu_ok1_Click() {
    if (!lien(24).isEmpty()) open_line(24);
}

void WebLinks::mnu_ok2_Click() {
    if (!lien(26).isEmpty()) open_line(26);
}

void WebLinks::mnu_edit1_Click() {
    edit_user_link(23, QStringLiteral("mnu_util1"), QStringLiteral("Lien utilisateur1"));
}

void WebLinks::mnu_edit2_Click() {
    edit_user_link(25, QStringLiteral("mnu_util2"), QStringLiteral("Lien utilisateur2"));
}

void WebLinks::edit_user_link(int caption_line, const QString &menu, const QString &default_caption) {
    Dialog2 *d = dialog2();
    d->montrer(lien(caption_line), lien(caption_line + 1));
    if (d->résultat_dialog() != QLatin1String("OK")) return;
    const QString address = d->link();
    const bool accepted = links_file::user_address_accepted(address);
    // A refused address puts back the default caption and empties the address, so the matching
    // mnu_ok click then does nothing.
    const QString caption = accepted ? d->name() : default_caption;
    liens_internet[caption_line - 1] = caption;
    liens_internet[caption_line] = accepted ? address : QString();
    // The menu title changes even when the file is not allowed to be written.
    if (QMenu *m = menus_.submenu(menu)) m->setTitle(caption);
    if (!write_back::allowed(&window_, texts_, links_known_, fichier_internet)) return;
    own_messages::Message error;
    if (links_file::write(fichier_internet, liens_internet, &error))
        links_known_.note(fichier_internet, FileStamp::of(fichier_internet));
    else
        prompts::message(&window_, texts_.own(error));
}

Dialog2 *WebLinks::dialog2() {
    // Made at the first call and kept until unload_dialog2.
    if (!dialog2_) dialog2_ = std::make_unique<Dialog2>(window_);
    return dialog2_.get();
}

void WebLinks::unload_dialog2() {
    dialog2_.reset();
}

void WebLinks::mnu_chat_Click() {
    // Made once; later clicks show the same window again and reload the chat page.
    if (!chat_) chat_ = std::make_unique<frm_chat>(window_, texts_);
    chat_->show();
    chat_->raise();
    chat_->navigate(hosts::address(hosts::Server::web, QStringLiteral("/chat.php")));
}

void WebLinks::close_chat() {
    chat_.reset();
}
