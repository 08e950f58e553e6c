// Passes run side by side on the program's pool of threads: every piece runs once, the caller
// returns only when all have ended, and a piece that fails hands its failure to the caller.
#include <QtTest>
#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/side_by_side.h"

class TestSideBySide : public QObject {
    Q_OBJECT
private slots:
    void every_piece_once_data();
    void every_piece_once();
    void a_failure_reaches_the_caller();
    void calls_one_after_another();
};

void TestSideBySide::every_piece_once_data() {
    QTest::addColumn<int>("pieces");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("as many as the cores") << side_by_side_cores();
    QTest::newRow("more than the pool's threads") << 3 * side_by_side_cores() + 5;
}

void TestSideBySide::every_piece_once() {
    QFETCH(int, pieces);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(std::max(pieces, 1)));
    std::atomic<bool> first_on_caller{false};
    const auto caller = std::this_thread::get_id();
    side_by_side(pieces, [&](int p) {
        // A piece that takes a while: the others are taken meanwhile, by the pool or the caller.
        QThread::msleep(p == 0 ? 20 : 1);
        if (p == 0) first_on_caller = std::this_thread::get_id() == caller;
        runs[std::size_t(p)].fetch_add(1);
    });
    for (int p = 0; p < pieces; ++p)
        QCOMPARE(runs[std::size_t(p)].load(), 1);
    if (pieces > 0) QVERIFY(first_on_caller);
    QVERIFY(side_by_side_cores() >= 1 && side_by_side_cores() <= 8);
}

void TestSideBySide::a_failure_reaches_the_caller() {
    constexpr int pieces = 12;
    std::vector<std::atomic<int>> state(pieces); // 1 started, 2 ended
    bool caught = false;
    try {
        side_by_side(pieces, [&](int p) {
            state[std::size_t(p)] = 1;
            if (p == 3) throw std::bad_alloc();
            // A piece that takes a while, so that some are under way when one fails; the check
            // below holds however long.
            QThread::msleep(2);
            state[std::size_t(p)] = 2;
        });
    } catch (const std::bad_alloc &) {
        caught = true;
    }
    QVERIFY(caught);
    // Nothing runs on once the caller has the failure: every piece started has ended.
    for (int p = 0; p < pieces; ++p)
        if (p != 3) QVERIFY(state[std::size_t(p)] != 1);
    QCOMPARE(state[3].load(), 1);
}

void TestSideBySide::calls_one_after_another() {
    // The pool's threads serve call after call, each call's pieces with its own work.
    for (int call = 0; call < 50; ++call) {
        std::atomic<int> sum{0};
        side_by_side(5, [&](int p) { sum += p + call; });
        QCOMPARE(sum.load(), 10 + 5 * call);
    }
}

QTEST_GUILESS_MAIN(TestSideBySide)
#include "tst_side_by_side.moc"
