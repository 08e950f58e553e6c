#pragma once

#include <QStringList>
#include <QWidget>

#include "online/core/pub_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The administrator menu: locked by a password, it chooses where the advertisement page comes
// from and sets the community level of the running program. Its choices last until the program
// ends; nothing of it goes into the settings file.
class Advertising;
class Community;
class LanguageTexts;

class frm_menu_secret : public QWidget {
    Q_OBJECT
public:
    // Made over `parent` (the main window); it sets the community level and fetches the
    // advertisement page again. `texts` speak its messages.
    frm_menu_secret(QWidget &parent, const LanguageTexts &texts, Community &community,
                    Advertising &advertising);
    ~frm_menu_secret() override;

    // Runs at creation and again at each opening: an empty password box, and the class list
    // usable only with a community level.
    void Form_Load();
    void cmd_ok_Click();
    void cbo_z_h_Click();
    // Fetches the advertisement page again, from the source ticked.
    void cmd_update_Click();
    bool déverrouillé() const;

    // The source of the advertisement page ticked; none when no choice is ticked.
    pub_page::AdminOption ticked_option() const;
    // Ticks the maker's normal page, as every start does.
    void tick_normal_page();
    // Takes the test page's tick back, leaving no choice ticked.
    void untick_test_page();
    void set_update_enabled(bool enabled);
    // The community's class entries into the class list, the first one selected.
    void show_classes(const QStringList &entries);

protected:
    // Closing the window only hides it: the chosen option and the unlocked state hold.
    void closeEvent(QCloseEvent *event) override;

private:
    const LanguageTexts &texts_;
    Community &community_;
    Advertising &advertising_;
    QLabel *Label1 = nullptr;
    QLineEdit *txt_passe = nullptr;
    QPushButton *cmd_ok = nullptr;
    QRadioButton *opt_normal = nullptr, *opt_QVR_test = nullptr, *opt_dorvanel_normal = nullptr,
                 *opt_dorvanel_secours = nullptr, *opt_bidon = nullptr, *opt_rien = nullptr;
    QPushButton *cmd_update = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cbo_z_h = nullptr;
    // Sets the community's manager accounts.
    QPushButton *cmd_comptes_zh = nullptr;
};
