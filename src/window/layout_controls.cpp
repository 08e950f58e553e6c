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
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtCharts/QChartView>
#include <algorithm>
#include <tuple>

#include "language/language_texts.h"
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
constexpr int design_caption_height = 19;
constexpr int design_cbo_nom_width = 281;
constexpr int design_cmd_internet_height = 25;
constexpr int design_dtp_tab3_1_width = 105;
constexpr QSize design_chk_tab3_1(105, 25);
constexpr int design_chk_tab5_1_height = 25;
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
    // Until the window is shown its layout has not followed the last resize.
    if (!isVisible() && layout()) layout()->setGeometry(rect());
    const QWidget *c = centralWidget();
    const int status = statusBar()->isHidden() ? 0 : statusBar()->height();
    return QSize(c->width(), c->height() + status);
}

void frm_merovandilstek::create_controls() {
    auto *area = new PictureBox(this);
    area->setObjectName(QStringLiteral("central_area"));
    area->on_click = [this] { Form_Click(); };
    setCentralWidget(area);

    auto button = [&](const char *name) {
        auto *b = new QPushButton(area);
        named(b, name);
        return b;
    };
    // The sheet's combo boxes take typed text and offer their list, without completing as one
    // types. An editable combo box would make a completer of its own, which costs more at
    // start-up than the box itself: each box is handed one shared completer instead, and lets
    // it go at once.
    QCompleter no_completion;
    auto combo = [&](const char *name) {
        auto *c = new QComboBox(area);
        named(c, name);
        auto *edit = new QLineEdit(c);
        edit->setCompleter(&no_completion);
        c->setLineEdit(edit);
        edit->setCompleter(nullptr);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto line = [&](const char *name) {
        auto *t = new QLineEdit(area);
        named(t, name);
        return t;
    };
    // The caption boxes show the caption of the field below them; the user does not type there.
    auto caption = [&](const char *name) {
        QLineEdit *t = line(name);
        t->setReadOnly(true);
        t->resize(t->width(), design_caption_height);
        return t;
    };
    auto multi_line = [&](const char *name) {
        auto *t = new QPlainTextEdit(area);
        named(t, name);
        return t;
    };
    auto picture = [&](const char *name) {
        auto *l = new QLabel(area);
        named(l, name);
        l->setScaledContents(true);
        // A click on a picture is the picture's, not a click on the window around it.
        l->setAttribute(Qt::WA_NoMousePropagation);
        return l;
    };
    auto date = [&](const char *name) {
        auto *d = new DatePicker(area);
        named(d, name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    auto check = [&](const char *name) {
        auto *c = new QCheckBox(area);
        named(c, name);
        return c;
    };

    // The background goes first so that everything else stands on it.
    Pct_background = new PictureBox(area);
    named(Pct_background, "Pct_background");
    Pct_background->on_click = [this] { Pct_background_Click(); };
    pct_bg = picture("pct_bg");
    pct_bg->setScaledContents(false);
    pct_bg->resize(design_pct_bg);
    pct_bg->hide();

    lbl_flash = new QLabel(area);
    named(lbl_flash, "lbl_flash");
    lbl_flash->setTextFormat(Qt::PlainText);
    lbl_flash->setAttribute(Qt::WA_NoMousePropagation);

    ListView1 = new QTreeWidget(area);
    named(ListView1, "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);

    TabStrip1 = new QTabBar(area);
    named(TabStrip1, "TabStrip1");
    TabStrip1->setExpanding(false);
    TabStrip2 = new QTabBar(area);
    named(TabStrip2, "TabStrip2");
    TabStrip2->setExpanding(false);
    // The side-panel strip is designed with one tab; the layout captions it and adds the others.
    TabStrip2->addTab(QString());

    pct_image = picture("pct_image");
    pct_image->setFrameShape(QFrame::Box);
    txt_photo = line("txt_photo");
    MSChart1 = new QChartView(area);
    named(MSChart1, "MSChart1");

    cmd_ajouter_image = button("cmd_ajouter_image");
    cmd_modifier_image = button("cmd_modifier_image");
    cmd_supprimer_image = button("cmd_supprimer_image");
    cmd_insérer = button("cmd_insérer");
    cmd_image_moins = button("cmd_image_moins");
    cmd_slide_show = button("cmd_slide_show");
    cmd_image_plus = button("cmd_image_plus");
    cbo_photos = combo("cbo_photos");

    cmd_annuler = button("cmd_annuler");
    cmd_supprimer = button("cmd_supprimer");
    cmd_ajouter = button("cmd_ajouter");
    cmd_accepter = button("cmd_accepter");
    cmd_modifier = button("cmd_modifier");
    cmd_sortir_sauver = button("cmd_sortir_sauver");
    cmd_semblable = button("cmd_semblable");
    cmd_identique = button("cmd_identique");

    cmd_poisson = button("cmd_poisson");
    cmd_plante = button("cmd_plante");
    cmd_matériel = button("cmd_matériel");
    cmd_analyse = button("cmd_analyse");
    cmd_logbook = button("cmd_logbook");
    cmd_étang = button("cmd_étang");
    cmd_maladie = button("cmd_maladie");

    txt_remarques = multi_line("txt_remarques");
    pct_ban1 = picture("pct_ban1");
    pct_ban2 = picture("pct_ban2");
    pct_vign1 = picture("pct_vign1");
    pct_vign2 = picture("pct_vign2");
    pct_vign3 = picture("pct_vign3");
    pct_vign4 = picture("pct_vign4");
    cbo_nom = combo("cbo_nom");
    cbo_nom->resize(design_cbo_nom_width, cbo_nom->height());

    // Sheet fields, each caption box right after its field.
    cbo_tab1_1 = combo("cbo_tab1_1");
    txt_cbo_tab1_1 = caption("txt_cbo_tab1_1");
    cbo_tab1_2 = combo("cbo_tab1_2");
    txt_cbo_tab1_2 = caption("txt_cbo_tab1_2");
    cbo_tab1_3 = combo("cbo_tab1_3");
    txt_cbo_tab1_3 = caption("txt_cbo_tab1_3");
    cbo_tab1_4 = combo("cbo_tab1_4");
    txt_cbo_tab1_4 = caption("txt_cbo_tab1_4");
    dtp_tab1_1 = date("dtp_tab1_1");
    dtp_tab2_1 = date("dtp_tab2_1");
    txt_dtp_tab2_1 = caption("txt_dtp_tab2_1");
    dtp_tab2_2 = date("dtp_tab2_2");
    txt_dtp_tab2_2 = caption("txt_dtp_tab2_2");
    dtp_tab2_3 = date("dtp_tab2_3");
    txt_dtp_tab2_3 = caption("txt_dtp_tab2_3");
    DTP_time = new QTimeEdit(area);
    named(DTP_time, "DTP_time");
    DTP_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cbo_tab2_1 = combo("cbo_tab2_1");
    txt_cbo_tab2_1 = caption("txt_cbo_tab2_1");
    cbo_tab2_2 = combo("cbo_tab2_2");
    txt_cbo_tab2_2 = caption("txt_cbo_tab2_2");
    cbo_tab2_3 = combo("cbo_tab2_3");
    txt_cbo_tab2_3 = caption("txt_cbo_tab2_3");
    cbo_tab2_4 = combo("cbo_tab2_4");
    txt_cbo_tab2_4 = caption("txt_cbo_tab2_4");
    cbo_tab2_5 = combo("cbo_tab2_5");
    txt_cbo_tab2_5 = caption("txt_cbo_tab2_5");
    chk_tab2_1 = check("chk_tab2_1");
    chk_tab2_2 = check("chk_tab2_2");
    chk_tab3_1 = check("chk_tab3_1");
    chk_tab3_1->resize(design_chk_tab3_1);
    dtp_tab3_1 = date("dtp_tab3_1");
    dtp_tab3_1->resize(design_dtp_tab3_1_width, dtp_tab3_1->height());
    txt_dtp_tab3_1 = caption("txt_dtp_tab3_1");
    cbo_tab3_2 = combo("cbo_tab3_2");
    txt_cbo_tab3_2 = caption("txt_cbo_tab3_2");
    cbo_tab4_1 = combo("cbo_tab4_1");
    txt_cbo_tab4_1 = caption("txt_cbo_tab4_1");
    cbo_tab4_2 = combo("cbo_tab4_2");
    txt_cbo_tab4_2 = caption("txt_cbo_tab4_2");
    cbo_tab4_3 = combo("cbo_tab4_3");
    txt_cbo_tab4_3 = caption("txt_cbo_tab4_3");
    txt_tab1_1 = multi_line("txt_tab1_1");
    txt_tab4_1 = multi_line("txt_tab4_1");
    txt_tab4_2 = multi_line("txt_tab4_2");
    chk_tab5_1 = check("chk_tab5_1");
    chk_tab5_1->resize(chk_tab5_1->width(), design_chk_tab5_1_height);
    cbo_tab5_1 = combo("cbo_tab5_1");
    txt_cbo_tab5_1 = caption("txt_cbo_tab5_1");
    cbo_tab5_2 = combo("cbo_tab5_2");
    cbo_tab5_3 = combo("cbo_tab5_3");
    cbo_tab5_4 = combo("cbo_tab5_4");
    txt_cbo_tab5_234 = caption("txt_cbo_tab5_234");
    cbo_tab5_5 = combo("cbo_tab5_5");
    txt_cbo_tab5_5 = caption("txt_cbo_tab5_5");
    txt_tab5_1 = multi_line("txt_tab5_1");
    txt_tab5_1->setReadOnly(true);

    cbo_t_deg = combo("cbo_t°");
    txt_cbo_t_deg = caption("txt_cbo_t°");
    cbo_ph = combo("cbo_ph");
    txt_cbo_ph = caption("txt_cbo_ph");
    cbo_gh = combo("cbo_gh");
    txt_cbo_gh = caption("txt_cbo_gh");
    cbo_kh = combo("cbo_kh");
    txt_cbo_kh = caption("txt_cbo_kh");
    cbo_no2 = combo("cbo_no2");
    txt_cbo_no2 = caption("txt_cbo_no2");
    cbo_no3 = combo("cbo_no3");
    txt_cbo_no3 = caption("txt_cbo_no3");
    cbo_nh3 = combo("cbo_nh3");
    txt_cbo_nh3 = caption("txt_cbo_nh3");
    cbo_µS = combo("cbo_µS");
    txt_cbo_µS = caption("txt_cbo_µS");
    cbo_o2 = combo("cbo_o2");
    txt_cbo_o2 = caption("txt_cbo_o2");
    cbo_redox = combo("cbo_redox");
    txt_cbo_redox = caption("txt_cbo_redox");
    cbo_po4 = combo("cbo_po4");
    txt_cbo_po4 = caption("txt_cbo_po4");
    cbo_co2 = combo("cbo_co2");
    txt_cbo_co2 = caption("txt_cbo_co2");
    cmd_velostrym = button("cmd_velostrym");

    txt_internet = caption("txt_internet");
    txt_internet->setReadOnly(false);
    cbo_internet = combo("cbo_internet");
    cmd_internet = button("cmd_internet");
    cmd_internet->resize(cmd_internet->width(), design_cmd_internet_height);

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
    resize(design_inner_width, design_inner_height + menuBar()->sizeHint().height());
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
    const std::optional<qint32> list_number = colour_number::from_text(couleur_liste);
    if (!list_number) return StartupError{6, QStringLiteral("Overflow")};
    const QColor list_colour = colour_number::to_colour(*list_number);
    const int size = taille_police;

    const QSize inner = inner_size();
    const double W = inner.width();
    const double H = inner.height();
    Pass p;

    // 1. Caption.
    frm_start *s = start_window();
    setWindowTitle(QStringLiteral("MeroVandilStek") + s->texte_version + s->texte_édition);

    // 2. Frame.
    p.set(lbl_flash, 0, H - 50, W, 27);
    p.set(Pct_background, 0, 0, W, p.top(lbl_flash));
    p.set(ListView1, 5, 430, W - 150, H - 500);

    // 3. Photo box, its caption and the mini chart on the same spot.
    p.set(pct_image, W - 475, 90, 320, 240);
    p.set(txt_photo, p.left(pct_image), p.bottom(pct_image) + 1, p.width(pct_image), 28);
    p.set(MSChart1, p.left(pct_image), p.top(pct_image), p.width(pct_image), p.height(pct_image));

    // 4. Photo buttons.
    const double photo_column = p.left(ListView1) + 457;
    p.set(cmd_ajouter_image, photo_column, p.top(pct_image) + 124, 75, 25);
    cmd_ajouter_image->setText(lng(46));
    const double pw = p.width(cmd_ajouter_image), ph = p.height(cmd_ajouter_image);
    p.set(cmd_modifier_image, photo_column, p.top(cmd_ajouter_image) + 29, pw, ph);
    cmd_modifier_image->setText(lng(228));
    p.set(cmd_supprimer_image, photo_column, p.top(cmd_ajouter_image) + 58, pw, ph);
    cmd_supprimer_image->setText(lng(47));
    p.set(cmd_insérer, photo_column, p.top(cmd_ajouter_image) + 87, pw, ph);
    cmd_insérer->setText(lng(229));

    // 5. Photo navigation and photo list.
    p.set(cmd_image_moins, p.left(txt_photo), p.bottom(txt_photo) + 1, p.width(txt_photo) / 3,
          p.height(cmd_ajouter_image) - 4);
    p.set(cmd_slide_show, p.right(cmd_image_moins) + 1, p.top(cmd_image_moins), p.width(cmd_image_moins),
          p.height(cmd_image_moins));
    cmd_slide_show->setText(lng(227));
    p.set(cmd_image_plus, p.right(cmd_slide_show) + 1, p.top(cmd_image_moins), p.width(cmd_image_moins),
          p.height(cmd_image_moins));
    list_look(cbo_photos, list_colour, size);
    p.set(cbo_photos, p.left(txt_photo), p.bottom(cmd_image_moins) + 1, p.width(txt_photo),
          own_height(cbo_photos));

    // 6. Editor buttons.
    const struct {
        QPushButton *button;
        int text;
    } editors[] = {{cmd_annuler, 45},  {cmd_supprimer, 44}, {cmd_ajouter, 43},
                   {cmd_accepter, 42}, {cmd_modifier, 41},  {cmd_sortir_sauver, 3}};
    p.set(cmd_annuler, p.right(ListView1) + 8, p.top(ListView1) - 15, 90, 25);
    for (std::size_t i = 0; i < std::size(editors); ++i) {
        if (i > 0)
            p.set(editors[i].button, p.left(cmd_annuler), p.top(editors[i - 1].button) + 35,
                  p.width(cmd_annuler), p.height(cmd_annuler));
        editors[i].button->setText(lng(editors[i].text));
    }

    // 7. Logbook search buttons.
    p.set(cmd_semblable, p.left(ListView1) + 457, p.top(txt_photo), 75, 25);
    cmd_semblable->setText(lng(256));
    p.set(cmd_identique, p.left(cmd_semblable), p.top(cmd_image_moins), p.width(cmd_semblable), 25);
    cmd_identique->setText(lng(255));

    // 8. Sheet tab strip and link button.
    p.set(TabStrip1, p.left(ListView1), p.top(ListView1) - 244, 450, 165);
    p.set(cmd_internet, p.left(TabStrip1) + 120, p.top(TabStrip1) + 125, 200, p.height(cmd_internet));
    cmd_internet->setText(QStringLiteral("Internet"));

    // 9. Kind buttons, right to left on top of the tab strip.
    p.set(cmd_poisson, p.right(TabStrip1) - 64, p.top(TabStrip1) - 40, 64, 40);
    cmd_poisson->setToolTip(lng(159));
    const struct {
        QPushButton *button;
        double width;
        int text;
    } kinds[] = {{cmd_plante, 64, 160},  {cmd_matériel, 64, 161}, {cmd_analyse, 64, 162},
                 {cmd_logbook, 64, 163}, {cmd_étang, 64, 164},    {cmd_maladie, 65, 201}};
    QPushButton *before = cmd_poisson;
    for (const auto &k : kinds) {
        p.set(k.button, p.left(before) - k.width, p.top(cmd_poisson), k.width, p.height(cmd_poisson));
        k.button->setToolTip(lng(k.text));
        before = k.button;
    }

    // 10. Remarks, between the sheets and the list.
    list_look(txt_remarques, list_colour, size);
    p.set(txt_remarques, p.left(ListView1), p.bottom(TabStrip1), p.width(TabStrip1), 65);

    // 11. Banners and thumbnails, shown only once there is something to show in them.
    p.set(pct_ban1, p.left(TabStrip1), 10, 468, 60);
    p.set(pct_ban2, p.left(TabStrip1) + p.width(pct_ban1) + 30, 10, 468, 60);
    p.set(pct_vign1, p.right(pct_image) + 10, 90, 100, 50);
    p.set(pct_vign2, p.left(pct_vign1), p.top(pct_vign1) + 75, p.width(pct_vign1), p.height(pct_vign1));
    p.set(pct_vign3, p.left(pct_vign2), p.top(pct_vign2) + 75, p.width(pct_vign2), p.height(pct_vign2));
    p.set(pct_vign4, p.left(pct_vign1), p.top(pct_vign3) + 75, p.width(pct_vign1), p.height(pct_vign3));
    for (QLabel *l : {pct_ban1, pct_ban2, pct_vign1, pct_vign2, pct_vign3, pct_vign4})
        l->setVisible(false);

    // 12. Pond selector.
    list_look(cbo_nom, list_colour, size);
    p.set(cbo_nom, p.left(cmd_étang) - 20, p.top(cmd_poisson) - 40, p.width(cbo_nom), own_height(cbo_nom));

    // 13. Sheet fields on one grid inside the tab strip.
    const double x1 = p.left(TabStrip1) + 10, x2 = x1 + 225;
    const double y1 = p.top(TabStrip1) + 45, y2 = p.top(TabStrip1) + 90, y3 = p.top(TabStrip1) + 135;
    auto field = [&](QComboBox *c, double left, double top, double width, QLineEdit *box, double box_width) {
        list_look(c, list_colour, size);
        p.set(c, left, top, width, own_height(c));
        if (box) p.set(box, left, top - 21, box_width, p.height(box));
    };
    auto calendar = [&](QDateEdit *d) {
        if (auto *picker = dynamic_cast<DatePicker *>(d)) picker->set_calendar_colour(list_colour);
    };
    field(cbo_tab1_1, x1, y1, 195, txt_cbo_tab1_1, 195);
    const double w = p.width(cbo_tab1_1);
    field(cbo_tab1_2, x1, y2, w, txt_cbo_tab1_2, w);
    field(cbo_tab1_3, x1, y3, w, txt_cbo_tab1_3, w);
    field(cbo_tab1_4, x2, y1, w, txt_cbo_tab1_4, w);
    p.set(dtp_tab1_1, x1, y1, w, p.height(cbo_tab1_1));
    calendar(dtp_tab1_1);
    for (const auto &[d, box, top] :
         {std::tuple{dtp_tab2_1, txt_dtp_tab2_1, y1}, std::tuple{dtp_tab2_2, txt_dtp_tab2_2, y2},
          std::tuple{dtp_tab2_3, txt_dtp_tab2_3, y3}}) {
        p.set(d, x1, top, w, 20);
        calendar(d);
        p.set(box, x1, top - 21, p.width(d), p.height(box));
    }
    p.set(DTP_time, x2, y1, p.width(cbo_tab1_4), 20);
    field(cbo_tab2_1, x1, y2, w, txt_cbo_tab2_1, w);
    field(cbo_tab2_2, x1, y3, w, txt_cbo_tab2_2, w);
    field(cbo_tab2_3, x2, y1, w, txt_cbo_tab2_3, w);
    field(cbo_tab2_4, x2, y2, w, txt_cbo_tab2_4, w);
    field(cbo_tab2_5, x2, y3, w, txt_cbo_tab2_5, w);
    set_font_size(chk_tab2_1, size);
    p.set(chk_tab2_1, p.right(dtp_tab2_2) + 8, p.top(txt_cbo_tab1_2), 20, 16);
    set_font_size(chk_tab2_2, size);
    p.set(chk_tab2_2, p.right(dtp_tab2_3) + 8, p.top(txt_cbo_tab1_3), 20, 16);
    set_font_size(chk_tab3_1, size);
    p.set(chk_tab3_1, x1, y3, p.width(chk_tab3_1), p.height(chk_tab3_1));
    p.set(dtp_tab3_1, x1, y1, p.width(dtp_tab3_1), 20);
    calendar(dtp_tab3_1);
    p.set(txt_dtp_tab3_1, x1, y1 - 21, p.width(dtp_tab3_1), p.height(txt_dtp_tab3_1));
    field(cbo_tab3_2, x1, y2, w, txt_cbo_tab3_2, w);
    field(cbo_tab4_1, x1, y1, w, txt_cbo_tab4_1, w);
    field(cbo_tab4_2, x1, y2, w, txt_cbo_tab4_2, w);
    field(cbo_tab4_3, x1, y3, w, txt_cbo_tab4_3, w);
    list_look(txt_tab1_1, list_colour, size);
    p.set(txt_tab1_1, x2, y2, p.width(cbo_tab1_4), 67);
    list_look(txt_tab4_1, list_colour, size);
    p.set(txt_tab4_1, x1, y1, p.width(TabStrip1) - 20, p.height(TabStrip1) - 50);
    list_look(txt_tab4_2, list_colour, size);
    p.set(txt_tab4_2, x2, y2, p.width(cbo_tab1_4), 63);
    p.set(chk_tab5_1, x1, y1, w, p.height(chk_tab5_1));
    field(cbo_tab5_1, x1, y2, w, txt_cbo_tab5_1, w);
    field(cbo_tab5_2, x1, y3, w / 4 + 5, nullptr, 0);
    field(cbo_tab5_3, x1 + 55, y3, w / 4 + 5, nullptr, 0);
    field(cbo_tab5_4, x1 + 110, y3, w / 4 + 5, nullptr, 0);
    p.set(txt_cbo_tab5_234, p.left(cbo_tab5_1), y3 - 21, p.width(cbo_tab5_1), p.height(txt_cbo_tab5_234));
    field(cbo_tab5_5, x2, y1, w, txt_cbo_tab5_5, w);
    p.set(txt_tab5_1, x2, y2 - 21, p.width(cbo_tab1_4), 91);

    // 14. Analysis parameters, four columns on the three rows.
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
    p.set(cmd_velostrym, p.right(txt_cbo_kh) + 15, p.top(txt_cbo_t_deg) + 10, 120, 120);

    // 15. Web link of the link sheet.
    field(cbo_internet, x1, y2, p.width(TabStrip1) - 20, nullptr, 0);
    p.set(txt_internet, x1, y1, p.width(TabStrip1) - 20, p.height(txt_internet));

    // 16. Side-panel strip and its three tabs.
    const double side_top = p.top(pct_ban1);
    const double side_left = p.right(pct_ban2) + 5;
    p.set(TabStrip2, side_left, side_top, W - side_left - 5, p.top(lbl_flash) - 10 - side_top);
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
