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
    // The command box: a window writes a command word into it and the main window runs it. It is
    // never shown.
    QLineEdit *txt_export();
    void txt_export_Change(const QString &text);
    // The dialog, or null while it is not loaded.
    frm_export *dialog() const;
    void unload_window();

    // The photos the current choice copies: the progress bar's maximum.
    int nb_photos_export = 0;
    // A command word other than "start" (the community's login words), for the part that owns it.
    std::function<void(const QString &word)> other_command;

private:
    void count();
    void run();
    frm_export &dialog_made();

    frm_merovandilstek &w_;
    QPointer<frm_export> frm_export_;
    QLineEdit *txt_export_ = nullptr;
};
