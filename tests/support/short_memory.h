#pragma once

#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs `action` in a child process whose address space may grow by `room` bytes beyond what it
// holds when the action starts, as a machine whose memory runs short gives it, and returns the
// text the action returned there. A child that did not end normally (an abort on memory that
// could not be had, or a wait without end, cut after 100 seconds) gives "child process failed".
// The limit follows the process's own size, so the same test holds on any machine.
QString with_memory_short(const std::function<QString()> &action, qint64 room);

// Limits this process's address space to what it holds now and `room` bytes more, as a machine
// whose memory runs short leaves it, once what it holds but does not use is let go of; false when
// no limit could be set. For a child job (support/child_job.h) about to do its work.
bool limit_to_room(qint64 room);

// Writes `head` and then `line` `count` times to `path`, a block at a time: a large file made
// whole in memory would leave room behind that a child of the test could use beyond its own.
void write_large_file(const QString &path, const QByteArray &head, const QByteArray &line, qint64 count);

// The bytes the process's address space holds now.
qint64 address_space_now();

// While it lives, no thread can be started: it starts threads that wait until it goes, until the
// system gives no more. In a child process with its memory short the stacks left by the parent's
// threads would otherwise still give a few.
class EveryThreadHeld {
public:
    EveryThreadHeld();
    ~EveryThreadHeld();
    EveryThreadHeld(const EveryThreadHeld &) = delete;
    EveryThreadHeld &operator=(const EveryThreadHeld &) = delete;
    int count() const { return int(threads_.size()); }

private:
    std::mutex lock_;
    std::condition_variable gone_;
    bool going_ = false;
    std::vector<std::thread> threads_;
};
