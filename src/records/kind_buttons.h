#pragma once

#include <QList>
#include <QRectF>
#include <utility>

#include "records/core/record_kind.h"
#include "records/sheet_button.h"

class LayoutPass;
class QPixmap;
class QPushButton;
class QWidget;

// The record sheet's kind buttons, one per record kind, in a row on top of the tab strip: the
// kind shown wears red, the others the button face.
class KindButtons {
public:
    // Makes the buttons on the work area, in the order of stacking and of the Tab key.
    void create(QWidget *area);
    // Right to left on top of the tab strip `strip`. Gives the leftmost button's left and their
    // top, which the pond selector is placed against.
    std::pair<double, double> lay_out(LayoutPass &pass, const QRectF &strip);
    // The button of `button`; null for a button of another part of the sheet.
    QPushButton *button(SheetButton button) const;
    // `kind`'s button red, the six others the button face.
    void mark(RecordKind kind);
    // No kind chosen: every kind button wears the button face.
    void unmark();
    // The picture a kind button wears.
    void set_picture(RecordKind kind, const QPixmap &picture);
    void set_enabled(bool on);
    // The buttons in the order the idle view hides them.
    QList<QWidget *> buttons() const;

private:
    // The kind buttons, each with its kind.
    QList<std::pair<QPushButton *, RecordKind>> with_kinds() const;

    QPushButton *cmd_poisson = nullptr, *cmd_plante = nullptr, *cmd_matériel = nullptr,
                *cmd_analyse = nullptr, *cmd_logbook = nullptr, *cmd_étang = nullptr, *cmd_maladie = nullptr;
};
