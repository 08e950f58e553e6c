#include "online/frm_z_h_log.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/named_controls.h"

namespace {
// Eight characters that no keyboard gives, standing for a login kept from an earlier session.
const QString stand_in_text = QString(8, QChar(0x2007));
} // namespace

// chk_login_Click asks `z_h_actif_` first, so toggling the box before start-up is over sends no
// word.
frm_z_h_log::frm_z_h_log(std::function<int()> level, std::function<bool()> startup_over)
    : QWidget(nullptr, Qt::Window), level_(std::move(level)), z_h_actif_(std::move(startup_over)) {
    setObjectName(QStringLiteral("frm_z_h_log"));
    setWindowTitle(QStringLiteral("Zuvela Hof Login"));

    chk_login = named(new QCheckBox(QStringLiteral("Auto login"), this), "chk_login");
    txt_password = make_named<QLineEdit>(this, "txt_password");
    txt_password->setEchoMode(QLineEdit::Password);
    txt_login = make_named<QLineEdit>(this, "txt_login");
    cmd_logout = named(new QPushButton(QStringLiteral("Logout"), this), "cmd_logout");
    cmd_login = named(new QPushButton(QStringLiteral("Login"), this), "cmd_login");
    lbl_password = named(new QLabel(QStringLiteral("Password"), this), "lbl_password");
    lbl_user_name = named(new QLabel(QStringLiteral("User name"), this), "lbl_user_name");

    auto *grid = new QGridLayout(this);
    grid->addWidget(lbl_user_name, 0, 0);
    grid->addWidget(txt_login, 0, 1, 1, 2);
    grid->addWidget(lbl_password, 1, 0);
    grid->addWidget(txt_password, 1, 1, 1, 2);
    grid->addWidget(chk_login, 2, 1, 1, 2);
    grid->addWidget(cmd_login, 3, 1);
    grid->addWidget(cmd_logout, 3, 2);
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(2, 110);
    cmd_login->setDefault(true);

    connect(txt_login, &QLineEdit::textChanged, this, [this] { txt_login_Change(); });
    connect(txt_password, &QLineEdit::textChanged, this, [this] { txt_password_Change(); });
    // Any edit of the stand-in drops it: what is left is a typed password.
    connect(txt_password, &QLineEdit::textEdited, this, [this] { stand_in_ = false; });
    connect(chk_login, &QCheckBox::toggled, this, [this] { chk_login_Click(); });
    connect(cmd_login, &QPushButton::clicked, this, [this] { cmd_login_Click(); });
    connect(cmd_logout, &QPushButton::clicked, this, [this] { cmd_logout_Click(); });
    // Enter logs in only while Login is enabled, that is while the level was below 1 at the last
    // Form_Load, or after Logout.
    connect(txt_password, &QLineEdit::returnPressed, this, [this] {
        if (cmd_login->isEnabled()) cmd_login_Click();
    });
}

frm_z_h_log::~frm_z_h_log() = default;

void frm_z_h_log::show_stand_in() {
    // textChanged runs txt_password_Change inside setText; the guard keeps it from clearing the
    // mark, and the mark is set only after setText returns.
    setting_stand_in_ = true;
    txt_password->setText(stand_in_text);
    setting_stand_in_ = false;
    stand_in_ = true;
}

QString frm_z_h_log::user() const {
    return txt_login->text();
}

QString frm_z_h_log::password() const {
    return txt_password->text();
}

bool frm_z_h_log::auto_login() const {
    return chk_login->isChecked();
}

void frm_z_h_log::set_user(const QString &user) {
    txt_login->setText(user);
}

void frm_z_h_log::set_auto_login(bool on) {
    chk_login->setChecked(on);
}

void frm_z_h_log::clear_password() {
    txt_password->clear();
}

void frm_z_h_log::clear_user_and_password() {
    txt_login->clear();
    txt_password->clear();
}

void frm_z_h_log::Form_Load() {
    // With both boxes empty the box is unchecked and locked; the two change handlers unlock it
    // again only once both boxes hold text.
    if (txt_password->text().isEmpty() && txt_login->text().isEmpty()) {
        chk_login->setChecked(false);
        chk_login->setEnabled(false);
    } else {
        chk_login->setEnabled(true);
    }
    // Level 0 enables Login and disables Logout; level 1 or above does the reverse.
    const bool logged_in = level_() >= 1;
    cmd_login->setEnabled(!logged_in);
    cmd_logout->setEnabled(logged_in);
}

void frm_z_h_log::txt_login_Change() {
    if (!txt_login->text().isEmpty() && !txt_password->text().isEmpty()) chk_login->setEnabled(true);
}

void frm_z_h_log::txt_password_Change() {
    // Whatever code puts into the box replaces the stand-in too.
    if (!setting_stand_in_) stand_in_ = false;
    if (!txt_login->text().isEmpty() && !txt_password->text().isEmpty()) chk_login->setEnabled(true);
}

void frm_z_h_log::chk_login_Click() {
    if (z_h_actif_()) emit command(QStringLiteral("auto_log"));
}

void frm_z_h_log::cmd_login_Click() {
    emit command(QStringLiteral("zuvela hof"));
}

void frm_z_h_log::cmd_logout_Click() {
    // Emitted before the logout word, so the owner's own steps run first; the buttons flip at
    // once, without waiting for a Form_Load.
    emit logging_out();
    cmd_logout->setEnabled(false);
    cmd_login->setEnabled(true);
    emit command(QStringLiteral("zuvela hof logout"));
    hide();
}

void frm_z_h_log::Form_Unload() {
    emit unloaded();
}

void frm_z_h_log::closeEvent(QCloseEvent *event) {
    // Closing through the frame only reports `unloaded`; the close is always accepted.
    Form_Unload();
    event->accept();
}
