#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayViewFixture.h"
#include "platform/data/ObjectPool.h"
#include "platform/ui/BackKey.h"
#include "shell/PopupStackRegistry.h"

using Texts = std::vector<std::string>;

namespace {

class PlayViewTest : public testing_support::PlayViewFixture {
 protected:
  void OnProcessStarted() override {
    platform::UiSystem::Get().SetObserver(
        [this](platform::UiEventKind kind, const platform::ViewContainer& c) {
          if (kind == platform::UiEventKind::Show && c.Object().Name() == GameConstants::POPUP_RATE_NAME)
            rateShows.push_back(platform::Runtime::Current().Frame());
        });
  }
  static std::string F(std::int64_t frame, const std::string& what) {
    return "f" + std::to_string(frame) + " " + what;
  }
  // The live, active objects of that name.
  int Shown(const std::string& name) {
    int count = 0;
    for (const auto& object : Rt().GetScene().Objects())
      if (object && !object->IsPendingDestroy() && object->Name() == name && object->ActiveInHierarchy())
        ++count;
    return count;
  }
  int Items() {
    int count = 0;
    for (const auto& object : Rt().GetScene().Objects())
      if (object && !object->IsPendingDestroy() && object->GetComponent<SoundController>() != nullptr)
        ++count;
    return count;
  }
  void PressBackKey() {
    Frames(kShowFrames60);
    ASSERT_TRUE(platform::BackKey::Press());
    Frames(kShowFrames30);
  }
  std::vector<std::int64_t> rateShows;
};

TEST_F(PlayViewTest, OpeningASoundNamesItReportsItAndMarksItUsed) {
  const auto sound = Sound(SoundType::FARTING, 2);
  Controller().Init(sound, true);
  auto* name = Controller().soundName->Object().GetComponent<platform::LocalizedText>();
  EXPECT_EQ(name->Term(), "key_sound_name_FARTING_2");
  EXPECT_EQ(bridge_->events, Texts{R"(use_gun {"name":"2"})"});
  EXPECT_EQ(Items(), 1);
  EXPECT_EQ(Item()->Object().Parent(), nullptr) << "the item is made at the scene root";
  EXPECT_FALSE(Store().IsGunUsed(SoundType::FARTING, 2)) << "marked off the main thread, later";
  PlayView().Show();
  Frames(3);
  EXPECT_TRUE(Store().IsGunUsed(SoundType::FARTING, 2));
  EXPECT_NE(disk->Raw("savegame.data").value_or("").find(R"("2":true)"), std::string::npos);
  Frames(kShowFrames30);
  EXPECT_EQ(bridge_->events, (Texts{R"(use_gun {"name":"2"})", R"(open_scene {"name":"GunView"})"}));
}

// Visible: 60 frames a second, the first entry's advertisement switches, the rectangle one frame
// later; leaving: the rectangle goes the frame after the hide begins, and 30 frames a second.
TEST_F(PlayViewTest, TheViewRunsAtSixtyFramesASecondAndPlacesItsAdvertisements) {
  EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
  Controller().Init(Sound(SoundType::FARTING, 1), true);
  PlayView().Show();
  Frames(kShowFrames30);
  const std::int64_t visible = Rt().Frame();
  ASSERT_TRUE(PlayView().IsVisible());
  EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
  EXPECT_THAT(log.Texts(), testing::Contains("<color=#00ff00>OnViewVisible</color>"));
  Frames(1);
  EXPECT_DOUBLE_EQ(Rt().DeltaTime(), 1.0 / 60);
  EXPECT_TRUE(Settings().IsFirstIntoGamePlay());
  BackButton();
  const std::int64_t left = visible + 1;
  EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
  EXPECT_DOUBLE_EQ(Rt().DeltaTime(), 1.0 / 30);
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_EQ(Calls({"EnableInterAds", "EnableResumeAds", "HideRECTAds", "ShowRECTAds"}),
            (Texts{F(visible, "EnableInterAds"), F(visible, "EnableResumeAds"), F(visible + 1, "HideRECTAds"),
                   F(visible + 1, "ShowRECTAds(3)"), F(left + 1, "HideRECTAds"),
                   // the sound list's own rectangle, a frame after it is visible again
                   F(left + kShowFrames30 + 1, "HideRECTAds"), F(left + kShowFrames30 + 1, "ShowRECTAds(3)"),
                   F(Rt().Frame(), "HideRECTAds"), F(Rt().Frame(), "ShowRECTAds(3)")}))
      << "the second entry enables nothing";
  Relaunch();
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_EQ(Calls({"EnableInterAds", "EnableResumeAds", "HideRECTAds", "ShowRECTAds"}),
            (Texts{F(Rt().Frame(), "HideRECTAds"), F(Rt().Frame(), "ShowRECTAds(3)")}))
      << "nor does a later launch's first";
}

// The first on-screen back of a process only arms the prompt; a later one opens "RatePopup" if the
// install never opened it; the back key neither opens it nor arms it.
TEST_F(PlayViewTest, TheRatingPromptOpensOnTheSecondBackButtonOncePerInstall) {
  Open(Sound(SoundType::FARTING, 1));
  PressBackKey();
  EXPECT_EQ(PlayView().State(), platform::VisibilityState::Hidden) << "the back key leaves the view";
  EXPECT_TRUE(SoundList().IsShowing() || SoundList().IsVisible());
  Open(Sound(SoundType::FARTING, 1));
  BackButton();
  EXPECT_TRUE(rateShows.empty()) << "the first on-screen back arms";
  EXPECT_TRUE(SoundList().IsVisible());
  Open(Sound(SoundType::FARTING, 1));
  PressBackKey();
  EXPECT_TRUE(rateShows.empty());
  Open(Sound(SoundType::FARTING, 1));
  BackButton();
  EXPECT_EQ(rateShows.size(), 1u);
  EXPECT_TRUE(Settings().IsShowRatingPopup());
  EXPECT_NE(disk->Raw("setting.data").value_or("").find(R"("isShowRatePopup":true)"), std::string::npos);
  EXPECT_EQ(PopupStackRegistry::GetStack("None").Count(), 1u);
  PopupStackRegistry::HideAllPopupOfStack("None");
  Frames(kShowFrames30);
  Open(Sound(SoundType::FARTING, 1));
  BackButton();
  EXPECT_EQ(rateShows.size(), 1u) << "once per install";

  Relaunch();
  for (int i = 0; i < 3; ++i) {
    Open(Sound(SoundType::FARTING, 1));
    BackButton();
  }
  EXPECT_EQ(rateShows.size(), 1u) << "also in later runs";
}

// The hand tutorial shows at the install's first opening and never again, tapped or not; the tap
// guide shows at each sound's first opening, goes with the first tap that plays, and not again.
TEST_F(PlayViewTest, TutorialsShowOnceAndGoWithTheFirstTap) {
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_EQ(Shown("Hand"), 1);
  EXPECT_EQ(Shown("TapToShoot"), 1);
  EXPECT_EQ(Controller()._guildTextObject->Parent()->Name(), "UIPopup");
  EXPECT_TRUE(Settings().IsPlayTut()) << "saved at once";
  BackButton();
  EXPECT_EQ(Shown("Hand") + Shown("TapToShoot"), 0) << "leaving takes both down";

  Open(Sound(SoundType::FARTING, 2));
  EXPECT_EQ(Shown("Hand"), 0) << "never again, although never tapped";
  EXPECT_EQ(Shown("TapToShoot"), 1) << "another sound's first opening";
  Tap();
  EXPECT_EQ(Shown("TapToShoot"), 0);
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::PREFAB_TAP_TO_SHOOT), 1u);
  BackButton();
  Open(Sound(SoundType::FARTING, 2));
  Frames(1);
  EXPECT_EQ(Shown("TapToShoot"), 0) << "a used sound has no guide";
  BackButton();
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_EQ(Shown("TapToShoot"), 0) << "opened once, even untapped, it counts as used";
  Relaunch();
  Open(Sound(SoundType::GUN, 1));
  EXPECT_EQ(Shown("Hand"), 0);
  EXPECT_EQ(Shown("TapToShoot"), 1);
}

