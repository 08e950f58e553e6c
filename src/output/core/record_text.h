#pragma once

#include <QString>
#include <QStringList>

#include "output/core/record_input.h"
#include "records/core/record_kind.h"

class RecordTable;

// The record shown as text for the clipboard: plain, or with forum mark-up tags. The plain text
// is also the body of a record mail.
namespace record_text {

struct Input {
    RecordKind kind = RecordKind::fish;
    QStringList lines; // the record's lines 0 to 19 as texts
    output::TextOf text;
    QString release; // " Version 1.31"
    bool forum = false;
    // The equipment sheet's state: counted in the electricity figures, pump, air pump, filter.
    bool electricity = false, pump = false, air_pump = false, filter = false;
    QString pond_summary;  // txt_tab4_1 after the pond summary was made
    QString pond_selector; // cbo_nom: the pond whose analyses the pond's table shows
    const RecordTable *table = nullptr;
    qsizetype end = 0;
    int lines_per_record = 20;
};

QString compose(const Input &in);

} // namespace record_text
