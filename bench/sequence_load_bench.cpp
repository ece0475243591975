// Frame steps with many running sequences of which a share comes due every frame and yields again,
// as timers and pollers do, against the empty frame step of scheduler_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/Runtime.h"
#include "platform/core/SequenceScheduler.h"

namespace {

constexpr double kFrame = 1.0 / 30;

// Waits `period` again and again after a first wait of `offset`, counting its resumptions.
platform::Sequence Cycle(double period, double offset, std::int64_t* resumed) {
  co_yield offset;
  for (;;) {
    ++*resumed;
    co_yield period;
  }
}

// Periods from one frame to three seconds, spread over the sequences, and phases spread within each
// period, so that every frame a steady share (about one in eighteen) comes due.
void BM_FrameStepWithSequencesComingDue(benchmark::State& state) {
  platform::Runtime runtime;
  auto& scheduler = platform::SequenceScheduler::Global();
  std::int64_t resumed = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const auto frames = static_cast<double>(1 + i % 90);
    const auto phase = static_cast<double>((i * 7) % (1 + i % 90));
    scheduler.Run(Cycle(frames * kFrame, phase * kFrame, &resumed));
  }
  runtime.StepFrames(90);  // every sequence past its first wait
  resumed = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    runtime.StepFrame();
    ++frames;
  }
  state.counters["resumed/frame"] = static_cast<double>(resumed) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameStepWithSequencesComingDue)->Arg(100)->Arg(10000);

}  // namespace
