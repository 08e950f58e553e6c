#pragma once

// Included by one file of a test program, which defines `allocation_refused()`: every allocation
// through operator new then fails, as on a system whose memory ran out, whenever that says so,
// and otherwise takes its memory from the C library.
#include <cstdlib>
#include <new>

bool allocation_refused();

void *operator new(std::size_t size) {
    if (allocation_refused()) throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept {
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
