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

    // The release texts other windows print, set by Form_Load.
    const QString &texte_version() const { return texte_version_; }
    const QString &texte_édition() const { return texte_édition_; }
    // The two command-line switches.
    bool mode_debug() const { return mode_debug_; }
    bool mode_z_h() const { return mode_z_h_; }
    // Runs when the countdown of the start-up showing ends; the main window shows itself.
    void set_on_countdown_end(std::function<void()> run) { on_countdown_end_ = std::move(run); }

    // Reads the switches from the command line (everything after the program name).
    void Form_Load(const QString &command_line);
    void pct_start_Click();
    void Timer1_Timer();
    // The start-up has shown the main window: the countdown has nothing left to do.
    void stop_countdown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString texte_version_;
    QString texte_édition_;
    bool mode_debug_ = false;
    bool mode_z_h_ = false;
    std::function<void()> on_countdown_end_;
    QLabel *pct_start = nullptr;
    QLabel *lbl_release = nullptr;
    VbTimer *Timer1 = nullptr;
    int décompte = 3;
    QString suffixe_mode;
};
