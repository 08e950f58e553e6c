#pragma once

#include <QWidget>

class QPushButton;
class QSlider;
class QTimer;
namespace media {
class Player;
}

// A player control as the juke boxes place it: the video picture (for the video player) above
// a bar with play/pause, stop, a position slider and a volume slider that starts at 50.
class PlayerView : public QWidget {
    Q_OBJECT
public:
    PlayerView(media::Player *player, bool with_video, QWidget *parent = nullptr);

    media::Player *player() const { return player_; }

    // Follows the player's position on the slider and the button's caption.
    void refresh();
    // The video picture comes with the media module, which is loaded at the first programme
    // played rather than when the window is made.
    void ensure_surface();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The bar follows the player only while it is seen.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void lay_out();
    QPushButton *play_pause = nullptr;
    QPushButton *stop_button = nullptr;
    QSlider *seek = nullptr;
    QSlider *volume = nullptr;
    media::Player *player_;
    QWidget *surface_ = nullptr;
    QTimer *follow_ = nullptr;
    bool with_video_ = false;
};
