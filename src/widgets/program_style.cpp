#include "widgets/program_style.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <algorithm>

namespace program_style {

namespace {

// Two chevrons pointing right, in the text colour, like the arrow the styles ship as a picture.
QPixmap overflow_arrow(int side, const QColor &colour) {
    QPixmap p(side, side);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, std::max(1.0, side / 10.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const qreal h = side / 4.0, w = side / 6.0, mid = side / 2.0;
    for (const qreal x : {side * 0.3, side * 0.55}) {
        QPainterPath chevron;
        chevron.moveTo(x, mid - h);
        chevron.lineTo(x + w, mid);
        chevron.lineTo(x, mid + h);
        painter.drawPath(chevron);
    }
    return p;
}

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const QColor colour = QApplication::palette().color(QPalette::ButtonText);
        QIcon icon;
        for (const int side : {16, 32})
            icon.addPixmap(overflow_arrow(side, colour));
        return icon;
    }
};

} // namespace

void install() {
    static bool done = false;
    if (done) return;
    done = true;
    QApplication::setStyle(new ProgramStyle);
}

} // namespace program_style
