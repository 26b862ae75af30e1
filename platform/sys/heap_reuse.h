#pragma once

namespace sys {

// Lets the process keep the memory a large result gave back, for the next one.
// By default the C library hands every block of more than a few hundred kilobytes
// straight back to the system when it is freed, so reopening a list of 100,000 goods
// took each of its pages afresh from the kernel (zeroed and faulted in one by one):
// that cost several times the reading itself. Blocks up to 32 MB now come from the
// heap, and up to 128 MB free at its top stay with the process. Called once at start,
// before anything large is allocated.
void keepFreedMemoryForReuse();

} // namespace sys
