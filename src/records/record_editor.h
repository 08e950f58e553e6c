#pragma once

#include <QString>
#include <optional>

#include "records/core/record_kind.h"
#include "records/core/record_writer.h"

class frm_merovandilstek;

// The editing commands of the record sheet: Add, Modify, Cancel, Accept and Delete. They move
// the sheet between viewing and editing, read the sheet's fields into the record writer and put
// the lines it makes into the record store.
class RecordEditor {
public:
    explicit RecordEditor(frm_merovandilstek &w);
    // Wires the editor buttons of the sheet; the frame calls it once the controls exist.
    void connect_buttons();

    void cmd_ajouter_Click();
    void cmd_modifier_Click();
    void cmd_annuler_Click();
    void cmd_accepter_Click();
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

    frm_merovandilstek &w_;
};
