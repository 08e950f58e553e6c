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
#include <QTimeEdit>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <tuple>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "online/side_panel.h"
#include "platform/core/release.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "widgets/colour.h"
#include "widgets/date_picker.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"
#include "window/idle_view.h"

namespace {

// The design sizes the pass keeps where it does not set a value itself.
constexpr int design_inner_width = 1016;
constexpr int design_inner_height = 755;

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
    area->on_click = [this] { idle().Form_Click(); };
    setCentralWidget(area);
    // The sheet fields show the list font size, the rest of the work area the design font. The
    // fields inherit their size from the area and the others are given the design font below:
    // given to each field, the size would cost a font change per field at every start, and a
    // combo box builds its whole drop-down at a font change.
    QFont area_font = font();
    area_font.setPointSize(list().taille_police());
    area->setFont(area_font);

    // The background goes first so that everything else stands on it.
    idle().create_controls(area);

    advertising().create_ticker(area);
    list().create_controls(area);
    sheet().create_controls(area);
    pond_selector().create_controls(area);
    side_panel().create_strip(area);
    photos().create_controls(area);
    sheet().fields().take_outside_fields(photos().caption_box(), pond_selector().name_box());
    // The chart takes the photo box's rectangle; shown, it must lie over the photo, not under it.
    sheet().raise_chart();
    advertising().create_boxes(area);
    feeds().create_controls(area);
    const QWidget *records_list = list().box();
    for (QWidget *c : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QComboBox *>(c) || c == records_list || sheet().fields().has_list_font(c)) continue;
        c->setFont(font());
    }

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
        if (n < 1 || n >= texts().textes_lng().size()) {
            if (!failure) failure = StartupError{9, QStringLiteral("Subscript out of range")};
            return {};
        }
        return texts().at(n);
    };
    const std::optional<qint32> list_number = colour_number::from_text(list().couleur_liste());
    if (!list_number) return StartupError{6, QStringLiteral("Overflow")};
    LayoutPass p(colour_number::to_colour(*list_number), list().taille_police(), lng);

    const QSize inner = inner_size();
    const double W = inner.width();
    const double H = inner.height();

    setWindowTitle(QStringLiteral("MeroVandilStek") + release::version() + release::edition());

    // Each part places its own controls in the area the frame gives it, against the places the
    // parts laid out before it.
    const double ticker_top = advertising().lay_out_ticker(p, W, H);
    idle().lay_out(p, W, ticker_top);
    const QRectF list_area(5, 430, W - 150, H - 500);
    list().lay_out(p, list_area);
    const Photos::Placed photo_placed =
        photos().lay_out(p, QRectF(W - 475, 90, 320, 240), list_area.left() + 457);
    const QRectF photo = photo_placed.photo;
    const RecordSheet::Placed sheet_placed =
        sheet().lay_out(p, {list_area, photo, photo_placed.caption_top, photo_placed.browsing_top});
    const QRectF banners = advertising().lay_out_boxes(p, sheet_placed.tab_strip.left(), photo.right() + 10);
    pond_selector().lay_out(p, sheet_placed.kinds_left - 20, sheet_placed.kinds_top - 40);

    // The side-panel strip and its three tabs.
    const double side_top = banners.top();
    const double side_left = banners.right() + 5;
    side_panel().lay_out_strip(p, side_left, side_top, W - side_left - 5, ticker_top - 10 - side_top);
    return failure;
}

void frm_merovandilstek::mnu_fichiers_Click() {
    idle_countdown().restart();
}
void frm_merovandilstek::mnu_fiche_Click() {
    idle_countdown().restart();
}
void frm_merovandilstek::mnu_langue_Click() {
    idle_countdown().restart();
}
void frm_merovandilstek::mnu_affichage_Click() {
    idle_countdown().restart();
}
void frm_merovandilstek::mnu_qvr_Click() {
    idle_countdown().restart();
}
