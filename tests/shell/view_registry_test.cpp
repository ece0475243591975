/*
 * Steps a scripted app root frame by frame and checks how screen views, popups, the back key and
 * network messages act on each other. A press or message goes in at a chosen frame; the outcome is
 * read from states, the popup stack and its count, and records of log lines, interface events,
 * bridge calls and interstitials. Stack and count are separate: an entry leaves when a hide begins
 * or is queued, the count drops once the popup has hidden. Frame sums matter, since a freshly
 * fetched popup begins its show two frames late, while a view begins at the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "bridge/SdkMessages.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/events/MessageHub.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Ui.h"

#include "shell/AppScene.h"
#include "shell/BaseCustomUIView.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"
#include "shell/SimpleViewController.h"
#include "shell/StartScreens.h"

using platform::PopupContainer;
using platform::Ref;
using platform::VisibilityState;
using Scipts::CustomViews::FirstLoadingViews::kStartScreens;
using Scipts::CustomViews::FirstLoadingViews::StartScreen;
using testing_support::FakeBridge;
using Texts = std::vector<std::string>;

namespace {

// These three are the category list, the sound list and the play view, in the order the user goes
// deeper. The strings serve both as object names and as registry keys.
const std::string kModes = GameConstants::SELECT_MODE_VIEW_NAME;
const std::string kSounds = GameConstants::SELECT_GUN_VIEW_NAME;
const std::string kPlay = GameConstants::GUN_VIEW_NAME;
constexpr int kViewFrames = 6;  // 0.2 s of show or hide animation at 30 frames a second

// A root with a scripted bridge (online, interstitials available) and the popup assets; no views.
class RootFixture : public testing_support::RootFixture {
 protected:
  void ScriptBridge(FakeBridge& bridge) override {
    bridge.questions["IsOnline"] = true;
    bridge.questions["IsInterAdsAvailable"] = true;
    // Stamps each interstitial request with its frame, so that a test can check when it came as
    // well as its argument.
    bridge.onCall = [this](const std::string& call) {
      if (call.starts_with("ShowInterAds(")) inters_.push_back({Rt().Frame(), call});
    };
  }
  void SetUp() override {
    testing_support::RootFixture::SetUp();
    CreateRoot();
    // The settings record is loaded before any view shows, as the first-loading flow does.
    platform::SequenceScheduler::Global().Run(
        ServiceLocator::Instance().Resolve<SettingController>().Start());
    RegisterAppAssets();
    platform::UiSystem::Get().SetObserver(
        [this](platform::UiEventKind kind, const platform::ViewContainer& container) {
          events_.push_back(std::string(platform::Name(kind)) + " " + container.Object().Name());
        });
    Frames(1);
  }

  static SimpleViewController& Registry() {
    return ServiceLocator::Instance().Resolve<SimpleViewController>();
  }
  // Goes through the same hub as a view's own report but leaves the bridge's IsOnline answer
  // alone, so a view shown afterwards still gets the scripted one.
  static void Publish(bool available) {
    TavroSdk::Models::NetworkStateEvent message(nullptr);
    message.isAvailable = available;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(message);
  }
  // The popups named `name` that still exist.
  static std::vector<PopupContainer*> PopupsNamed(const std::string& name) {
    std::vector<PopupContainer*> found;
    for (platform::ViewContainer* c : platform::UiSystem::Get().Containers())
      if (auto* popup = dynamic_cast<PopupContainer*>(c); popup != nullptr && c->Object().Name() == name)
        found.push_back(popup);
    return found;
  }
  static PopupContainer* LostPopup() {
    // Null stands for none and also for two or more, so a non-null result proves that there is
    // exactly one.
    const auto popups = PopupsNamed(GameConstants::POPUP_LOST_INTERNET_NAME);
    return popups.size() == 1 ? popups.front() : nullptr;
  }
  // Drops what was recorded so far so that the exact lists in a test cover only the steps after
  // it. The scripted answers stay in force.
  void ClearRecords() {
    log.Clear();
    events_.clear();
    inters_.clear();
    bridge_->calls.clear();
  }

  // The defaulted comparison covers both members, so a request with the right argument in the
  // wrong frame still fails.
  struct Inter {
    std::int64_t frame;
    std::string call;
    bool operator==(const Inter&) const = default;
  };

  std::vector<std::string> events_;  // "show|visible|hide|hidden NAME" of every view and popup
  std::vector<Inter> inters_;
};

// The three screen views made from their assets under a main canvas and registered, as start-up
// leaves them: all hidden, their first frame run.
class ViewRegistryTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    RegisterAppAssets();
    auto& canvas = BuildAppCanvases(Rt().GetScene());
    for (const StartScreen& screen : kStartScreens) {
      const auto asset = platform::AssetStore::Load<platform::PrefabAsset>(screen.prefab);
      ASSERT_NE(asset, nullptr) << screen.prefab;
      auto& object = Rt().GetScene().Instantiate(asset->GetPrefab(), &canvas);
      auto* view = object.GetComponent<BaseCustomUIView>();
      ASSERT_NE(view, nullptr) << screen.prefab;
      // What waits for a screen by its name finds it under that name.
      EXPECT_EQ(object.Name(), screen.viewName);
      EXPECT_EQ(view->ViewId(), screen.viewName);
      // The key is the view's own id, checked just above to be the screen's name; that is why View
      // can look it up by kModes, kSounds or kPlay.
      Registry().ViewRegister(view->ViewId(), view);
    }
    // The first frame runs the views' set-up and their silent start hide; a show asked in that
    // same frame would be deferred.
    Frames(2);
    // Start-up's own events and calls would otherwise head the lists the tests compare.
    ClearRecords();
  }

  static BaseCustomUIView& View(const std::string& name) {
    BaseCustomUIView* view = Registry().GetView(name);
    EXPECT_NE(view, nullptr) << name;
    return *view;
  }
  // Shows the view and steps until it has finished showing.
  void ShowFully(const std::string& name) {
    View(name).Show();
    // Enough for a view, whose show begins at the call. A popup fetched and pushed in the same
    // frame needs two frames more before its show begins, hence the 2 + kViewFrames elsewhere.
    Frames(kViewFrames);
    ASSERT_TRUE(View(name).IsVisible()) << name;
  }
  // The category tile's way into the sound list.
  void EnterSoundsFromModes() {
    // The hide has to come first: it records the category list as the last view, and the sound
    // list's interstitial depends on that record when it has finished showing.
    View(kModes).InstantHide();
    ShowFully(kSounds);
  }
  // The sound tile's way into the play view.
  void EnterPlayFromSounds() {
    View(kSounds).InstantHide();
    ShowFully(kPlay);
  }
  VisibilityState StateOf(const std::string& name) { return View(name).State(); }
  // Each press in its own cool-down window.
  void PressBack() {
    // The wait comes before the press, so running animations and deferred requests advance six
    // frames too. A test that needs its press in an exact frame calls BackKey::Press itself.
    Frames(kViewFrames);
    ASSERT_TRUE(platform::BackKey::Press());
  }
};

// The argument follows the registry's _lastViewName: 1991 when the sound list comes after the
// category list, 9999 when it comes after the play view.
TEST_F(ViewRegistryTest, SoundListRequestsItsInterstitialByTheViewThatHidLast) {
  ShowFully(kModes);
  EXPECT_TRUE(inters_.empty()) << "the category list's first showing has no interstitial";

  View(kModes).InstantHide();
  EXPECT_EQ(Registry()._lastViewName, kModes) << "an instant hide records the view too";
  const std::int64_t shown = Rt().Frame();
  View(kSounds).Show();
  Frames(kViewFrames - 1);
  EXPECT_TRUE(inters_.empty()) << "no interstitial before the view has finished showing";
  // Emptied one frame before the view becomes visible, so the exact list below holds just what
  // that last frame sends, in order.
  bridge_->calls.clear();
  Frames(1);
  // The request falls in the frame the show ends: a show asked for in frame 20 gives one in frame
  // 26, and nothing up to frame 25.
  EXPECT_EQ(inters_, (std::vector<Inter>{{shown + kViewFrames, "ShowInterAds(1991)"}}));
  EXPECT_EQ(bridge_->calls,
            (Texts{"IsOnline", "LogEvent(af_inters_ad_eligible {})", "IsInterAdsAvailable",
                   "ShowInterAds(1991)", R"(LogEvent(open_scene {"name":"SelectGunView"}))"}));

  EnterPlayFromSounds();
  EXPECT_EQ(inters_.size(), 1u) << "the play view shows no interstitial";

  View(kPlay).InstantHide();
  EXPECT_EQ(Registry()._lastViewName, kPlay);
  const std::int64_t back = Rt().Frame();
  ShowFully(kSounds);
  EXPECT_EQ(inters_.back(), (Inter{back + kViewFrames, "ShowInterAds(9999)"}));

  // A plain hide records the view at its beginning, before it has finished.
  View(kSounds).Hide();
  EXPECT_EQ(Registry()._lastViewName, kSounds);
  EXPECT_EQ(StateOf(kSounds), VisibilityState::Hiding);
  // Lets the plain hide run out before the category list is shown.
  Frames(kViewFrames);
  ShowFully(kModes);
  EXPECT_EQ(inters_.back().call, "ShowInterAds(9999)") << "the category list's later showings have one";
  // One 1991 and two 9999: the play view and the category list's first showing added none.
  EXPECT_EQ(inters_.size(), 3u);
}

TEST_F(ViewRegistryTest, BackOnTheCategoryListOnlyLogs) {
  ShowFully(kModes);
  // That call comes a frame after the view is visible. Left pending, it would land in the six
  // frames PressBack waits and break the check for no bridge calls.
  Frames(1);  // the category list's rectangle advertisement
  ClearRecords();
  PressBack();
  EXPECT_EQ(log.Texts(), (Texts{"On Back!", "SelectModeView ===== On Back View", "Nothing to back"}));
  // One frame longer than a show or hide takes, so that a navigation begun by the press would have
  // left its events.
  Frames(kViewFrames + 1);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(StateOf(kModes), VisibilityState::Visible);
  EXPECT_EQ(StateOf(kSounds), VisibilityState::Hidden);
  EXPECT_TRUE(bridge_->calls.empty());
}

TEST_F(ViewRegistryTest, BackFromPlayViewAndSoundListNavigatesInTheirOwnOrders) {
  ShowFully(kModes);
  EnterSoundsFromModes();
  EnterPlayFromSounds();
  Frames(1);  // the play view's rectangle advertisement
  ClearRecords();

  PressBack();
  EXPECT_EQ(log.Texts(),
            (Texts{"On Back!", "GunView ===== On Back View", "<color=#ff0000>OnDisable</color>"}));
  // Hide and hidden both arrive within the press, so the play view leaves at once, without its six
  // frames, and only then does the sound list begin to show.
  EXPECT_EQ(events_, (Texts{"hide GunView", "hidden GunView", "show SelectGunView"}));
  EXPECT_EQ(StateOf(kPlay), VisibilityState::Hidden);
  EXPECT_EQ(Registry()._lastViewName, kPlay);

  Frames(kViewFrames + 1);  // and the sound list's rectangle advertisement
  ASSERT_EQ(StateOf(kSounds), VisibilityState::Visible);
  ClearRecords();
  PressBack();
  EXPECT_EQ(log.Texts(), (Texts{"On Back!", "SelectGunView ===== On Back View"}));
  // The opposite order: the category list begins to show first, then the sound list leaves at
  // once. Both orders end with the leaving view as the last one recorded.
  EXPECT_EQ(events_, (Texts{"show SelectModeView", "hide SelectGunView", "hidden SelectGunView"}));
  EXPECT_EQ(StateOf(kModes), VisibilityState::Showing);
  EXPECT_EQ(StateOf(kSounds), VisibilityState::Hidden);
  EXPECT_EQ(Registry()._lastViewName, kSounds);
}

TEST_F(ViewRegistryTest, BackWhileAViewIsShowingOrHidingIsIgnoredByEveryView) {
  // The two presses are one frame apart, and the second must get past the cool-down to reach the
  // views at all.
  platform::BackKey::SetCooldown(0);
  View(kModes).Show();
  // Five of the six frames, so the view is still showing when the key is pressed. The press is
  // accepted, but no view adds its own line to the log.
  Frames(kViewFrames - 1);
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(log.Texts(), Texts{"On Back!"}) << "showing, in its animation's last frame";
  Frames(1);
  ASSERT_EQ(StateOf(kModes), VisibilityState::Visible);
  // Leaves no view fully visible: one has just begun to show and the other to hide.
  View(kSounds).Show();
  View(kModes).Hide();
  log.Clear();
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(log.Texts(), Texts{"On Back!"}) << "one view hiding, the other showing";
  EXPECT_EQ(StateOf(kModes), VisibilityState::Hiding);
  EXPECT_EQ(StateOf(kSounds), VisibilityState::Showing);
}

// Each view that becomes visible offline sends its own report, but the reports that come while the
// popup is showing or visible add neither a second popup nor a second stack entry.
TEST_F(ViewRegistryTest, OfflineViewsReportItAndTheLostInternetPopupIsPushedOnce) {
  bridge_->questions["IsOnline"] = false;
  std::vector<const void*> senders;
  auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
  const auto token = hub.Subscribe<TavroSdk::Models::NetworkStateEvent>(
      [&senders](const TavroSdk::Models::NetworkStateEvent& e) {
        if (!e.isAvailable) senders.push_back(e.Sender());
      });

  View(kSounds).Show();
  Frames(kViewFrames);
  // The report carries the view's own address as its sender, which is how the test tells whose it
  // is.
  EXPECT_EQ(senders, std::vector<const void*>{&View(kSounds)});
  EXPECT_TRUE(inters_.empty());
  EXPECT_EQ(bridge_->calls, (Texts{"IsOnline", R"(LogEvent(open_scene {"name":"SelectGunView"}))"}))
      << "offline the sound list still sends its view event";
  ASSERT_NE(LostPopup(), nullptr);
  EXPECT_EQ(LostPopup()->_customSortingOrder, 3377);
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown());

  // Both further views become visible offline while the popup is showing, then while it is visible.
  EXPECT_EQ(LostPopup()->State(), VisibilityState::Hidden)
      << "fetched and pushed in the frame it was reported";
  View(kSounds).InstantHide();
  View(kPlay).Show();
  Frames(2);
  EXPECT_EQ(LostPopup()->State(), VisibilityState::Showing) << "its show begins two frames later";
  // With the popup fetched in frame 0, its show runs from frame 2 to 8, while the play view
  // becomes visible in frame 6. The second report therefore meets a popup still showing.
  Frames(kViewFrames - 2);
  ASSERT_EQ(LostPopup()->State(), VisibilityState::Showing);
  EXPECT_THAT(bridge_->calls, testing::Contains(R"(LogEvent(open_scene {"name":"GunView"}))"));
  View(kPlay).InstantHide();
  // Ends in frame 12 on the same count, so the third report meets a popup visible since frame 8.
  ShowFully(kModes);
  ASSERT_EQ(LostPopup()->State(), VisibilityState::Visible);
  EXPECT_EQ(senders.size(), 3u);
  EXPECT_EQ(PopupsNamed(GameConstants::POPUP_LOST_INTERNET_NAME).size(), 1u);
  EXPECT_EQ(PopupStackRegistry::GetStack("None").Count(), 1u);
  EXPECT_TRUE(inters_.empty());
  EXPECT_FALSE(bridge_->calls.back().starts_with("LogEvent(open_scene"))
      << "the category list sends no view event offline";
}

// While the popup is still hidden, each loss pushes the same object again. One popup can thus hold
// several stack entries and be counted several times, and its single hide has to undo them
// together.
TEST_F(ViewRegistryTest, LossesBeforeTheDeferredShowBeginsPushTheKeptPopupAgain) {
  Publish(false);
  Ref<PopupContainer> popup = LostPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->State(), VisibilityState::Hidden) << "the fetched popup waits for its deferred show";
  Publish(false);
  EXPECT_EQ(PopupStackRegistry::GetStack("None").Count(), 2u);
  Frames(1);
  ASSERT_EQ(popup->State(), VisibilityState::Hidden);
  Publish(false);
  EXPECT_EQ(popup->State(), VisibilityState::Showing) << "a frame after the fetch, a show begins at once";
  EXPECT_EQ(PopupStackRegistry::GetStack("None").Count(), 3u);
  // Each push raises the order by one: a single push gives 3377, as in the test above, and the
  // third gives 3379.
  EXPECT_EQ(popup->_customSortingOrder, 3379) << "ordered by its last push";
  EXPECT_EQ(PopupsNamed(GameConstants::POPUP_LOST_INTERNET_NAME).size(), 1u);

  // The shows deferred by the first two pushes come due while the popup is already showing. The
  // single show among the events below proves that they start nothing anew.
  Frames(kViewFrames);
  ASSERT_EQ(popup->State(), VisibilityState::Visible);
  Publish(true);
  EXPECT_TRUE(PopupStackRegistry::GetStack("None").IsStackEmpty()) << "its hide takes every entry off";
  Frames(kViewFrames);
  EXPECT_FALSE(popup) << "hidden and destroyed";
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown()) << "each push's listener took its count off";
  EXPECT_EQ(events_, (Texts{"show LostInternetPopup", "visible LostInternetPopup", "hide LostInternetPopup",
                            "hidden LostInternetPopup"}));
}

// A back press in the push frame queues a hide behind the deferred show. A loss pushing the popup
// again then would queue its show behind that hide: a loss in the next frame begins the show early,
// the hide follows, and the queued show, coming due mid-hide, would end the hide (off the stack, out
// of the count) and show the popup for good, closed by neither the back key nor the network's return.
TEST_F(ViewRegistryTest, LossesWhileABackPressedPopupWaitsToHidePushNothing) {
  ShowFully(kModes);
  ClearRecords();
  Publish(false);
  Ref<PopupContainer> popup = LostPopup();
  ASSERT_TRUE(platform::BackKey::Press());
  Publish(false);
  Frames(1);
  Publish(false);
  // Sixteen frames have then passed since the first loss, more than the 14 that a two-frame wait,
  // a full show and a full hide need. A stray second show would have begun by now and be among the
  // events.
  Frames(3 + 2 * kViewFrames);
  Publish(true);
  Frames(kViewFrames);
  EXPECT_FALSE(popup) << "shown, then hidden and destroyed, as the press asked";
  EXPECT_EQ(events_, (Texts{"show LostInternetPopup", "visible LostInternetPopup", "hide LostInternetPopup",
                            "hidden LostInternetPopup"}));
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
  EXPECT_TRUE(PopupStackRegistry::GetStack("None").IsStackEmpty());

  Publish(false);  // the next loss shows a fresh popup that closes as usual
  Ref<PopupContainer> fresh = LostPopup();
  Frames(2 + kViewFrames);
  ASSERT_EQ(fresh->State(), VisibilityState::Visible);
  PressBack();
  Frames(kViewFrames);
  EXPECT_FALSE(fresh);
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
}

TEST_F(ViewRegistryTest, NetworkReturnClosesThePopupOnlyOnceItIsFullyShown) {
  // Kept only for the failure message below, which tells how many frames after the loss the popup
  // was found in the wrong state.
  const std::int64_t lost = Rt().Frame();
  Publish(false);
  Ref<PopupContainer> popup = LostPopup();
  ASSERT_TRUE(popup);
  Frames(2);
  ASSERT_EQ(popup->State(), VisibilityState::Showing);
  // This message is dropped, not remembered: the popup goes on to be visible and keeps its stack
  // entry, so a later message or a back press has to close it.
  Publish(true);
  EXPECT_EQ(popup->State(), VisibilityState::Showing);
  Frames(kViewFrames);
  ASSERT_EQ(popup->State(), VisibilityState::Visible) << "frame " << Rt().Frame() - lost;
  EXPECT_EQ(PopupStackRegistry::GetStack("None").Count(), 1u);

  Publish(true);
  EXPECT_EQ(popup->State(), VisibilityState::Hiding);
  // The entry goes as the hide begins, six frames before the popup is destroyed.
  EXPECT_TRUE(PopupStackRegistry::GetStack("None").IsStackEmpty());
  Frames(kViewFrames);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());

  // The next loss fetches a fresh popup.
  Publish(false);
  Ref<PopupContainer> again = LostPopup();
  ASSERT_TRUE(again);
  Frames(2);
  EXPECT_EQ(again->State(), VisibilityState::Showing);
}

TEST_F(ViewRegistryTest, BackWhileAPopupIsHidingClosesTheNextOneAndNoViewNavigates) {
  // The presses below come one frame apart, while popups are still hiding.
  platform::BackKey::SetCooldown(0);
  ShowFully(kSounds);
  // Pushed before the loss and on the same stack, so the lost-internet popup lies above it and is
  // the first to close.
  PopupStackRegistry::AddPopupToStack(platform::PopupDatabase::Fetch(GameConstants::COMMON_POPUP_NAME),
                                      KeepCurrent(), 3276, "None");
  Publish(false);
  Ref<PopupContainer> lost = LostPopup();
  Ref<PopupContainer> message = PopupsNamed(GameConstants::COMMON_POPUP_NAME).front();
  // Both popups were fetched and pushed in the same frame, so one wait of 2 + 6 frames brings both
  // to visible.
  Frames(2 + kViewFrames);
  ASSERT_EQ(lost->State(), VisibilityState::Visible);
  ASSERT_EQ(message->State(), VisibilityState::Visible);
  ClearRecords();

  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(lost->State(), VisibilityState::Hiding);
  EXPECT_EQ(message->State(), VisibilityState::Visible);
  // No "On Back!" line: the sound list sees that a popup is up and stops before its own
  // navigation.
  EXPECT_EQ(log.Texts(), (Texts{"Has popupppppppp", "Has popupppppppp"}))
      << "the registry, then the sound list";

  Frames(1);
  ASSERT_EQ(lost->State(), VisibilityState::Hiding);
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(message->State(), VisibilityState::Hiding) << "the next popup closes";
  Frames(1);
  ASSERT_TRUE(lost);
  ASSERT_TRUE(PopupStackRegistry::HasPopupBeingShown());
  // A hiding popup stays in the count until it has hidden. That keeps the views from navigating in
  // the frames after the last entry has left the stack.
  ASSERT_TRUE(platform::BackKey::Press());  // the stack is empty, the count is not
  EXPECT_EQ(StateOf(kSounds), VisibilityState::Visible);
  EXPECT_EQ(StateOf(kModes), VisibilityState::Hidden);

  // The second popup began to hide one frame after the first and two frames have passed since the
  // first press, so six more bring both hides to their end.
  Frames(kViewFrames);
  ASSERT_FALSE(PopupStackRegistry::HasPopupBeingShown());
  log.Clear();
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(log.Texts(), (Texts{"On Back!", "SelectGunView ===== On Back View"}));
  EXPECT_EQ(StateOf(kModes), VisibilityState::Showing) << "once every popup has hidden, the view navigates";
}

TEST_F(ViewRegistryTest, BackInTheFrameOfTheLossClosesTheLostInternetPopupOnceItHasShown) {
  ShowFully(kModes);
  ClearRecords();
  Publish(false);
  Ref<PopupContainer> popup = LostPopup();
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(log.Texts(), (Texts{"Has popupppppppp", "Has popupppppppp"})) << "the registry, then the view";
  EXPECT_TRUE(PopupStackRegistry::GetStack("None").IsStackEmpty()) << "the entry left with the press";
  // Ten frames are fewer than a six-frame show and a six-frame hide in full, so the queued hide
  // cuts the sequence short, yet the four events still arrive in order.
  Frames(4 + kViewFrames);
  EXPECT_FALSE(popup) << "shown, then hidden and destroyed";
  EXPECT_EQ(events_, (Texts{"show LostInternetPopup", "visible LostInternetPopup", "hide LostInternetPopup",
                            "hidden LostInternetPopup"}));
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
  log.Clear();
  PressBack();
  EXPECT_EQ(log.Texts(), (Texts{"On Back!", "SelectModeView ===== On Back View", "Nothing to back"}))
      << "the back key reaches the view again";
}

// One frame separates this from the test before: a press in the push frame takes the entry off and
// queues a hide, while a press in the next frame, with the show still pending, changes nothing.
TEST_F(ViewRegistryTest, BackBeforeAPushedPopupHasBegunToShowLeavesItOnItsStack) {
  Publish(false);
  Ref<PopupContainer> popup = LostPopup();
  Frames(1);
  ASSERT_EQ(popup->State(), VisibilityState::Hidden);
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(PopupStackRegistry::GetStack("None").Count(), 1u);
  // Together with the frame above this makes the usual 2 + 6, so the ignored press did not delay
  // the show either.
  Frames(1 + kViewFrames);
  ASSERT_EQ(popup->State(), VisibilityState::Visible);

  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(popup->State(), VisibilityState::Hiding) << "the back key still reaches it";
  Frames(kViewFrames);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
}

TEST_F(ViewRegistryTest, RegisteringUnderAUsedNameReplacesTheEntry) {
  BaseCustomUIView& first = View(kModes);
  const auto asset = platform::AssetStore::Load<platform::PrefabAsset>(GameConstants::PREFAB_SELECT_MODE);
  auto* second = Rt().GetScene().Instantiate(asset->GetPrefab()).GetComponent<BaseCustomUIView>();
  Registry().ViewRegister(kModes, second);
  EXPECT_EQ(Registry().GetView(kModes), second);
  EXPECT_NE(Registry().GetView(kModes), &first);
  EXPECT_EQ(Registry().GetView("SelectBackgroundView"), nullptr);

  Rt().GetScene().Destroy(second->Object());
  // The object is destroyed at the end of a frame, so one has to run before the lookup.
  Frames(1);
  // The first view still exists, but its entry was overwritten, so the name does not fall back to
  // it.
  EXPECT_EQ(Registry().GetView(kModes), nullptr) << "a destroyed view counts as none";
}

// Runs on the plain fixture, with no view registered. The key press is still logged but no view
// answers it, and the popup appears without any view having reported the loss.
TEST_F(RootFixture, BackAndNetworkLossBeforeAnyViewIsLoaded) {
  log.Clear();
  ASSERT_TRUE(platform::BackKey::Press());
  EXPECT_EQ(log.Texts(), Texts{"On Back!"});

  Publish(false);
  Frames(2 + kViewFrames);
  ASSERT_NE(LostPopup(), nullptr);
  EXPECT_EQ(LostPopup()->State(), VisibilityState::Visible);
}

}  // namespace
