#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The community login window. It acts on the main window only through the command words its
// owner sends for it (`command`), as its buttons and box ask.
class frm_z_h_log : public QWidget {
    Q_OBJECT
public:
    // `level`: the community level, read by Form_Load for the state of the two buttons;
    // `startup_over`: the main window's start-up is over, and the Auto login box may send its
    // word.
    frm_z_h_log(std::function<int()> level, std::function<bool()> startup_over);
    ~frm_z_h_log() override;

    // The user name and password typed, and the Auto login box.
    QString user() const;
    QString password() const;
    bool auto_login() const;
    void set_user(const QString &user);
    void set_auto_login(bool on);
    void clear_password();
    // Both boxes empty.
    void clear_user_and_password();

    // Whether the password box still holds the stand-in for the stored login.
    bool stand_in() const { return stand_in_; }
    // Puts the stand-in of a stored login into the password box (shown as stars).
    void show_stand_in();

    void Form_Load();
    void txt_login_Change();
    void txt_password_Change();
    void chk_login_Click();
    void cmd_login_Click();
    void cmd_logout_Click();
    void Form_Unload();

signals:
    // A command word for the main window's command box.
    void command(const QString &word);
    // The Logout button was clicked: its owner's steps come before its word (hide the
    // manager, level 0, status).
    void logging_out();
    // The window was closed through its frame.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCheckBox *chk_login = nullptr;
    QLineEdit *txt_password = nullptr;
    QLineEdit *txt_login = nullptr;
    QPushButton *cmd_logout = nullptr;
    QPushButton *cmd_login = nullptr;
    QLabel *lbl_password = nullptr;
    QLabel *lbl_user_name = nullptr;
    bool stand_in_ = false;
    bool setting_stand_in_ = false;
    std::function<int()> level_;
    std::function<bool()> z_h_actif_;
};
