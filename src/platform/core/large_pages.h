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
// changes.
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

// Asks for the memory of the pages from `first` to `end` (both page-aligned) as a write would,
// without writing; false where the system has no such call.
inline bool populate_pages(std::uintptr_t first, std::uintptr_t end) {
#if defined(__linux__)
#if defined(MADV_POPULATE_WRITE)
    constexpr int populate_write = MADV_POPULATE_WRITE;
#else
    // The call's number, for headers older than the systems that have it.
    constexpr int populate_write = 23;
#endif
    if (end <= first) return true;
    return ::madvise(reinterpret_cast<void *>(first), end - first, populate_write) == 0;
#else
    (void)first;
    (void)end;
    return false;
#endif
}

constexpr std::uintptr_t small_page = 4096;

// Gives a large buffer about to be filled by the system (a file read into it) its memory in one
// call: a page the reading copies into would otherwise be faulted in during the copy, one at a
// time, which costs far more than the faults taken together beforehand. Nothing in the buffer
// changes; a system without the call leaves the faults to the reading. Only the pages wholly
// inside the buffer are asked for.
inline void populate(void *start, std::size_t bytes) {
    if (bytes < 2 * size) return;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(start);
    populate_pages((at + small_page - 1) & ~(small_page - 1), (at + bytes) & ~(small_page - 1));
}

// The same for the bytes `from` to `to` of a buffer starting at `start`, with every page they
// touch: parts of one buffer given one after another leave no page between them out, and a page
// holding a byte of the buffer is the process's own. False where the system has no such call, so
// that a caller stops asking.
inline bool populate_part(void *start, std::size_t from, std::size_t to) {
    if (to <= from) return true;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(start);
    return populate_pages((at + from) & ~(small_page - 1), (at + to + small_page - 1) & ~(small_page - 1));
}

// Memory for an array filled as soon as it is made, such as the offsets a load notes for each
// block of a file. From a few hundred kilobytes on, it is a mapping of its own on whole large
// pages, given at once: on some virtual machines each small page costs tens of microseconds at
// its first write, and as much again at the program's first look at it, where a large page
// costs about what zeroing its bytes costs. A smaller array has its small pages given in one
// call. Where large pages cannot be had, the system's small pages serve.
template <typename T> class Allocator {
public:
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U> &) noexcept {}

    T *allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        // A mapping that cannot be had is memory running out, as the allocation would find it:
        // the array is never put elsewhere, so its release tells the two apart by the size alone.
        if (bytes >= own_mapping_from) {
            if (void *p = map(bytes)) return static_cast<T *>(p);
            throw std::bad_alloc();
        }
        void *p = ::operator new(bytes);
        if (bytes >= small_page) populate_part(p, 0, bytes);
        return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        // As map() made it: a mapping of its own only where large pages can be asked for.
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (bytes >= own_mapping_from) {
            ::munmap(p, whole(bytes));
            return;
        }
#endif
        ::operator delete(p);
    }
    friend bool operator==(const Allocator &, const Allocator &) {
        return true;
    }
    friend bool operator!=(const Allocator &, const Allocator &) {
        return false;
    }

private:
    static constexpr std::size_t own_mapping_from = 128 * 1024;
    static std::size_t whole(std::size_t bytes) {
        return (bytes + size - 1) / size * size;
    }
    // A mapping of whole large pages starting on a large page's edge; null when none is had.
    static void *map(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        const std::size_t kept = whole(bytes);
        void *const got =
            ::mmap(nullptr, kept + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (got == MAP_FAILED) return nullptr;
        const auto at = reinterpret_cast<std::uintptr_t>(got);
        const std::uintptr_t from = (at + size - 1) & ~std::uintptr_t(size - 1);
        // The mapping keeps only its large pages: the bytes before and after them go back.
        if (from > at) ::munmap(got, from - at);
        if (at + size > from) ::munmap(reinterpret_cast<void *>(from + kept), at + size - from);
        ::madvise(reinterpret_cast<void *>(from), kept, MADV_HUGEPAGE);
        populate_pages(from, from + kept);
        return reinterpret_cast<void *>(from);
#else
        return ::operator new(bytes);
#endif
    }
};

} // namespace large_pages
