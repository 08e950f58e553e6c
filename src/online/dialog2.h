#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class frm_merovandilstek;

// The user-link editor: a name and an address, OK or Cancel. résultat_dialog holds "OK" or
// "Cancel" after each showing; closing the window by its frame or Escape counts as Cancel.
class Dialog2 : public QDialog {
    Q_OBJECT
public:
    explicit Dialog2(frm_merovandilstek &main);

    QLineEdit *txt_nom = nullptr;
    QLineEdit *txt_link = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QString résultat_dialog;

    // Shows the window modally and returns once a button or the frame hid it.
    void montrer();
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void reject() override;
};
