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
#include <tuple>

#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "widgets/date_picker.h"
#include "widgets/layout_pass.h"
#include "window/frm_merovandilstek.h"

// Places every sheet control from the rectangles in `a` and returns what other parts place
// against: the tab strip's rectangle, the pond button's left edge and the kind buttons' top. The
// grid worked out here is kept in grid_, so that groups made later land where this pass would have
// put them.
RecordSheet::Placed RecordSheet::lay_out(LayoutPass &p, const Area &a) {
    // The chart takes the photo box's place.
    p.set(MSChart1, a.photo);

    // Editor buttons, in one column beside the list.
    const struct {
        QPushButton *button;
        int text;
    } editors[] = {{cmd_annuler, 45},  {cmd_supprimer, 44}, {cmd_ajouter, 43},
                   {cmd_accepter, 42}, {cmd_modifier, 41},  {cmd_sortir_sauver, 3}};
    // The cancel button anchors the column. Each following button takes its left, width and height
    // and sits 35 below the one before, which leaves 10 between 25-high buttons; cmd_sortir_sauver
    // ends up 175 below cmd_annuler.
    p.set(cmd_annuler, a.list.right() + 8, a.list.top() - 15, 90, 25);
    for (std::size_t i = 0; i < std::size(editors); ++i) {
        if (i > 0)
            p.set(editors[i].button, p.left(cmd_annuler), p.top(editors[i - 1].button) + 35,
                  p.width(cmd_annuler), p.height(cmd_annuler));
        // The caption is text number `text` from the pass, set for the anchoring button too.
        editors[i].button->setText(p.text(editors[i].text));
    }

    // Logbook search buttons.
    p.set(cmd_semblable, a.list.left() + 457, a.search_top, 75, 25);
    cmd_semblable->setText(p.text(256));
    // The identical-search button keeps the similar button's left and width; only its top comes
    // from the area.
    p.set(cmd_identique, p.left(cmd_semblable), a.identical_top, p.width(cmd_semblable), 25);
    cmd_identique->setText(p.text(255));

    // Tab strip and link button.
    p.set(TabStrip1, a.list.left(), a.list.top() - 244, 450, 165);
    // Sits 120 in from the strip's left and 125 below its top, inside the strip's 165 height, and
    // keeps the height it already has.
    p.set(cmd_internet, p.left(TabStrip1) + 120, p.top(TabStrip1) + 125, 200, p.height(cmd_internet));
    cmd_internet->setText(QStringLiteral("Internet"));

    // Kind buttons, right to left on top of the tab strip.
    p.set(cmd_poisson, p.right(TabStrip1) - 64, p.top(TabStrip1) - 40, 64, 40);
    cmd_poisson->setToolTip(p.text(159));
    const struct {
        QPushButton *button;
        double width;
        int text;
    } kinds[] = {{cmd_plante, 64, 160},  {cmd_matériel, 64, 161}, {cmd_analyse, 64, 162},
                 {cmd_logbook, 64, 163}, {cmd_étang, 64, 164},    {cmd_maladie, 65, 201}};
    QPushButton *before = cmd_poisson;
    for (const auto &k : kinds) {
        p.set(k.button, p.left(before) - k.width, p.top(cmd_poisson), k.width, p.height(cmd_poisson));
        k.button->setToolTip(p.text(k.text));
        before = k.button;
    }

    // Remarks, between the sheets and the list.
    p.list_look(txt_remarques);
    // Directly under the strip, as wide as it and 65 high.
    p.set(txt_remarques, a.list.left(), p.bottom(TabStrip1), p.width(TabStrip1), 65);

    // The pond button is the leftmost kind button except for the disease one.
    Placed placed{p.rect(TabStrip1), p.left(cmd_étang), p.top(cmd_poisson)};

    // Fields on one grid inside the tab strip.
    Grid g;
    g.list_colour = p.list_colour();
    g.font_size = p.font_size();
    // Two columns 225 apart and three rows 45 apart, starting 10 in from the strip's left and 45
    // below its top. For example, a strip at (0, 100) gives x1 10, x2 235 and rows at 145, 190 and
    // 235.
    g.x1 = p.left(TabStrip1) + 10;
    g.x2 = g.x1 + 225;
    g.y1 = p.top(TabStrip1) + 45;
    g.y2 = p.top(TabStrip1) + 90;
    g.y3 = p.top(TabStrip1) + 135;
    const double x1 = g.x1, x2 = g.x2, y1 = g.y1, y2 = g.y2, y3 = g.y3;
    // Each field box keeps its own height; its caption box, when one is given, sits 21 above it.
    auto field = [&](QComboBox *c, double left, double top, double width, QLineEdit *box, double box_width) {
        p.list_look(c);
        p.set(c, left, top, width, LayoutPass::own_height(c));
        if (box) p.set(box, left, top - 21, box_width, p.height(box));
    };
    field(cbo_tab1_1, x1, y1, 195, txt_cbo_tab1_1, 195);
    // The first box's width is read back from the pass and used for every other field and for the
    // grid.
    const double w = p.width(cbo_tab1_1);
    field(cbo_tab1_2, x1, y2, w, txt_cbo_tab1_2, w);
    field(cbo_tab1_3, x1, y3, w, txt_cbo_tab1_3, w);
    field(cbo_tab1_4, x2, y1, w, txt_cbo_tab1_4, w);
    g.width = w;
    g.field_height = p.height(cbo_tab1_1);
    g.right_width = p.width(cbo_tab1_4);
    g.caption_2_top = p.top(txt_cbo_tab1_2);
    g.caption_3_top = p.top(txt_cbo_tab1_3);
    p.list_look(txt_tab1_1);
    p.set(txt_tab1_1, x2, y2, p.width(cbo_tab1_4), 67);
    g.strip_width = p.width(TabStrip1);
    g.strip_height = p.height(TabStrip1);
    // grid_ keeps this grid for the groups made after this pass, which are placed from it when
    // they are made.
    grid_ = g;
    // The fields of the other kinds, where they are made already; the others are placed from
    // the grid when they are made.
    for (std::size_t k = 0; k < group_count; ++k)
        if (made_[k]) lay_out_group(p, Group(k), g);

    // Web link of the link sheet.
    field(cbo_internet, x1, y2, p.width(TabStrip1) - 20, nullptr, 0);
    p.set(txt_internet, x1, y1, p.width(TabStrip1) - 20, p.height(txt_internet));
    return placed;
}

