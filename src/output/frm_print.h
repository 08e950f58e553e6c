#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

class QPushButton;
class QTextEdit;

// The print preview: a text another part prepared, shown as it will print, and its one print
// button. A window of its own, without a parent: a record sheet disables the main window while
// it is shown.
class frm_print : public QWidget {
    Q_OBJECT
public:
    frm_print();

    // The text box's own font, which a caller that sets none prints in.
    static QFont text_font();

    QTextEdit *rtf_print = nullptr;
    QPushButton *cmd_ok = nullptr;

    // The print button and the window's unload.
    std::function<void()> on_print, on_unload;

protected:
    void closeEvent(QCloseEvent *event) override;
};
