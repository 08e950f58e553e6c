#pragma once

class QPixmap;

// The small pictures on the seven kind buttons, at the buttons' 48 x 30 size: no picture file to
// find and no vector-graphics library to load at every start. They are drawn in code
// (kind_picture_drawing.h) when the program is built, and only their pixels are read at a start.
namespace kind_pictures {

enum class Picture { fish, plant, pump, analysis, logbook, pond, disease };

inline constexpr int width = 48;
inline constexpr int height = 30;

QPixmap draw(Picture picture);

} // namespace kind_pictures
