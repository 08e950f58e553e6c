#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

// The main window's status bar: seven numbered panels (1 to 7) that show texts.
class StatusPanels : public QStatusBar {
public:
    explicit StatusPanels(QWidget *parent = nullptr);
    QString text(int panel) const;
    void set_text(int panel, const QString &text);
    bool panel_visible(int panel) const;
    void set_panel_visible(int panel, bool visible);
    QLabel *panel(int panel) const;

private:
    QVector<QLabel *> panels_; // index 0 unused
    QVector<bool> visible_;
};
