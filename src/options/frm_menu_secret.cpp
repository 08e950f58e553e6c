/*
 * Builds the password-locked administrator window and handles unlocking it, the choice of
 * advertisement source and the community level. The constructor creates every control and hides
 * all of them except the password label, box and OK button. It stacks them in one vertical layout
 * and then runs Form_Load. cmd_ok_Click checks the typed text against the stored password file; on
 * a match it hides the password controls and shows the others. Other code reads and sets the radio
 * choice through ticked_option, tick_normal_page and untick_test_page, and fills the class list
 * through show_classes; choosing a class entry hands the number read from its text to the
 * community as its level.
 */
#include "options/frm_menu_secret.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/community.h"
#include "options/admin_menu.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "settings/core/admin_password.h"
#include "widgets/named_controls.h"

frm_menu_secret::frm_menu_secret(QWidget &parent, const LanguageTexts &texts, Community &community,
                                 Advertising &advertising)
    : QWidget(&parent, Qt::Window), texts_(texts), community_(community), advertising_(advertising) {
    setObjectName(QStringLiteral("frm_menu_secret"));
    setWindowTitle(QStringLiteral("Menu Administrateur"));

    // Both helpers give their control an object name through named; the radio buttons start
    // hidden, so only the password controls can be seen until unlocking.
    auto label = [this](const char *name, const char *caption) {
        return named(new QLabel(QString::fromUtf8(caption), this), name);
    };
    auto option = [this](const char *name, const char *caption) {
        auto *o = named(new QRadioButton(QString::fromUtf8(caption), this), name);
        o->hide();
        return o;
    };

    Label1 = label("Label1", "Entrez votre mot de passe");
    txt_passe = new QLineEdit(this);
    txt_passe->setObjectName(QStringLiteral("txt_passe"));
    txt_passe->setEchoMode(QLineEdit::Password);
    cmd_ok = new QPushButton(QStringLiteral("OK"), this);
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setDefault(true);
    opt_normal = option("opt_normal", "Serveur QVR (page normale)");
    opt_QVR_test = option("opt_QVR_test", "Serveur QVR (page de test)");
    opt_dorvanel_normal = option("opt_dorvanel_normal", "Serveur DORVANEL (page normale)");
    opt_dorvanel_secours = option("opt_dorvanel_secours", "Serveur DORVANEL (page de secours)");
    opt_bidon = option("opt_bidon", "Page bidon");
    opt_rien = option("opt_rien", "Pas de pub (255)");
    cmd_update = new QPushButton(QStringLiteral("Update"), this);
    cmd_update->setObjectName(QStringLiteral("cmd_update"));
    cmd_update->hide();
    Label2 = label("Label2", "Classe zuvela hof");
    Label2->hide();
    cbo_z_h = new QComboBox(this);
    cbo_z_h->setObjectName(QStringLiteral("cbo_z_h"));
    cbo_z_h->hide();
    cmd_comptes_zh = new QPushButton(QStringLiteral("Zuvela Hof accounts"), this);
    cmd_comptes_zh->setObjectName(QStringLiteral("cmd_comptes_zh"));
    cmd_comptes_zh->hide();
    // Hidden until the password is accepted, it is not laid out before: it takes its caption's
    // size now.
    cmd_comptes_zh->resize(cmd_comptes_zh->sizeHint());

    // The hidden controls are in the layout from the start, and a hidden widget takes no room in a
    // QVBoxLayout; showing them later lets the layout place them with no further geometry.
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, txt_passe, cmd_ok, opt_normal, opt_QVR_test,
                                                       opt_dorvanel_normal, opt_dorvanel_secours, opt_bidon,
                                                       opt_rien, cmd_update, Label2, cbo_z_h, cmd_comptes_zh})
        layout->addWidget(w);
    layout->addStretch();
    resize(300, 360);

    // Return in the password box and the OK button run the same check.
    connect(cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
    connect(txt_passe, &QLineEdit::returnPressed, this, [this] { cmd_ok_Click(); });
    // Only the operator's choice sets the level: filling the list selects an entry by itself.
    connect(cbo_z_h, &QComboBox::activated, this, [this] { cbo_z_h_Click(); });
    connect(cmd_comptes_zh, &QPushButton::clicked, this, [this] { community_.set_accounts(this); });
    connect(cmd_update, &QPushButton::clicked, this, [this] { cmd_update_Click(); });

    Form_Load();
}

