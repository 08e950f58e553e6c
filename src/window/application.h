#pragma once

// The program's first step, before its application object and before any thread: what the whole
// process keeps from its start. Under an address-space limit every thread shares one heap
// (address_space::set_up); a thread that allocated before would keep a heap of its own, which Qt's
// platform starts while the application object is made.
void set_up_process();

// What the program sets on its application object before the main window is made: its name,
// that closing the last window does not end it (the main window's Unload decides), the design
// font and the stack size of Qt's shared threads. No display name: on X11 Qt would append it to
// every caption, and the captions are the windows' own.
void set_up_application();
