// This suite replaces the global allocation functions (CountingAllocator.cpp) to count allocation
// calls and the bytes of the C++ heap in use, so it is a test program of its own.
#pragma once

namespace alloc_counting {

// Calls to operator new since the program started.
long Allocations();
// Bytes handed out by operator new and not yet given back (as the C library sizes each block).
long long LiveBytes();

}  // namespace alloc_counting
