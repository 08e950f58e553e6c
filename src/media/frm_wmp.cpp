/*
 * Holds the video player in a window of its own at a fixed 240 × 245 size. The picture view stays
 * hidden until the player first reports a change. Closing the window stops playback and records
 * that the user closed it.
 */
#include "media/frm_wmp.h"

#include <QCloseEvent>

#include "media/player_view.h"
#include "platform/media.h"

namespace {
// 3600 × 3675 twips.
constexpr int player_width = 240, player_height = 245;
} // namespace

frm_wmp::frm_wmp(media::Player *player) : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frm_wmp"));
    setWindowTitle(QStringLiteral("Sendravision"));
    WMP1 = new PlayerView(player, true, this);
    // Reparented to this window, so Qt deletes the player together with it.
    player->setParent(this);
    player->changed = [this] { WMP1_StatusChange(); };
    Form_Load();
}

media::Player *frm_wmp::player() const {
    return WMP1->player();
}

void frm_wmp::ensure_surface() {
    WMP1->ensure_surface();
}

void frm_wmp::Form_Load() {
    WMP1->hide();
    WMP1->setGeometry(0, 0, player_width, player_height);
    WMP1->setContextMenuPolicy(Qt::NoContextMenu);
    setFixedSize(player_width, player_height);
}

void frm_wmp::WMP1_StatusChange() {
    WMP1->show();
    setFixedSize(player_width, player_height);
}

void frm_wmp::closeEvent(QCloseEvent *event) {
    fermé_par_utilisateur_ = true;
    WMP1->player()->stop();
    event->accept();
}
