/*
 * Gets the record sheet's eight buttons from the work area by their control names, places them and
 * sets their captions through a LayoutPass, and hands them out by SheetButton value. create must
 * run first, because every other method uses the pointers it fills. lay_out places cmd_annuler
 * itself and derives the rest of the editor column from it. Each caption comes from the pass's
 * numbered texts.
 */
#include "records/sheet_button_bar.h"

#include <QPushButton>
#include <iterator>

#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"

void SheetButtonBar::create(QWidget *area) {
    cmd_annuler = controls::button(area, "cmd_annuler");
    cmd_supprimer = controls::button(area, "cmd_supprimer");
    cmd_ajouter = controls::button(area, "cmd_ajouter");
    cmd_accepter = controls::button(area, "cmd_accepter");
    cmd_modifier = controls::button(area, "cmd_modifier");
    cmd_sortir_sauver = controls::button(area, "cmd_sortir_sauver");
    cmd_semblable = controls::button(area, "cmd_semblable");
    cmd_identique = controls::button(area, "cmd_identique");
}

void SheetButtonBar::lay_out(LayoutPass &p, const QRectF &list, double search_top, double identical_top) {
    // Editor buttons, in one column beside the list.
    const struct {
        QPushButton *button;
        int text;
    } editors[] = {{cmd_annuler, 45},  {cmd_supprimer, 44}, {cmd_ajouter, 43},
                   {cmd_accepter, 42}, {cmd_modifier, 41},  {cmd_sortir_sauver, 3}};
    // The first editor button sets the column's left, width and height. Each later one copies them
    // and stands 35 below the one before: a list top of 100 gives tops 85, 120, 155, 190, 225 and
    // 260.
    p.set(cmd_annuler, list.right() + 8, list.top() - 15, 90, 25);
    for (std::size_t i = 0; i < std::size(editors); ++i) {
        if (i > 0)
            p.set(editors[i].button, p.left(cmd_annuler), p.top(editors[i - 1].button) + 35,
                  p.width(cmd_annuler), p.height(cmd_annuler));
        editors[i].button->setText(p.text(editors[i].text));
    }

    // Logbook search buttons.
    p.set(cmd_semblable, list.left() + 457, search_top, 75, 25);
    cmd_semblable->setText(p.text(256));
    // The identical search takes its left and width from the similar one, so moving cmd_semblable
    // moves both.
    p.set(cmd_identique, p.left(cmd_semblable), identical_top, p.width(cmd_semblable), 25);
    cmd_identique->setText(p.text(255));
}

QPushButton *SheetButtonBar::button(SheetButton b) const {
    switch (b) {
    case SheetButton::annuler:
        return cmd_annuler;
    case SheetButton::supprimer:
        return cmd_supprimer;
    case SheetButton::ajouter:
        return cmd_ajouter;
    case SheetButton::accepter:
        return cmd_accepter;
    case SheetButton::modifier:
        return cmd_modifier;
    case SheetButton::sortir_sauver:
        return cmd_sortir_sauver;
    case SheetButton::semblable:
        return cmd_semblable;
    case SheetButton::identique:
        return cmd_identique;
    default:
        return nullptr;
    }
}

void SheetButtonBar::stack_editor_buttons(int left, int top) {
    for (QPushButton *b :
         {cmd_annuler, cmd_supprimer, cmd_ajouter, cmd_accepter, cmd_modifier, cmd_sortir_sauver}) {
        // Only moves them: sizes and captions stay as lay_out set them.
        b->move(left, top);
        top += 35;
    }
}

QList<QWidget *> SheetButtonBar::editor_buttons() const {
    return {cmd_annuler, cmd_ajouter, cmd_supprimer, cmd_sortir_sauver, cmd_modifier, cmd_accepter};
}

void SheetButtonBar::show_search_buttons(bool on) {
    cmd_identique->setVisible(on);
    cmd_semblable->setVisible(on);
}
