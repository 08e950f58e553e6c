#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What a record sheet field holds while its control is not made yet. Each change does to it
// what the same change does to the control (an editable box that completes and inserts nothing,
// a caption box, a date picker, a check box, a text box), so that the control made later starts
// with exactly the state it would have had.
struct KeptField {
    // A box's list, the entry chosen (-1 for none) and the text shown; a caption box's or a check
    // box's text.
    QStringList entries;
    int chosen = -1;
    QString text;
    QString tip;
    // A picker's date, invalid while none was set: the picker keeps its own then.
    QDate date;
    bool checked = false;

    // A box's changes, each true when its text changed, as the box tells its handlers.
    // The text typed or shown; a caption box's or a text box's text.
    bool set_text(const QString &shown);
    // The text the sheet shows, with the entry of that text chosen, or none.
    bool show(const QString &shown);
    // The entries gone; the text goes with them when an entry was chosen.
    bool clear_entries();
    // Entries added at the end; the first entry of an empty list is chosen.
    bool add_entries(const QStringList &added);
    // Entry `index` chosen and shown; an index out of the list chooses none and empties the text.
    bool choose(int index);
    // The entries replaced, the text kept with the entry of that text chosen, or none: the box's
    // quiet refill.
    void refill(const QStringList &replaced);
    // A date set on the picker; an invalid one leaves it as it is.
    void set_date(const QDate &d);
};
