// Work that ends by an exception its code lets through, memory that could not be had: a run ends
// as its failure, told to the task awaiting it or to its owner, and the program goes on; work
// whose thread cannot be had, for any reason, is done without, and the end of the program does
// not wait for it.
#include <QtTest>
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

#include "platform/core/own_thread.h"
#include "platform/core/task.h"
#include "support/refusable_new.h"

namespace {

// While set on a thread, every allocation made on it through operator new fails as a system
// with no memory left makes it fail.
thread_local bool allocations_refused = false;

// Refuses allocations on this thread while it lives.
struct NoMemoryHere {
    NoMemoryHere() { allocations_refused = true; }
    ~NoMemoryHere() { allocations_refused = false; }
};

// Ends, by the exception a failed allocation throws, when it is resumed.
struct Waiting {
    std::coroutine_handle<> resume_with;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept { resume_with = h; }
    void await_resume() const noexcept {}
};

Task failing_at_once() {
    throw std::bad_alloc();
    co_return;
}

Task failing_after_a_wait(Waiting &w) {
    co_await w;
    throw std::bad_alloc();
}

} // namespace

bool allocation_refused() {
    return allocations_refused;
}

class TestWorkThatFails : public QObject {
    Q_OBJECT
private slots:
    void run_that_throws_is_its_owners_failure_data();
    void run_that_throws_is_its_owners_failure();
    void awaiting_run_gets_the_failure_where_it_awaits();
    void failure_goes_up_through_every_awaiting_run();
    void run_that_ends_well_tells_no_failure();
    void thread_start_without_memory_is_done_without();
};

void TestWorkThatFails::run_that_throws_is_its_owners_failure_data() {
    QTest::addColumn<bool>("after_a_wait");
    QTest::newRow("before its first wait") << false;
    QTest::newRow("after a wait") << true;
}

void TestWorkThatFails::run_that_throws_is_its_owners_failure() {
    QFETCH(bool, after_a_wait);
    int told = 0;
    Waiting w;
    TaskSlot slot(TaskSlot::Rule::replace, [&] { ++told; });
    slot.start(after_a_wait ? failing_after_a_wait(w) : failing_at_once());
    if (after_a_wait) {
        QCOMPARE(told, 0);
        QVERIFY(slot.running());
        w.resume_with.resume();
    }
    QCOMPARE(told, 1);
    QVERIFY(!slot.running());
    // The slot takes the next run as before.
    bool ran = false;
    slot.start([](bool &r) -> Task {
        r = true;
        co_return;
    }(ran));
    QVERIFY(ran);
    QCOMPARE(told, 1);
}

void TestWorkThatFails::awaiting_run_gets_the_failure_where_it_awaits() {
    QString seen;
    int told = 0;
    Waiting w;
    TaskSlot slot(TaskSlot::Rule::replace, [&] { ++told; });
    slot.start([](QString &seen, Waiting &w) -> Task {
        try {
            co_await failing_after_a_wait(w);
            seen = QStringLiteral("went on as if it had not failed");
        } catch (const std::bad_alloc &) {
            seen = QStringLiteral("failure caught");
        }
        // The awaiting run goes on after what it caught.
        seen += QStringLiteral(", then ended");
    }(seen, w));
    w.resume_with.resume();
    QCOMPARE(seen, QStringLiteral("failure caught, then ended"));
    // It caught the failure: its owner has nothing to be told.
    QCOMPARE(told, 0);
    QVERIFY(!slot.running());
}

void TestWorkThatFails::failure_goes_up_through_every_awaiting_run() {
    QStringList steps;
    int told = 0;
    Waiting w;
    TaskSlot slot(TaskSlot::Rule::replace, [&] { ++told; });
    auto middle = [](QStringList &steps, Waiting &w) -> Task {
        steps << QStringLiteral("middle awaits");
        co_await failing_after_a_wait(w);
        steps << QStringLiteral("middle went on");
    };
    slot.start([](QStringList &steps, Waiting &w, auto middle) -> Task {
        co_await middle(steps, w);
        steps << QStringLiteral("outer went on");
    }(steps, w, middle));
    w.resume_with.resume();
    QCOMPARE(steps, QStringList{QStringLiteral("middle awaits")});
    QCOMPARE(told, 1);
    QVERIFY(!slot.running());
}

void TestWorkThatFails::run_that_ends_well_tells_no_failure() {
    int told = 0;
    Waiting w;
    TaskSlot slot(TaskSlot::Rule::replace, [&] { ++told; });
    slot.start([](Waiting &w) -> Task { co_await w; }(w));
    w.resume_with.resume();
    QVERIFY(!slot.running());
    QCOMPARE(told, 0);
}

void TestWorkThatFails::thread_start_without_memory_is_done_without() {
    // The program has started threads of its own before memory runs short.
    std::atomic<bool> ran{false};
    QVERIFY(own_thread::start([&ran] { ran = true; }));
    own_thread::wait_for_all();
    QVERIFY(ran.load());
    ran = false;
    bool started = true;
    {
        const NoMemoryHere no_memory;
        started = own_thread::start([&ran] { ran = true; });
    }
    QVERIFY(!started);
    // Work that never started is not waited for at the program's end.
    std::atomic<bool> waited{false};
    std::thread end_of_program([&waited] {
        own_thread::wait_for_all();
        waited = true;
    });
    QTRY_VERIFY(waited.load());
    end_of_program.join();
    QVERIFY(!ran.load());
    // With memory again, work starts and is waited for.
    QVERIFY(own_thread::start([&ran] { ran = true; }));
    own_thread::wait_for_all();
    QVERIFY(ran.load());
}

QTEST_GUILESS_MAIN(TestWorkThatFails)
#include "tst_work_that_fails.moc"
