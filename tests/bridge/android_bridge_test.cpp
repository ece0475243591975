/*
 * Checks that AndroidBridge turns operations into the right static calls on the Android side and
 * handles answers, failures and deep links. Tests run an operation on the fixture's bridge, then
 * compare the calls the Android side recorded, written as text, and in several cases the log lines
 * too. Operations() pairs an operation with the call text it should produce; two tests walk that
 * table, once with ads on and once with ads off. Reading the calls also clears them, so a
 * comparison covers only what ran since the previous one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "AndroidBridgeOperations.h"
#include "TestRuntime.h"
#include "ads/AnalyticHelper.h"
#include "bridge/AndroidBridge.h"
#include "bridge/AndroidSideMethods.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Android.h"

using TavroSdk::AndroidBridge;
using testing_support::Operations;

namespace {

class AndroidBridgeTest : public testing_support::RuntimeFixture {
 protected:
  // The ads switch is static and outlives the fixture, so it is put back here; otherwise the
  // ads-off test would silence ad calls in tests run later in the same process.
  void TearDown() override {
    GameConstants::ADS_OFF = false;
    RuntimeFixture::TearDown();
  }
  platform::AndroidSide& Side() { return Rt().Facility<platform::AndroidSide>(); }
  // Each call made since the last look, as "Method [arguments]"; all on the Android side's one class.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    for (const auto& call : Side().Calls()) {
      EXPECT_EQ(call.className, "com.tavro.lib.AndroidBridge");
      out.push_back(call.method + " " + platform::WriteArguments(call.args));
    }
    Side().ClearCalls();
    return out;
  }
  // GoogleTest builds a new fixture for each test, so a code cached by one test cannot reach the
  // next.
  AndroidBridge bridge;
};

// Walking every operation calls exactly the listed methods: none missing from the list, and none
// listed that the bridge no longer calls.
TEST_F(AndroidBridgeTest, EachOperationMakesOneCallWithItsMethodAndArgumentKinds) {
  std::set<std::string> called;
  const auto take = [&] {
    // Names are gathered before TakeCalls empties the record; the set is later compared with
    // AndroidSideMethods().
    for (const auto& call : Side().Calls()) called.insert(call.method);
    return TakeCalls();
  };
  for (const auto& op : Operations()) {
    op.run(bridge);
    const std::vector<std::string> expected =
        std::string(op.call).empty() ? std::vector<std::string>{} : std::vector<std::string>{op.call};
    EXPECT_EQ(take(), expected) << op.call;
  }
  bridge.LogEvent("open_scene", platform::StringMap{{"name", "FirstView"}});
  EXPECT_EQ(take(), (std::vector<std::string>{R"(LogEvent ["open_scene","{\"name\":\"FirstView\"}"])"}));
  bridge.DeepLinkHandle("app://open/referral/CODE");  // a cached code goes with the login screen's call
  bridge.OpenLoginScene();
  EXPECT_EQ(take(), (std::vector<std::string>{"OpenLoginScene []", R"(SetRefCodeCached ["CODE"])"}));
  const auto list = TavroSdk::AndroidSideMethods();
  const std::set<std::string> listed(list.begin(), list.end());
  std::vector<std::string> unlisted, uncalled;
  std::ranges::copy_if(called, std::back_inserter(unlisted),
                       [](const std::string& name) { return !TavroSdk::IsAndroidSideMethod(name); });
  // set_difference needs both inputs sorted, which std::set guarantees. Comparing whole vectors
  // rather than sizes makes a failure print the offending names.
  std::ranges::set_difference(listed, called, std::back_inserter(uncalled));
  EXPECT_EQ(unlisted, std::vector<std::string>{}) << "called, missing from the list";
  EXPECT_EQ(uncalled, std::vector<std::string>{}) << "listed, called by no operation";
}

TEST_F(AndroidBridgeTest, AdsOffSilencesExactlyTheEightGuardedCalls) {
  GameConstants::ADS_OFF = true;
  const std::vector<std::string> guarded{
      "ShowVideoReward []", "ShowInterAds [9999]", "ShowVideoAds [null,105]",
      "ShowBanner []",      "HideBanner []",       "ShowMRECT [3]",
      "HideMRECT []",       "ShowInterAds []"};
  for (const auto& op : Operations()) {
    op.run(bridge);
    // Matching uses the whole text, arguments included, so ShowInterAds [9999] and ShowInterAds []
    // need separate entries. Operations outside the list must still make their call, which catches
    // a guard that is too wide.
    const bool isGuarded = std::find(guarded.begin(), guarded.end(), op.call) != guarded.end();
    const std::vector<std::string> expected = isGuarded || std::string(op.call).empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{op.call};
    EXPECT_EQ(TakeCalls(), expected) << op.call;
  }
}

TEST_F(AndroidBridgeTest, ResultsArePassedOnUnchanged) {
  Side().Answer("IsOnline", true);
  Side().Answer("GetRectAdType", std::int32_t{2});
  Side().Answer("GetAdsId", std::string("ad-id"));
  // A keyed answer holds for its own key only: show_native_ads reads true below, while
  // show_collap_ad, given no answer, reads false.
  Side().AnswerForKey("GetRemoteConfigIntValue", "native_reload", std::int32_t{-4});
  Side().AnswerForKey("GetRemoteConfigBoolValue", "show_native_ads", true);
  EXPECT_TRUE(bridge.IsOnline());
  EXPECT_EQ(bridge.GetRectAdType(), 2);
  EXPECT_EQ(bridge.GetAdsId(), "ad-id");
  EXPECT_EQ(bridge.GetCurrentAccessToken(), std::nullopt);
  EXPECT_EQ(bridge.GetRemoteConfigIntValue("native_reload"), -4);
  EXPECT_TRUE(bridge.GetRemoteConfigBoolValue("show_native_ads"));
  EXPECT_FALSE(bridge.GetRemoteConfigBoolValue("show_collap_ad"));

  Side().Fail("IsInterAdsAvailable", "not ready");
  EXPECT_FALSE(bridge.IsInterAdsAvailable()) << "a failed call answers the empty value";
  EXPECT_EQ(log.Tagged().back(),
            "error Android call com.tavro.lib.AndroidBridge.IsInterAdsAvailable failed: not ready");
}

TEST_F(AndroidBridgeTest, LogEventWritesThePayloadThenSendsIt) {
  const struct {
    std::optional<platform::StringMap> data;
    const char* json;
  } cases[] = {
      {platform::StringMap{{"name", "FirstView"}}, R"({"name":"FirstView"})"},
      {platform::StringMap{}, "{}"},
      {std::nullopt, "null"},
      {platform::StringMap{{"name", "a\"b\nc\xc3\xa9\x0b/"}, {"star", "5"}},
       R"({"name":"a\"b\nc\u00e9\u000b/","star":"5"})"},
  };
  for (const auto& c : cases) {
    log.Clear();
    // The observer runs while the call is being made, so one line in the log shows it was written
    // first. The count relies on the clearing above.
    Side().SetCallObserver([this](const platform::StaticCall&) {
      EXPECT_EQ(log.Lines().size(), 1u) << "the log line comes before the call";
    });
    bridge.LogEvent("ev", c.data);
    EXPECT_EQ(log.Tagged(),
              (std::vector<std::string>{std::string("log AndroidBridge log event: ") + c.json}));
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"LogEvent [\"ev\"," + platform::WriteJsonString(c.json) + "]"}));
  }
}

struct LinkCase {
  const char* url;
  // Both the expected return value and whether a code ends up cached, since the two go together.
  bool referral;
  std::vector<std::string> lines;
};

TEST_F(AndroidBridgeTest, DeepLinksAreParsedBetweenTheFirstTwoColons) {
  const std::string s = "log DeepLinkHandle: ";
  const std::string split = "log DeepLinkHandle: splitUrl[1]: ";
  const std::string ref = "log DeepLinkHandle --> referral --> refCode: ";
  const std::vector<LinkCase> cases{
      {"app://open/referral/CODE",
       true,
       {split + "//open/referral/CODE", s, s, s + "open", s + "referral", s + "CODE", ref + "CODE"}},
      {"app:referral/CODE", true, {split + "referral/CODE", s + "referral", s + "CODE", ref + "CODE"}},
      {"app://open/referral/CODE/",
       false,
       {split + "//open/referral/CODE/", s, s, s + "open", s + "referral", s + "CODE", s}},
      {"app://open/referral/", true, {split + "//open/referral/", s, s, s + "open", s + "referral", s, ref}},
      {"app://open/Referral/CODE",
       false,
       {split + "//open/Referral/CODE", s, s, s + "open", s + "Referral", s + "CODE"}},
      {"app://open/referral/CODE?src=mail",
       true,
       {split + "//open/referral/CODE?src=mail", s, s, s + "open", s + "referral", s + "CODE?src=mail",
        ref + "CODE?src=mail"}},
      {"app://host:8080/referral/CODE", false, {split + "//host", s, s, s + "host"}},
      {"no colon at all", false, {}},
      {"app:referral", false, {split + "referral", s + "referral"}},
      {"app:", false, {split, s}},
  };
  for (const auto& c : cases) {
    // A new bridge per case, because a code cached by an earlier referral link would still be
    // there for later links that are not referrals.
    AndroidBridge fresh;
    log.Clear();
    EXPECT_EQ(fresh.DeepLinkHandle(c.url), c.referral) << c.url;
    EXPECT_EQ(log.Tagged(), c.lines) << c.url;
    EXPECT_EQ(fresh.GetRefCodeCached().has_value(), c.referral) << c.url;
  }
  EXPECT_FALSE(bridge.DeepLinkHandle(std::nullopt));
  EXPECT_TRUE(TakeCalls().empty()) << "links are answered without the Android side";
}

TEST_F(AndroidBridgeTest, TheCachedCodeFollowsReferralLinksAndReachesTheLoginScreen) {
  EXPECT_EQ(bridge.GetRefCodeCached(), std::nullopt);
  bridge.OpenLoginScene();
  bridge.DeepLinkHandle("app://open/referral/");
  // A referral link that ends in a slash caches an empty string, which is distinct from having no
  // code.
  EXPECT_EQ(bridge.GetRefCodeCached(), "");
  bridge.OpenLoginScene();  // an empty code is not passed on
  bridge.DeepLinkHandle("app://open/referral/FIRST");
  bridge.DeepLinkHandle("app://open/other/SECOND");
  EXPECT_EQ(bridge.GetRefCodeCached(), "FIRST") << "a non-referral link keeps the code";
  bridge.DeepLinkHandle("app://open/referral/THIRD");
  bridge.OpenLoginScene();
  // One look covers three openings: before any link, with the empty code, and after THIRD replaced
  // FIRST. Only the last adds SetRefCodeCached, and it follows OpenLoginScene.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"OpenLoginScene []", "OpenLoginScene []",
                                                   "OpenLoginScene []", "SetRefCodeCached [\"THIRD\"]"}));

  log.Clear();
  bridge.RefCheckIn("token", "THIRD");
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log [Hostra] AndroidBridge: RefCheckIn"}));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"RefCheckIn [\"token\",\"THIRD\"]"}));
}

TEST_F(AndroidBridgeTest, TheRootWithoutAFactoryTalksToTheAndroidSide) {
  GameSingleton::SetBridgeFactory(nullptr);
  // Creating the root registers AnalyticHelper, so this must come before the Resolve calls. With
  // no factory set, its events arrive as real Android calls.
  Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
  ServiceLocator::Instance().Resolve<AnalyticHelper>().OpenViewEvent("FirstView");
  ServiceLocator::Instance().Resolve<AnalyticHelper>().RateGameEvent(5);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{R"(LogEvent ["open_scene","{\"name\":\"FirstView\"}"])",
                                                   R"(LogEvent ["rate_game","{\"star\":\"5\"}"])"}));
}

}  // namespace
