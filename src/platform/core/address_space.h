#pragma once

#include <QtGlobal>

// The room left under the process's address-space limit (`ulimit -v`, or a limit a desktop's
// session sets). A load that takes nearly all of it leaves the window none for its own work:
// Qt starts the threads it paints with, and makes dialogs and backing stores, only later, and a
// painting thread it cannot have leaves its painting waiting without end. So a load is taken
// only when the window's reserve is left after it. Without a limit nothing is looked at.
namespace address_space {

// What the window needs beside the records for its own work: Qt's painting threads and their
// stacks, a message window, the backing store of a large screen.
inline constexpr qint64 window_reserve = qint64(32) << 20;

// At the program's start, before any thread: under a limit the threads share one heap, so that
// the room a load finds is the room it has.
void set_up();

// Bytes the address space may still grow by; -1 when no limit is set.
qint64 room_left();

// Whether `bytes` more can be taken and still leave the window its reserve; always true without
// a limit.
bool leaves_reserve(qint64 bytes = 0);

} // namespace address_space
