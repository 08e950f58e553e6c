#pragma once

#include <QWidget>

class PlayerView;
namespace media {
class Player;
}

// The video player window: the picture and its control bar, at the player's design size.
class frm_wmp : public QWidget {
    Q_OBJECT
public:
    explicit frm_wmp(media::Player *player);

    PlayerView *WMP1 = nullptr;
    // The user closed the window: it stays closed until the next video is started.
    bool fermé_par_utilisateur = false;

    void Form_Load();
    void WMP1_StatusChange();

protected:
    void closeEvent(QCloseEvent *event) override;
};
