#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colours as the settings file and the window code number them: red + 256 x green + 65536 x
// blue; a number with the top bit set names a system colour by the index in its low byte
// (-2147483633, that is &H8000000F, is the button face).
namespace colour_number {

// The colour a number names.
QColor to_colour(qint32 number);
// A settings text read as a number (the "&H" form included) and taken to the nearest whole
// number; a text that is not a number gives 0 (black). Nothing when the number does not fit the
// 32 bits a colour number has.
std::optional<qint32> from_text(const QString &text);

} // namespace colour_number
