// A frame of the whole app on the sound list of the 15 sounds of MEME (seven rows, five of them with
// an advertisement tile), scrolled from top to bottom and back by 40 px a frame, beside the same app
// standing still on it and the empty frame step of scheduler_bench.cpp (BM_EmptyFrameStep). The same
// scroll over MEME grown to 1,500 sounds (500 rows) shows whether a frame's cost follows the rows on
// screen or the length of the list, and so does going back to each list from the play view.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApp.h"
#include "bridge/EditorBridge.h"
#include "catalogue/GunDataController.h"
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

constexpr std::size_t kLongListSounds = 1500;

// Grows the catalogue's MEME list to `count` sounds with copies of its own, numbered on.
void GrowMemeSounds(std::size_t count) {
  SoundDatabase::List* meme =
      ServiceLocator::Instance().Resolve<GunDataController>().GetSoundByType(SoundType::MEME);
  if (meme == nullptr || meme->empty()) return;
  const std::size_t bundled = meme->size();
  for (std::size_t i = bundled; i < count; ++i) {
    auto sound = std::make_shared<SoundConfig>(*(*meme)[i % bundled]);
    sound->id = static_cast<int>(i) + 1;
    meme->push_back(std::move(sound));
  }
}

// The app started on a screen short enough for the list to scroll, on the sound list of MEME (with
// `soundCount` sounds when that is more than the bundled ones); none when it did not get there.
platform::RecyclingList* OpenMemeSounds(platform::Runtime& runtime, std::size_t soundCount) {
  if (!bench::StartToCategoryList(runtime)) return nullptr;
  GrowMemeSounds(soundCount);
  View(GameConstants::SELECT_MODE_VIEW_NAME)->InstantHide();
  auto* sounds = View(GameConstants::SELECT_GUN_VIEW_NAME);
  sounds->Object().GetComponent<SelectGunViewController>()->Init(SoundType::MEME);
  sounds->Show();
  if (!runtime.StepUntil([sounds] { return sounds->IsVisible(); }, 30)) return nullptr;
  return sounds->Object().GetComponentInChildren<platform::RecyclingList>();
}

struct AppOnSoundList {
  explicit AppOnSoundList(std::size_t sounds = 0) {
    ResetProcessState();
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
    runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{30, 1080, 1280});
    list = OpenMemeSounds(*runtime, sounds);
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

void ScrollFrames(benchmark::State& state, std::size_t sounds) {
  AppOnSoundList app(sounds);
  if (app.list == nullptr || app.list->ContentHeight() <= app.list->ViewportHeight()) {
    state.SkipWithError("the app did not reach a scrolling sound list");
    return;
  }
  for (int i = 0; i < 600; ++i) app.ScrollFrame();  // every row made, pools at their working sizes
  for (auto _ : state) app.ScrollFrame();
  state.counters["rows"] = static_cast<double>(app.list->NumberOfCells());
}

void BM_SoundListScrollFrame(benchmark::State& state) { ScrollFrames(state, 0); }
BENCHMARK(BM_SoundListScrollFrame);

void BM_LongSoundListScrollFrame(benchmark::State& state) { ScrollFrames(state, kLongListSounds); }
BENCHMARK(BM_LongSoundListScrollFrame);

// The sound list hidden and shown again, as going back to it from the play view does: the list shows
// again and reloads, up to the end of the frame in which it is visible.
void ReenterFrames(benchmark::State& state, std::size_t sounds) {
  AppOnSoundList app(sounds);
  auto* list = View(GameConstants::SELECT_GUN_VIEW_NAME);
  if (app.list == nullptr) {
    state.SkipWithError("the app did not reach the sound list");
    return;
  }
  for (auto _ : state) {
    list->InstantHide();
    list->Show();
    if (!app.runtime->StepUntil([list] { return list->IsVisible(); }, 30)) {
      state.SkipWithError("the sound list did not show again");
      return;
    }
  }
}

void BM_SoundListReentry(benchmark::State& state) { ReenterFrames(state, 0); }
BENCHMARK(BM_SoundListReentry);

void BM_LongSoundListReentry(benchmark::State& state) { ReenterFrames(state, kLongListSounds); }
BENCHMARK(BM_LongSoundListReentry);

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
