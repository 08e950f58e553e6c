#pragma once

#include <QList>
#include <QRectF>

#include "records/sheet_button.h"

class LayoutPass;
class QPushButton;
class QWidget;

// The record sheet's button bar: the editor buttons (Cancel, Delete, Add, Accept, Modify and
// Exit-save) in a column beside the record list, and the identical and similar logbook searches
// beside the photo area.
class SheetButtonBar {
public:
    // Makes the buttons on the work area, in the order of stacking and of the Tab key.
    void create(QWidget *area);
    // The editor column beside the record list `list`, the similar search beside the photo
    // caption (`search_top`) and the identical one beside the photo browsing (`identical_top`).
    void lay_out(LayoutPass &pass, const QRectF &list, double search_top, double identical_top);
    // The bar's button `button`; null for a button of another part of the sheet.
    QPushButton *button(SheetButton button) const;
    // The six editor buttons stacked in a column from (`left`, `top`), 35 pixels apart.
    void stack_editor_buttons(int left, int top);
    // The editor buttons, which the idle view hides.
    QList<QWidget *> editor_buttons() const;
    // The buttons of the identical and similar logbook searches, shown or hidden together.
    void show_search_buttons(bool on);

private:
    QPushButton *cmd_annuler = nullptr, *cmd_supprimer = nullptr, *cmd_ajouter = nullptr,
                *cmd_accepter = nullptr, *cmd_modifier = nullptr;
    QPushButton *cmd_sortir_sauver = nullptr;
    QPushButton *cmd_semblable = nullptr, *cmd_identique = nullptr;
};
