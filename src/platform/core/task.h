#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

// A piece of work that goes on from each answer it waits for instead of holding the thread:
// written top to bottom with co_await, it returns to the event loop at every wait and is taken
// up again from the event loop when the answer is in. A task starts when it is awaited, or when
// its owner calls start(); the owner keeps it, and dropping a task that has not ended drops
// everything it still awaits (its request is abandoned, none of its code runs any more).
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
                --*h.promise().running;
                const std::coroutine_handle<> next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        template <typename A> Tracked<A> await_transform(A &&awaited) noexcept {
            return Tracked<A>{awaited, running};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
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
    void await_resume() noexcept {}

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
    explicit TaskSlot(Rule rule = Rule::replace) : rule_(rule) {}

    void start(Task t) {
        std::erase_if(ended_, [](const Task &e) { return e.done(); });
        if (rule_ == Rule::replace)
            stop();
        else if (!current_.done())
            ended_.push_back(std::move(current_));
        current_ = std::move(t);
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
    Task current_;
    std::vector<Task> ended_;
};
