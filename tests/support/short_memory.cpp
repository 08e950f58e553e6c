#include "support/short_memory.h"

#include "support/child_process.h"

#include "platform/core/free_memory.h"

#include <QByteArray>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

void write_large_file(const QString &path, const QByteArray &head, const QByteArray &line, qint64 count) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot create %s", qPrintable(path));
    const qint64 per_block = std::max<qint64>(64 * 1024 / std::max<qsizetype>(line.size(), 1), 1);
    const QByteArray block = line.repeated(per_block);
    bool ok = f.write(head) == head.size();
    for (qint64 done = 0; ok && done < count; done += per_block) {
        const QByteArray &piece = count - done >= per_block ? block : line.repeated(count - done);
        ok = f.write(piece) == piece.size();
    }
    if (!ok || !f.flush()) qFatal("cannot write %s", qPrintable(path));
}

qint64 address_space_now() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmSize:")) continue;
        // "VmSize:   123456 kB"
        return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    qFatal("no VmSize in /proc/self/status");
}

QString with_memory_short(const std::function<QString()> &action, qint64 room) {
    // Qt's shared pool hands painting to its idle threads, which would be no thread in the child:
    // it starts its threads anew there, as a program does that has not painted yet.
    QThreadPool::globalInstance()->waitForDone();
    return in_child_process(
        [room] {
            // A child that hangs (a wait for a thread that never started) ends as a failure.
            ::alarm(100);
            return limit_to_room(room);
        },
        action);
}

bool limit_to_room(qint64 room) {
    // In a forked child the stacks of the parent's threads, which do not run there, are let go of
    // when a thread of the child first ends: room beyond `room` that would come later.
    std::thread([] {}).join();
    // Memory the process freed but still holds would be room beyond `room`.
    free_memory::give_back();
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(address_space_now() + room);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

EveryThreadHeld::EveryThreadHeld() {
    // Bounded, should the system give threads without end.
    for (int k = 0; k < 10000; ++k) {
        try {
            threads_.emplace_back([this] {
                std::unique_lock<std::mutex> hold(lock_);
                gone_.wait(hold, [this] { return going_; });
            });
        } catch (const std::system_error &) {
            return;
        }
    }
    qFatal("the system gives threads without end");
}

EveryThreadHeld::~EveryThreadHeld() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        going_ = true;
    }
    gone_.notify_all();
    for (std::thread &t : threads_)
        t.join();
}
