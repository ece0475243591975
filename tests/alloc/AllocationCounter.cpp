/*
 * Replaces the global operator new and delete so that allocations are counted, by thread and in
 * all, along with the bytes still held. The operators at the end lead into Allocate or
 * AllocateAligned, which both finish in Counted, and into Release. The byte total balances because
 * both sides size a block with malloc_usable_size.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so reading them needs no set-up that could itself allocate.
thread_local long t_allocations = 0;
std::atomic<long> g_allocations{0};
std::atomic<long long> g_liveBytes{0};

// A failed request throws before any counter changes.
void* Counted(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  ++t_allocations;
  ++g_allocations;
  g_liveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}

// malloc may return null for zero bytes, which Counted would take for a failure, so one byte is
// requested.
void* Allocate(std::size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  const auto alignment = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment for aligned_alloc: 40 bytes at 32 become 71 / 32 * 32
  // = 64.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return Counted(std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded));
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read while the block is still allocated.
  g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

namespace alloc_counting {

long ThisThreadAllocations() { return t_allocations; }
long Allocations() { return g_allocations.load(); }
long long LiveBytes() { return g_liveBytes.load(); }

}  // namespace alloc_counting

// These are the replacement allocation functions themselves, so pairing them with malloc and free
// is the point, not a mismatch. The library's nothrow forms call these.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
