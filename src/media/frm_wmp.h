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

    media::Player *player() const;
    // Makes the video picture ready before a programme is set to play.
    void ensure_surface();
    // The user closed the window: it stays closed until the next video is started.
    bool fermé_par_utilisateur() const { return fermé_par_utilisateur_; }
    void set_fermé_par_utilisateur(bool closed) { fermé_par_utilisateur_ = closed; }

    void Form_Load();
    void WMP1_StatusChange();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    PlayerView *WMP1 = nullptr;
    bool fermé_par_utilisateur_ = false;
};
