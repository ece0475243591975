#include "platform/core/SequenceFrames.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A frame waiting in the pool is poisoned, so a use after its sequence ended is still caught.
#define PRANK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PRANK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PRANK_POISON(p, n) ((void)(p), (void)(n))
#define PRANK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;

struct FreeFrame {
  FreeFrame* next;
};

struct FramePool {
  FreeFrame* free[kClasses] = {};

  ~FramePool();
};

thread_local FramePool t_pool;
// Set once the thread's pool is gone (a frame released later, by a static's destructor, is freed).
thread_local bool t_poolClosed = false;

FramePool::~FramePool() {
  for (std::size_t c = 0; c < kClasses; ++c) {
    while (FreeFrame* frame = free[c]) {
      PRANK_UNPOISON(frame, (c + 1) * kGrain);
      free[c] = frame->next;
      ::operator delete(frame);
    }
  }
  t_poolClosed = true;
}

// 1 for 1..64 bytes, 2 for 65..128, ...; 0 when the pool does not take that size.
std::size_t ClassOf(std::size_t size) {
  const std::size_t c = (size + kGrain - 1) / kGrain;
  return c <= kClasses ? c : 0;
}

}  // namespace

void* AllocateSequenceFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0 || t_poolClosed) return ::operator new(size);
  FreeFrame*& head = t_pool.free[c - 1];
  if (FreeFrame* frame = head) {
    PRANK_UNPOISON(frame, c * kGrain);
    head = frame->next;
    return frame;
  }
  return ::operator new(c * kGrain);
}

void ReleaseSequenceFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c == 0 || t_poolClosed) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeFrame*>(frame);
  FreeFrame*& head = t_pool.free[c - 1];
  node->next = head;
  head = node;
  PRANK_POISON(frame, c * kGrain);
}

}  // namespace platform
