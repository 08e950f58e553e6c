#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;
class QRect;

// The flags of the language and country dialog, drawn rather than shipped as pictures: plain
// stripes and crosses scale to any size and need no file.
namespace country_flags {

enum class Flag {
    belgium,
    france,
    canada,
    switzerland,
    netherlands,
    germany,
    united_kingdom,
    united_states,
    spain,
    italy
};

void paint(QPainter &p, const QRect &r, Flag flag);
QPixmap pixmap(Flag flag, const QSize &size);

} // namespace country_flags

// A flag picture that answers a click of the left button.
class FlagPicture : public QLabel {
public:
    FlagPicture(country_flags::Flag flag, const QSize &size, QWidget *parent = nullptr);
    country_flags::Flag flag() const { return flag_; }
    std::function<void()> on_click;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    country_flags::Flag flag_;
};
