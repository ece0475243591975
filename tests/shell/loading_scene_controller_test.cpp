/*
 * Plays the loading effect frame by frame on a small scene and checks the frames in which the bar
 * moves, the loading view hides and the mode list shows. The fixture wires the controller to its
 * views and the bar, then records the frame of each hide and show in two lists that the tests
 * compare with expected values. One test hides early and one destroys the controller midway, to
 * pin down how the effect ends in each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RootFixture.h"
#include "foundation/GameSingleton.h"
#include "shell/LoadingSceneController.h"

using Scipts::LoadingScene::LoadingSceneController;

namespace {

class LoadingSceneControllerTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    CreateRoot();
    // Editor data is set while the objects are built, before their creation step runs.
    Rt().GetScene().Instantiate([this](platform::SceneObject& root) {
      loading = &root.AddComponent<platform::ViewContainer>();
      // It must start visible, because hiding a hidden view does nothing and no hide frame would
      // then be recorded.
      loading->startHidden = false;
      bar = &root.AddComponent<platform::ProgressBar>();
      auto& modesObject = root.GetScene().CreateObject("Modes");
      modes = &modesObject.AddComponent<platform::ViewContainer>();
      controller = &root.AddComponent<LoadingSceneController>();
      controller->firstViewContainer = loading;
      controller->selectModeView = modes;
      controller->loadingProgressor = bar;
    });
    loading->onHideBegin.AddListener([this] { hideFrames.push_back(Rt().Frame()); });
    modes->onShowBegin.AddListener([this] { showFrames.push_back(Rt().Frame()); });
  }

  platform::ViewContainer* loading = nullptr;
  platform::ViewContainer* modes = nullptr;
  platform::ProgressBar* bar = nullptr;
  LoadingSceneController* controller = nullptr;
  std::vector<std::int64_t> hideFrames, showFrames;
};

TEST_F(LoadingSceneControllerTest, ThreeTimedStepsToFullThenTheCategoryListShows) {
  Frames(1);  // first frame: 0.19 at once
  EXPECT_EQ(bar->Targets(), (std::vector<float>{0.19f}));
  // Waits of 1.1, 1.8 and 2.8 s from frame 1 at 30 frames a second: frames 34, 88 and 172.
  Frames(33);
  EXPECT_EQ(bar->Targets(), (std::vector<float>{0.19f, 0.39f}));
  Frames(54);
  EXPECT_EQ(bar->Targets(), (std::vector<float>{0.19f, 0.39f, 0.59f}));
  // Stops at frame 171, one short of the last step, so the single frame after it proves that the
  // hide is not early.
  Frames(83);
  EXPECT_TRUE(hideFrames.empty());
  Frames(1);
  EXPECT_EQ(bar->Targets(), (std::vector<float>{0.19f, 0.39f, 0.59f, 1.0f}));
  EXPECT_EQ(hideFrames, (std::vector<std::int64_t>{172}));
  EXPECT_EQ(showFrames, (std::vector<std::int64_t>{172})) << "the category list shows as the hide begins";
}

TEST_F(LoadingSceneControllerTest, AnEarlyHideShowsTheCategoryListAtOnceAndTheEffectStillEnds) {
  Frames(2);
  controller->HideFirstLoading();
  EXPECT_EQ(showFrames, (std::vector<std::int64_t>{2}));
  // Runs to frame 202, past the effect's own end at 172, which then meets a view that is already
  // hidden.
  Frames(200);
  EXPECT_EQ(bar->Targets().back(), 1.0f);
  EXPECT_EQ(hideFrames, (std::vector<std::int64_t>{2})) << "hiding a hidden view again does nothing";
  EXPECT_EQ(showFrames.size(), 1u);
}

TEST_F(LoadingSceneControllerTest, ItsEffectEndsWithItAndTheSharedSchedulerGoesOn) {
  // Frame 40 lies between the steps at 34 and 88, so the effect is still waiting when its object
  // is destroyed.
  Frames(40);
  platform::SequenceScheduler& timing = *GameSingleton::Instance().GameTiming();
  ASSERT_EQ(timing.RunningCount(), 1u);
  Rt().GetScene().Destroy(controller->Object());  // the bar and the views go with it
  Frames(1);
  EXPECT_EQ(timing.RunningCount(), 0u);
  Frames(200);
  EXPECT_TRUE(hideFrames.empty());
}

}  // namespace
