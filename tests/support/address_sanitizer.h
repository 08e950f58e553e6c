#pragma once

#include <QtTest>

// The address sanitizer's shadow memory takes terabytes of addresses from a process's start, and
// its allocator takes the place of the C library's heaps: under it no address-space limit can be
// set (the process can no longer map anything) and the heaps the limit tests count do not
// exist. Those tests check the program against the C library's memory, so the sanitized build
// (scripts/sanitize) skips them; the ordinary run keeps them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_sanitizer = true;
#else
inline constexpr bool address_sanitizer = false;
#endif

#define SKIP_UNDER_ADDRESS_SANITIZER()                                                                       \
    do {                                                                                                     \
        if (address_sanitizer)                                                                               \
            QSKIP("no address-space limit and no C library heaps under the address sanitizer");              \
    } while (false)
