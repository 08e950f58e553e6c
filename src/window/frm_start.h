#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/core/vb_timer.h"

struct CommandLine;

class QLabel;

// The version window: the program's picture, its release and the switches it was started with.
class frm_start : public QWidget {
    Q_OBJECT
public:
    explicit frm_start(QWidget *parent = nullptr);

    // Shows the release and the switches, and starts the countdown.
    void Form_Load(const CommandLine &switches);
    void pct_start_Click();
    void Timer1_Timer();
    // The start-up has shown the main window: the countdown has nothing left to do.
    void stop_countdown();

signals:
    // The countdown of the start-up showing ended: the main window shows itself.
    void countdown_ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *pct_start = nullptr;
    QLabel *lbl_release = nullptr;
    VbTimer *Timer1 = nullptr;
    int décompte = 3;
    QString suffixe_mode;
};
