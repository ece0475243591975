// A frame of the whole app idle on the category list, as the player runs it from its start scene, to
// read beside the empty frame step of scheduler_bench.cpp. The banner's reload every ten seconds is
// part of idling, so it is in the mean.
#include <benchmark/benchmark.h>

#include <ostream>

#include "ScratchFolder.h"
#include "platform/core/Runtime.h"
#include "player/DesktopPlayer.h"

namespace {

void BM_AppIdleFrameOnCategoryList(benchmark::State& state) {
  const bench::ScratchFolder data;
  std::ostream discard(nullptr);  // the trace goes nowhere; an idle frame writes none but the reload's
  player::SessionSettings settings;
  settings.data = data.Path();
  player::PlayerSession session(settings, discard);
  if (session.Runner().RunLine("until visible SelectModeView") != player::ScriptRunner::Outcome::Continue) {
    state.SkipWithError("the category list did not show");
    return;
  }
  auto& runtime = session.GetRuntime();
  runtime.StepFrames(400);  // past the first banner reload: buffers and pools at their working size
  for (auto _ : state) runtime.StepFrame();
}
BENCHMARK(BM_AppIdleFrameOnCategoryList);

}  // namespace
