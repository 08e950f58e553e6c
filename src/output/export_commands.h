#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/core/hook.h"

class IdleCountdown;
class KindPages;
class LanguageTexts;
class Photos;
class QLineEdit;
class QWidget;
class RecordStore;
class ShownRecord;
class frm_export;

// The export: the export dialog (made on first use), its counts, the command box through which
// the dialog starts a run, and the run itself.
class ExportCommands {
public:
    // `window` is the main window: the dialog keeps it disabled while it is open.
    struct Owners {
        QWidget &window;
        LanguageTexts &texts;
        IdleCountdown &idle_countdown;
        RecordStore &records;
        ShownRecord &shown;
        Photos &photos;
        KindPages &kind_pages;
    };
    explicit ExportCommands(const Owners &owners);
    ~ExportCommands();

    // Opens the dialog over the fish page, disables the main window and counts.
    void mnu_export_click();
    // A window writes a command word into the command box (an empty word clears it) and the
    // main window runs it: "start" starts the export; any other word goes to the handler the
    // frame gave, whose part knows its words.
    void command(const QString &word);
    void pass_other_commands_to(std::function<void(const QString &)> handler);
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(other_commands_); }
    void unload_window();

private:
    // The command box, made on first use and never shown (object name "txt_export").
    QLineEdit *txt_export();
    void txt_export_Change(const QString &text);
    void count();
    void run();
    frm_export &dialog_made();

    QWidget &window_;
    LanguageTexts &texts_;
    IdleCountdown &idle_countdown_;
    RecordStore &records_;
    ShownRecord &shown_;
    Photos &photos_;
    KindPages &kind_pages_;
    QPointer<frm_export> frm_export_;
    QLineEdit *txt_export_ = nullptr;
    Hook<void(const QString &)> other_commands_{"ExportCommands::other_commands"};
    // The photos the current choice copies: the progress bar's maximum.
    int nb_photos_export = 0;
};
