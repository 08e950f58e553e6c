#include "platform/core/address_space.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace address_space {
namespace {

// What the address space holds now, from the system's own count (the first figure of
// /proc/self/statm, in pages); -1 when it cannot be read.
qint64 held() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[128];
    ssize_t n;
    do {
        n = ::read(fd, text, sizeof text - 1);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    char *end = nullptr;
    const long long pages = std::strtoll(text, &end, 10);
    if (end == text) return -1;
    return qint64(pages) * ::sysconf(_SC_PAGESIZE);
}

bool limited(rlimit &limit) {
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// Each thread that allocates would otherwise get a heap of its own, 64 MiB of address space taken
// whole from the limit however little it holds, and only while the room happens to be there:
// what a load takes would then depend on what room it finds. Under a limit the threads share the
// main heap.
void share_the_heap() {
#if defined(__GLIBC__)
    static const bool shared = ::mallopt(M_ARENA_MAX, 1) == 1;
    Q_UNUSED(shared);
#endif
}

} // namespace

void set_up() {
    rlimit limit{};
    if (limited(limit)) share_the_heap();
}

qint64 room_left() {
    rlimit limit{};
    if (!limited(limit)) return -1;
    // A limit set after the start (by another program) is kept to from now on.
    share_the_heap();
    const qint64 now = held();
    // A count that cannot be read tells nothing: the load goes on and catches what it cannot have.
    if (now < 0) return -1;
    const qint64 most = limit.rlim_cur > rlim_t(std::numeric_limits<qint64>::max())
                            ? std::numeric_limits<qint64>::max()
                            : qint64(limit.rlim_cur);
    return most > now ? most - now : 0;
}

bool leaves_reserve(qint64 bytes) {
    const qint64 room = room_left();
    return room < 0 || room - window_reserve >= bytes;
}

} // namespace address_space
