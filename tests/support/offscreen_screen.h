#pragma once

class QTemporaryDir;

// Runs the test on the offscreen platform with one screen of this size at 96 dpi, so the window
// gets the size it is laid out for. The screen's description is written into `folder`, which
// must outlive the application. Call before the application is made; false when it could not
// be written.
bool use_offscreen_screen(QTemporaryDir &folder, int width, int height, const char *name = "wide");
