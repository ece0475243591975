// The allocation suites replace the global allocation functions to count their calls, per thread.
#pragma once

namespace alloc_counting {

// Calls of the allocation functions made on the calling thread so far: a worker's allocations never
// reach the main thread's count.
long ThisThreadAllocations();

}  // namespace alloc_counting
