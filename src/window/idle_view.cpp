// The background area and the idle view: after the minutes of settings line 20 without work,
// only the background, the advertisements, the ticker and the bars stay in the window.
#include "window/idle_view.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QRect>
#include <algorithm>

#include "online/advertising.h"
#include "online/side_panel.h"
#include "platform/core/paths.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_background.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "widgets/colour.h"
#include "widgets/layout_pass.h"
#include "widgets/menus.h"
#include "widgets/named_controls.h"
#include "widgets/picture_box.h"

namespace {
// The picture loader's design size, which it keeps until it holds a picture.
constexpr QSize design_pct_bg(100, 84);
} // namespace

IdleView::IdleView(const Owners &owners) : o_(owners) {
    QObject::connect(&o_.countdown, &IdleCountdown::reached, &context_, [this] { enter_idle(); });
    QObject::connect(&o_.countdown, &IdleCountdown::wake_requested, &context_,
                     [this] { Pct_background_Click(); });
}

void IdleView::create_controls(QWidget *area) {
    Pct_background = new PictureBox(area);
    named(Pct_background, "Pct_background");
    Pct_background->on_click = [this] { Pct_background_Click(); };
    pct_bg = controls::picture(area, "pct_bg");
    pct_bg->setScaledContents(false);
    pct_bg->resize(design_pct_bg);
    pct_bg->hide();
}

void IdleView::lay_out(LayoutPass &pass, double width, double ticker_top) {
    pass.set(Pct_background, 0, 0, width, ticker_top);
    // The picture loader keeps its design size.
    pct_bg->move(50, 50);
}

void IdleView::fit_background(int width, int ticker_top) {
    // A window lower than the layout assumes gets an empty background, never a negative one.
    Pct_background->setGeometry(0, 0, width, std::max(0, ticker_top));
    affiche_background();
}

void IdleView::affiche_background() {
    const QSize area(Pct_background->width(), Pct_background->height());
    QString line = o_.settings.get(SettingsLine::background);
    // Whatever goes wrong (a picture that is gone or unreadable, a number too large for a
    // colour), the background is emptied without a word; the next call paints the default.
    auto give_up = [&] {
        line.clear();
        o_.settings.set_keeping_saved_state(SettingsLine::background, line);
        Pct_background->drop_picture();
    };

    if (idle_background::classify(line) == idle_background::Kind::unset) {
        line = QString::number(idle_background::default_colour);
        o_.settings.set_keeping_saved_state(SettingsLine::background, line);
        Pct_background->drop_picture();
    }

    if (idle_background::classify(line) == idle_background::Kind::picture) {
        // A window reduced to its title has no proportion to fit the picture to: it keeps what
        // it shows, and the setting stays.
        if (area.width() <= 0 || area.height() <= 0) return;
        const QFileInfo file(line);
        if (!file.isFile()) {
            give_up();
            return;
        }
        // Every resize repaints the background; the file is read again only when it changed.
        const QString stamp = file.absoluteFilePath() + QChar('|') +
                              QString::number(file.lastModified().toMSecsSinceEpoch()) + QChar('|') +
                              QString::number(file.size());
        QPixmap picture;
        if (Pct_background->has_picture() && Pct_background->property("picture_stamp").toString() == stamp)
            picture = Pct_background->picture();
        else if (!picture.load(line)) {
            give_up();
            return;
        }
        pct_bg->clear();
        pct_bg->setPixmap(picture);
        pct_bg->resize(picture.size());
        const QRectF source = *idle_background::source_rect(pct_bg->size(), area);
        Pct_background->setProperty("picture_stamp", stamp);
        Pct_background->set_picture(picture, source);
        return;
    }

    const std::optional<qint32> colour = colour_number::from_text(line);
    if (!colour) {
        give_up();
        return;
    }
    Pct_background->drop_picture();
    Pct_background->set_back_colour(colour_number::to_colour(*colour));
}

void IdleView::show_background_colour(const QColor &colour) {
    Pct_background->drop_picture();
    Pct_background->set_back_colour(colour);
}

void IdleView::show_chosen_background() {
    const QString line = o_.settings.get(SettingsLine::background);
    if (paths::looks_like_path(line))
        affiche_background();
    else
        show_background_colour(colour_number::to_colour(colour_number::from_text(line).value_or(0)));
}

void IdleView::enter_idle() {
    // Nothing disappears under the user's hands: an edit or a slide show lets the count start over.
    if (o_.shown.ajout_en_cours() || o_.shown.modification_en_cours() || o_.photos.photo_en_cours() == 1) {
        o_.countdown.start_over();
        return;
    }

    // Each part hides what the idle view leaves out.
    o_.sheet.hide_for_idle();
    o_.list.set_shown(false);
    o_.side_panel.show_feed_lists(false);
    o_.side_panel.tout_invisible_2();
    const int right_edge = o_.inner_size().width() - 125;
    o_.advertising.move_thumbnails(right_edge);
    o_.side_panel.show_strip(false);
    o_.pond_selector.set_shown(false);
    o_.photos.hide_for_idle();
    for (const char *name :
         {"mnu_fichiers", "mnu_langue", "mnu_affichage", "mnu_imprimer", "mnu_rechercher", "mnu_option"})
        o_.menus.action(QString::fromUtf8(name))->setEnabled(false);
    if (o_.shown.index_fiche() != 0) {
        o_.menus.action(QStringLiteral("mnu_fiche"))->setEnabled(false);
        o_.menus.action(QStringLiteral("mnu_imprimer"))->setEnabled(false);
    }
}

void IdleView::Montre_controles() {
    o_.list.set_shown(true);
    o_.sheet.show_after_idle();
    if (o_.side_panel.qvr_plus_actif()) {
        o_.side_panel.show_feed_lists(true);
        const QRect caption = o_.photos.caption_geometry();
        o_.advertising.move_thumbnails(caption.x() + caption.width() + 10);
        o_.side_panel.show_strip(true);
        o_.side_panel.show_selected_tab();
    }
    o_.pond_selector.set_shown(true);
    o_.photos.show_after_idle();
    for (const char *name : {"mnu_fichiers", "mnu_langue", "mnu_affichage", "mnu_rechercher", "mnu_option"})
        o_.menus.action(QString::fromUtf8(name))->setEnabled(true);
    if (o_.shown.index_fiche() != 0) {
        o_.menus.action(QStringLiteral("mnu_fiche"))->setEnabled(true);
        o_.menus.action(QStringLiteral("mnu_imprimer"))->setEnabled(true);
    }
    o_.countdown.restart();
}

void IdleView::Form_Click() {
    Montre_controles();
}

void IdleView::Pct_background_Click() {
    if (!o_.list.is_shown()) Montre_controles();
}
