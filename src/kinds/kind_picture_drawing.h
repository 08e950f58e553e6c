#pragma once

#include "kinds/kind_pictures.h"

class QPainter;

// The drawing of the kind pictures in code, at their 48 x 30 size on a transparent ground. The
// build runs it once and keeps the pixels in the program (kind_pictures::draw), so no start
// pays for the drawing; the tests hold the kept pixels to it.
namespace kind_pictures {

void paint(QPainter &painter, Picture picture);

} // namespace kind_pictures
