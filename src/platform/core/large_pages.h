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

} // namespace large_pages
