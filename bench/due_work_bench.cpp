// An idle frame step with many deliveries waiting for later frames, beside one with none waiting: the
// waiting work must cost nothing until it is due.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/device/Android.h"
#include "platform/events/FrameTimer.h"

namespace {

constexpr int kFarAway = 1 << 30;  // frames: never due while the benchmark runs

void BM_IdleFrameWithWaitingAndroidDeliveries(benchmark::State& state) {
  platform::Runtime runtime;
  auto& side = runtime.Facility<platform::AndroidSide>();
  for (int64_t i = 0; i < state.range(0); ++i) side.DeliverAfterFrames(kFarAway, "Nobody", "OnNothing");
  for (auto _ : state) runtime.StepFrame();
}
BENCHMARK(BM_IdleFrameWithWaitingAndroidDeliveries)->Arg(0)->Arg(10000);

void BM_IdleFrameWithWaitingFrameTimers(benchmark::State& state) {
  platform::Runtime runtime;
  std::vector<platform::Disposable> timers;
  for (int64_t i = 0; i < state.range(0); ++i) timers.push_back(platform::FrameTimer::After(kFarAway, [] {}));
  // With no timer asked for, the timers' frame work would not exist at all: made here, the run with
  // none waiting steps the same work as the other, so the two differ only by the waiting timers.
  runtime.Facility<platform::FrameTimer>();
  for (auto _ : state) runtime.StepFrame();
}
BENCHMARK(BM_IdleFrameWithWaitingFrameTimers)->Arg(0)->Arg(10000);

}  // namespace
