#pragma once

#include <QPixmap>

// The flask on the buttons that open the online water-analysis tool, drawn in code at `side`
// pixels square (the main window's sheet and the graph window show it at different sizes).
QPixmap flask_picture(int side);
