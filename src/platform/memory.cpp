#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvanel {

void Return_Freed_Memory()
{
#if defined(__GLIBC__)
    // The C library keeps freed blocks for later allocations, most of them in the middle of its heap.
    ::malloc_trim(0);
#endif
}

} // namespace corvanel
