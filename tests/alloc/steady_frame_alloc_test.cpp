// A steady frame loop of waiting sequences must not touch the heap. This program replaces the global
// allocation functions to count calls, so it is a test suite of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Runtime.h"
#include "platform/core/SequenceScheduler.h"

namespace {
std::atomic<long> g_allocations{0};
}

// These are the replacement allocation functions themselves, so pairing them with malloc and free
// is the point, not a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

platform::Sequence WaitLong() { co_yield 1.0e9; }

platform::Sequence Pulse(int* steps) {
  for (;;) {
    ++*steps;
    co_yield platform::kNextFrame;
    co_yield 0.1;
  }
}

TEST(SteadyFrameAllocationTest, WaitingAndPulsingSequencesAllocateNothingPerFrame) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  int steps = 0;
  for (int i = 0; i < 1000; ++i) scheduler.Run(WaitLong());
  for (int i = 0; i < 50; ++i) scheduler.Run(Pulse(&steps));
  scheduler.Run(Pulse(&steps), platform::Segment::SlowUpdate);
  runtime.StepFrames(30);  // queues reach their working size

  const long before = g_allocations.load();
  const int stepsBefore = steps;
  runtime.StepFrames(300);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(steps - stepsBefore, 1000) << "the pulsing sequences really ran";
}

}  // namespace
