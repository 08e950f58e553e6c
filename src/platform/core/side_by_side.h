#pragma once

#include <functional>

// Runs work(p) for p = 0 to pieces - 1 side by side and returns once every piece is done.
// The threads are kept in a pool of the program's own between calls: starting and ending a few
// threads costs more, on some virtual machines, than a pass over many megabytes. The calling
// thread runs piece 0 first, then any piece no pooled thread has taken, so a call never waits for
// a thread to come free; pieces must therefore not wait for each other.
void side_by_side(int pieces, const std::function<void(int)> &work);
// The cores a call may keep busy: 1 at least, 8 at most.
int side_by_side_cores();
