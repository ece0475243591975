// Frame steps with many waiting sequences against an empty frame step, and the cost of a sequence's
// whole life.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/core/SequenceScheduler.h"

namespace {

// A billion seconds is more than 31 years, so these sequences never come due while frames are
// stepped.
platform::Sequence WaitLong() { co_yield 1.0e9; }
platform::Sequence EndAtOnce() { co_return; }
platform::Sequence OneFrame() { co_yield platform::kNextFrame; }

void BM_EmptyFrameStep(benchmark::State& state) {
  platform::Runtime runtime;
  platform::SequenceScheduler::Global();
  for (auto _ : state) runtime.StepFrame();
}
BENCHMARK(BM_EmptyFrameStep);

// The sequences are started outside the timed loop, so the difference from BM_EmptyFrameStep is
// the cost of holding 100 or 10000 of them that have nothing to do.
void BM_FrameStepWithWaitingSequences(benchmark::State& state) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  for (int64_t i = 0; i < state.range(0); ++i) scheduler.Run(WaitLong());
  for (auto _ : state) runtime.StepFrame();
}
BENCHMARK(BM_FrameStepWithWaitingSequences)->Arg(100)->Arg(10000);

// The sequence never yields and no frame is stepped, so the time is that of creating it and
// handing it to Run.
void BM_StartAndFinishSequence(benchmark::State& state) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  for (auto _ : state) benchmark::DoNotOptimize(scheduler.Run(EndAtOnce()));
}
BENCHMARK(BM_StartAndFinishSequence);

// Each iteration includes a whole frame step; take off BM_EmptyFrameStep to get the sequence's own
// share.
void BM_SequenceResumedNextFrame(benchmark::State& state) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  for (auto _ : state) {
    scheduler.Run(OneFrame());
    runtime.StepFrame();
  }
}
BENCHMARK(BM_SequenceResumedNextFrame);

}  // namespace
