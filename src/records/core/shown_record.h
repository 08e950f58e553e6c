#pragma once

#include <QObject>
#include <optional>

#include "records/core/record_kind.h"
#include "records/core/shown_record.h"

// The record on show and its edit state: the record's first line, the kind of page shown and
// whether the sheet views, adds, modifies or deletes. Every part that shows something of the
// record follows the signals; only these functions change it.
class ShownRecord : public QObject {
    Q_OBJECT
public:
    enum class Edit { viewing, adding, modifying, deleting };
    Q_ENUM(Edit)

    explicit ShownRecord(QObject *parent = nullptr);

    // First line of the record shown, 0 for none.
    int index_fiche() const { return index_fiche_; }
    void show_record(int first);
    void clear_record() { show_record(0); }

    // The kind of page shown; none before a kind button was used.
    std::optional<RecordKind> kind() const { return kind_; }
    bool kind_shown() const { return kind_.has_value(); }
    // The kind shown, the pond page when none is.
    RecordKind current_kind() const { return kind_.value_or(RecordKind::pond); }
    void set_kind(RecordKind kind);
    void clear_kind();
    // A kind button was used: its kind is shown, announced even when it was shown already.
    void enter_kind(RecordKind kind);
    bool mode_poisson() const { return kind_ == RecordKind::fish; }
    bool mode_plante() const { return kind_ == RecordKind::plant; }
    bool mode_matériel() const { return kind_ == RecordKind::equipment; }
    bool mode_étang() const { return kind_ == RecordKind::pond; }
    bool mode_analyse() const { return kind_ == RecordKind::analysis; }
    bool mode_logbook() const { return kind_ == RecordKind::logbook; }
    bool mode_maladie() const { return kind_ == RecordKind::disease; }

    Edit edit() const { return edit_; }
    void set_edit(Edit edit);
    bool ajout_en_cours() const { return edit_ == Edit::adding; }
    bool modification_en_cours() const { return edit_ == Edit::modifying; }
    bool suppression_en_cours() const { return edit_ == Edit::deleting; }
    // Adding or modifying: the sheet's fields are open.
    bool editing() const { return edit_ == Edit::adding || edit_ == Edit::modifying; }
    // The sheet's input was written into the record at index_fiche (0 when the sheet was
    // emptied again after an Add) and the sheet shows the records again.
    void announce_accepted(RecordKind kind);

signals:
    // Another record is shown (0: none); the marked row of the list follows it.
    void record_changed(int index_fiche);
    // A record is shown, also the one shown already, after record_changed when it changed: what
    // shows the record (its page, its photos, its upload marks) shows it afresh.
    void record_shown(int index_fiche);
    void kind_changed();
    void kind_entered(RecordKind kind);
    void edit_changed(ShownRecord::Edit edit, ShownRecord::Edit before);
    void accepted(RecordKind kind);

private:
    int index_fiche_ = 0;
    std::optional<RecordKind> kind_;
    Edit edit_ = Edit::viewing;
};
