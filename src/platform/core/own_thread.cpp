#include "platform/core/own_thread.h"

#include <QCoreApplication>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace own_thread {
namespace {

struct Running {
    std::mutex lock;
    std::condition_variable none;
    int count = 0;
    bool waited_at_end = false;
};

// Never destroyed: a thread still ending may look at it while the process's statics go.
Running &running() {
    static Running *const r = new Running;
    return *r;
}

} // namespace

bool start(std::function<void()> work) {
    Running &r = running();
    {
        const std::lock_guard<std::mutex> hold(r.lock);
        ++r.count;
        // Before the application's objects go, once: what still decodes may post to them.
        if (!r.waited_at_end && QCoreApplication::instance()) {
            r.waited_at_end = true;
            qAddPostRoutine(wait_for_all);
        }
    }
    try {
        std::thread([&r, work = std::move(work)]() mutable {
            {
                // What the work holds goes with it, before the end may be told.
                const std::function<void()> own = std::move(work);
                own();
            }
            const std::lock_guard<std::mutex> hold(r.lock);
            if (--r.count == 0) r.none.notify_all();
        }).detach();
        return true;
    } catch (const std::exception &) {
        // No thread (std::system_error), or no memory for what the thread is handed
        // (std::bad_alloc): the work is not run, and the end of the program does not wait for it.
        const std::lock_guard<std::mutex> hold(r.lock);
        if (--r.count == 0) r.none.notify_all();
        return false;
    }
}

void wait_for_all() {
    Running &r = running();
    std::unique_lock<std::mutex> hold(r.lock);
    r.none.wait(hold, [&] { return r.count == 0; });
}

} // namespace own_thread
