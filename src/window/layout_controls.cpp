// The working controls of the main window: created once at their design size, then laid out by
// placement_boutons at the window's inner size.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <tuple>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "widgets/colour.h"
#include "widgets/date_picker.h"
#include "widgets/named_controls.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"

namespace {

// The design sizes the pass keeps where it does not set a value itself.
constexpr int design_inner_width = 1016;
constexpr int design_inner_height = 755;
constexpr QSize design_pct_bg(100, 84);

// One pass of the layout. Every value it gives is kept unrounded, so a later control computed
// from an earlier one (the photo buttons a third of the caption's width apart, the small
// electricity fields) adds up as the window's own coordinates do; only the widget gets whole
// pixels, the nearest ones.
class Pass {
public:
    void set(QWidget *w, double left, double top, double width, double height) {
        given_.insert(w, QRectF(left, top, width, height));
        w->setGeometry(qRound(left), qRound(top), std::max(0, qRound(width)), std::max(0, qRound(height)));
    }
    double left(const QWidget *w) const { return rect(w).left(); }
    double top(const QWidget *w) const { return rect(w).top(); }
    double width(const QWidget *w) const { return rect(w).width(); }
    double height(const QWidget *w) const { return rect(w).height(); }
    double right(const QWidget *w) const { return left(w) + width(w); }
    double bottom(const QWidget *w) const { return top(w) + height(w); }

private:
    // A value the pass has not given yet is the control's design value.
    QRectF rect(const QWidget *w) const {
        return given_.contains(w) ? given_.value(w) : QRectF(w->geometry());
    }
    QHash<const QWidget *, QRectF> given_;
};

void set_font_size(QWidget *w, int size) {
    // Setting a font re-lays out the box and its text; a box that has the size already is left
    // as it is (the list size is usually the window's own).
    if (w->font().pointSize() == size) return;
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

void set_back_colour(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// The list look of the sheet fields: back colour and font size.
void list_look(QWidget *w, const QColor &c, int size) {
    set_back_colour(w, c);
    set_font_size(w, size);
}

// A combo box is as high as its font makes it.
int own_height(const QWidget *w) {
    return w->sizeHint().height();
}

} // namespace

QSize frm_merovandilstek::inner_size() const {
    if (!isVisible()) {
        // Before the first show the main window's layout leaves the menu bar out (it is not
        // polished yet): the inner area is what the bar will leave, at the width it will have.
        const int bar = menuBar()->isHidden() ? 0 : menuBar()->heightForWidth(width());
        return QSize(width(), height() - std::max(bar, menuBar()->sizeHint().height()));
    }
    const QWidget *c = centralWidget();
    const int status = statusBar()->isHidden() ? 0 : statusBar()->height();
    return QSize(c->width(), c->height() + status);
}

void frm_merovandilstek::create_controls() {
    auto *area = new PictureBox(this);
    area->setObjectName(QStringLiteral("central_area"));
    area->on_click = [this] { Form_Click(); };
    setCentralWidget(area);
    // The sheet fields show the list font size, the rest of the work area the design font. The
    // fields inherit their size from the area and the others are given the design font below:
    // given to each field, the size would cost a font change per field at every start, and a
    // combo box builds its whole drop-down at a font change.
    QFont area_font = font();
    area_font.setPointSize(list().taille_police());
    area->setFont(area_font);

    // The background goes first so that everything else stands on it.
    Pct_background = new PictureBox(area);
    named(Pct_background, "Pct_background");
    Pct_background->on_click = [this] { Pct_background_Click(); };
    pct_bg = controls::picture(area, "pct_bg");
    pct_bg->setScaledContents(false);
    pct_bg->resize(design_pct_bg);
    pct_bg->hide();

    advertising().create_ticker(area);
    list().create_controls(area);
    sheet().create_controls(area);
    pond_selector().create_controls(area);
    TabStrip2 = new QTabBar(area);
    named(TabStrip2, "TabStrip2");
    TabStrip2->setExpanding(false);
    // The side-panel strip is designed with one tab; the layout captions it and adds the others.
    TabStrip2->addTab(QString());
    photos().create_controls(area);
    // The chart takes the photo box's rectangle; shown, it must lie over the photo, not under it.
    sheet().MSChart1->raise();
    advertising().create_boxes(area);
    feeds().create_controls(area);
    const QWidget *list_sized[] = {list().ListView1,   sheet().txt_remarques, sheet().chk_tab2_1,
                                   sheet().chk_tab2_2, sheet().chk_tab3_1,    sheet().txt_tab1_1,
                                   sheet().txt_tab4_1, sheet().txt_tab4_2};
    for (QWidget *c : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QComboBox *>(c) ||
            std::find(std::begin(list_sized), std::end(list_sized), c) != std::end(list_sized))
            continue;
        c->setFont(font());
    }

    Timer_bg = new VbTimer(this);
    Timer_bg->setObjectName(QStringLiteral("Timer_bg"));
    connect(Timer_bg, &QTimer::timeout, this, [this] { Timer_bg_Timer(); });

    // Opening one of these menus counts as working with the program.
    const std::pair<const char *, void (frm_merovandilstek::*)()> titles[] = {
        {"mnu_fichiers", &frm_merovandilstek::mnu_fichiers_Click},
        {"mnu_fiche", &frm_merovandilstek::mnu_fiche_Click},
        {"mnu_langue", &frm_merovandilstek::mnu_langue_Click},
        {"mnu_affichage", &frm_merovandilstek::mnu_affichage_Click},
        {"mnu_qvr", &frm_merovandilstek::mnu_qvr_Click},
    };
    for (const auto &[name, handler] : titles) {
        if (QMenu *m = submenu(QString::fromUtf8(name)))
            connect(m, &QMenu::aboutToShow, this, [this, handler = handler] { (this->*handler)(); });
    }

    // The window opens at the inner size the layout was designed for.
    resize(design_inner_width, design_inner_height);
    const QSize inner = inner_size();
    resize(width() + design_inner_width - inner.width(), height() + design_inner_height - inner.height());
}

std::optional<StartupError> frm_merovandilstek::placement_boutons() {
    // A text the pass needs and the language file lacks stops the start-up like any fault.
    std::optional<StartupError> failure;
    auto lng = [this, &failure](int n) -> QString {
        if (n < 1 || n >= texts().textes_lng.size()) {
            if (!failure) failure = StartupError{9, QStringLiteral("Subscript out of range")};
            return {};
        }
        return texts().at(n);
    };
    const std::optional<qint32> list_number = colour_number::from_text(list().couleur_liste);
    if (!list_number) return StartupError{6, QStringLiteral("Overflow")};
    const QColor list_colour = colour_number::to_colour(*list_number);
    const int size = list().taille_police();

    const QSize inner = inner_size();
    const double W = inner.width();
    const double H = inner.height();
    Pass p;

    // 1. Caption.
    frm_start *s = start_window();
    setWindowTitle(QStringLiteral("MeroVandilStek") + s->texte_version + s->texte_édition);

    // 2. Frame.
    p.set(advertising().lbl_flash, 0, H - 50, W, 27);
    p.set(Pct_background, 0, 0, W, p.top(advertising().lbl_flash));
    p.set(list().ListView1, 5, 430, W - 150, H - 500);

    // 3. Photo box, its caption and the mini chart on the same spot.
    p.set(photos().pct_image, W - 475, 90, 320, 240);
    p.set(photos().txt_photo, p.left(photos().pct_image), p.bottom(photos().pct_image) + 1,
          p.width(photos().pct_image), 28);
    p.set(sheet().MSChart1, p.left(photos().pct_image), p.top(photos().pct_image),
          p.width(photos().pct_image), p.height(photos().pct_image));

    // 4. Photo buttons.
    const double photo_column = p.left(list().ListView1) + 457;
    p.set(photos().cmd_ajouter_image, photo_column, p.top(photos().pct_image) + 124, 75, 25);
    photos().cmd_ajouter_image->setText(lng(46));
    const double pw = p.width(photos().cmd_ajouter_image), ph = p.height(photos().cmd_ajouter_image);
    p.set(photos().cmd_modifier_image, photo_column, p.top(photos().cmd_ajouter_image) + 29, pw, ph);
    photos().cmd_modifier_image->setText(lng(228));
    p.set(photos().cmd_supprimer_image, photo_column, p.top(photos().cmd_ajouter_image) + 58, pw, ph);
    photos().cmd_supprimer_image->setText(lng(47));
    p.set(photos().cmd_insérer, photo_column, p.top(photos().cmd_ajouter_image) + 87, pw, ph);
    photos().cmd_insérer->setText(lng(229));

    // 5. Photo navigation and photo list.
    p.set(photos().cmd_image_moins, p.left(photos().txt_photo), p.bottom(photos().txt_photo) + 1,
          p.width(photos().txt_photo) / 3, p.height(photos().cmd_ajouter_image) - 4);
    p.set(photos().cmd_slide_show, p.right(photos().cmd_image_moins) + 1, p.top(photos().cmd_image_moins),
          p.width(photos().cmd_image_moins), p.height(photos().cmd_image_moins));
    photos().cmd_slide_show->setText(lng(227));
    p.set(photos().cmd_image_plus, p.right(photos().cmd_slide_show) + 1, p.top(photos().cmd_image_moins),
          p.width(photos().cmd_image_moins), p.height(photos().cmd_image_moins));
    list_look(photos().cbo_photos, list_colour, size);
    p.set(photos().cbo_photos, p.left(photos().txt_photo), p.bottom(photos().cmd_image_moins) + 1,
          p.width(photos().txt_photo), own_height(photos().cbo_photos));

    // 6. Editor buttons.
    const struct {
        QPushButton *button;
        int text;
    } editors[] = {{sheet().cmd_annuler, 45},  {sheet().cmd_supprimer, 44}, {sheet().cmd_ajouter, 43},
                   {sheet().cmd_accepter, 42}, {sheet().cmd_modifier, 41},  {sheet().cmd_sortir_sauver, 3}};
    p.set(sheet().cmd_annuler, p.right(list().ListView1) + 8, p.top(list().ListView1) - 15, 90, 25);
    for (std::size_t i = 0; i < std::size(editors); ++i) {
        if (i > 0)
            p.set(editors[i].button, p.left(sheet().cmd_annuler), p.top(editors[i - 1].button) + 35,
                  p.width(sheet().cmd_annuler), p.height(sheet().cmd_annuler));
        editors[i].button->setText(lng(editors[i].text));
    }

    // 7. Logbook search buttons.
    p.set(sheet().cmd_semblable, p.left(list().ListView1) + 457, p.top(photos().txt_photo), 75, 25);
    sheet().cmd_semblable->setText(lng(256));
    p.set(sheet().cmd_identique, p.left(sheet().cmd_semblable), p.top(photos().cmd_image_moins),
          p.width(sheet().cmd_semblable), 25);
    sheet().cmd_identique->setText(lng(255));

    // 8. Sheet tab strip and link button.
    p.set(sheet().TabStrip1, p.left(list().ListView1), p.top(list().ListView1) - 244, 450, 165);
    p.set(sheet().cmd_internet, p.left(sheet().TabStrip1) + 120, p.top(sheet().TabStrip1) + 125, 200,
          p.height(sheet().cmd_internet));
    sheet().cmd_internet->setText(QStringLiteral("Internet"));

    // 9. Kind buttons, right to left on top of the tab strip.
    p.set(sheet().cmd_poisson, p.right(sheet().TabStrip1) - 64, p.top(sheet().TabStrip1) - 40, 64, 40);
    sheet().cmd_poisson->setToolTip(lng(159));
    const struct {
        QPushButton *button;
        double width;
        int text;
    } kinds[] = {{sheet().cmd_plante, 64, 160},  {sheet().cmd_matériel, 64, 161},
                 {sheet().cmd_analyse, 64, 162}, {sheet().cmd_logbook, 64, 163},
                 {sheet().cmd_étang, 64, 164},   {sheet().cmd_maladie, 65, 201}};
    QPushButton *before = sheet().cmd_poisson;
    for (const auto &k : kinds) {
        p.set(k.button, p.left(before) - k.width, p.top(sheet().cmd_poisson), k.width,
              p.height(sheet().cmd_poisson));
        k.button->setToolTip(lng(k.text));
        before = k.button;
    }

    // 10. Remarks, between the sheets and the list.
    list_look(sheet().txt_remarques, list_colour, size);
    p.set(sheet().txt_remarques, p.left(list().ListView1), p.bottom(sheet().TabStrip1),
          p.width(sheet().TabStrip1), 65);

    // 11. Banners and thumbnails, shown only once there is something to show in them.
    const Advertising &ad = advertising();
    p.set(ad.pct_ban1, p.left(sheet().TabStrip1), 10, 468, 60);
    p.set(ad.pct_ban2, p.left(sheet().TabStrip1) + p.width(ad.pct_ban1) + 30, 10, 468, 60);
    p.set(ad.pct_vign1, p.right(photos().pct_image) + 10, 90, 100, 50);
    p.set(ad.pct_vign2, p.left(ad.pct_vign1), p.top(ad.pct_vign1) + 75, p.width(ad.pct_vign1),
          p.height(ad.pct_vign1));
    p.set(ad.pct_vign3, p.left(ad.pct_vign2), p.top(ad.pct_vign2) + 75, p.width(ad.pct_vign2),
          p.height(ad.pct_vign2));
    p.set(ad.pct_vign4, p.left(ad.pct_vign1), p.top(ad.pct_vign3) + 75, p.width(ad.pct_vign1),
          p.height(ad.pct_vign3));
    for (QLabel *l : {ad.pct_ban1, ad.pct_ban2, ad.pct_vign1, ad.pct_vign2, ad.pct_vign3, ad.pct_vign4})
        l->setVisible(false);

    // 12. Pond selector.
    list_look(pond_selector().cbo_nom, list_colour, size);
    p.set(pond_selector().cbo_nom, p.left(sheet().cmd_étang) - 20, p.top(sheet().cmd_poisson) - 40,
          p.width(pond_selector().cbo_nom), own_height(pond_selector().cbo_nom));

    // 13. Sheet fields on one grid inside the tab strip.
    const double x1 = p.left(sheet().TabStrip1) + 10, x2 = x1 + 225;
    const double y1 = p.top(sheet().TabStrip1) + 45, y2 = p.top(sheet().TabStrip1) + 90,
                 y3 = p.top(sheet().TabStrip1) + 135;
    auto field = [&](QComboBox *c, double left, double top, double width, QLineEdit *box, double box_width) {
        list_look(c, list_colour, size);
        p.set(c, left, top, width, own_height(c));
        if (box) p.set(box, left, top - 21, box_width, p.height(box));
    };
    auto calendar = [&](QDateEdit *d) {
        if (auto *picker = dynamic_cast<DatePicker *>(d)) picker->set_calendar_colour(list_colour);
    };
    field(sheet().cbo_tab1_1, x1, y1, 195, sheet().txt_cbo_tab1_1, 195);
    const double w = p.width(sheet().cbo_tab1_1);
    field(sheet().cbo_tab1_2, x1, y2, w, sheet().txt_cbo_tab1_2, w);
    field(sheet().cbo_tab1_3, x1, y3, w, sheet().txt_cbo_tab1_3, w);
    field(sheet().cbo_tab1_4, x2, y1, w, sheet().txt_cbo_tab1_4, w);
    p.set(sheet().dtp_tab1_1, x1, y1, w, p.height(sheet().cbo_tab1_1));
    calendar(sheet().dtp_tab1_1);
    for (const auto &[d, box, top] : {std::tuple{sheet().dtp_tab2_1, sheet().txt_dtp_tab2_1, y1},
                                      std::tuple{sheet().dtp_tab2_2, sheet().txt_dtp_tab2_2, y2},
                                      std::tuple{sheet().dtp_tab2_3, sheet().txt_dtp_tab2_3, y3}}) {
        p.set(d, x1, top, w, 20);
        calendar(d);
        p.set(box, x1, top - 21, p.width(d), p.height(box));
    }
    p.set(sheet().DTP_time, x2, y1, p.width(sheet().cbo_tab1_4), 20);
    field(sheet().cbo_tab2_1, x1, y2, w, sheet().txt_cbo_tab2_1, w);
    field(sheet().cbo_tab2_2, x1, y3, w, sheet().txt_cbo_tab2_2, w);
    field(sheet().cbo_tab2_3, x2, y1, w, sheet().txt_cbo_tab2_3, w);
    field(sheet().cbo_tab2_4, x2, y2, w, sheet().txt_cbo_tab2_4, w);
    field(sheet().cbo_tab2_5, x2, y3, w, sheet().txt_cbo_tab2_5, w);
    set_font_size(sheet().chk_tab2_1, size);
    p.set(sheet().chk_tab2_1, p.right(sheet().dtp_tab2_2) + 8, p.top(sheet().txt_cbo_tab1_2), 20, 16);
    set_font_size(sheet().chk_tab2_2, size);
    p.set(sheet().chk_tab2_2, p.right(sheet().dtp_tab2_3) + 8, p.top(sheet().txt_cbo_tab1_3), 20, 16);
    set_font_size(sheet().chk_tab3_1, size);
    p.set(sheet().chk_tab3_1, x1, y3, p.width(sheet().chk_tab3_1), p.height(sheet().chk_tab3_1));
    p.set(sheet().dtp_tab3_1, x1, y1, p.width(sheet().dtp_tab3_1), 20);
    calendar(sheet().dtp_tab3_1);
    p.set(sheet().txt_dtp_tab3_1, x1, y1 - 21, p.width(sheet().dtp_tab3_1), p.height(sheet().txt_dtp_tab3_1));
    field(sheet().cbo_tab3_2, x1, y2, w, sheet().txt_cbo_tab3_2, w);
    field(sheet().cbo_tab4_1, x1, y1, w, sheet().txt_cbo_tab4_1, w);
    field(sheet().cbo_tab4_2, x1, y2, w, sheet().txt_cbo_tab4_2, w);
    field(sheet().cbo_tab4_3, x1, y3, w, sheet().txt_cbo_tab4_3, w);
    list_look(sheet().txt_tab1_1, list_colour, size);
    p.set(sheet().txt_tab1_1, x2, y2, p.width(sheet().cbo_tab1_4), 67);
    list_look(sheet().txt_tab4_1, list_colour, size);
    p.set(sheet().txt_tab4_1, x1, y1, p.width(sheet().TabStrip1) - 20, p.height(sheet().TabStrip1) - 50);
    list_look(sheet().txt_tab4_2, list_colour, size);
    p.set(sheet().txt_tab4_2, x2, y2, p.width(sheet().cbo_tab1_4), 63);
    p.set(sheet().chk_tab5_1, x1, y1, w, p.height(sheet().chk_tab5_1));
    field(sheet().cbo_tab5_1, x1, y2, w, sheet().txt_cbo_tab5_1, w);
    field(sheet().cbo_tab5_2, x1, y3, w / 4 + 5, nullptr, 0);
    field(sheet().cbo_tab5_3, x1 + 55, y3, w / 4 + 5, nullptr, 0);
    field(sheet().cbo_tab5_4, x1 + 110, y3, w / 4 + 5, nullptr, 0);
    p.set(sheet().txt_cbo_tab5_234, p.left(sheet().cbo_tab5_1), y3 - 21, p.width(sheet().cbo_tab5_1),
          p.height(sheet().txt_cbo_tab5_234));
    field(sheet().cbo_tab5_5, x2, y1, w, sheet().txt_cbo_tab5_5, w);
    p.set(sheet().txt_tab5_1, x2, y2 - 21, p.width(sheet().cbo_tab1_4), 91);

    // 14. Analysis parameters, four columns on the three rows.
    const double columns[] = {x1, x1 + 74, x1 + 150, x1 + 225};
    const double rows[] = {y1, y2, y3};
    QComboBox *const parameters[3][4] = {
        {sheet().cbo_t_deg, sheet().cbo_ph, sheet().cbo_gh, sheet().cbo_kh},
        {sheet().cbo_no2, sheet().cbo_no3, sheet().cbo_nh3, sheet().cbo_µS},
        {sheet().cbo_o2, sheet().cbo_redox, sheet().cbo_po4, sheet().cbo_co2}};
    QLineEdit *const parameter_captions[3][4] = {
        {sheet().txt_cbo_t_deg, sheet().txt_cbo_ph, sheet().txt_cbo_gh, sheet().txt_cbo_kh},
        {sheet().txt_cbo_no2, sheet().txt_cbo_no3, sheet().txt_cbo_nh3, sheet().txt_cbo_µS},
        {sheet().txt_cbo_o2, sheet().txt_cbo_redox, sheet().txt_cbo_po4, sheet().txt_cbo_co2}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            field(parameters[r][c], columns[c], rows[r], 60, parameter_captions[r][c], 60);
    p.set(sheet().cmd_velostrym, p.right(sheet().txt_cbo_kh) + 15, p.top(sheet().txt_cbo_t_deg) + 10, 120,
          120);

    // 15. Web link of the link sheet.
    field(sheet().cbo_internet, x1, y2, p.width(sheet().TabStrip1) - 20, nullptr, 0);
    p.set(sheet().txt_internet, x1, y1, p.width(sheet().TabStrip1) - 20, p.height(sheet().txt_internet));

    // 16. Side-panel strip and its three tabs.
    const double side_top = p.top(advertising().pct_ban1);
    const double side_left = p.right(advertising().pct_ban2) + 5;
    p.set(TabStrip2, side_left, side_top, W - side_left - 5, p.top(advertising().lbl_flash) - 10 - side_top);
    // The strip is designed with one tab; a second pass finds its three tabs and adds none.
    while (TabStrip2->count() < 3)
        TabStrip2->addTab(QString());
    TabStrip2->setTabText(0, QStringLiteral("QVR +"));
    TabStrip2->setTabText(1, QStringLiteral("Audio-Video"));
    TabStrip2->setTabText(2, QStringLiteral("QVR Chat"));

    // 17. The picture loader keeps its design size.
    pct_bg->move(50, 50);
    return failure;
}
