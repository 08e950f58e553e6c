#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>

class Advertising;
class IdleCountdown;
class LayoutPass;
class Menus;
class Photos;
class PictureBox;
class PondSelector;
class QColor;
class QLabel;
class QWidget;
class RecordList;
class RecordSheet;
class Settings;
class ShownRecord;
class SidePanel;

// The background area and the idle view: after the minutes of settings line 20 without work,
// only the background, the advertisements, the ticker and the bars stay in the window. The part
// owns the background box and the picture loader and paints settings line 11; it follows the idle
// countdown (settings/core/idle_countdown), which every part restarts as the user works, and
// hides and shows the other parts through their own functions.
class IdleView {
public:
    struct Owners {
        Settings &settings;
        ShownRecord &shown;
        IdleCountdown &countdown;
        Menus &menus;
        // The parts the idle view hides and shows again.
        RecordSheet &sheet;
        RecordList &list;
        Photos &photos;
        PondSelector &pond_selector;
        Advertising &advertising;
        SidePanel &side_panel;
        // The window's inner area: the thumbnails keep to its right edge while the view is idle.
        std::function<QSize()> inner_size;
    };
    explicit IdleView(const Owners &owners);

    // The background box and the picture loader, first in the stacking order so that everything
    // else stands on them, and the countdown; the frame calls it once, before the other parts.
    void create_controls(QWidget *area);
    // The layout pass: the background over the work area of `width` above the ticker's top.
    void lay_out(LayoutPass &pass, double width, double ticker_top);
    // A resize: the background takes the new width and the height above the ticker, and is
    // painted again.
    void fit_background(int width, int ticker_top);

    // Paints the background area from settings line 11 (a colour number or a picture path).
    void affiche_background();
    // The background without a picture, in `colour`.
    void show_background_colour(const QColor &colour);
    // The background the options have just put into settings line 11: a picture painted as
    // affiche_background paints it, a colour number shown at once.
    void show_chosen_background();

    // Leaves the idle view: every pane the idle view hid comes back.
    void Montre_controles();
    // A click on the window's work area, or on the background.
    void Form_Click();
    void Pct_background_Click();

private:
    // The countdown has reached 0: each part hides what the idle view leaves out.
    void enter_idle();

    Owners o_;
    // The countdown's connections end with the view.
    QObject context_;
    PictureBox *Pct_background = nullptr;
    // Invisible loader of pictures; sizes itself to the picture it holds.
    QLabel *pct_bg = nullptr;
};
