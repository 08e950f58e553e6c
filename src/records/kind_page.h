#pragma once

#include <QtGlobal>

#include "records/core/record_kind.h"

// A kind page as the editor, the list and the other pages reach it: the seven pages (ponds,
// fish, plants, equipment, analyses, logbook, diseases) each implement it, and the frame hands
// out the page of a kind through `page()`.
class KindPage {
public:
    virtual ~KindPage() = default;
    virtual RecordKind kind() const = 0;
    // The kind button's handler: switches the window to this page with the empty sheet
    // (cmd_poisson_Click, cmd_étang_Click, ...).
    virtual void open() = 0;
    // Rebuilds the record list of this page (Poissons_log, étang_log, ...).
    virtual void build_list() = 0;
    // Makes the sheets ready for a record of this kind, with no current record, as opening the
    // page makes them once its list is built: the suggestion lists, the tab strip, the empty
    // sheet with its captions and what the page shows beside the sheet. The search list's rows
    // open their records on these sheets.
    virtual void prepare_sheet() = 0;
    // Shows the record whose first line is the sheet's index_fiche, the empty sheet when it is
    // 0 (affichage_poisson, ...).
    virtual void display() = 0;
    // The user picked the record whose first line is `first` from the list, before it is shown.
    virtual void record_picked(qsizetype first) {}
    // The figures the page computes for the record shown beyond its fields (the pond's summary,
    // a device's flows and electricity), once the record picked from the list is shown.
    virtual void show_figures() {}
    // The page's own part of sheet tab `tab` (1-based), as the tab is shown.
    virtual void fill_tab(int tab) {}
    // An Add or Modify ended, accepted or cancelled: what the page draws of the stored records
    // beyond the sheet follows the records as they now stand.
    virtual void edit_ended() {}
};
