#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/hook.h"
#include "records/core/record_kind.h"
#include "records/core/record_writer.h"

class DialogHost;
class IdleCountdown;
class KindPage;
class LanguageTexts;
class Photos;
class PondSelector;
class QWidget;
class RecordSheet;
class RecordStore;
class Settings;
class SettingsFile;
class ShownRecord;

// The editing commands of the record sheet: Add, Modify, Cancel, Accept and Delete. They move
// the sheet between viewing and editing, read the sheet's fields into the record writer and put
// the lines it makes into the record store.
class RecordEditor {
public:
    struct Owners {
        // The main window, the parent of the editor's messages; its caption boxes name the
        // fields a refusal points at.
        QWidget &window;
        Settings &settings;
        SettingsFile &settings_file;
        LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        IdleCountdown &idle;
        DialogHost &dialogs;
        RecordSheet &sheet;
        Photos &photos;
        PondSelector &pond_selector;
    };
    explicit RecordEditor(const Owners &owners);
    // The page of a record kind, null until the part that builds it registers it; the frame sets
    // it once, in its seam.
    void find_pages_with(std::function<KindPage *(RecordKind)> page);
    // The hooks no seam set.
    QStringList missing_hooks() const;
    // Wires the editor buttons of the sheet; the frame calls it once the controls exist.
    void connect_buttons();

    void cmd_ajouter_Click();
    void cmd_modifier_Click();
    void cmd_annuler_Click();
    void cmd_accepter_Click();
    // The record being added or modified, written as typed into `table` (records up to `end`),
    // whatever Accept would refuse of it; nothing on the sheet or in the store changes. The
    // table's new end; 0 when nothing is being edited or a data file cannot hold what was typed.
    qsizetype store_as_typed(RecordTable &table, qsizetype end) const;
    void cmd_supprimer_Click();
    // Writes the sheet into the record at the sheet's index_fiche (a new last record when
    // adding). False, with a message, when the input is refused: nothing is written then.
    bool accepter();

    // The sheet's fields as the record writer takes them, for the kind shown.
    record_writer::Input sheet_input(RecordKind kind) const;

private:
    // The pond selector's text when Add or Modify started.
    QString étang_avant_modif;
    // The pond selector's text when Modify started.
    QString nom_avant_modif;
    // The sheet as it showed the record when Modify began: the lines the keeper leaves alone
    // are written as they were read.
    std::shared_ptr<const record_writer::Input> shown_at_modify_;

    // The kind shown; none before a page is shown.
    std::optional<RecordKind> shown_kind() const;
    // Selects the sheet's first tab and shows its fields, once.
    void first_tab();
    void refuse(const record_writer::Result &result);
    // The caption the user knows a field by: its caption box, or the text naming its area.
    QString field_caption(const QString &field) const;
    void show_kind(RecordKind kind);
    void build_list(RecordKind kind);
    // Refills the pond selector, its all-ponds entry back.
    void reload_selector(std::optional<RecordKind> kind);

    KindPage *page_of(RecordKind kind) const;

    QWidget &window_;
    Settings &settings_;
    SettingsFile &settings_file_;
    LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    IdleCountdown &idle_;
    DialogHost &dialogs_;
    RecordSheet &sheet_;
    Photos &photos_;
    PondSelector &pond_selector_;
    Hook<KindPage *(RecordKind)> page_{"RecordEditor::page"};
};