// A guide whose asset arrives after the first tap, after the view was left or after another opening
// is not shown (the guide arrives the frame after the opening).
TEST_F(PlayViewTest, ALateTapGuideIsNotShown) {
  int id = 1;
  struct Case {
    const char* name;
    std::function<void()> before;
    int guides;  // shown once the view is visible
  };
  const std::vector<Case> cases = {
      {"a tap before it arrives", [this] { Tap(); }, 0},
      {"the view left before it arrives", [] { PlayView().InstantHide(); }, 0},
      {"another sound opened before it arrives",
       [&id] { Controller().Init(testing_support::MakeSound(SoundType::HORROR, id++, 1.0), true); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller().Init(testing_support::MakeSound(SoundType::HORROR, id++, 1.0), true);
    PlayView().Show();
    ASSERT_TRUE(Controller()._isShowGuild_Tap);
    c.before();
    Frames(kShowFrames30 + 1);
    EXPECT_EQ(Shown("TapToShoot"), c.guides) << "only the current opening's guide";
    if (PlayView().IsVisible()) BackButton();
    EXPECT_EQ(Shown("TapToShoot"), 0) << "nothing left on screen";
    Frames(kShowFrames30);
  }
}

// A second Init before the view was disabled takes the earlier item down, and disabling destroys an
// item even without a sound player.
TEST_F(PlayViewTest, OnlyTheLatestPlayItemLives) {
  Controller().Init(Sound(SoundType::FARTING, 1), true);
  platform::SceneObject* earlier = Controller().objTemp.Get();
  Controller().Init(Sound(SoundType::FARTING, 2), true);
  EXPECT_FALSE(earlier->ActiveSelf()) << "the earlier item stops at once";
  EXPECT_EQ(platform::ObjectPool::PooledCount("Anims/FARTING/FARTING 1"), 1u);
  Frames(1);
  EXPECT_EQ(Items(), 1);

  Controller()._gunPrefab = [](platform::SceneObject& root) { root.SetName("Broken item"); };
  Controller().Init(Sound(SoundType::GUN, 1), true);
  EXPECT_EQ(log.Texts().back(), "Prefab of GUN 1 error!");
  EXPECT_EQ(bridge_->events, (Texts{R"(use_gun {"name":"1"})", R"(use_gun {"name":"2"})"}))
      << "nothing more is reported for a broken item";
  PlayView().Show();
  Frames(kShowFrames30 + 1);
  Tap();
  EXPECT_TRUE(audio.empty()) << "a tap does nothing";
  BackButton();
  EXPECT_EQ(Shown("Broken item"), 0);
  EXPECT_EQ(Items(), 0);
}

TEST_F(PlayViewTest, TheNoticeShowsForAsmrOnly) {
  Controller().Init(Sound(SoundType::ASMR, 1), true);
  EXPECT_TRUE(Controller().notiText->Object().ActiveSelf());
  Controller().Init(Sound(SoundType::GUN, 1), true);
  EXPECT_FALSE(Controller().notiText->Object().ActiveSelf());
}

// The loop toggle is off again at every visit; the hide-UI toggle keeps its state across visits.
TEST_F(PlayViewTest, LoopIsResetAtEachVisitAndHiddenUiStaysHidden) {
  Open(Sound(SoundType::FARTING, 1));
  Controller().loopButton->Click();
  Controller().hideUiButton->Click();
  EXPECT_TRUE(Source().loop);
  EXPECT_FALSE(Controller().allGameUi->ActiveSelf());
  EXPECT_FALSE(Controller().bulletUi->ActiveSelf());
  EXPECT_EQ(log.Texts().back(), "Hide UI!");
  ASSERT_TRUE(Controller().hideUiButton->Object().ActiveInHierarchy()) << "the switch itself stays";
  PressBackKey();
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_FALSE(Controller().loopButton->IsOn());
  EXPECT_FALSE(Source().loop);
  EXPECT_FALSE(Controller().hideUiButton->IsOn());
  EXPECT_FALSE(Controller().allGameUi->ActiveSelf());
  Controller().hideUiButton->Click();
  EXPECT_TRUE(Controller().allGameUi->ActiveSelf());
  EXPECT_TRUE(Controller().bulletUi->ActiveSelf());
}

// The camera-permission answers are listened to only while the view is in use; every visit starts
// with the camera toggle off.
TEST_F(PlayViewTest, CameraMessagesAreHeardOnlyDuringAVisit) {
  auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
  EXPECT_EQ(hub.SubscriberCount<CameraPermissionGrantedEvent>(), 0u);
  Controller().showCamToggle->SetInitialState(true);
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_FALSE(Controller().showCamToggle->IsOn());
  EXPECT_EQ(hub.SubscriberCount<CameraPermissionGrantedEvent>(), 1u);
  EXPECT_EQ(hub.SubscriberCount<CameraPermissionDeniedEvent>(), 1u);
  BackButton();
  EXPECT_EQ(hub.SubscriberCount<CameraPermissionGrantedEvent>(), 0u);
  EXPECT_EQ(hub.SubscriberCount<CameraPermissionDeniedEvent>(), 0u);
}

}  // namespace
