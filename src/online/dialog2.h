#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The user-link editor: a name and an address, OK or Cancel. résultat_dialog holds "OK" or
// "Cancel" after each showing; closing the window by its frame or Escape counts as Cancel.
class Dialog2 : public QDialog {
    Q_OBJECT
public:
    explicit Dialog2(QWidget &parent);

    // Shows the window modally with `name` and `link` in its boxes and returns once a button or
    // the frame hid it.
    void montrer(const QString &name, const QString &link);
    // "OK" or "Cancel", for the last showing.
    QString résultat_dialog() const { return résultat_dialog_; }
    // What the boxes hold.
    QString name() const;
    QString link() const;
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void reject() override;

private:
    QLineEdit *txt_nom = nullptr;
    QLineEdit *txt_link = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QString résultat_dialog_;
};
