#pragma once

#include <QColor>
#include <QDialog>

#include "platform/core/task.h"
#include <QList>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "options/core/option_values.h"
#include "platform/core/vb_timer.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
namespace inet {
class Transfer;
}

// The options dialog. Its controls hold options other parts ask for (the searches its kind and
// word boxes, through the frame's seams), so it is created once and only hidden between uses.
// The main window copies the settings into it before showing it and back after OK.
class LanguageTexts;
class Options;
class Settings;

class Dialog3 : public QDialog {
    Q_OBJECT
public:
    // The dialog stands over `window`; `options` holds the background and ambience chosen in
    // it and reaches the analysis pages its names and word boxes change.
    Dialog3(QWidget &window, Settings &settings, const LanguageTexts &texts, Options &options);
    ~Dialog3() override;

    // "OK" after OK, "Annuler" after Cancel, empty after creation and after closing the window.
    const QString &résultat_dialog() const { return résultat_dialog_; }
    // The page the last connection check received, kept until the next check.
    const QString &page_reçue() const { return page_reçue_; }

    // The option lines of `settings` into the controls: the proxy (and which connection), the
    // search switches of line 19, the idle delay, the CO2 and full-screen boxes.
    void show_settings(const Settings &settings);
    // Which connection the dialog opens on: direct, or through the proxy.
    void show_connection(bool through_proxy);
    // What the controls hold, as the rest of the program reads it.
    option_values::Values values() const;
    // Shows `v`, which was filled as showing it here would have filled it, without running the
    // controls' handling again: the dialog made late stands as if it had been made at start-up.
    void take(const option_values::Values &v);
    // The full-screen box is offered only on a screen that allows it.
    void allow_full_screen(bool allowed);
    // How long the check page may take.
    void set_check_timeout_ms(int ms) { check_timeout_ms = ms; }

    // The search's kind switches as they stand: fish, plant, equipment, analysis, logbook, pond,
    // disease.
    std::array<bool, 7> kinds_ticked() const;
    // The four word boxes of the similar search (k from 0): which are ticked, and their captions.
    std::array<bool, 4> words_ticked() const;
    void show_word(int k, const QString &caption);
    // The name box of parameter k (1 to 12); writing it runs its change handling at once.
    void show_parameter_name(int k, const QString &name);

    // Shows the dialog modally and returns once it is hidden. Cancel and closing put back
    // what the controls, the background and the ambience colour were when it opened.
    void montrer();

    void Form_Load();
    void TabStrip1_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void Option1_Click();
    void Option2_Click();
    void cbo_acces_type_Change();
    void cbo_Protocol_Change();
    void cmd_bg_Click();
    void cmd_color_Click();
    void cmd_clear_Click();
    void cmd_ambience_Click();
    // Starts the check; the button stays disabled until its answer is in.
    void cmd_check_Click();
    void Timer1_Timer();
    void txt_timer_bg_Change();

    // Tab 4: the parameter names and the CO2 column. A name box holds at most eight characters;
    // while the CO2 box is ticked every change of names 1 to 11 looks for the markers again.
    void txt_a_Change(int k);
    void chk_co2_Click();
    void cmd_reset_Click();
    // Finds the "ph*" and "kh*" markers in names 1 to 11, colours their boxes and names the
    // twelfth parameter "CO2".
    void check_co2();
    // Undoes the CO2 set-up: the twelfth name "***", the boxes' colour back, no marked columns.
    void éfface_co2();
    // Tab 3: a word box ticked or unticked cuts the subject again at once.
    void chk_mot_Click();

    // Selects tab `index` (1-based) and shows its page, also when it was selected already.
    void select_tab(int index);

protected:
    void reject() override;

private:
    struct Saved {
        QWidget *control = nullptr;
        QString text;
        int state = 0;
        bool enabled = true;
        QColor colour;
    };
    void cacher_pages();
    void set_proxy_fields_enabled(bool on);
    void show_check_result(bool found, const QString &reason);
    void remember_opening_state();
    void restore_opening_state();
    QList<QWidget *> page(int index) const;

    // The eleven boxes of settings line 19, in the line's order.
    QList<QCheckBox *> filter_boxes() const;
    QString résultat_dialog_;
    QString page_reçue_;

    QTabBar *TabStrip1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    VbTimer *Timer1 = nullptr;
    // The dialog's own transfer control, used by the connection check only, so the settings
    // under test never touch the main window's transfers.
    inet::Transfer *Inet1 = nullptr;

    // Tab 1: background and display.
    QLineEdit *txt_bg = nullptr;
    QPushButton *cmd_bg = nullptr, *cmd_color = nullptr, *cmd_clear = nullptr, *cmd_ambience = nullptr;
    QLineEdit *txt_bg_t = nullptr;
    QLineEdit *txt_timer_bg = nullptr;
    QCheckBox *chk_fscreen = nullptr;
    // Tab 2: proxy.
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QComboBox *cbo_acces_type = nullptr, *cbo_Protocol = nullptr;
    QLineEdit *txt_password = nullptr, *txt_proxy = nullptr, *txt_port = nullptr, *txt_user_name = nullptr;
    QPushButton *cmd_check = nullptr;
    // Tab 3: search filters (four word boxes, seven kind boxes).
    QCheckBox *chk_mot1 = nullptr, *chk_mot2 = nullptr, *chk_mot3 = nullptr, *chk_mot4 = nullptr;
    QCheckBox *chk_poisson = nullptr, *chk_plante = nullptr, *chk_matériel = nullptr, *chk_analyse = nullptr,
              *chk_agenda = nullptr, *chk_étang = nullptr, *chk_maladie = nullptr;
    // Tab 4: analysis-parameter names and the CO2 column.
    QVector<QLineEdit *> txt_a; // txt_a[1] .. txt_a[12]; index 0 unused
    QCheckBox *chk_co2 = nullptr;
    QPushButton *cmd_reset = nullptr;

    // How long the check page may take.
    int check_timeout_ms = 10000;
    bool ph_trouvé = false, kh_trouvé = false;

    QFrame *cadre = nullptr;
    QList<Saved> état_ouverture;
    std::optional<QString> fond_ouverture;
    QString ambiance_ouverture;
    int num_ph_ouverture = 0, num_kh_ouverture = 0;

private:
    // Language text n, as the main window has it loaded.
    QString lng(int n) const;
    Settings &settings_;
    const LanguageTexts &texts_;
    Options &options_;

private:
    static constexpr qint64 check_bytes = 2 * 1024 * 1024;
    Task check();
    // A check that ran out of memory tells it on the button, as a check that failed.
    void check_failed();
    TaskSlot check_task_{TaskSlot::Rule::replace, [this] { check_failed(); }};
};
