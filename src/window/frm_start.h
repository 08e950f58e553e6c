#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/core/vb_timer.h"

class QLabel;

// The version window. It also carries the release texts other windows print and the two
// command-line switches.
class frm_start : public QWidget {
    Q_OBJECT
public:
    explicit frm_start(QWidget *parent = nullptr);

    QString texte_version;
    QString texte_édition;
    bool mode_debug = false;
    bool mode_z_h = false;
    // Runs when the countdown of the start-up showing ends; the main window shows itself.
    std::function<void()> on_countdown_end;

    QLabel *pct_start = nullptr;
    QLabel *lbl_release = nullptr;
    VbTimer *Timer1 = nullptr;

    // Reads the switches from the command line (everything after the program name).
    void Form_Load(const QString &command_line);
    void pct_start_Click();
    void Timer1_Timer();
    int décompte_restant() const { return décompte; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int décompte = 3;
    QString suffixe_mode;
};
