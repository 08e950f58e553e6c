// The background area and the idle view: after the minutes of settings line 20 without work,
// only the background, the advertisements, the ticker and the bars stay in the window.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "online/advertising.h"
#include "online/feeds.h"
#include "online/side_panel.h"
#include "platform/core/value_text.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_background.h"
#include "settings/core/settings.h"
#include "widgets/colour.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"

namespace {
constexpr int idle_tick_ms = 60000;

// Minutes as the countdown holds them: a whole number that fits its 16 bits.
qint16 minutes(const QString &line) {
    constexpr double lo = std::numeric_limits<qint16>::min(), hi = std::numeric_limits<qint16>::max();
    return *value_text::integer<qint16>(std::clamp(value_text::val(line), lo, hi));
}
} // namespace

void frm_merovandilstek::affiche_background() {
    const QSize area(Pct_background->width(), Pct_background->height());
    QString line = settings().get(SettingsLine::background);
    // Whatever goes wrong (a picture that is gone or unreadable, a number too large for a
    // colour), the background is emptied without a word; the next call paints the default.
    auto give_up = [&] {
        line.clear();
        settings().set_keeping_saved_state(SettingsLine::background, line);
        fond_choisi_.clear();
        Pct_background->drop_picture();
    };

    if (idle_background::classify(line) == idle_background::Kind::unset) {
        line = QString::number(idle_background::default_colour);
        settings().set_keeping_saved_state(SettingsLine::background, line);
        fond_choisi_ = line;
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

    const std::optional<qint32> colour = colour_number::from_text(fond_choisi_);
    if (!colour) {
        give_up();
        return;
    }
    Pct_background->drop_picture();
    Pct_background->set_back_colour(colour_number::to_colour(*colour));
}

void frm_merovandilstek::initialisationTimer_bg() {
    const double delay = value_text::val(settings().get(SettingsLine::idle_delay));
    if (delay != 0) {
        compteur_bg_ = minutes(settings().get(SettingsLine::idle_delay));
        // Off and on again, so the next tick is a full minute away.
        Timer_bg->set_enabled(false);
        Timer_bg->set_interval(idle_tick_ms);
        Timer_bg->set_enabled(true);
    }
    mode_veille_ = false;
}

bool frm_merovandilstek::idle_count_running() const {
    return Timer_bg->enabled();
}

void frm_merovandilstek::stop_idle_count() {
    Timer_bg->set_enabled(false);
}

void frm_merovandilstek::resume_idle_count() {
    Timer_bg->set_enabled(true);
}

void frm_merovandilstek::show_background_colour(const QColor &colour) {
    Pct_background->drop_picture();
    Pct_background->set_back_colour(colour);
}

void frm_merovandilstek::Timer_bg_Timer() {
    // The count rests at 0 however long the idle view lasts.
    if (compteur_bg_ > 0) --compteur_bg_;
    if (compteur_bg_ >= 1) return;
    mode_veille_ = true;
    // Nothing disappears under the user's hands: an edit or a slide show lets the count start over.
    if (shown().ajout_en_cours() || shown().modification_en_cours() || photos().photo_en_cours() == 1) {
        compteur_bg_ = minutes(settings().get(SettingsLine::idle_delay));
        return;
    }

    // Each part hides what the idle view leaves out.
    sheet().hide_for_idle();
    list().set_shown(false);
    side_panel().show_feed_lists(false);
    side_panel().tout_invisible_2();
    const int right_edge = inner_size().width() - 125;
    advertising().move_thumbnails(right_edge);
    side_panel().show_strip(false);
    pond_selector().set_shown(false);
    photos().hide_for_idle();
    for (const char *name :
         {"mnu_fichiers", "mnu_langue", "mnu_affichage", "mnu_imprimer", "mnu_rechercher", "mnu_option"})
        menu(QString::fromUtf8(name))->setEnabled(false);
    if (shown().index_fiche() != 0) {
        menu(QStringLiteral("mnu_fiche"))->setEnabled(false);
        menu(QStringLiteral("mnu_imprimer"))->setEnabled(false);
    }
}

void frm_merovandilstek::Montre_controles() {
    list().set_shown(true);
    sheet().show_after_idle();
    if (side_panel().qvr_plus_actif()) {
        side_panel().show_feed_lists(true);
        const QRect caption = photos().caption_geometry();
        advertising().move_thumbnails(caption.x() + caption.width() + 10);
        side_panel().show_strip(true);
        side_panel().show_selected_tab();
    }
    pond_selector().set_shown(true);
    photos().show_after_idle();
    for (const char *name : {"mnu_fichiers", "mnu_langue", "mnu_affichage", "mnu_rechercher", "mnu_option"})
        menu(QString::fromUtf8(name))->setEnabled(true);
    if (shown().index_fiche() != 0) {
        menu(QStringLiteral("mnu_fiche"))->setEnabled(true);
        menu(QStringLiteral("mnu_imprimer"))->setEnabled(true);
    }
    initialisationTimer_bg();
}

void frm_merovandilstek::Form_Click() {
    Montre_controles();
}

void frm_merovandilstek::Pct_background_Click() {
    if (!list().is_shown()) Montre_controles();
}

void frm_merovandilstek::mnu_fichiers_Click() {
    initialisationTimer_bg();
}
void frm_merovandilstek::mnu_fiche_Click() {
    initialisationTimer_bg();
}
void frm_merovandilstek::mnu_langue_Click() {
    initialisationTimer_bg();
}
void frm_merovandilstek::mnu_affichage_Click() {
    initialisationTimer_bg();
}
void frm_merovandilstek::mnu_qvr_Click() {
    initialisationTimer_bg();
}
