// A steady frame loop of waiting sequences must not touch the heap.
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "platform/core/Runtime.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Tasks.h"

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

  const long before = alloc_counting::Allocations();
  const int stepsBefore = steps;
  runtime.StepFrames(300);
  EXPECT_EQ(alloc_counting::Allocations() - before, 0);
  EXPECT_GT(steps - stepsBefore, 1000) << "the pulsing sequences really ran";
}

platform::Task Tick(int* steps) {
  for (;;) {
    ++*steps;
    co_await platform::NextFrame{};
    co_await platform::Delay{0.1};
  }
}

// Looping tasks, and tasks started and cancelled again and again (a list's advertisement tiles do
// so at each refill): once the frame pool holds their size, neither reaches the heap.
TEST(SteadyFrameAllocationTest, LoopingAndRestartedTasksAllocateNothingPerFrame) {
  platform::Runtime runtime;
  auto& runner = platform::TaskRunner::Current();
  int steps = 0;
  for (int i = 0; i < 50; ++i) runner.Start(Tick(&steps));
  platform::OwnedTask restarted;
  const auto frame = [&] {
    restarted = platform::OwnedTask::Start(Tick(&steps));
    runtime.StepFrame();
  };
  for (int i = 0; i < 30; ++i) frame();

  const long before = alloc_counting::Allocations();
  const int stepsBefore = steps;
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_EQ(alloc_counting::Allocations() - before, 0);
  EXPECT_GT(steps - stepsBefore, 1000) << "the tasks really ran";
}

}  // namespace
