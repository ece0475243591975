#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeBridge.h"
#include "NotificationOutput.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "ads/AnalyticHelper.h"
#include "ads/AndroidNotificationHelper.h"
#include "ads/NativeSlotPrefab.h"
#include "foundation/CustomRandom.h"
#include "foundation/DLog.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Transform.h"
#include "platform/device/MobileAds.h"
#include "platform/events/MessageHub.h"

using testing_support::FakeBridge;

namespace {

// Writes each call into a shared journal, tagged with the view's name, so a test can check the
// order of calls across several views. The journal is borrowed, not owned.
class RecordingNativeView : public AdsNativeView {
 public:
  RecordingNativeView(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}
  void Init() override { Note("Init"); }
  void SetActive(bool isActive) override { Note(isActive ? "SetActive(true)" : "SetActive(false)"); }
  bool TryToShowAds() override {
    Note("TryToShowAds");
    return true;
  }

 protected:
  // These hooks note that the scene object was switched on or off, which the journal keeps apart
  // from calls to SetActive on the view.
  void OnEnabled() override { Note("object on"); }
  void OnDisabled() override { Note("object off"); }

 private:
  void Note(const std::string& what) { journal_->push_back(tag_ + " " + what); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

class GameSingletonTest : public testing_support::RootFixture {
 protected:
  GameSingleton& MakeRoot() { return CreateRoot(); }
};

TEST_F(GameSingletonTest, CreationLogsRegistersAndCachesTheScreen) {
  // Switched off first, so that finding it on afterwards proves that creating the root set it.
  DLog::enableLogInfo = false;
  GameSingleton& root = MakeRoot();
  // The notification service's own lines are filtered out, since the comparison is for the exact
  // list.
  EXPECT_EQ(testing_support::WithoutNotificationService(log.Tagged()),
            (std::vector<std::string>{"log Hahahha InitServices 11111111", "log Hahahha InitServices"}));
  EXPECT_TRUE(DLog::enableLogInfo) << "switches follow SHOW_LOG";
  EXPECT_NE(bridge_, nullptr);
  EXPECT_EQ(&root.NativeBridge(), bridge_);
  EXPECT_NO_THROW(ServiceLocator::Instance().Resolve<platform::MessageHub>());
  EXPECT_NO_THROW(ServiceLocator::Instance().Resolve<IRandomService>());
  EXPECT_NO_THROW(ServiceLocator::Instance().Resolve<AnalyticHelper>());
  EXPECT_NO_THROW(ServiceLocator::Instance().Resolve<AndroidNotificationHelper>());
  // The generator is registered under its interface only, so asking for the concrete type throws.
  EXPECT_THROW(ServiceLocator::Instance().Resolve<CustomRandom>(), std::invalid_argument);
  EXPECT_NE(root.GameTiming(), nullptr);
  EXPECT_EQ(&GameSingleton::Instance(), &root);
  EXPECT_TRUE(root.Object().IsKeptAcrossScenes());

  EXPECT_EQ(root.ScreenWidth(), 1080);
  EXPECT_EQ(root.ScreenHeight(), 2340);
  // Exact float comparison works because both sides are the same single-precision division, about
  // 0.46; after the rotation a fresh value would be about 2.17.
  EXPECT_EQ(root.ScreenRatio(), 1080.0f / 2340.0f);
  Rt().SetScreenSize(2340, 1080);  // a later rotation does not refresh the cache
  EXPECT_EQ(root.ScreenRatio(), 1080.0f / 2340.0f);
}

TEST_F(GameSingletonTest, DuplicateRootOnlyDestroysItsOwnObject) {
  GameSingleton& first = MakeRoot();
  FakeBridge* firstBridge = bridge_;
  log.Clear();
  // Cleared so that a bridge built by the duplicate would show up here.
  bridge_ = nullptr;
  // The Ref turns false once its object is destroyed, so it can be tested after the frame has
  // passed.
  platform::Ref<platform::SceneObject> duplicate = &Rt().GetScene().CreateObject("dup");
  duplicate->AddComponent<GameSingleton>();
  EXPECT_TRUE(log.Lines().empty()) << "a duplicate logs nothing and builds nothing";
  EXPECT_EQ(bridge_, nullptr);
  EXPECT_TRUE(duplicate) << "destroyed at the end of the frame";
  Frames(1);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(&GameSingleton::Instance(), &first);
  EXPECT_EQ(&first.NativeBridge(), firstBridge);
}

TEST_F(GameSingletonTest, CollapsibleCoolDown) {
  GameSingleton& root = MakeRoot();
  bridge_->remoteInts["collaps_interval"] = 2;

  // Reset before any start: length 0, set now and cleared at the next update.
  root.ResetCollapsibleInterval();
  EXPECT_TRUE(root.IsShowCollapsibleInterval);
  Frames(1);
  EXPECT_FALSE(root.IsShowCollapsibleInterval);

  root.IsShowCollapsibleIntervalF();
  EXPECT_EQ(bridge_->reads, (std::vector<std::string>{"collaps_interval"}));
  EXPECT_FALSE(root.IsShowCollapsibleInterval) << "the placement service sets the flag, not this call";
  root.IsShowCollapsibleInterval = true;
  // With the flag set, the call returns before the remote read, so the running timer keeps its end
  // time.
  root.IsShowCollapsibleIntervalF();  // running: reads nothing, starts nothing
  EXPECT_EQ(bridge_->reads.size(), 1u);
  Frames(59);  // started in frame 1 at t=1/30: ends at the first update at or after 2 s later
  EXPECT_TRUE(root.IsShowCollapsibleInterval);
  Frames(1);
  EXPECT_FALSE(root.IsShowCollapsibleInterval);

  // Reset restarts with the remembered length and does not read the remote value again.
  root.ResetCollapsibleInterval();
  // The reset came in frame 61 and the length is still 2 s, so the flag holds through frame 120
  // and clears in frame 121.
  Frames(59);
  EXPECT_TRUE(root.IsShowCollapsibleInterval);
  Frames(1);
  EXPECT_FALSE(root.IsShowCollapsibleInterval);
  EXPECT_EQ(bridge_->reads.size(), 1u);
}

// The cool-down's end writes into the root, so a destroyed root must leave no sequence behind.
TEST_F(GameSingletonTest, DestroyingTheRootEndsItsCoolDown) {
  GameSingleton& root = MakeRoot();
  bridge_->remoteInts["collaps_interval"] = 1;
  auto& scheduler = platform::SequenceScheduler::Global();
  // Other sequences may already be running, so the test compares against this count rather than
  // zero.
  const std::size_t before = scheduler.RunningCount();
  root.IsShowCollapsibleIntervalF();
  ASSERT_EQ(scheduler.RunningCount(), before + 1);
  Rt().GetScene().Destroy(root.Object());
  Frames(1);
  EXPECT_EQ(scheduler.RunningCount(), before);
  // No expectation follows: the frames are there to reach the moment when a leftover sequence
  // would write into the destroyed root.
  Frames(60);  // past the cool-down's end
}

TEST_F(GameSingletonTest, ARepeatedStartReplacesTheCoolDownTimer) {
  GameSingleton& root = MakeRoot();
  bridge_->remoteInts["collaps_interval"] = 2;
  root.IsShowCollapsibleIntervalF();  // frame 0: would end at 2 s
  Frames(30);
  root.IsShowCollapsibleIntervalF();  // frame 30, flag still clear: the timer restarts, ends at 3 s
  // Set by hand only after the second start; set before it, the call would take the cool-down as
  // running and leave the first timer in place.
  root.IsShowCollapsibleInterval = true;
  Frames(59);  // 2.97 s: the first timer, had it survived, would have cleared the flag at 2 s
  EXPECT_TRUE(root.IsShowCollapsibleInterval);
  Frames(1);
  EXPECT_FALSE(root.IsShowCollapsibleInterval);
}

TEST_F(GameSingletonTest, NativeViewStackKeepsOnlyTheTopActive) {
  GameSingleton& root = MakeRoot();
  std::vector<std::string> journal;
  auto& scene = Rt().GetScene();
  auto& a = scene.CreateObject("A").AddComponent<RecordingNativeView>(&journal, "A");
  auto& b = scene.CreateObject("B").AddComponent<RecordingNativeView>(&journal, "B");
  journal.clear();

  root.AddAdsNativeView(&a);
  root.AddAdsNativeView(&b);
  EXPECT_FALSE(a.Object().ActiveSelf());
  EXPECT_TRUE(b.Object().ActiveSelf());
  journal.clear();

  root.RemoveAdsNativeView(&b);
  EXPECT_EQ(journal, (std::vector<std::string>{"B object off", "A object on", "A Init", "A SetActive(true)",
                                               "A TryToShowAds"}));
  journal.clear();
  root.RemoveAdsNativeView(&a);
  EXPECT_EQ(journal, (std::vector<std::string>{"A object off"}));
  EXPECT_TRUE(root.StackOfAdsNativeViews.empty());
  journal.clear();
  root.RemoveAdsNativeView(&a);
  EXPECT_TRUE(journal.empty()) << "an empty stack has nothing to take off";
}

TEST_F(GameSingletonTest, DestroyedViewUnderTheTopIsNotActivated) {
  GameSingleton& root = MakeRoot();
  std::vector<std::string> journal;
  auto& scene = Rt().GetScene();
  auto& a = scene.CreateObject("A").AddComponent<RecordingNativeView>(&journal, "A");
  auto& b = scene.CreateObject("B").AddComponent<RecordingNativeView>(&journal, "B");
  root.AddAdsNativeView(&a);
  root.AddAdsNativeView(&b);
  scene.Destroy(a.Object());
  Frames(1);
  journal.clear();
  root.RemoveAdsNativeView(&b);
  EXPECT_EQ(journal, (std::vector<std::string>{"B object off"}));
  EXPECT_FALSE(b.Object().ActiveSelf());
}

// The stack with real slots, as the popups hand theirs over: the covered and the removed slot stop
// asking for advertisements (left alone, a closed popup's slot would ask every second for good),
// and the slot that comes back on top starts again with a new loader.
TEST_F(GameSingletonTest, TheStacksRealSlotsAskForAdvertisementsOnlyWhileOnTop) {
  GameSingleton& root = MakeRoot();
  bridge_->remoteBools["show_native_ads"] = true;
  bridge_->remoteInts["native_reload"] = 60;
  platform::LocalClock::FixNowForTests(platform::DateTime::FromCivil(2027, 3, 10, 12, 0, 0));
  platform::NativeAdAnswer answer;
  answer.kind = platform::NativeAdAnswer::Kind::Loaded;
  answer.assets.headline = "Popup offer";
  platform::NativeAdNetwork::Current().SetScript({1, {answer}});
  auto& canvas = Rt().GetScene().CreateObject("Canvas");
  canvas.AddComponent<platform::RectTransform>();
  AdsNativeView& a = BuildNativeSlot(canvas, "SettingSlot", 600, 400);
  AdsNativeView& b = BuildNativeSlot(canvas, "RateSlot", 600, 400);

  root.AddAdsNativeView(&a);
  EXPECT_TRUE(a.IsActive() && a.IsRefreshing());
  Frames(32);
  EXPECT_EQ(a.adsHeadLine->GetText(), "Popup offer");

  root.AddAdsNativeView(&b);
  EXPECT_FALSE(a.Object().ActiveSelf() || a.IsActive() || a.IsRefreshing()) << "covered";
  EXPECT_TRUE(b.Object().ActiveSelf() && b.IsActive() && b.IsRefreshing());

  root.RemoveAdsNativeView(&b);
  EXPECT_FALSE(b.Object().ActiveSelf() || b.IsActive() || b.IsRefreshing()) << "its popup has closed";
  EXPECT_TRUE(a.Object().ActiveSelf() && a.IsActive() && a.IsRefreshing());
  EXPECT_NE(a.Loader(), nullptr);
  const auto loads = platform::NativeAdNetwork::Current().LoadCount();
  root.RemoveAdsNativeView(&a);
  EXPECT_FALSE(a.IsRefreshing());
  Frames(120);
  EXPECT_EQ(platform::NativeAdNetwork::Current().LoadCount(), loads)
      << "no slot asks once every popup has closed";
}

// A slot taken off by name leaves from wherever it lies: from under the top, the top goes on
// untouched and the rest keep their order; from the top, the one under it shows.
TEST_F(GameSingletonTest, ASlotTakenOffByNameLeavesFromWhereverItLies) {
  GameSingleton& root = MakeRoot();
  std::vector<std::string> journal;
  auto& scene = Rt().GetScene();
  auto& a = scene.CreateObject("A").AddComponent<RecordingNativeView>(&journal, "A");
  auto& b = scene.CreateObject("B").AddComponent<RecordingNativeView>(&journal, "B");
  auto& c = scene.CreateObject("C").AddComponent<RecordingNativeView>(&journal, "C");
  for (AdsNativeView* slot : {&a, &b, &c}) root.AddAdsNativeView(slot);
  journal.clear();

  root.RemoveAdsNativeView(&b);
  EXPECT_TRUE(journal.empty()) << "the top slot is not touched";
  EXPECT_TRUE(c.Object().ActiveSelf());
  root.RemoveAdsNativeView(&b);
  EXPECT_TRUE(journal.empty()) << "a slot no longer in the stack changes nothing";
  root.RemoveAdsNativeView(&c);
  EXPECT_EQ(journal, (std::vector<std::string>{"C object off", "A object on", "A Init", "A SetActive(true)",
                                               "A TryToShowAds"}));
  ASSERT_EQ(root.StackOfAdsNativeViews.size(), 1u);
  EXPECT_EQ(root.StackOfAdsNativeViews.back().Get(), &a);
  root.RemoveAdsNativeView(&a);  // so no slot is active when the scene goes, after the journal
}

}  // namespace
