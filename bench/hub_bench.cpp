// Hub publication to N subscribers against a plain loop over N std::function of the same shape.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/events/MessageHub.h"

namespace {

struct Tick : platform::HubMessage {
  int value = 1;
};

void BM_HubPublish(benchmark::State& state) {
  platform::MessageHub hub;
  long sum = 0;
  // Subscribing happens before the timed loop, so only publication is measured.
  for (int64_t i = 0; i < state.range(0); ++i) hub.Subscribe<Tick>([&sum](const Tick& t) { sum += t.value; });
  const Tick tick;
  for (auto _ : state) {
    hub.Publish(tick);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HubPublish)->Arg(1)->Arg(10)->Arg(100);

// Calls the same handlers straight from a vector, so the difference from BM_HubPublish at the same
// count is what the hub adds. With 100 handlers each iteration adds 100 to the sum.
void BM_FunctionLoopBaseline(benchmark::State& state) {
  std::vector<std::function<void(const Tick&)>> handlers;
  long sum = 0;
  for (int64_t i = 0; i < state.range(0); ++i) handlers.emplace_back([&sum](const Tick& t) { sum += t.value; });
  const Tick tick;
  for (auto _ : state) {
    for (const auto& h : handlers) h(tick);
    // Keeps the additions from being optimized away as unused.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FunctionLoopBaseline)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
