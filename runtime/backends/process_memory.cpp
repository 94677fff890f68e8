#include "runtime/backends/process_memory.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void returnLargeBlocksPromptly()
{
#if defined(__GLIBC__)
    // A fixed threshold turns the dynamic one off.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace rt
