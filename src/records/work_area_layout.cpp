// Where the record list, the photos, the sheet and the pond selector stand in the main window's
// work area, and what of them the idle view hides.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>

#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "widgets/layout_pass.h"
#include "window/frm_merovandilstek.h"

void RecordList::lay_out(LayoutPass &p, const QRectF &area) {
    p.set(ListView1, area);
}

void RecordList::set_shown(bool shown) {
    ListView1->setVisible(shown);
}

void PondSelector::lay_out(LayoutPass &p, double left, double top) {
    p.list_look(cbo_nom);
    p.set(cbo_nom, left, top, p.width(cbo_nom), LayoutPass::own_height(cbo_nom));
}

void PondSelector::set_shown(bool shown) {
    cbo_nom->setVisible(shown);
}

Photos::Placed Photos::lay_out(LayoutPass &p, const QRectF &photo, double button_column) {
    p.set(pct_image, photo);
    p.set(txt_photo, p.left(pct_image), p.bottom(pct_image) + 1, p.width(pct_image), 28);

    // The editing buttons.
    p.set(cmd_ajouter_image, button_column, p.top(pct_image) + 124, 75, 25);
    cmd_ajouter_image->setText(p.text(46));
    const double pw = p.width(cmd_ajouter_image), ph = p.height(cmd_ajouter_image);
    p.set(cmd_modifier_image, button_column, p.top(cmd_ajouter_image) + 29, pw, ph);
    cmd_modifier_image->setText(p.text(228));
    p.set(cmd_supprimer_image, button_column, p.top(cmd_ajouter_image) + 58, pw, ph);
    cmd_supprimer_image->setText(p.text(47));
    p.set(cmd_insérer, button_column, p.top(cmd_ajouter_image) + 87, pw, ph);
    cmd_insérer->setText(p.text(229));

    // Browsing and the photo list.
    p.set(cmd_image_moins, p.left(txt_photo), p.bottom(txt_photo) + 1, p.width(txt_photo) / 3,
          p.height(cmd_ajouter_image) - 4);
    p.set(cmd_slide_show, p.right(cmd_image_moins) + 1, p.top(cmd_image_moins), p.width(cmd_image_moins),
          p.height(cmd_image_moins));
    cmd_slide_show->setText(p.text(227));
    p.set(cmd_image_plus, p.right(cmd_slide_show) + 1, p.top(cmd_image_moins), p.width(cmd_image_moins),
          p.height(cmd_image_moins));
    p.list_look(cbo_photos);
    p.set(cbo_photos, p.left(txt_photo), p.bottom(cmd_image_moins) + 1, p.width(txt_photo),
          LayoutPass::own_height(cbo_photos));
    return {p.rect(pct_image), p.top(txt_photo), p.top(cmd_image_moins)};
}

void Photos::hide_for_idle() {
    pct_image->hide();
    if (nb_photos_ > 0) {
        for (QWidget *w : photo_commands())
            w->hide();
    }
    if (nb_photos_ >= 5) cbo_photos->hide();
}

void Photos::show_after_idle() {
    pct_image->show();
    const RecordSheet &s = w_.sheet();
    const ShownRecord &shown = w_.shown();
    // The pond page's third tab is its summary, which has no photo area.
    const bool pond_summary = shown.mode_étang() && s.current_tab() == 2;
    if (shown.index_fiche() != 0 && nb_photos_ >= 1) {
        if ((!shown.mode_étang() && !shown.mode_analyse()) || (shown.mode_étang() && !pond_summary)) {
            for (QWidget *w : photo_commands())
                w->show();
        }
    }
    if (nb_photos_ >= 5) {
        if (!shown.mode_analyse() && shown.index_fiche() != 0) cbo_photos->show();
        if (shown.mode_étang()) cbo_photos->setVisible(!pond_summary);
    }
}
