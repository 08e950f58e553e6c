#pragma once

class QPixmap;

// The small pictures on the seven kind buttons, drawn in code at the buttons' 48 x 30 size:
// no picture file to find and no vector-graphics library to load at every start.
namespace kind_pictures {

enum class Picture { fish, plant, pump, analysis, logbook, pond, disease };

QPixmap draw(Picture picture);

} // namespace kind_pictures
