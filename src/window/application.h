#pragma once

// What the program sets on its application object before the main window is made: its name,
// that closing the last window does not end it (the main window's Unload decides), the design
// font and the stack size of Qt's shared threads. No display name: on X11 Qt would append it to
// every caption, and the captions are the windows' own.
void set_up_application();
