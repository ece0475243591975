// The sound list scrolled from top to bottom and back, again and again, once every row has been made:
// the list, its tiles and their advertisement slots must not reach the heap for it.
#include <gtest/gtest.h>

#include <memory>

#include "AllocationCounter.h"
#include "AssetFolders.h"
#include "bridge/EditorBridge.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ProcessState.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Runtime.h"
#include "platform/data/SaveStore.h"
#include "platform/ui/RecyclingList.h"
#include "player/DataFolders.h"
#include "selection/SelectGunViewController.h"
#include "shell/AppScene.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace {

BaseCustomUIView* View(const std::string& name) {
  return ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(name);
}

class SoundListScrollAllocTest : public ::testing::Test {
 protected:
  SoundListScrollAllocTest() {
    ResetProcessState();
    // A screen short enough that the 7 rows of the 15 sounds of MEME scroll.
    runtime_ = std::make_unique<platform::Runtime>(platform::RuntimeOptions{30, 1080, 1280});
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
    player::UseDataFolders(data_.Path(), {});
    BuildAppStartScene(runtime_->GetScene());
  }
  ~SoundListScrollAllocTest() override {
    runtime_.reset();
    GameSingleton::SetBridgeFactory(nullptr);
    ResetProcessState();
  }

  // Scrolls by `step` every frame for `frames` frames, turning at the ends.
  void Scroll(platform::RecyclingList& list, int frames, float& step) {
    for (int i = 0; i < frames; ++i) {
      const float before = list.ScrollPosition();
      list.ScrollBy(step);
      if (list.ScrollPosition() == before) {
        step = -step;
        list.ScrollBy(step);
        ++turns_;
      }
      runtime_->StepFrame();
    }
  }

  testing_support::TempFolder data_;
  std::unique_ptr<platform::Runtime> runtime_;
  int turns_ = 0;
};

TEST_F(SoundListScrollAllocTest, ScrollingAllocatesNothingOnceEveryRowHasBeenMade) {
  ASSERT_TRUE(runtime_->StepUntil(
      [] {
        const auto* modes = View(GameConstants::SELECT_MODE_VIEW_NAME);
        return modes != nullptr && modes->IsVisible();
      },
      30 * 30));
  View(GameConstants::SELECT_MODE_VIEW_NAME)->InstantHide();
  auto* sounds = View(GameConstants::SELECT_GUN_VIEW_NAME);
  sounds->Object().GetComponent<SelectGunViewController>()->Init(SoundType::MEME);
  sounds->Show();
  ASSERT_TRUE(runtime_->StepUntil([sounds] { return sounds->IsVisible(); }, 30));
  auto& list = *sounds->Object().GetComponentInChildren<platform::RecyclingList>();
  ASSERT_GT(list.ContentHeight(), list.ViewportHeight() + 500.0F) << "the list must scroll";

  float step = 40.0F;
  // A minute of scrolling: every row made, every tile refilled many times, every pooled loader used;
  // then ten seconds standing still, in which the advertisement tiles on screen make their first
  // loads (a loader builds its network loader at its first load, once).
  Scroll(list, 1800, step);
  runtime_->StepFrames(300);
  platform::SaveStore::Flush();

  // The frames themselves may still allocate in steady state (the UI phase, which is being worked on
  // apart, and a timer every ten seconds): ten seconds of frames without scrolling are the baseline.
  const long idleStart = alloc_counting::ThisThreadAllocations();
  runtime_->StepFrames(300);
  const long idle = alloc_counting::ThisThreadAllocations() - idleStart;
  const long scrollStart = alloc_counting::ThisThreadAllocations();
  turns_ = 0;
  Scroll(list, 300, step);
  const long scrolling = alloc_counting::ThisThreadAllocations() - scrollStart;
  EXPECT_EQ(scrolling - idle, 0) << "allocations of 300 scrolling frames beyond 300 idle ones (" << idle
                                 << ")";
  EXPECT_GE(turns_, 10) << "the list went from top to bottom and back again and again";
  EXPECT_LT(list.Object().Children().size(), static_cast<std::size_t>(list.NumberOfCells()))
      << "fewer row views than rows: they were reused";
}

}  // namespace
