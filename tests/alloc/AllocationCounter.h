// The allocation suites replace the global allocation functions (AllocationCounter.cpp) to count their
// calls, per thread and in all, and the bytes of the C++ heap in use, so they are a test program of
// their own.
#pragma once

namespace alloc_counting {

// Calls of the allocation functions made on the calling thread so far: a worker's allocations never
// reach the main thread's count.
long ThisThreadAllocations();
// Calls of the allocation functions on every thread since the program started.
long Allocations();
// Bytes handed out by the allocation functions and not yet given back (as the C library sizes each
// block), on every thread.
long long LiveBytes();

}  // namespace alloc_counting
