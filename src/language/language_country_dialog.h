#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FlagPicture;
class LanguageTexts;

// The language and country dialog of the first start. Flags pick a country and its language
// at once; an other-country button picks a language and opens the list of every country. The
// chosen values go into the language texts' `num_pays` and `num_langue`; OK is the only way out
// that counts (résultat_dialog "OK").
class Dialog1 : public QDialog {
    Q_OBJECT
public:
    explicit Dialog1(LanguageTexts &texts, QWidget *parent = nullptr);
    ~Dialog1() override;

    // "OK" after OK; empty after loading and after leaving without a choice.
    const QString &résultat_dialog() const { return résultat_dialog_; }
    // The country chosen, as its box shows it.
    QString pays() const;

    // Shows the dialog modally; returns when it hid itself.
    void montrer();

    void Form_Load();
    void OKButton_Click();
    void cbo_pays_Click();

    void cmd_op_fr_Click();
    void cmd_op_nl_Click();
    void cmd_op_d_Click();
    void cmd_op_gb_Click();
    void cmd_op_sp_Click();
    void cmd_op_i_Click();

    void pct_B_FR_Click();
    void pct_F_FR_Click();
    void pct_CAN_FR_Click();
    void pct_CH_FR_Click();
    void pct_B_NEE_Click();
    void pct_NL_NEE_Click();
    void pct_B_ALL_Click();
    void pct_D_ALL_Click();
    void pct_CH_ALL_Click();
    void pct_GB_ANG_Click();
    void pct_USA_ANG_Click();
    void pct_SP_SP_Click();
    void pct_i_ital_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The close box and Escape leave without a choice.
    void reject() override;

private:
    void build();
    void language_button(int column);
    void flag(int index);

    // The six language columns and the flags, with the controls they make and their clicks.
    struct Column;
    struct FlagEntry;
    static const Column columns[];
    static const FlagEntry flags[];

    LanguageTexts &texts_;
    QString résultat_dialog_;
    bool chargement_en_cours = false;

    QComboBox *cbo_pays = nullptr;
    QLineEdit *txt_pays = nullptr;
    QLineEdit *txt_langue = nullptr;
    QPushButton *OKButton = nullptr;

    QLabel *lbl_français = nullptr, *lbl_néerlandais = nullptr, *lbl_allemand = nullptr,
           *lbl_anglais = nullptr, *lbl_espagnol = nullptr, *lbl_italiano = nullptr;

    QPushButton *cmd_op_fr = nullptr, *cmd_op_nl = nullptr, *cmd_op_d = nullptr, *cmd_op_gb = nullptr,
                *cmd_op_sp = nullptr, *cmd_op_i = nullptr;

    FlagPicture *pct_B_FR = nullptr, *pct_F_FR = nullptr, *pct_CAN_FR = nullptr, *pct_CH_FR = nullptr,
                *pct_B_NEE = nullptr, *pct_NL_NEE = nullptr, *pct_B_ALL = nullptr, *pct_D_ALL = nullptr,
                *pct_CH_ALL = nullptr, *pct_GB_ANG = nullptr, *pct_USA_ANG = nullptr, *pct_SP_SP = nullptr,
                *pct_i_ital = nullptr;
};
