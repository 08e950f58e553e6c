#pragma once

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

// A piece of work that goes on from each answer it waits for instead of holding the thread:
// written top to bottom with co_await, it returns to the event loop at every wait and is taken
// up again from the event loop when the answer is in. A task starts when it is awaited, or when
// its owner calls start(); the owner keeps it, and dropping a task that has not ended drops
// everything it still awaits (its request is abandoned, none of its code runs any more).
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation; // the task awaiting this one, if any
        bool started = false;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                const std::coroutine_handle<> next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    Handle h_;
};

// The task of one kind of run. A run started by the handler of the previous run's end replaces
// that one while it still runs its last lines: it is kept until it has ended.
class TaskSlot {
public:
    void start(Task t) {
        std::erase_if(ended_, [](const Task &e) { return e.done(); });
        if (!current_.done()) ended_.push_back(std::move(current_));
        current_ = std::move(t);
        current_.start();
    }
    bool running() const { return !current_.done(); }

private:
    Task current_;
    std::vector<Task> ended_;
};
