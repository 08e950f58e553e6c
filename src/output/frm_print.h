#pragma once

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextDocument;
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

    // The text as it will print: its default font, tab stops and styles are set on it.
    QTextDocument *document() const;
    void set_text(const QString &plain);
    void clear_text();
    QString text() const;
    // The width the text has in the box, inside its frame, scroll bar and margins.
    qreal text_width() const;
    // Whether a line longer than the box goes on at the next line, as a sheet's text does, or
    // stays whole, the box scrolling sideways, as the rows of a form do.
    void wrap_lines(bool wrap);
    // The cursor and the view back at the start of the text.
    void to_top();
    void set_print_caption(const QString &caption);
    // While a job is on its way to the print system, `status` says so over the text, which then
    // takes no typing: what is printed is already made. An empty status ends it.
    void show_printing(const QString &status);

signals:
    // The print button.
    void print_asked();
    // The window is closing.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Each showing starts at the print button.
    void showEvent(QShowEvent *event) override;
    // Escape closes the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override;
    // Return and Enter in the text change nothing.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextEdit *rtf_print = nullptr;
    QPushButton *cmd_ok = nullptr;
    QLabel *lbl_printing = nullptr;
};
