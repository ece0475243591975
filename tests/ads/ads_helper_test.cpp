/*
 * Checks how AdsHelper and the collapsible banner's reload timer talk to the native bridge, using
 * a fake bridge that records calls and gives preset answers. A test sets the answers, calls the
 * helper or publishes an SDK message, steps frames where time matters, and then compares the exact
 * calls, log texts and flags. Completion messages go through the message hub and app-open messages
 * through the event broker, as the helper subscribes to both. Time runs at 30 frames a second, so
 * the timer tests count frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "ads/AdsExtensions.h"
#include "ads/AdsHelper.h"
#include "ads/AutoLoadCollapsibleBanner.h"
#include "bridge/SdkMessages.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/Localization.h"
#include "shell/CommonMessagePopup.h"
#include "shell/PopupStackRegistry.h"

#include "shell/AppScene.h"

using testing_support::FakeBridge;
using Calls = std::vector<std::string>;

namespace {

class AdsHelperTest : public testing_support::RootFixture {
 protected:
  // The order matters: the root and its assets are set up and one frame runs first, and only then
  // are the calls and the log cleared. Otherwise the start-up's own calls would appear in every
  // exact comparison below.
  void SetUp() override {
    RootFixture::SetUp();
    root_ = &CreateRoot();
    RegisterAppAssets();
    Frames(1);
    bridge_->calls.clear();
    log.Clear();
  }
  // ADS_OFF is a global that outlives the fixture. Without the reset, the test that turns
  // advertisements off would silence the tests that run after it in the same process.
  void TearDown() override {
    RootFixture::TearDown();
    GameConstants::ADS_OFF = false;
  }

  static AdsHelper& Ads() { return ServiceLocator::Instance().Resolve<AdsHelper>(); }
  // Stands in for the SDK's report of a finished rewarded video. The helper sees only the request
  // code, which is how it finds the stored action.
  static void Reward(int code) {
    TavroSdk::Models::VideoAdsCallback message(nullptr);
    message.requestCode = code;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(message);
  }
  static void InterDone(int code) {
    TavroSdk::Models::InterAdsCallback message(nullptr);
    message.code = code;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(message);
  }
  // Notes in loads_ the frame of every request for a collapsible banner.
  void RecordLoads() {
    // Starting from an empty list lets a test call this again in a loop and count each pass
    // separately.
    loads_.clear();
    bridge_->onCall = [this](const std::string& call) {
      if (call == "LoadCollapsibleBanner") loads_.push_back(Rt().Frame());
    };
  }

  GameSingleton* root_ = nullptr;
  std::vector<std::int64_t> loads_;
};

TEST_F(AdsHelperTest, SecondRewardedRequestUnderACodeReplacesTheFirstAndRunsOnce) {
  std::vector<std::string> ran;
  // The expected call shows the sum as 103, so a base code of 99 plus 4 is what reaches the
  // bridge.
  const int code = GameConstants::UNLOCK_GUN_ADS_REQUEST_CODE + 4;
  bridge_->questions["IsVideoRewardAvailable"] = true;
  Ads().ShowVideoAds(code, [&ran] { ran.push_back("first"); });
  Ads().ShowVideoAds(code, [&ran] { ran.push_back("second"); });
  EXPECT_EQ(bridge_->calls, (Calls{"LogEvent(af_rewarded_ad_eligible {})", "IsVideoRewardAvailable",
                                   "ShowVideoAds(none, 103)", "LogEvent(af_rewarded_ad_eligible {})",
                                   "IsVideoRewardAvailable", "ShowVideoAds(none, 103)"}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Show Video Reward", "Show Video Reward"}));

  Reward(7);  // never requested
  EXPECT_TRUE(ran.empty());
  // The first report runs the stored action and uses it up, so the second finds nothing. The first
  // request's action never runs, because the second request replaced it under the same code.
  Reward(code);
  Reward(code);
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(AdsHelperTest, InterstitialWithoutActionKeepsTheEarlierActionAndCompletionsShareTheMap) {
  int ran = 0;
  bridge_->questions["IsInterAdsAvailable"] = false;
  // No interstitial is available, yet the action is kept under its code. The later request with a
  // null action does show one and must leave that entry in place, or the report below would run
  // nothing.
  Ads().ShowInterAds(GameConstants::DEFAULT_ADS_REQUEST_CODE, [&ran] { ++ran; });
  EXPECT_EQ(bridge_->calls, (Calls{"LogEvent(af_inters_ad_eligible {})", "IsInterAdsAvailable"}))
      << "no interstitial: nothing shown, nothing said";
  bridge_->questions["IsInterAdsAvailable"] = true;
  Ads().ShowInterAds(GameConstants::DEFAULT_ADS_REQUEST_CODE, nullptr);
  EXPECT_EQ(bridge_->calls.back(), "ShowInterAds(9999)");
  // The text is logged for both requests, although only the second reached ShowInterAds.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Show Inter", "Show Inter"}));

  // A completion under another code leaves the stored action alone.
  InterDone(GameConstants::INTER_ADS_REQUEST_CODE_1);
  EXPECT_EQ(ran, 0);
  Reward(GameConstants::DEFAULT_ADS_REQUEST_CODE);  // a reward report finds the interstitial's entry
  EXPECT_EQ(ran, 1);
  // The reward report already used the entry up, so the interstitial's own completion does not run
  // it again.
  InterDone(GameConstants::DEFAULT_ADS_REQUEST_CODE);
  EXPECT_EQ(ran, 1);
}

TEST_F(AdsHelperTest, ActionMayRequestAgainUnderItsOwnCode) {
  std::vector<std::string> ran;
  // The entry has to leave the map before its action runs. If it were removed afterwards, the
  // removal would also take the new action that the running one has just stored, and the second
  // completion would do nothing.
  Ads().ShowInterAds(9, [&ran] {
    ran.push_back("first");
    Ads().ShowInterAds(9, [&ran] { ran.push_back("again"); });
  });
  InterDone(9);
  InterDone(9);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "again"}));
}

TEST_F(AdsHelperTest, NoRewardedVideoOpensTheMessagePopupAboveOpenPopupsAndKeepsTheAction) {
  int ran = 0;
  Ads().ShowVideoAds(200, [&ran] { ++ran; });  // nothing available: the fake answers false
  // The reference follows the live stack: it holds one popup here and two after the next request,
  // since each unavailable video pushes its own message popup.
  const PopupList& stack = PopupStackRegistry::GetStack("None").Popups();
  Ads().ShowVideoAds(200, nullptr);
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[1]->_customSortingOrder, 3278);
  auto* message = stack[1]->Object().GetComponent<CommonMessagePopup>();
  EXPECT_EQ(message->_titleLocalize->Term(), "key_ads_unavail");
  EXPECT_EQ(message->_messageLocalize->Term(), "key_try_again");
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown());
  // rfind with position 0 matches only at the start of the text, so this says that no recorded
  // call begins with ShowVideoAds.
  for (const auto& call : bridge_->calls) EXPECT_EQ(call.rfind("ShowVideoAds", 0), std::string::npos);

  // The second request had no action, so the first one's is still stored and runs once.
  Reward(200);
  EXPECT_EQ(ran, 1);
}

TEST_F(AdsHelperTest, AdsOffRequestsNothingAndStoresNothing) {
  GameConstants::ADS_OFF = true;
  int ran = 0;
  // A video is made available so that ADS_OFF alone explains the empty call list.
  bridge_->questions["IsVideoRewardAvailable"] = true;
  Ads().ShowVideoAds(100, [&ran] { ++ran; });
  Ads().ShowInterAds(100, [&ran] { ++ran; });
  EXPECT_TRUE(bridge_->calls.empty());
  EXPECT_TRUE(log.Lines().empty());
  // A report under the code used by both requests runs nothing, which shows that neither action
  // was stored.
  Reward(100);
  EXPECT_EQ(ran, 0);
}

TEST_F(AdsHelperTest, RectangleOfType2IsTheBanner) {
  bridge_->numbers["GetRectAdType"] = 2;
  Ads().ShowRectAds(GameConstants::MREC_OTHER_POS);
  EXPECT_TRUE(Ads().IsBannerShowing);
  // The first type query and HideBanner come from showing the rectangle, the second pair from its
  // call to HideRectAds, and the rest from ShowBanner, which reads the two remote settings last.
  EXPECT_EQ(bridge_->calls, (Calls{"GetRectAdType", "HideBanner", "GetRectAdType", "HideBanner", "ShowBanner",
                                   "GetRemoteConfigIntValue(\"collaps_interval\")",
                                   "GetRemoteConfigBoolValue(\"show_collap_ad\")"}));
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"type ads : 2", "HideRectAds", "<color=#00ff00>ShowBanner</color>"}));
  bridge_->calls.clear();
  Ads().HideRectAds();
  EXPECT_FALSE(Ads().IsBannerShowing);
  EXPECT_EQ(bridge_->calls, (Calls{"GetRectAdType", "HideBanner"}));
}

TEST_F(AdsHelperTest, RectangleOfOtherTypesTakesTheBannerDownAndShowsTheRectangle) {
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    bridge_->numbers["GetRectAdType"] = type;
    // The banner is put up first so that the flag is true beforehand; otherwise the check that it
    // is false would prove nothing.
    Ads().ShowBanner();
    bridge_->calls.clear();
    Ads().ShowRectAds(GameConstants::MREC_OTHER_POS);
    EXPECT_FALSE(Ads().IsBannerShowing);
    EXPECT_EQ(bridge_->calls,
              (Calls{"GetRectAdType", "HideBanner", "GetRectAdType", "HideRECTAds", "ShowRECTAds(3)"}));
  }
}

TEST_F(AdsHelperTest, CachedPlacementComesBackAsBannerOrRectangle) {
  Ads().ShowCacheAds(true);
  EXPECT_TRUE(Ads().IsBannerShowing);
  bridge_->calls.clear();
  Ads().ShowCacheAds(false);
  EXPECT_EQ(bridge_->calls.back(), "ShowRECTAds(3)");
}

TEST_F(AdsHelperTest, CollapsibleBannerLoadsOnlyFromTheSecondShowingAndNotDuringACoolDown) {
  bridge_->remoteBools["show_collap_ad"] = true;
  bridge_->remoteInts["collaps_interval"] = 1;
  // A reload period of 100 seconds keeps the timer from firing within this test's 1.1 seconds, so
  // every recorded load comes from a showing.
  bridge_->remoteInts["time_reload_collap_ad"] = 100;
  RecordLoads();

  Ads().ShowBanner();
  EXPECT_TRUE(loads_.empty()) << "the process's first showing loads none";
  EXPECT_TRUE(root_->IsShowCollapsibleInterval);
  EXPECT_TRUE(root_->AutoLoadCollapsibleBanner->IsRunning());
  EXPECT_EQ(log.Texts().back(), "time refresh banner :100");

  Rt().StepSeconds(0.5);
  Ads().ShowBanner();
  EXPECT_TRUE(Ads().IsBannerShowing);
  EXPECT_TRUE(loads_.empty()) << "cool-down running";

  // The clock is now at 1.1 seconds. A cool-down begun by the first showing ends at 1.0, while one
  // restarted by the showing at 0.5 would last until 1.5, so the next check also shows that the
  // middle showing did not extend it.
  Rt().StepSeconds(0.6);
  EXPECT_FALSE(root_->IsShowCollapsibleInterval) << "the cool-down of one second has ended";
  Ads().ShowBanner();
  EXPECT_EQ(loads_, (std::vector<std::int64_t>{Rt().Frame()}));
  EXPECT_TRUE(root_->IsShowCollapsibleInterval);
}

TEST_F(AdsHelperTest, WithCollapsibleBannersOffAShowingOnlyShowsTheBanner) {
  bridge_->remoteInts["time_reload_collap_ad"] = 100;
  Ads().ShowBanner();
  Ads().ShowBanner();
  // Both showings read the two settings afresh, but with the switch off neither a cool-down nor
  // the reload timer starts.
  EXPECT_EQ(bridge_->calls, (Calls{"ShowBanner", "GetRemoteConfigIntValue(\"collaps_interval\")",
                                   "GetRemoteConfigBoolValue(\"show_collap_ad\")", "ShowBanner",
                                   "GetRemoteConfigIntValue(\"collaps_interval\")",
                                   "GetRemoteConfigBoolValue(\"show_collap_ad\")"}));
  EXPECT_FALSE(root_->IsShowCollapsibleInterval);
  EXPECT_FALSE(root_->AutoLoadCollapsibleBanner->IsRunning());
}

TEST_F(AdsHelperTest, AppOpenAdHidesThePlacementsAndRestoresTheBannerThenTheRectangle) {
  auto& broker = platform::EventBroker::Default();
  Ads().ShowBanner();
  bridge_->calls.clear();
  broker.Publish(TavroSdk::Models::AOADisplayedEvent{});
  EXPECT_FALSE(Ads().IsBannerShowing);
  EXPECT_EQ(bridge_->calls, (Calls{"HideBanner", "GetRectAdType", "HideRECTAds"}));

  bridge_->calls.clear();
  broker.Publish(TavroSdk::Models::AOAHiddenEvent{});
  // The banner returns first and the rectangle then takes it down again, so the banner is not up
  // when this sequence ends. The second round below relies on that.
  EXPECT_EQ(bridge_->calls, (Calls{"ShowBanner", "GetRemoteConfigIntValue(\"collaps_interval\")",
                                   "GetRemoteConfigBoolValue(\"show_collap_ad\")", "GetRectAdType",
                                   "HideBanner", "GetRectAdType", "HideRECTAds", "ShowRECTAds(3)"}));

  bridge_->calls.clear();  // the banner was not up: only the rectangle comes back
  broker.Publish(TavroSdk::Models::AOADisplayedEvent{});
  broker.Publish(TavroSdk::Models::AOAHiddenEvent{});
  EXPECT_EQ(bridge_->calls.back(), "ShowRECTAds(3)");
  EXPECT_EQ(std::count(bridge_->calls.begin(), bridge_->calls.end(), "ShowBanner"), 0);
}

TEST_F(AdsHelperTest, ReloadTimerLoadsEveryPeriodAndEachLoadBeginsAZeroLengthCoolDown) {
  bridge_->remoteInts["time_reload_collap_ad"] = 1;  // 30 frames
  RecordLoads();
  const std::int64_t start = Rt().Frame();
  root_->AutoLoadCollapsibleBanner->LoadBanner();
  // One frame short of the period: 29 of 30.
  Frames(29);
  EXPECT_TRUE(loads_.empty());
  Frames(1);
  EXPECT_EQ(loads_, (std::vector<std::int64_t>{start + 30}));
  EXPECT_TRUE(root_->IsShowCollapsibleInterval);
  Frames(1);
  EXPECT_FALSE(root_->IsShowCollapsibleInterval) << "no length remembered yet: ends at the next step";
  // Together with the frames above this makes 29 + 1 + 1 + 29 = 60, the end of the second period.
  Frames(29);
  EXPECT_EQ(loads_, (std::vector<std::int64_t>{start + 30, start + 60}));
  // One line for the start and one after each of the two loads, as the timer reads its period
  // again every time.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>(3, "time refresh banner :1")));

  root_->AutoLoadCollapsibleBanner->Stop();
  // Sixty frames would hold two more periods if the timer were still running.
  Frames(60);
  EXPECT_EQ(loads_.size(), 2u) << "a stopped timer loads nothing more";
}

TEST_F(AdsHelperTest, ReloadPeriodOfZeroOrLessStartsNoTimer) {
  for (int seconds : {0, -5}) {
    SCOPED_TRACE(seconds);
    log.Clear();
    bridge_->remoteInts["time_reload_collap_ad"] = seconds;
    RecordLoads();
    root_->AutoLoadCollapsibleBanner->LoadBanner();
    EXPECT_FALSE(root_->AutoLoadCollapsibleBanner->IsRunning());
    EXPECT_EQ(log.Tagged(),
              (std::vector<std::string>{"warn time refresh banner :" + std::to_string(seconds) +
                                        " is not a positive number of seconds; the reload timer "
                                        "is not started"}));
    Frames(5);
    EXPECT_TRUE(loads_.empty());
  }
}

TEST_F(AdsHelperTest, ReloadTimerEndsWhenThePeriodTurnsZero) {
  bridge_->remoteInts["time_reload_collap_ad"] = 1;
  RecordLoads();
  root_->AutoLoadCollapsibleBanner->LoadBanner();
  // The period already under way keeps its length of 30 frames and loads once; the zero is read
  // only when the next one would start. Ninety frames leave room for three loads.
  bridge_->remoteInts["time_reload_collap_ad"] = 0;
  Frames(90);
  EXPECT_EQ(loads_.size(), 1u);
  EXPECT_FALSE(root_->AutoLoadCollapsibleBanner->IsRunning());
}

TEST_F(AdsHelperTest, RootStartsWithAPlainIdleTimerThatAReplacementCanStop) {
  ASSERT_TRUE(root_->AutoLoadCollapsibleBanner);
  AutoLoadCollapsibleBanner& plain = *root_->AutoLoadCollapsibleBanner;
  EXPECT_FALSE(plain.IsRunning());
  EXPECT_EQ(AutoLoadCollapsibleBanner::LiveInstance(), nullptr) << "attached to no scene object";

  bridge_->remoteInts["time_reload_collap_ad"] = 1;
  RecordLoads();
  plain.LoadBanner();
  // The replacement, as the first-loading flow makes it: the old one is stopped first.
  auto& replacement = Rt().GetScene().CreateObject().AddComponent<AutoLoadCollapsibleBanner>();
  // With both timers running, the 31 frames below would see two loads. The plain timer is stopped
  // while the root still points at it and is not used again after the pointer changes.
  plain.Stop();
  root_->AutoLoadCollapsibleBanner = &replacement;
  replacement.LoadBanner();
  Frames(31);
  EXPECT_EQ(loads_.size(), 1u) << "only the replacement's period runs";
  EXPECT_EQ(AutoLoadCollapsibleBanner::LiveInstance(), &replacement);

  Rt().GetScene().Destroy(replacement.Object());
  // The replacement's next load would be due at frame 60 from its start, and these frames reach
  // past that point.
  Frames(31);
  EXPECT_EQ(loads_.size(), 1u) << "a destroyed timer's period ends with it";
}

TEST_F(AdsHelperTest, DestroyingTheRootReleasesTheSubscriptions) {
  auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
  auto& broker = platform::EventBroker::Default();
  // The counts of one make the zeros below meaningful: the subscriptions existed and went away
  // with the root.
  EXPECT_EQ(hub.SubscriberCount<TavroSdk::Models::VideoAdsCallback>(), 1u);
  EXPECT_EQ(broker.SubscriberCount<TavroSdk::Models::AOAHiddenEvent>(), 1u);
  Rt().GetScene().Destroy(root_->Object());
  // Destruction takes effect at the end of the frame, so one must pass before counting.
  Frames(1);
  EXPECT_EQ(hub.SubscriberCount<TavroSdk::Models::VideoAdsCallback>(), 0u);
  EXPECT_EQ(hub.SubscriberCount<TavroSdk::Models::InterAdsCallback>(), 0u);
  EXPECT_EQ(broker.SubscriberCount<TavroSdk::Models::AOADisplayedEvent>(), 0u);
  EXPECT_EQ(broker.SubscriberCount<TavroSdk::Models::AOAHiddenEvent>(), 0u);
}

// Needs no runtime or bridge, so it uses no fixture. The value 7 matches none of the named
// positions and gets the same text as CENTER.
TEST(AdsExtensionsTest, PositionTexts) {
  using P = AdsHelper::AdPosition;
  EXPECT_EQ(AdsExtensions::PositionToString(P::CENTER), "centered");
  EXPECT_EQ(AdsExtensions::PositionToString(P::TOP_CENTER), "top_center");
  EXPECT_EQ(AdsExtensions::PositionToString(P::BOT_CENTER), "bottom_center");
  EXPECT_EQ(AdsExtensions::PositionToString(static_cast<P>(7)), "centered");
}

}  // namespace
