#pragma once

#include <functional>
#include <memory>

#include "iks/core/iks_rows.h"
#include "platform/core/hook.h"

class AnalysisPages;
class IdleCountdown;
class LanguageTexts;
class Menus;
class QWidget;
class RecordEditor;
class RecordList;
class PondSelector;
class RecordSheet;
class ShownRecord;
class frm_iks;

// The controller import as a part of the main window: the IKS menu entry and the window
// frm_iks, made the first time the entry is used and kept, with its state, until the program
// ends.
class Iks {
public:
    // What the window uses: `window` is the main window, locked while it is open; the analysis
    // it exports goes in through the record sheet and the editor.
    struct Owners {
        QWidget &window;
        LanguageTexts &texts;
        Menus &menus;
        IdleCountdown &idle_countdown;
        ShownRecord &shown;
        RecordSheet &sheet;
        // A measurement is not stored under the all-ponds entry.
        const PondSelector &ponds;
        RecordList &list;
        AnalysisPages &analysis_pages;
        RecordEditor &editor;
    };
    explicit Iks(const Owners &owners);
    ~Iks();
    // Wires the IKS menu entry; the frame calls it once its menus exist.
    void connect_menu();

    // Opens the window: the main window is locked and its idle timer stopped until it closes.
    void mnu_iks_Click();
    // The window; null before its first opening.
    frm_iks *window() const { return frm_iks_.get(); }
    // Runs the window's closing steps when it is open. False when it stays open (the user chose
    // to save and the measurements were not written); at the release (`terminate`) it always
    // closes.
    bool unload_window(bool terminate);
    // At an end with no one there to answer: the window's accepted measurements not yet saved go
    // into its data file where that needs no question, else into a new file the next start names
    // (`kept`), before any open question is closed. False, `error` saying why, when they are lost.
    bool keep_at_end(QString *kept, QString *error);
    // The session's save question: what it says of the measurements not yet saved (empty for
    // none), its "save" (true when they were written) and its "do not save".
    QString unsaved_measurements() const;
    bool save_measurements();
    // The end's one "do not save": `declined` tells whether it holds now, and `changed` hears of
    // every change of the accepted set, which ends it for the records too.
    void follow_end(std::function<bool()> declined, std::function<void()> changed);
    // The controller window's data file as its settings name it (the window's own when open,
    // else iks.ini's as the last close left it); empty for none.
    QString data_file_named() const;
    bool declined_at_end() const { return end_declined_ && end_declined_(); }
    void measurements_changed() const {
        if (end_changed_) end_changed_();
    }

    // The measurement graphs lie above this part: the frame says how to open them over the
    // accepted set (`opener` waits for them) and how to tell whether they are open.
    void set_graphs(std::function<void(iks_rows::AcceptedSet set, QWidget *opener)> open,
                    std::function<bool()> shown);
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(open_graphs_, graphs_shown_); }
    void open_graphs(iks_rows::AcceptedSet set, QWidget *opener) const;
    bool graphs_shown() const;

private:
    Owners owners_;
    Hook<void(iks_rows::AcceptedSet set, QWidget *opener)> open_graphs_{"Iks::open_graphs"};
    Hook<bool()> graphs_shown_{"Iks::graphs_shown"};
    std::function<bool()> end_declined_;
    std::function<void()> end_changed_;
    std::unique_ptr<frm_iks> frm_iks_;
};
