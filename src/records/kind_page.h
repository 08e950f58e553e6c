#pragma once

#include "kinds/core/record_kind.h"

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
    // Shows the record whose first line is the sheet's index_fiche, the empty sheet when it is
    // 0 (affichage_poisson, ...).
    virtual void display() = 0;
};
