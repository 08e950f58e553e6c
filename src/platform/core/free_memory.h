#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Gives the memory freed by the process back to the system. The C library keeps freed blocks
// for its next allocations, and a large one made from its heap rather than mapped on its own
// (it maps on their own only blocks above a size it raises as mapped blocks are freed) stays
// counted to the process after its window closed: a window that held tens of megabytes of
// working data returns them at its close with this.
namespace free_memory {

inline void give_back() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace free_memory
