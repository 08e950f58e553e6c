#include "widgets/colour.h"

#include <QApplication>
#include <QPalette>
#include <cmath>
#include <limits>

#include "platform/core/value_text.h"

namespace colour_number {

namespace {
// The system colours by their index, as the desktop's palette gives them here.
QColor system_colour(int index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 1: // desktop
    case 4: // menu
        return pal.color(QPalette::Window);
    case 2:  // active caption
    case 13: // highlight
        return pal.color(QPalette::Highlight);
    case 5: // window
        return pal.color(QPalette::Base);
    case 6:  // window frame
    case 21: // dark 3D shadow
        return pal.color(QPalette::Shadow);
    case 7: // menu text
        return pal.color(QPalette::WindowText);
    case 8: // window text
        return pal.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlighted text
        return pal.color(QPalette::HighlightedText);
    case 12: // application workspace
        return pal.color(QPalette::Mid);
    case 16: // button shadow
        return pal.color(QPalette::Dark);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    case 22: // light 3D
        return pal.color(QPalette::Midlight);
    case 23: // tooltip text
        return pal.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return pal.color(QPalette::ToolTipBase);
    default: // 15, the button face, and whatever has no counterpart
        return pal.color(QPalette::Button);
    }
}
} // namespace

QColor to_colour(qint32 number) {
    const auto n = static_cast<quint32>(number);
    if (n & 0x80000000u) return system_colour(static_cast<int>(n & 0xFFu));
    return QColor(static_cast<int>(n & 0xFFu), static_cast<int>((n >> 8) & 0xFFu),
                  static_cast<int>((n >> 16) & 0xFFu));
}

std::optional<qint32> from_text(const QString &text) {
    return value_text::integer<qint32>(value_text::val(text));
}

} // namespace colour_number
