#pragma once
// Freed memory handed back to the system. The C library keeps freed blocks in
// its heap for reuse, and the holes that a closed window's pictures leave among
// longer-lived blocks would keep the program's resident size up for good.
// Both calls do nothing where the C library offers no way to.

namespace orvela {

// Pictures of panels and games are large and live only while their window is
// open. glibc raises its mmap threshold to the size of the first such block
// freed and then serves the next ones from the heap. A fixed threshold (which
// also turns off that raising) hands every large block back when it is freed.
// Called once, at the start of a program with windows.
void KeepLargeBlocksOutOfTheHeap();

// Returns the whole pages inside the heap's free blocks to the system.
void ReturnFreedMemoryToSystem();

} // namespace orvela
