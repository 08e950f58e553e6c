/*
 * Mirrors a box's edits on a plain field; each bool method returns true only when the shown text
 * changed.
 */
#include "records/core/kept_field.h"

bool KeptField::set_text(const QString &shown) {
    if (text == shown) return false;
    text = shown;
    return true;
}

bool KeptField::show(const QString &shown) {
    chosen = int(entries.indexOf(shown));
    return set_text(shown);
}

bool KeptField::clear_entries() {
    entries.clear();
    // With no entry chosen, typed text survives the clearing.
    if (chosen < 0) return false;
    chosen = -1;
    return set_text(QString());
}

bool KeptField::add_entries(const QStringList &added) {
    const bool was_empty = entries.isEmpty();
    entries += added;
    // Only filling an empty list chooses entry 0; appending to a filled list changes no text.
    if (!was_empty || added.isEmpty()) return false;
    chosen = 0;
    return set_text(entries.first());
}

bool KeptField::choose(int index) {
    chosen = index >= 0 && index < entries.size() ? index : -1;
    return set_text(chosen < 0 ? QString() : entries.at(chosen));
}

void KeptField::refill(const QStringList &replaced) {
    entries = replaced;
    // Text absent from the new list leaves chosen at -1.
    chosen = int(entries.indexOf(text));
}

void KeptField::set_date(const QDate &d) {
    if (d.isValid()) date = d;
}
