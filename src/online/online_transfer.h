#pragma once

class QObject;
namespace inet {
class Transfer;
}

// The transfer control the online services share: the advertisement page with its pictures, the
// feeds and the usage record go through it, one run at a time. The options give it its proxy
// settings. Made with the window, as the window's child, so it lasts as long as the window's
// controls.
class OnlineTransfer {
public:
    explicit OnlineTransfer(QObject &window);

    inet::Transfer *Inet1() const { return Inet1_; }

private:
    inet::Transfer *const Inet1_;
};
