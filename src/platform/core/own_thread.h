#pragma once

#include <functional>

// Work on a thread of its own, beside the window's. A thread the system cannot give (memory
// running short) is known at once, so the caller does the work itself or does without it; a
// pool's task would instead wait for good on a thread that never started, and the program's end
// with it. At the program's end the work still running is waited for, never work that never
// started.
namespace own_thread {

// Starts `work` on a new thread; false, with `work` not run, when no thread can be had. `work`
// must not throw.
bool start(std::function<void()> work);

// Waits until no work started by `start` runs any longer.
void wait_for_all();

} // namespace own_thread
