#pragma once

#include <QDialog>
#include <QString>

#include "platform/core/vb_timer.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace media {
class Player;
}

// The shared question window. A caller sets its captions (and for a timed question the kind
// word in Label1 and the Timer1 interval), shows it with montrer() and reads résultat_dialog:
// "OK", "Cancel", "auto" (the time-out ran out) or empty (never answered). The save question
// shows its text read-only in txt_texte: a caller that takes an input there makes it writable.
class frm_merovandilstek;

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(frm_merovandilstek &main);
    ~Dialog() override;

    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPlainTextEdit *txt_texte = nullptr;
    QLabel *Label1 = nullptr;
    VbTimer *Timer1 = nullptr;
    media::Player *wmp = nullptr;

    QString résultat_dialog;

    // Shows the dialog modally; returns when it hid itself.
    void montrer();

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    void play(const QString &sound);
    bool délai_écoulé = false;

private:
    frm_merovandilstek &main_;
};
