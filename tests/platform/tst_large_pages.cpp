// Arrays a load fills at once: a large one in a mapping of its own that starts on a large page's
// edge and is gone once the array lets go of it, a smaller one from the ordinary heap; either way
// every value put in stays, through every growth.
#include <QtTest>
#include <cerrno>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/core/large_pages.h"

namespace {

using Array = std::vector<quint32, large_pages::Allocator<quint32>>;

bool on_large_page_edge(const void *p) {
    return reinterpret_cast<std::uintptr_t>(p) % large_pages::size == 0;
}

// Whether the page holding `p` is mapped in the process at all.
bool mapped(const void *p) {
    const auto page = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(::getpagesize() - 1);
    unsigned char resident = 0;
    return ::mincore(reinterpret_cast<void *>(page), std::size_t(::getpagesize()), &resident) == 0 ||
           errno != ENOMEM;
}

} // namespace

class TestLargePages : public QObject {
    Q_OBJECT
private slots:
    void values_stay_through_growth_data();
    void values_stay_through_growth();
    void large_array_has_its_own_large_pages();
};

void TestLargePages::values_stay_through_growth_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("reserved"); // the room asked for at once, as a load does
    QTest::newRow("a few") << 10 << false;
    QTest::newRow("a few pages' worth") << 5000 << true;
    QTest::newRow("grown past a mapping of its own") << 300000 << false;
    QTest::newRow("a mapping of its own at once") << 300000 << true;
    QTest::newRow("several large pages") << 1500000 << true;
}

void TestLargePages::values_stay_through_growth() {
    QFETCH(int, count);
    QFETCH(bool, reserved);
    Array a;
    if (reserved) a.reserve(std::size_t(count));
    for (int k = 0; k < count; ++k)
        a.push_back(quint32(k) * 2654435761u);
    QCOMPARE(a.size(), std::size_t(count));
    for (int k = 0; k < count; ++k)
        if (a[std::size_t(k)] != quint32(k) * 2654435761u)
            QFAIL(qPrintable(QStringLiteral("value %1 lost").arg(k)));
    // Moved and copied whole, as a table takes a load's cut.
    Array moved = std::move(a);
    const Array copied = moved;
    QCOMPARE(copied.size(), std::size_t(count));
    QVERIFY(copied == moved);
    moved.resize(std::size_t(count / 2));
    moved.shrink_to_fit();
    QCOMPARE(moved.size(), std::size_t(count / 2));
    for (int k = 0; k < count / 2; ++k)
        if (moved[std::size_t(k)] != quint32(k) * 2654435761u)
            QFAIL(qPrintable(QStringLiteral("value %1 lost").arg(k)));
}

void TestLargePages::large_array_has_its_own_large_pages() {
    // A megabyte of offsets: a mapping of its own, whole large pages from a large page's edge.
    const std::size_t count = 256 * 1024;
    const void *at = nullptr;
    {
        Array a;
        a.reserve(count);
        at = a.data();
        QVERIFY(on_large_page_edge(at));
        a.assign(count, 7u);
        QVERIFY(mapped(static_cast<const char *>(at) + large_pages::size - 1));
    }
    // Let go of, the mapping is gone: nothing of it stays with the process.
    QVERIFY(!mapped(at));
    // A small array stays with the heap, wherever the heap puts it.
    Array small(100, 1u);
    QCOMPARE(small.back(), 1u);
}

QTEST_GUILESS_MAIN(TestLargePages)
#include "tst_large_pages.moc"
