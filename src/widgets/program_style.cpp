#include "widgets/program_style.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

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

// The style keeps the pictures of buttons and combo boxes keyed by the palette's identity, and
// every control with a palette of its own (or under a parent with one) has a distinct identity
// even when its colours are the same as its neighbours': each such control would draw its panel
// afresh. Drawing with one kept palette per set of colours lets equal controls share a picture;
// the colours, and so the pixels, are those of the control's own palette.
class SharedPalettes {
public:
    // The kept palette equal to `p`, in p's colour group; `p` itself when none is kept and no room
    // is left for it.
    QPalette same_as(const QPalette &p) {
        for (const QPalette &kept : kept_) {
            if (kept.isCopyOf(p) || kept == p) {
                QPalette shared = kept;
                shared.setCurrentColorGroup(p.currentColorGroup());
                return shared;
            }
        }
        // A program with more sets of colours than this draws the rest as before.
        if (kept_.size() < 32) kept_.push_back(p);
        return p;
    }

private:
    std::vector<QPalette> kept_;
};

// The panels whose pictures the style keeps.
bool kept_picture(QStyle::PrimitiveElement e) {
    return e == QStyle::PE_PanelButtonCommand;
}
bool kept_picture(QStyle::ComplexControl c) {
    return c == QStyle::CC_ComboBox || c == QStyle::CC_SpinBox;
}

class ProgramStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (!option || !kept_picture(element))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A copy of its own type, so nothing of the option is lost; QStyleOption has no virtual
        // destructor, so a copy is never owned through a pointer to its base.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton shared = *button;
            shared.palette = palettes_.same_as(option->palette);
            return QProxyStyle::drawPrimitive(element, &shared, painter, widget);
        }
        if (option->type == QStyleOption::SO_Default) {
            QStyleOption shared = *option;
            shared.palette = palettes_.same_as(option->palette);
            return QProxyStyle::drawPrimitive(element, &shared, painter, widget);
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override {
        if (!option || !kept_picture(control))
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            QStyleOptionComboBox shared = *combo;
            shared.palette = palettes_.same_as(option->palette);
            return QProxyStyle::drawComplexControl(control, &shared, painter, widget);
        }
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            QStyleOptionSpinBox shared = *spin;
            shared.palette = palettes_.same_as(option->palette);
            return QProxyStyle::drawComplexControl(control, &shared, painter, widget);
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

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

private:
    mutable SharedPalettes palettes_;
};

} // namespace

void install() {
    static bool done = false;
    if (done) return;
    done = true;
    QApplication::setStyle(new ProgramStyle);
}

} // namespace program_style
