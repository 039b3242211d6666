#include "platform/posix/FreedMemory.h"

#include <cstdlib> // which tells __GLIBC__

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orvela {

void ReturnFreedMemoryToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace orvela
