#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class frm_export;
class frm_merovandilstek;

// The export: the export dialog (made on first use), its counts, the command box through which
// the dialog starts a run, and the run itself.
class ExportCommands {
public:
    explicit ExportCommands(frm_merovandilstek &w);
    ~ExportCommands();

    // Opens the dialog over the fish page, disables the main window and counts.
    void mnu_export_click();
    // A window writes a command word into the command box (an empty word clears it) and the
    // main window runs it: "start" starts the export; any other word goes to the handler the
    // frame gave, whose part knows its words.
    void command(const QString &word);
    void pass_other_commands_to(std::function<void(const QString &)> handler);
    void unload_window();

private:
    // The command box, made on first use and never shown (object name "txt_export").
    QLineEdit *txt_export();
    void txt_export_Change(const QString &text);
    void count();
    void run();
    frm_export &dialog_made();

    frm_merovandilstek &w_;
    QPointer<frm_export> frm_export_;
    QLineEdit *txt_export_ = nullptr;
    std::function<void(const QString &)> other_commands_;
    // The photos the current choice copies: the progress bar's maximum.
    int nb_photos_export = 0;
};
