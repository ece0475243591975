// A steady frame loop of waiting sequences must not touch the heap.
#include <gtest/gtest.h>

#include <array>

#include "AllocationCounter.h"
#include "platform/core/EngineLog.h"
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

// Two frame sizes: the locals that live across a yield are part of the coroutine's frame.
platform::Sequence Blink(int* steps) {
  ++*steps;
  co_yield platform::kNextFrame;
  ++*steps;
}
platform::Sequence Tally(int* steps) {
  std::array<int, 100> seen{};
  seen[0] = ++*steps;
  co_yield platform::kNextFrame;
  *steps += seen[0] > 0 ? 1 : 0;
}

TEST(SteadyFrameAllocationTest, SequencesStartedAfterOthersEndedAndLogLinesAllocateNothing) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  std::size_t logged = 0;
  const int sink =
      platform::EngineLog::AddSink([&logged](const platform::LogLine& line) { logged += line.text.size(); });
  int steps = 0;
  const auto round = [&] {
    for (int i = 0; i < 20; ++i) {
      scheduler.Run(Blink(&steps));
      scheduler.Run(Tally(&steps));
    }
    runtime.StepFrames(2);
    platform::EngineLog::Info("a line longer than a short string holds, so it needs room");
  };
  round();  // the first frames of each size, the scheduler's slots, the log's buffers

  const long before = alloc_counting::ThisThreadAllocations();
  const int stepsBefore = steps;
  const std::size_t loggedBefore = logged;
  round();
  EXPECT_EQ(alloc_counting::ThisThreadAllocations() - before, 0);
  EXPECT_EQ(steps - stepsBefore, 80);
  EXPECT_EQ(logged - loggedBefore, 57u);
  platform::EngineLog::RemoveSink(sink);
}

TEST(SteadyFrameAllocationTest, WaitingAndPulsingSequencesAllocateNothingPerFrame) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  int steps = 0;
  for (int i = 0; i < 1000; ++i) scheduler.Run(WaitLong());
  for (int i = 0; i < 50; ++i) scheduler.Run(Pulse(&steps));
  scheduler.Run(Pulse(&steps), platform::Segment::SlowUpdate);
  runtime.StepFrames(30);  // queues reach their working size

  const long before = alloc_counting::ThisThreadAllocations();
  const int stepsBefore = steps;
  runtime.StepFrames(300);
  EXPECT_EQ(alloc_counting::ThisThreadAllocations() - before, 0);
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
