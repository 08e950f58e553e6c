/*
 * Builds a player control for a `media::Player`: an optional video area above a bar of play/pause,
 * stop, position and volume controls. Button clicks and slider moves call the player directly, and
 * a 500 ms timer running only while the widget is shown pulls the player's position and pause
 * state back into the bar. `lay_out` places everything on each resize, with the video area taking
 * all height above the bar.
 */
#include "media/player_view.h"

#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "platform/media.h"

namespace {
constexpr int bar_height = 26;
}

PlayerView::PlayerView(media::Player *player, bool with_video, QWidget *parent)
    : QWidget(parent), player_(player) {
    setObjectName(QStringLiteral("WMP1"));
    with_video_ = with_video;
    if (with_video) {
        surface_ = new QWidget(this); // black until the first programme
        surface_->setObjectName(QStringLiteral("video"));
        surface_->setStyleSheet(QStringLiteral("background: black"));
    }
    play_pause = new QPushButton(QStringLiteral("Pause"), this);
    play_pause->setObjectName(QStringLiteral("play_pause"));
    stop_button = new QPushButton(QStringLiteral("Stop"), this);
    stop_button->setObjectName(QStringLiteral("stop"));
    seek = new QSlider(Qt::Horizontal, this);
    seek->setObjectName(QStringLiteral("seek"));
    volume = new QSlider(Qt::Horizontal, this);
    volume->setObjectName(QStringLiteral("volume"));
    volume->setRange(0, 100);
    volume->setValue(50);
    // The slider's value is set before its signal is connected, so the player is told the same
    // starting volume here.
    player_->set_volume(50);

    connect(play_pause, &QPushButton::clicked, this, [this] {
        if (player_->paused())
            player_->resume();
        else
            player_->pause();
        refresh();
    });
    connect(stop_button, &QPushButton::clicked, this, [this] {
        player_->stop();
        refresh();
    });
    // The slider counts seconds and the player milliseconds: a drag to 90 seeks to 90000.
    connect(seek, &QSlider::sliderMoved, this, [this](int s) { player_->seek(qint64(s) * 1000); });
    connect(volume, &QSlider::valueChanged, this, [this](int v) { player_->set_volume(v); });
    follow_ = new QTimer(this);
    follow_->setInterval(500);
    connect(follow_, &QTimer::timeout, this, &PlayerView::refresh);
    lay_out();
}

void PlayerView::ensure_surface() {
    // The player's own surface is recognised by its object name, so once swapped in, later calls
    // return at once.
    if (!with_video_ || (surface_ && surface_->objectName() == QLatin1String("WMP1_video"))) return;
    QWidget *video = player_->video_surface(this);
    if (!video) return; // no media module: the black picture stays
    delete surface_;
    surface_ = video;
    surface_->setObjectName(QStringLiteral("WMP1_video"));
    surface_->show();
    lay_out();
}

void PlayerView::refresh() {
    play_pause->setText(player_->paused() ? QStringLiteral("Play") : QStringLiteral("Pause"));
    // While the user holds the slider, its range and value are left alone so the drag is not
    // pulled back.
    if (seek->isSliderDown()) return;
    seek->setRange(0, int(player_->duration_ms() / 1000));
    seek->setValue(int(player_->position_ms() / 1000));
}

void PlayerView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    refresh();
    follow_->start();
}

void PlayerView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    follow_->stop();
}

void PlayerView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    lay_out();
}

void PlayerView::lay_out() {
    const int w = width(), h = height();
    const int bar_top = std::max(0, h - bar_height);
    if (surface_) surface_->setGeometry(0, 0, w, bar_top);
    const int button = 52;
    play_pause->setGeometry(2, bar_top + 2, button, bar_height - 4);
    stop_button->setGeometry(4 + button, bar_top + 2, button, bar_height - 4);
    // For a width of 400: rest is 400 - 104 - 12 = 284, seek is 189 wide at x 112, volume is 94
    // wide at x 303.
    const int rest = std::max(0, w - 2 * button - 12);
    seek->setGeometry(8 + 2 * button, bar_top + 2, rest * 2 / 3, bar_height - 4);
    volume->setGeometry(10 + 2 * button + rest * 2 / 3, bar_top + 2, rest / 3, bar_height - 4);
}
