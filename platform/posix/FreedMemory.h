#pragma once
// Freed memory handed back to the system. The C library keeps freed blocks in
// its heap for reuse, and the holes that a closed window's pictures leave among
// longer-lived blocks would keep the program's resident size up for good.

namespace orvela {

// Returns the whole pages inside the heap's free blocks to the system; does
// nothing where the C library offers no way to.
void ReturnFreedMemoryToSystem();

} // namespace orvela
