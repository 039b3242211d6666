/*
 * One call fixes where glibc places later large blocks, the other trims what already lies free in
 * its heap.
 */
#include "platform/posix/FreedMemory.h"

#include <cstdlib> // which tells __GLIBC__

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orvela {

void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    constexpr int LARGE_BLOCK_BYTES = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
}

void ReturnFreedMemoryToSystem() {
#ifdef __GLIBC__
    // The 0 leaves no spare room at the top of the heap.
    malloc_trim(0);
#endif
}

} // namespace orvela