frm_menu_secret::~frm_menu_secret() = default;

void frm_menu_secret::Form_Load() {
    txt_passe->clear();
    // A level below 1 leaves the class list disabled, so it can show entries but the operator
    // cannot choose one.
    cbo_z_h->setEnabled(community_.niveau_z_h() >= 1);
}

// Unlocked means the OK button is hidden and the radio buttons are shown; only a matching password
// in cmd_ok_Click produces that state.
bool frm_menu_secret::déverrouillé() const {
    return cmd_ok->isHidden() && !opt_normal->isHidden();
}

pub_page::AdminOption frm_menu_secret::ticked_option() const {
    using pub_page::AdminOption;
    // The tests run in this order, so opt_rien is reported first if it is ticked; radio buttons
    // that share a parent are auto-exclusive, so at most one is ticked.
    if (opt_rien->isChecked()) return AdminOption::rien;
    if (opt_normal->isChecked()) return AdminOption::normal;
    if (opt_QVR_test->isChecked()) return AdminOption::qvr_test;
    if (opt_dorvanel_normal->isChecked()) return AdminOption::dorvanel_normal;
    if (opt_dorvanel_secours->isChecked()) return AdminOption::dorvanel_secours;
    if (opt_bidon->isChecked()) return AdminOption::bidon;
    return AdminOption::none;
}

void frm_menu_secret::tick_normal_page() {
    opt_normal->setChecked(true);
}

void frm_menu_secret::untick_test_page() {
    // One button of the group is taken back, leaving none ticked.
    opt_bidon->setAutoExclusive(false);
    opt_bidon->setChecked(false);
    opt_bidon->setAutoExclusive(true);
}

void frm_menu_secret::set_update_enabled(bool enabled) {
    cmd_update->setEnabled(enabled);
}

void frm_menu_secret::show_classes(const QStringList &entries) {
    cbo_z_h->clear();
    cbo_z_h->addItems(entries);
    // An empty list gets index -1, meaning no selection.
    cbo_z_h->setCurrentIndex(cbo_z_h->count() > 0 ? 0 : -1);
}

void frm_menu_secret::cmd_ok_Click() {
    // The password file is looked up in the program folder; load reports a damaged file through
    // the flag rather than by failing.
    const QString path = paths::in_program_folder(admin_password::file_name);
    bool damaged = false;
    const admin_password::Stored stored = admin_password::load(path, &damaged);
    const bool right = admin_password::matches(txt_passe->text(), stored);
    // The box is emptied whatever the outcome, so no typed password stays in it.
    txt_passe->clear();
    if (damaged) {
        // No password opens the menu until an operator restores the file or removes it.
        prompts::message(this, texts_.own({own_messages::admin_password_damaged, {path}}), windowTitle(),
                         prompts::Icon::warning);
        return;
    }
    if (!right) {
        prompts::beep();
        return;
    }
    // Unlocking changes only which controls are visible, which is what déverrouillé reads; a wrong
    // password or a damaged file leaves the window as it was.
    for (QWidget *w :
         std::initializer_list<QWidget *>{opt_normal, opt_QVR_test, opt_dorvanel_normal, opt_dorvanel_secours,
                                          opt_bidon, opt_rien, cmd_update, cbo_z_h, Label2, cmd_comptes_zh})
        w->show();
    txt_passe->hide();
    Label1->hide();
    cmd_ok->hide();
}

void frm_menu_secret::cbo_z_h_Click() {
    // The clamp keeps the value inside qint16 before integer converts it: an entry reading 40000
    // becomes 32767. z_h_status runs only after the new level is set.
    const double level = value_text::val(cbo_z_h->currentText());
    community_.set_niveau_z_h(*value_text::integer<qint16>(std::clamp(level, -32768.0, 32767.0)));
    community_.z_h_status();
}

void frm_menu_secret::closeEvent(QCloseEvent *event) {
    event->ignore();
    hide();
}

void frm_menu_secret::cmd_update_Click() {
    advertising_.charge_pub();
}