// Places one group's controls on `g`, the same way from a full layout pass as when the group is
// first made. Every control the group names must exist.
void RecordSheet::lay_out_group(LayoutPass &p, Group group, const Grid &g) {
    const double x1 = g.x1, x2 = g.x2, y1 = g.y1, y2 = g.y2, y3 = g.y3, w = g.width;
    auto field = [&](QComboBox *c, double left, double top, double width, QLineEdit *box, double box_width) {
        p.list_look(c);
        p.set(c, left, top, width, LayoutPass::own_height(c));
        if (box) p.set(box, left, top - 21, box_width, p.height(box));
    };
    // Only a picker that is a DatePicker takes the list colour for its calendar; any other
    // QDateEdit is left as it is.
    auto calendar = [&](QDateEdit *d) {
        if (auto *picker = dynamic_cast<DatePicker *>(d)) picker->set_calendar_colour(p.list_colour());
    };
    switch (group) {
    case Group::later_tabs:
        p.set(dtp_tab2_1, x1, y1, w, 20);
        calendar(dtp_tab2_1);
        p.set(txt_dtp_tab2_1, x1, y1 - 21, p.width(dtp_tab2_1), p.height(txt_dtp_tab2_1));
        field(cbo_tab2_1, x1, y2, w, txt_cbo_tab2_1, w);
        field(cbo_tab2_2, x1, y3, w, txt_cbo_tab2_2, w);
        field(cbo_tab2_3, x2, y1, w, txt_cbo_tab2_3, w);
        field(cbo_tab2_4, x2, y2, w, txt_cbo_tab2_4, w);
        field(cbo_tab2_5, x2, y3, w, txt_cbo_tab2_5, w);
        p.set_font_size(chk_tab3_1);
        p.set(chk_tab3_1, x1, y3, p.width(chk_tab3_1), p.height(chk_tab3_1));
        // dtp_tab3_1 takes the same cell as dtp_tab2_1, and cbo_tab3_2 the same cell as
        // cbo_tab2_1.
        p.set(dtp_tab3_1, x1, y1, p.width(dtp_tab3_1), 20);
        calendar(dtp_tab3_1);
        p.set(txt_dtp_tab3_1, x1, y1 - 21, p.width(dtp_tab3_1), p.height(txt_dtp_tab3_1));
        field(cbo_tab3_2, x1, y2, w, txt_cbo_tab3_2, w);
        break;
    case Group::dated:
        p.set(dtp_tab1_1, x1, y1, w, g.field_height);
        calendar(dtp_tab1_1);
        break;
    case Group::disease:
        for (const auto &[d, box, top] :
             {std::tuple{dtp_tab2_2, txt_dtp_tab2_2, y2}, std::tuple{dtp_tab2_3, txt_dtp_tab2_3, y3}}) {
            p.set(d, x1, top, w, 20);
            calendar(d);
            p.set(box, x1, top - 21, p.width(d), p.height(box));
        }
        p.set_font_size(chk_tab2_1);
        // Each tick box sits 8 right of its date picker, at the top of that row's caption box as
        // the first tab laid it out.
        p.set(chk_tab2_1, p.right(dtp_tab2_2) + 8, g.caption_2_top, 20, 16);
        p.set_font_size(chk_tab2_2);
        p.set(chk_tab2_2, p.right(dtp_tab2_3) + 8, g.caption_3_top, 20, 16);
        break;
    case Group::analysis: {
        // The time takes the right column's first cell, at cbo_tab1_4's width.
        p.set(DTP_time, x2, y1, g.right_width, 20);
        // The parameters, four columns on the three rows.
        const double columns[] = {x1, x1 + 74, x1 + 150, x1 + 225};
        const double rows[] = {y1, y2, y3};
        QComboBox *const parameters[3][4] = {{cbo_t_deg, cbo_ph, cbo_gh, cbo_kh},
                                             {cbo_no2, cbo_no3, cbo_nh3, cbo_µS},
                                             {cbo_o2, cbo_redox, cbo_po4, cbo_co2}};
        QLineEdit *const parameter_captions[3][4] = {{txt_cbo_t_deg, txt_cbo_ph, txt_cbo_gh, txt_cbo_kh},
                                                     {txt_cbo_no2, txt_cbo_no3, txt_cbo_nh3, txt_cbo_µS},
                                                     {txt_cbo_o2, txt_cbo_redox, txt_cbo_po4, txt_cbo_co2}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                field(parameters[r][c], columns[c], rows[r], 60, parameter_captions[r][c], 60);
        // The parameter link sits 15 right of the fourth column's first caption box and 10 below
        // its top.
        p.set(cmd_velostrym, p.right(txt_cbo_kh) + 15, p.top(txt_cbo_t_deg) + 10, 120, 120);
        break;
    }
    case Group::summary:
        p.list_look(txt_tab4_1);
        // Fills the strip from the first row, less 10 on each side and 50 of height.
        p.set(txt_tab4_1, x1, y1, g.strip_width - 20, g.strip_height - 50);
        break;
    case Group::flows:
        field(cbo_tab4_1, x1, y1, w, txt_cbo_tab4_1, w);
        field(cbo_tab4_2, x1, y2, w, txt_cbo_tab4_2, w);
        field(cbo_tab4_3, x1, y3, w, txt_cbo_tab4_3, w);
        break;
    case Group::equipment:
        p.list_look(txt_tab4_2);
        p.set(txt_tab4_2, x2, y2, g.right_width, 63);
        p.set(chk_tab5_1, x1, y1, w, p.height(chk_tab5_1));
        field(cbo_tab5_1, x1, y2, w, txt_cbo_tab5_1, w);
        // The three short boxes share one caption box placed over them, as wide as cbo_tab5_1.
        // Each is a quarter of the width plus 5, and they start 55 apart. With w at 195, each box
        // is 53.75 wide with 1.25 between them.
        field(cbo_tab5_2, x1, y3, w / 4 + 5, nullptr, 0);
        field(cbo_tab5_3, x1 + 55, y3, w / 4 + 5, nullptr, 0);
        field(cbo_tab5_4, x1 + 110, y3, w / 4 + 5, nullptr, 0);
        p.set(txt_cbo_tab5_234, p.left(cbo_tab5_1), y3 - 21, p.width(cbo_tab5_1), p.height(txt_cbo_tab5_234));
        field(cbo_tab5_5, x2, y1, w, txt_cbo_tab5_5, w);
        // Its top is 21 above the second row, where a caption box would go, and it is 91 high.
        p.set(txt_tab5_1, x2, y2 - 21, g.right_width, 91);
        break;
    }
}

// The kind and editor buttons the idle view hides and shows again. The two search buttons are not
// among them: they are hidden and shown only in logbook mode.
QList<QWidget *> RecordSheet::idle_buttons() const {
    return {cmd_poisson,       cmd_plante,   cmd_matériel, cmd_analyse, cmd_logbook,
            cmd_étang,         cmd_maladie,  cmd_annuler,  cmd_ajouter, cmd_supprimer,
            cmd_sortir_sauver, cmd_modifier, cmd_accepter};
}

void RecordSheet::hide_for_idle() {
    // The fields go first, through tout_invisible; then the strip, the remarks and the buttons.
    tout_invisible();
    TabStrip1->hide();
    txt_remarques->hide();
    for (QWidget *b : idle_buttons())
        b->hide();
    // Outside logbook mode the search buttons are left in whatever state they had.
    if (w_.shown().mode_logbook()) {
        cmd_semblable->hide();
        cmd_identique->hide();
    }
}

void RecordSheet::show_after_idle() {
    TabStrip1->show();
    // The selected tab chosen again: its fields come back for the kind shown.
    TabStrip1_Click();
    txt_remarques->show();
    for (QWidget *b : idle_buttons())
        b->show();
    if (w_.shown().mode_logbook()) {
        cmd_semblable->show();
        cmd_identique->show();
    }
}
