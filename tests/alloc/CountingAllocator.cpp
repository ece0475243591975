/*
 * Counts operator new calls and the bytes still held for the whole process, with no figure for a
 * single thread. The plain and array operators share Allocate and Release, and both size a block
 * with malloc_usable_size, so a release subtracts what its allocation added.
 */
#include "CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long long> g_liveBytes{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  // Thrown before the counters move, so only successful calls count.
  if (p == nullptr) throw std::bad_alloc();
  ++g_allocations;
  g_liveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  // Read before the free, after which the block may not be queried.
  g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

namespace alloc_counting {
long Allocations() { return g_allocations.load(); }
long long LiveBytes() { return g_liveBytes.load(); }
}  // namespace alloc_counting

// These are the replacement allocation functions themselves, so pairing them with malloc and free
// is the point, not a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
