// A frame of the whole app idle on the play view, with a sound playing and a countdown running,
// against the empty frame step of scheduler_bench.cpp (BM_EmptyFrameStep) in the same run.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "catalogue/GunDataController.h"
#include "foundation/GameConstants.h"
#include "foundation/ProcessState.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Ui.h"
#include "play/GamePlaySound.h"
#include "play/GunViewController.h"
#include "shell/BaseCustomUIView.h"

namespace {

using bench::View;

void BM_PlayViewFrameWithSoundAndCountdown(benchmark::State& state) {
  ResetProcessState();
  platform::Runtime runtime(platform::RuntimeOptions{30});
  const bool started = bench::StartToCategoryList(runtime);
  auto* play = View(GameConstants::GUN_VIEW_NAME);
  const auto* sounds =
      ServiceLocator::Instance().Resolve<GunDataController>().GetSoundByType(SoundType::FARTING);
  if (!started || play == nullptr || sounds == nullptr || sounds->empty()) {
    state.SkipWithError("the app did not start to the category list with its catalogue");
    return;
  }
  auto& controller = *play->Object().GetComponent<GunViewController>();
  View(GameConstants::SELECT_MODE_VIEW_NAME)->InstantHide();
  controller.Init(sounds->front(), true);
  play->Show();
  runtime.StepFrames(20);
  // A user cannot have both at once (a choice stops the sound, a tap in a countdown does not play),
  // so the sound is started the way the timer's time-up action starts it, looping so it never ends;
  // the countdown is made long enough to outlast the measurement.
  controller.loopButton->SetIsOn(true);
  controller._timerDropdown->listTimer.back() = 10'000'000;
  controller._timerDropdown->mP_Dropdown->Choose(
      static_cast<int>(controller._timerDropdown->listTimer.size()) - 1);
  controller._soundController->Play();
  runtime.StepFrames(120);  // queues reach their working size
  if (!GamePlaySound::Instance->IsPlaySound() || !controller._timerDropdown->IsCountDown()) {
    state.SkipWithError("no sound playing or no countdown running");
    return;
  }
  for (auto _ : state) runtime.StepFrame();
  if (!GamePlaySound::Instance->IsPlaySound() || !controller._timerDropdown->IsCountDown())
    state.SkipWithError("the sound or the countdown stopped during the measurement");
}
BENCHMARK(BM_PlayViewFrameWithSoundAndCountdown);

}  // namespace
