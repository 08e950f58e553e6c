#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/core/hook.h"

class Advertising;
class DataFileCommands;
class KindPage;
class LanguageTexts;
class Menus;
class Output;
class Photos;
class QLineEdit;
class QWidget;
class RecordSheet;
class RecordStore;
class Settings;
class SettingsFile;
class ShownRecord;
class StatusPanels;
class frm_manager;
class frm_z_h_log;
enum class RecordKind;

// The community part: the login to Zuvela Hof and the level it grants, the status panel and
// menu that follow from it, the upload manager that marks records and photos for the
// community's rooms (marks only: nothing leaves the machine), and the command words its windows
// send. Both windows are made on first use, without a parent, and closed at the end.
class Community : public QObject {
    Q_OBJECT
public:
    // `window` is the main window, disabled while the login window is up and the parent of the
    // hidden command box.
    struct Owners {
        QWidget &window;
        Settings &settings;
        SettingsFile &settings_file;
        LanguageTexts &texts;
        Menus &menus;
        StatusPanels &status;
        RecordStore &records;
        ShownRecord &shown;
        DataFileCommands &data_file_commands;
        RecordSheet &sheet;
        Photos &photos;
        Output &output;
    };
    explicit Community(Owners owners);
    ~Community() override;
    // The hooks no seam set.
    QStringList missing_hooks() const;
    void connect_menus();

    // The community level: 0 without a login, 1 to 3 after one, any class level from the
    // administrator menu (99 offers every room).
    qint16 niveau_z_h() const { return niveau_z_h_; }
    void set_niveau_z_h(qint16 level);
    // With the community switch on the command line.
    bool mode_z_h() const { return community_switch_(); }
    // The command line's switches as the start window read them: "zuvelahof_on" (the community
    // commands) and "debug_on" (the upload manager's debug view).
    void set_community_switch(std::function<bool()> on) { community_switch_ = std::move(on); }
    void set_debug_switch(std::function<bool()> on) { debug_switch_ = std::move(on); }
    // The advertising part, made after this one, whose page carries the community's lists.
    void set_advertising(const Advertising &ads) { ads_ = &ads; }
    // The page of a record kind, for a record chosen in the manager's lists (null while the
    // kind has none).
    void set_kind_page(std::function<KindPage *(RecordKind kind)> page) { kind_page_ = std::move(page); }
    // The start-up is over: the login window's automatic login may run from now on.
    bool z_h_actif() const { return z_h_actif_; }
    void set_z_h_actif() { z_h_actif_ = true; }

    // The community's lists as the advertisement page gave them.
    const QVector<QString> &liste_classes_z_h() const;
    const QVector<QString> &liste_salles_z_h() const;

    // ---- login
    void mnu_zh_login_Click();
    void z_h_login();
    void z_h_status();
    void coder_passe_zh();
    void decoder_passe_zh();
    // The account no longer knows the token the settings keep.
    void forget_token();
    // The settings reader fills the login window (only with the switch, the one case in which
    // it can be used); no command is sent.
    void fill_login_at_start();
    // The start-up's community step: the automatic login and the status.
    void login_at_start();
    // The accounts file of the program folder.
    static QString accounts_path();
    // The administrator's command: asks for the three accounts and writes the file. A cancel
    // at any question writes nothing.
    void set_accounts(QWidget *parent);

    // ---- command words of the main window's command box; false for a word that is not ours
    bool txt_export_command(const QString &word);

    // ---- upload manager
    void mnu_zh_manager_Click();
    void remplir_combo_manager();
    void remplir_cbo_zh();
    void compter_uploaded();
    QLineEdit *txt_manager();
    void txt_manager_Change(const QString &text);

    // ---- what the record displays put into the manager
    // The record shown (or none) into the record part; the photo part follows from the photo
    // display.
    void record_marks_shown();
    // All of it, for a window that was not there while the record was shown.
    void record_shown();
    void photo_shown();
    void no_photo_shown();

    frm_z_h_log *login_window() const { return login_.get(); }
    void unload_windows();

signals:
    void niveau_z_h_changed(int level);
    // The class entries the community lists, for the administrator menu's class list, which sits
    // above the online parts.
    void classes_listed(const QStringList &entries);

private:
    Hook<bool()> community_switch_{"Community::community_switch"}, debug_switch_{"Community::debug_switch"};
    Hook<KindPage *(RecordKind kind)> kind_page_{"Community::kind_page"};
    const Advertising *ads_ = nullptr;
    // The uploaded records' combos are being refilled: their choice handlers wait.
    bool remplissage_cbo_zh = false;
    // The first line of the record chosen in the list of uploaded records.
    int index_fiche_zh_ = 0;
    frm_z_h_log &login_made();
    frm_manager &manager_made();
    void connect_manager();
    void login_command();
    void logout_command();
    void auto_log_command();
    void file_change();
    void photo_change();
    void cbo_click();
    void mark_changed();
    void show_record_marks();
    void no_record_marks();
    void set_room_combo_texts();
    void txt_classe_f_Change();
    void txt_classe_p_Change();
    void txt_status_f_Change();
    void txt_status_p_Change();
    void txt_uploaded_Change();
    void enable_main();

    QWidget &window_;
    Settings &settings_;
    SettingsFile &settings_file_;
    LanguageTexts &texts_;
    Menus &menus_;
    StatusPanels &status_;
    RecordStore &records_;
    ShownRecord &shown_;
    DataFileCommands &data_file_commands_;
    RecordSheet &sheet_;
    Photos &photos_;
    Output &output_;
    qint16 niveau_z_h_ = 0;
    bool z_h_actif_ = false;
    std::unique_ptr<frm_z_h_log> login_;
    std::unique_ptr<frm_manager> manager_;
    QLineEdit *txt_manager_ = nullptr;
};
