/*
 * Makes, places, colours and decorates the seven kind buttons. create has to run first: every
 * other method dereferences the pointers it fills. lay_out sets cmd_poisson at the strip's top
 * right, above the strip, then each other button to the left of the one before it, with the same
 * top and height. with_kinds pairs each button with its RecordKind for mark, unmark and
 * set_picture.
 */
#include "records/kind_buttons.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "widgets/colour.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"

namespace {

// The face of a kind button that is not the kind shown.
QColor button_face() {
    return colour_number::to_colour(static_cast<qint32>(0x8000000Fu));
}

} // namespace

void KindButtons::create(QWidget *area) {
    cmd_poisson = controls::button(area, "cmd_poisson");
    cmd_plante = controls::button(area, "cmd_plante");
    cmd_matériel = controls::button(area, "cmd_matériel");
    cmd_analyse = controls::button(area, "cmd_analyse");
    cmd_logbook = controls::button(area, "cmd_logbook");
    cmd_étang = controls::button(area, "cmd_étang");
    cmd_maladie = controls::button(area, "cmd_maladie");
}

std::pair<double, double> KindButtons::lay_out(LayoutPass &p, const QRectF &strip) {
    // With a strip whose right is 700 and top is 300, cmd_poisson is set at (636, 260), 64 wide
    // and 40 high.
    p.set(cmd_poisson, strip.right() - 64, strip.top() - 40, 64, 40);
    cmd_poisson->setToolTip(p.text(159));
    const struct {
        QPushButton *button;
        double width;
        int text;
    } kinds[] = {{cmd_plante, 64, 160},  {cmd_matériel, 64, 161}, {cmd_analyse, 64, 162},
                 {cmd_logbook, 64, 163}, {cmd_étang, 64, 164},    {cmd_maladie, 65, 201}};
    QPushButton *before = cmd_poisson;
    for (const auto &k : kinds) {
        // Each button ends where the one before it starts: cmd_plante at 572, then 508, 444, 380,
        // cmd_étang at 316, and cmd_maladie, 65 wide, at 251.
        p.set(k.button, p.left(before) - k.width, p.top(cmd_poisson), k.width, p.height(cmd_poisson));
        k.button->setToolTip(p.text(k.text));
        before = k.button;
    }
    // This gives the left set for cmd_étang, not cmd_maladie's; with the numbers above it is (316,
    // 260).
    return {p.left(cmd_étang), p.top(cmd_poisson)};
}

QPushButton *KindButtons::button(SheetButton b) const {
    switch (b) {
    case SheetButton::poisson:
        return cmd_poisson;
    case SheetButton::plante:
        return cmd_plante;
    case SheetButton::matériel:
        return cmd_matériel;
    case SheetButton::analyse:
        return cmd_analyse;
    case SheetButton::logbook:
        return cmd_logbook;
    case SheetButton::étang:
        return cmd_étang;
    case SheetButton::maladie:
        return cmd_maladie;
    // Any SheetButton that is not one of the seven kind buttons lands here and gets null.
    default:
        return nullptr;
    }
}

void KindButtons::mark(RecordKind kind) {
    const QColor red = colour_number::to_colour(255);
    for (const auto &[button, k] : with_kinds()) {
        QPalette p = button->palette();
        p.setColor(QPalette::Button, k == kind ? red : button_face());
        button->setPalette(p);
    }
}

void KindButtons::unmark() {
    for (const auto &[button, kind] : with_kinds()) {
        QPalette p = button->palette();
        p.setColor(QPalette::Button, button_face());
        button->setPalette(p);
    }
}

void KindButtons::set_picture(RecordKind kind, const QPixmap &picture) {
    for (const auto &[button, k] : with_kinds()) {
        if (k != kind) continue;
        // The icon size follows the picture, so the picture is not drawn at the button's default
        // icon size.
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
    }
}

void KindButtons::set_enabled(bool on) {
    for (QWidget *b : buttons())
        b->setEnabled(on);
}

QList<QWidget *> KindButtons::buttons() const {
    return {cmd_poisson, cmd_plante, cmd_matériel, cmd_analyse, cmd_logbook, cmd_étang, cmd_maladie};
}

QList<std::pair<QPushButton *, RecordKind>> KindButtons::with_kinds() const {
    return {{cmd_poisson, RecordKind::fish},       {cmd_plante, RecordKind::plant},
            {cmd_matériel, RecordKind::equipment}, {cmd_analyse, RecordKind::analysis},
            {cmd_logbook, RecordKind::logbook},    {cmd_étang, RecordKind::pond},
            {cmd_maladie, RecordKind::disease}};
}
