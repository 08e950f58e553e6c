#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Asks the system to back a large buffer not yet written to with large memory pages. Filling
// tens of megabytes a small page at a time costs a fault per 4 KiB, which on some virtual
// machines takes longer than reading the file itself; with large pages it is one per 2 MiB. The
// buffer's contents and ownership stay as they are, and without the system's support nothing
// changes: it is only advice.
namespace large_pages {

inline constexpr std::size_t size = std::size_t(2) * 1024 * 1024;

inline void prefer(void *start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < 2 * size) return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + size - 1) & ~(size - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(size - 1);
    if (to > from) ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

// Memory of its own for a buffer or an array of megabytes that is filled as soon as it is made:
// from half a large page on, whole large pages from the start of one, so that no megabyte at its
// head or tail is left to small pages. The last page may be partly unused (an array of 1 MiB takes
// a whole 2 MiB page, one of 5 MiB three), which costs less than the hundreds of small faults its
// bytes would take. Throws std::bad_alloc as operator new does.
inline constexpr std::size_t whole_pages_from = size / 2;

inline std::size_t room_for(std::size_t bytes) {
    return bytes < whole_pages_from ? bytes : (bytes + size - 1) / size * size;
}

inline void *allocate(std::size_t bytes) {
    if (bytes < whole_pages_from) return ::operator new(bytes);
    const std::size_t room = room_for(bytes);
    void *p = ::operator new(room, std::align_val_t(size));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(p, room, MADV_HUGEPAGE);
#endif
    return p;
}

inline void release(void *p, std::size_t bytes) noexcept {
    if (bytes < whole_pages_from)
        ::operator delete(p);
    else
        ::operator delete(p, std::align_val_t(size));
}

// The same for a standard container's elements, such as the offsets a load notes for each block of
// a file or the lists of the record index.
template <typename T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U> &) noexcept {}
    T *allocate(std::size_t n) { return static_cast<T *>(large_pages::allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { large_pages::release(p, n * sizeof(T)); }
    friend bool operator==(const Allocator &, const Allocator &) { return true; }
};

} // namespace large_pages
