#pragma once

// What the program sets before its application object exists. Qt WebEngine, loaded with the
// first web page long after start, needs the OpenGL contexts shared from the start: without it
// the first web view ends the program inside Qt. The program's main() and every test that opens
// a web page call this one function, so no test runs on a set-up the program lacks.
void prepare_application();

// What the program sets on its application object before the main window is made: its name,
// that closing the last window does not end it (the main window's Unload decides), and the
// design font. No display name: on X11 Qt would append it to every caption, and the captions
// are the windows' own.
void set_up_application();
