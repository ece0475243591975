/*
 * Pins down the bridge used where there is no Android side: questions get fixed answers, and
 * commands write a log line or do nothing. Advertisement requests are the exception, since they
 * answer at once through a TavroSdkHelper receiver, which publishes the completion on the message
 * hub. The tests therefore watch three things: the log, the hub, and whether a receiver has come
 * to exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "bridge/EditorBridge.h"
#include "bridge/SdkMessages.h"
#include "bridge/TavroSdkHelper.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Android.h"

using TavroSdk::EditorBridge;
using TavroSdk::NullableString;

namespace {

class EditorBridgeTest : public testing_support::RuntimeFixture {
 protected:
  // The receiver looks the hub up in the service locator when it publishes, so the hub has to be
  // registered before an advertisement is requested. The fixture keeps its own pointer to
  // subscribe with.
  void SetUp() override { ServiceLocator::Instance().Register<platform::MessageHub>(hub); }
  std::shared_ptr<platform::MessageHub> hub = std::make_shared<platform::MessageHub>();
  EditorBridge bridge;
};

TEST_F(EditorBridgeTest, QuestionsHaveFixedAnswersForEveryKey) {
  const struct {
    const char* name;
    bool answer;
    bool expected;
  } questions[] = {
      {"IsVideoRewardAvailable", bridge.IsVideoRewardAvailable(), true},
      {"IsOnline", bridge.IsOnline(), true},
      {"IsInterAdsAvailable", bridge.IsInterAdsAvailable(), true},
      {"IsOpenAppAdsAvailable", bridge.IsOpenAppAdsAvailable(), true},
      {"IsConsentFlowFinish", bridge.IsConsentFlowFinish(), true},
      {"CanRequestAds", bridge.CanRequestAds(), true},
      {"AdMobCanRequestAds", bridge.AdMobCanRequestAds(), true},
      {"DeepLinkHandle", bridge.DeepLinkHandle("app://open/referral/CODE"), false},
      {"IsCameraPermissionGranted", bridge.IsCameraPermissionGranted(), false},
      {"IsShowReloadAd", bridge.IsShowReloadAd(), false},
      {"IsShowSettingAd", bridge.IsShowSettingAd(), false},
  };
  for (const auto& q : questions) EXPECT_EQ(q.answer, q.expected) << q.name;
  // The key plays no part in the answer: a made-up key such as "anything" gets the same true and
  // the same text as the real ones.
  for (const char* key : {"show_open_ads", "show_open_ads_first_open", "show_native_ads", "show_collap_ad",
                          "show_adfly", "anything"}) {
    EXPECT_TRUE(bridge.GetRemoteConfigBoolValue(key)) << key;
    EXPECT_EQ(bridge.GetRemoteConfigStringValue(key), "") << key;
  }
  for (const char* key : {"collaps_interval", "time_reload_collap_ad", "native_reload"})
    EXPECT_EQ(bridge.GetRemoteConfigIntValue(key), 10) << key;
  EXPECT_EQ(bridge.GetGameplayAdType(), 0);
  EXPECT_EQ(bridge.GetRectAdType(), 2);
  // These must be present but empty texts. A nullopt would fail the comparison, so callers that
  // tell the two apart see a value here.
  for (const NullableString& text :
       {bridge.GetRefCodeCached(), bridge.GetCurrentAccessToken(), bridge.GetAdsId()})
    EXPECT_EQ(text, "");
  EXPECT_TRUE(Rt().Facility<platform::AndroidSide>().Calls().empty());
}

TEST_F(EditorBridgeTest, CommandsLogTheirLinesOrDoNothing) {
  bridge.LogEvent("use_gun", platform::StringMap{{"name", "6"}});
  bridge.LogEvent("first_loading_complete", platform::StringMap{});
  bridge.OpenInternetSetting();
  bridge.ShowGameplayAd();
  bridge.OpenRatePopup();
  // The silent ones, which also must not answer through the receiver.
  bridge.WarmUp();
  bridge.ShowAds("p");
  bridge.ShowBanner();
  bridge.HideBanner();
  bridge.ShowRECTAds(3);
  bridge.ShowRECTAds();
  bridge.HideRECTAds();
  bridge.RequestCameraPermission();
  bridge.OpenLoginScene();
  bridge.RefCheckIn("t", "c");
  bridge.ShowOpenAppAds();
  bridge.OnNativeAdsPaid("unit", 5);
  // Compared once, after both groups of commands, so a line from one of the silent ones would show
  // up as an extra entry. The event name follows its prefix without a space.
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{
                "log Log eventuse_gun\nData:{\"name\":\"6\"}", "log Log eventfirst_loading_complete\nData:{}",
                "log OpenInternetSetting", "log Show Gameplay Ad", "log Show Rate Popup"}));
  // A receiver is made when an advertisement request needs one; finding none shows that no command
  // above tried to answer through it.
  EXPECT_EQ(TavroSdk::TavroSdkHelper::LiveInstance(), nullptr);
}

TEST_F(EditorBridgeTest, AdvertisementRequestsCompleteBeforeTheCallReturns) {
  std::vector<std::string> completions;
  hub->Subscribe<TavroSdk::Models::VideoAdsCallback>([&](const TavroSdk::Models::VideoAdsCallback& m) {
    completions.push_back("video " + std::to_string(m.requestCode));
  });
  hub->Subscribe<TavroSdk::Models::InterAdsCallback>([&](const TavroSdk::Models::InterAdsCallback& m) {
    completions.push_back("inter " + std::to_string(m.code));
  });

  // No frame is stepped between the request and the check, so the completion must arrive inside
  // the call itself. The list is not cleared in between either: after the second request it must
  // hold exactly "video 105" and then "inter 9999", which also rules out a repeated completion.
  bridge.ShowVideoAds(std::nullopt, 105);
  EXPECT_EQ(completions, (std::vector<std::string>{"video 105"}));
  bridge.ShowInterAds(9999);
  EXPECT_EQ(completions, (std::vector<std::string>{"video 105", "inter 9999"}));
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log Show video with code: 105",
                                                    "log [Hostra] OnAdsComplete  code: 105",
                                                    "log [Hostra] OnShowInterAds  code: 9999"}));
  // With no receiver in the scene, one was made on a new object, and it is the one that answered.
  auto* receiver = TavroSdk::TavroSdkHelper::LiveInstance();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->Object().Name(), "TavroSdkHelper");
}

}  // namespace
