#include "platform/core/side_by_side.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

QThreadPool &pool() {
    // Never destroyed: its idle threads end with the process, and no call can find it gone.
    static QThreadPool *const threads = [] {
        auto *p = new QThreadPool;
        // The calling thread works too.
        p->setMaxThreadCount(std::max(side_by_side_cores() - 1, 1));
        return p;
    }();
    return *threads;
}

struct Shared {
    std::atomic<int> next{1};
    int left = 0;
    std::mutex lock;
    std::condition_variable done;
    // The first failure of a piece (memory running out), handed to the caller once every piece
    // taken has ended; the pieces not yet taken are then left.
    std::exception_ptr failed;
};

} // namespace

int side_by_side_cores() {
    static const int cores = [] {
        unsigned n = std::thread::hardware_concurrency();
#if defined(__linux__)
        // The cores this process may run on, fewer than the machine's when it is held to some.
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) n = unsigned(CPU_COUNT(&allowed));
#endif
        return static_cast<int>(std::clamp(n, 1u, 8u));
    }();
    return cores;
}

void side_by_side(int pieces, const std::function<void(int)> &work) {
    if (pieces <= 0) return;
    if (pieces == 1) {
        work(0);
        return;
    }
    auto shared = std::make_shared<Shared>();
    shared->left = pieces;
    auto finished = [shared](std::exception_ptr failure) {
        std::lock_guard<std::mutex> hold(shared->lock);
        if (failure && !shared->failed) shared->failed = failure;
        if (--shared->left == 0) shared->done.notify_all();
    };
    // Runs piece p, telling `finished` how it went.
    auto one = [shared, finished](const std::function<void(int)> &w, int p) {
        std::exception_ptr failure;
        try {
            w(p);
        } catch (...) {
            failure = std::current_exception();
        }
        finished(failure);
    };
    // A pooled thread that starts late finds every piece taken and touches nothing but `shared`:
    // `work` is only looked at for a piece taken, before the call can return.
    const std::function<void(int)> *const w = &work;
    auto take = [shared, w, pieces, one, finished] {
        for (int p = shared->next.fetch_add(1); p < pieces; p = shared->next.fetch_add(1)) {
            bool skip;
            {
                std::lock_guard<std::mutex> hold(shared->lock);
                skip = bool(shared->failed);
            }
            if (skip)
                finished(nullptr);
            else
                one(*w, p);
        }
    };
    for (int k = 1; k < pieces; ++k)
        if (!pool().tryStart(take)) break;
    one(work, 0);
    take();
    std::unique_lock<std::mutex> hold(shared->lock);
    shared->done.wait(hold, [&] { return shared->left == 0; });
    if (shared->failed) std::rethrow_exception(shared->failed);
}
