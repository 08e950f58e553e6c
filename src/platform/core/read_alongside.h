#pragma once

#include <QByteArray>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

// Goes over a file's bytes while `text_file::read_bytes_into` reads them (hand `told` and the
// object as its progress hook). From `worth_a_thread` bytes on, a second thread takes each piece
// while the reading thread waits for the system to copy the next one, so the pass costs about
// nothing beside the reading; a smaller file is gone over piece after piece on the reading
// thread, where a second thread would cost more than it saves. `pass(context, got)` is called
// with the count of bytes read so far, always rising, from one thread at a time; what the second
// thread has not reached when the reading ends is the caller's to finish after this object is
// gone. A thread that cannot be started is done without: the pass then follows the reading on its
// own thread. A pass that throws on the second thread (memory running out) stops it, and the
// failure is thrown again on the reading thread at its next report, so it reaches the reader's
// caller as a failure on one thread would.
template <typename Bytes> class ReadAlongside {
public:
    using Pass = void (*)(void *context, qsizetype got);
    // `bytes` is the array the reading fills (a QByteArray or FileBytes): its size is the file's
    // once the first piece is in.
    ReadAlongside(Pass pass, void *context, const Bytes &bytes, qsizetype worth_a_thread)
        : pass_(pass), context_(context), bytes_(bytes), worth_a_thread_(worth_a_thread) {}
    ReadAlongside(const ReadAlongside &) = delete;
    ReadAlongside &operator=(const ReadAlongside &) = delete;
    ~ReadAlongside() { stop(); }

    static void told(void *context, qsizetype got) { static_cast<ReadAlongside *>(context)->on(got); }

private:
    void on(qsizetype got) {
        if (got < 0) {
            stop();
            rethrow();
            return;
        }
        if (worker_.joinable()) {
            if (failed_.load(std::memory_order_acquire)) {
                stop();
                rethrow();
            }
            got_.store(got, std::memory_order_release);
            got_.notify_one();
        } else if (bytes_.size() < worth_a_thread_ || stopped_) {
            pass_(context_, got);
        } else {
            got_.store(got, std::memory_order_release);
            try {
                worker_ = std::thread([this] { work(); });
            } catch (const std::exception &) {
                // No thread to be had (none left, or no memory for one): the bytes are gone over
                // here, as for a small file.
                stopped_ = true;
                pass_(context_, got);
            }
        }
    }
    void work() {
        try {
            pass_on();
        } catch (...) {
            failure_ = std::current_exception();
            failed_.store(true, std::memory_order_release);
        }
    }
    void pass_on() {
        qsizetype seen = 0;
        for (;;) {
            const qsizetype got = got_.load(std::memory_order_acquire);
            if (got < 0) return;
            if (got == seen) {
                got_.wait(seen, std::memory_order_acquire);
                continue;
            }
            pass_(context_, got);
            seen = got;
        }
    }
    // The second thread's failure, once: the reading thread throws it.
    void rethrow() {
        if (!failure_) return;
        std::exception_ptr f = std::move(failure_);
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
    void stop() {
        stopped_ = true;
        if (!worker_.joinable()) return;
        got_.store(-1, std::memory_order_release);
        got_.notify_one();
        worker_.join();
    }

    Pass pass_;
    void *context_;
    const Bytes &bytes_;
    qsizetype worth_a_thread_;
    std::atomic<qsizetype> got_{0};
    std::thread worker_;
    bool stopped_ = false;
    // Set by the second thread before it ends, read by the reading thread after the join or
    // after `failed_` is seen.
    std::exception_ptr failure_;
    std::atomic<bool> failed_{false};
};
