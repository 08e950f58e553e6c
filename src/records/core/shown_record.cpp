/*
 * Keeps the shown record's first line, the page kind and the edit state; each setter returns early
 * when nothing changes, so change signals fire only on real changes.
 */
#include "records/core/shown_record.h"

ShownRecord::ShownRecord(QObject *parent) : QObject(parent) {}

void ShownRecord::show_record(int first) {
    if (first != index_fiche_) {
        index_fiche_ = first;
        emit record_changed(index_fiche_);
    }
    // Emitted even for the same record, so whatever shows it can show it afresh.
    emit record_shown(index_fiche_);
}

void ShownRecord::set_kind(RecordKind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    emit kind_changed();
}

void ShownRecord::enter_kind(RecordKind kind) {
    set_kind(kind);
    emit kind_entered(kind);
}

void ShownRecord::clear_kind() {
    if (!kind_) return;
    kind_.reset();
    emit kind_changed();
}

void ShownRecord::set_edit(Edit edit) {
    if (edit == edit_) return;
    const Edit before = edit_;
    edit_ = edit;
    emit edit_changed(edit_, before);
}

void ShownRecord::announce_accepted(RecordKind kind) {
    emit accepted(kind);
}
