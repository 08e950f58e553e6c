#pragma once

#include <cstddef>
#include <cstdint>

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

} // namespace large_pages
