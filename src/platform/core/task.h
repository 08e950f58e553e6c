#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A piece of work that goes on from each answer it waits for instead of holding the thread:
// written top to bottom with co_await, it returns to the event loop at every wait and is taken
// up again from the event loop when the answer is in. A task starts when it is awaited, or when
// its owner calls start(); the owner keeps it, and dropping a task that has not ended drops
// everything it still awaits (its request is abandoned, none of its code runs any more).
// An exception its code lets through (memory that could not be had) ends the task as its
// failure: the task awaiting it gets the exception where it awaits, and a task no other awaits
// tells its owner through `when_failed`, where it tells its result. The event loop never sees it.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Every wait of a task goes through this: the run it belongs to counts the frames of its
    // own that are running code, so that it is known whether the run is in the middle of a step.
    template <typename A> struct Tracked {
        // What is awaited lives as long as the wait: a temporary of the awaiting expression too.
        std::remove_reference_t<A> &awaited;
        int *running;
        bool suspended = false;
        bool await_ready() { return awaited.await_ready(); }
        auto await_suspend(std::coroutine_handle<> h) {
            suspended = true;
            --*running;
            if constexpr (std::is_same_v<std::remove_cvref_t<A>, Task>) awaited.join_run(running);
            return awaited.await_suspend(h);
        }
        decltype(auto) await_resume() {
            if (suspended) ++*running;
            return awaited.await_resume();
        }
    };

    struct promise_type {
        std::coroutine_handle<> continuation; // the task awaiting this one, if any
        bool started = false;
        // Why the task ended before its end, if it did.
        std::exception_ptr failure;
        // Told of that failure when no task awaits this one; may stay empty for a run whose
        // failure leaves nothing to tell (a request whose answer is not used).
        std::function<void()> when_failed;
        // The frames of this task's run that are running code; a task awaited by another
        // counts in that one's run.
        int own_running = 0;
        int *running = &own_running;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        struct Initial {
            promise_type *p;
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept { ++*p->running; }
        };
        Initial initial_suspend() noexcept { return {this}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type &p = h.promise();
                --*p.running;
                const std::coroutine_handle<> next = p.continuation;
                if (next) return next;
                if (p.failure && p.when_failed) {
                    // The owner may drop the task from what it is told: nothing of the task is
                    // used after this call.
                    const std::function<void()> told = std::move(p.when_failed);
                    try {
                        told();
                    } catch (...) {
                        // Telling it failed too (no memory even for that): the run has ended all
                        // the same.
                    }
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        template <typename A> Tracked<A> await_transform(A &&awaited) noexcept {
            return Tracked<A>{awaited, running};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Task() = default;
    Task(Task &&other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task &operator=(Task &&other) noexcept {
        if (this != &other) {
            reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    ~Task() { reset(); }

    // Runs the task up to its first wait (or its end).
    void start() {
        if (!h_ || h_.done() || h_.promise().started) return;
        h_.promise().started = true;
        h_.resume();
    }
    // Whether the task has ended (or holds none).
    bool done() const { return !h_ || h_.done(); }
    // Whether it ended by an exception its code let through.
    bool failed() const { return h_ && h_.done() && h_.promise().failure; }
    // What to do when the task, not awaited by another, ends by such an exception. Set before
    // it starts; the call may drop the task.
    void when_failed(std::function<void()> told) {
        if (h_) h_.promise().when_failed = std::move(told);
    }
    // Whether code of the task (or of a task it awaits) is running now, below the caller: it
    // is in the middle of a step, not waiting.
    bool running_code() const { return h_ && !h_.done() && *h_.promise().running > 0; }
    // Drops the task; never from inside its own code.
    void reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }

    // Awaited by another task: it goes on when this one has ended (a task already started
    // goes on from where it waits).
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        if (h_.promise().started) return std::noop_coroutine();
        h_.promise().started = true;
        return h_;
    }
    // The awaited task's failure goes on in the awaiting one.
    void await_resume() const {
        if (h_ && h_.promise().failure) std::rethrow_exception(h_.promise().failure);
    }

private:
    explicit Task(Handle h) : h_(h) {}
    // A task not yet started that another awaits runs as a part of that one's run.
    void join_run(int *running) {
        if (h_ && !h_.promise().started) h_.promise().running = running;
    }
    Handle h_;
};

// The task of one kind of run.
class TaskSlot {
public:
    enum class Rule {
        // A new run replaces the one under way, which is dropped: it is never taken up again,
        // whatever it waited for, so it ends without a word.
        replace,
        // The run under way goes on and the new one starts beside it: for runs that find
        // another of their kind under way and return at once.
        keep_running,
    };
    // `failed` tells a run of this slot that ended by an exception where such a run tells its
    // result; none for runs that tell nothing (a statistic sent).
    explicit TaskSlot(Rule rule = Rule::replace, std::function<void()> failed = {})
        : rule_(rule), failed_(std::move(failed)) {}

    void start(Task t) {
        std::erase_if(ended_, [](const Task &e) { return e.done(); });
        if (rule_ == Rule::replace)
            stop();
        else if (!current_.done())
            ended_.push_back(std::move(current_));
        current_ = std::move(t);
        if (failed_) current_.when_failed(failed_);
        current_.start();
    }
    // Drops the run under way. One whose own code is running now (it started the new run, or
    // closed its window) is kept until it has ended: only its last lines are left.
    void stop() {
        if (current_.done()) return;
        if (current_.running_code())
            ended_.push_back(std::move(current_));
        else
            current_.reset();
    }
    bool running() const { return !current_.done(); }

private:
    Rule rule_;
    std::function<void()> failed_;
    Task current_;
    std::vector<Task> ended_;
};
