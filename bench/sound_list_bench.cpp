// A frame of the whole app on the sound list of the 15 sounds of MEME (seven rows, five of them with
// an advertisement tile), scrolled from top to bottom and back by 40 px a frame, beside the same app
// standing still on it and the empty frame step of scheduler_bench.cpp (BM_EmptyFrameStep).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApp.h"
#include "bridge/EditorBridge.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ProcessState.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RecyclingList.h"
#include "selection/SelectGunViewController.h"
#include "shell/BaseCustomUIView.h"

namespace {

using bench::View;

// The app started on a screen short enough for the list to scroll, on the sound list of MEME; none
// when it did not get there.
platform::RecyclingList* OpenMemeSounds(platform::Runtime& runtime) {
  if (!bench::StartToCategoryList(runtime)) return nullptr;
  View(GameConstants::SELECT_MODE_VIEW_NAME)->InstantHide();
  auto* sounds = View(GameConstants::SELECT_GUN_VIEW_NAME);
  sounds->Object().GetComponent<SelectGunViewController>()->Init(SoundType::MEME);
  sounds->Show();
  if (!runtime.StepUntil([sounds] { return sounds->IsVisible(); }, 30)) return nullptr;
  return sounds->Object().GetComponentInChildren<platform::RecyclingList>();
}

struct AppOnSoundList {
  AppOnSoundList() {
    ResetProcessState();
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
    runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{30, 1080, 1280});
    list = OpenMemeSounds(*runtime);
  }
  ~AppOnSoundList() {
    runtime.reset();
    GameSingleton::SetBridgeFactory(nullptr);
  }
  // One frame of the swipe: 40 px on, turning at either end.
  void ScrollFrame() {
    const float before = list->ScrollPosition();
    list->ScrollBy(step);
    if (list->ScrollPosition() == before) {
      step = -step;
      list->ScrollBy(step);
    }
    runtime->StepFrame();
  }

  std::unique_ptr<platform::Runtime> runtime;
  platform::RecyclingList* list = nullptr;
  float step = 40.0F;
};

void BM_SoundListScrollFrame(benchmark::State& state) {
  AppOnSoundList app;
  if (app.list == nullptr || app.list->ContentHeight() <= app.list->ViewportHeight()) {
    state.SkipWithError("the app did not reach a scrolling sound list");
    return;
  }
  for (int i = 0; i < 600; ++i) app.ScrollFrame();  // every row made, pools at their working sizes
  for (auto _ : state) app.ScrollFrame();
}
BENCHMARK(BM_SoundListScrollFrame);

void BM_SoundListIdleFrame(benchmark::State& state) {
  AppOnSoundList app;
  if (app.list == nullptr) {
    state.SkipWithError("the app did not reach the sound list");
    return;
  }
  app.runtime->StepFrames(600);
  for (auto _ : state) app.runtime->StepFrame();
}
BENCHMARK(BM_SoundListIdleFrame);

}  // namespace
