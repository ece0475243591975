#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AndroidBridgeOperations.h"
#include "JniFixture.h"
#include "bridge/AndroidBridge.h"
#include "platform/device/AndroidAnswersFile.h"

namespace {

// Every result method answered, remote values per key, one failure of each result kind.
constexpr const char* kAnswers = R"({
  "results": {
    "IsRewardedVideoAvailable": true, "IsOnline": true, "IsInterAdsAvailable": true,
    "GetGameplayAdType": 7, "GetRectAdType": 2, "GetCurrentAccessToken": "token \"1\"\n",
    "GetAdsId": "id-\u00e9-\ud83d\ude00", "IsShowReloadAd": true, "IsShowSettingAd": false,
    "GetRemoteConfigIntValue": {"collaps_interval": 30, "native_reload": -4},
    "GetRemoteConfigStringValue": {"k": null},
    "GetRemoteConfigBoolValue": {"show_native_ads": true},
    "IsOpenAppAdsAvailable": true, "CanRequestAds": true, "AdMobCanRequestAds": 5
  },
  "failures": {"IsConsentFlowFinish": "consent service down", "OpenRate": "no store",
               "IsCameraPermissionGranted": "denied"}
})";

class JniContractTest : public testing_support::JniFixture {
 protected:
  // Each operation as "call => result", then the log lines of the whole run.
  std::vector<std::string> RunEveryOperation(const std::function<std::vector<std::string>()>& takeCalls) {
    std::vector<std::string> out;
    TavroSdk::AndroidBridge bridge;
    for (const auto& op : testing_support::Operations()) {
      const std::string result = op.run(bridge);
      // Calls are taken once the operation has returned, so each gets that operation's result: two
      // calls give two lines with the same ending, and no call gives no line.
      for (const auto& call : takeCalls()) out.push_back(call + " => " + result);
    }
    // A quote, a non-ASCII letter and a missing value in one event, so the JSON made of the
    // parameters is compared too.
    bridge.LogEvent("open_scene", platform::StringMap{{"name", "First\"View\xc3\xa9"}, {"n", std::nullopt}});
    for (const auto& call : takeCalls()) out.push_back(call);
    // Log lines follow all the calls, so their order among themselves is compared but not their
    // place between calls.
    for (const auto& line : log.Tagged()) out.push_back(line);
    // The log belongs to the fixture and serves both runs; uncleared, the first run's lines would
    // show up again in the second list.
    log.Clear();
    return out;
  }
};

// Empties the list it formats, so asking after each operation yields just the calls made since the
// last time.
std::vector<std::string> Lines(std::vector<platform::StaticCall>& calls) {
  std::vector<std::string> lines;
  for (const auto& call : calls)
    lines.push_back(call.className + "." + call.method + " " + platform::WriteArguments(call.args));
  calls.clear();
  return lines;
}

TEST_F(JniContractTest, EveryOperationGivesTheSameCallsResultsAndLinesOnBothBackends) {
  // Each load goes to the backend it names, whichever route is in use, so both can be prepared
  // before the first run.
  ASSERT_EQ(platform::LoadAndroidAnswers(StandIn(), kAnswers, "TavroSdkHelper"), std::nullopt);
  ASSERT_EQ(platform::LoadAndroidAnswers(*javaDouble, kAnswers, "TavroSdkHelper"), std::nullopt);

  OnStandIn();
  std::vector<platform::StaticCall> standInCalls;
  StandIn().SetCallObserver([&](const platform::StaticCall& call) { standInCalls.push_back(call); });
  const auto standIn = RunEveryOperation([&] { return Lines(standInCalls); });

  OnJni();
  std::vector<platform::StaticCall> javaCalls;
  javaDouble->SetCallObserver([&](const platform::StaticCall& call) { javaCalls.push_back(call); });
  const auto onJava = RunEveryOperation([&] { return Lines(javaCalls); });

  EXPECT_EQ(onJava, standIn);
  // A call still here would have been made after the last take and be absent from the lists
  // compared above.
  EXPECT_TRUE(javaCalls.empty() && standInCalls.empty());
  // A few lines that show the run is the real thing, not two empty lists.
  const std::string c = "com.tavro.lib.AndroidBridge.";
  // Comparing the runs with each other cannot show a mistake both share, so these lines fix exact
  // text. Among them, 5000000000 is beyond 32 bits, and the 5 scripted for AdMobCanRequestAds is
  // no boolean, so that call logs an error and gives false.
  for (const std::string& line : std::vector<std::string>{
           c + "ShowVideoAds [null,105] => ", c + "GetRectAdType [] => 2",
           c + "GetAdsId [] => \"id-\xc3\xa9-\xf0\x9f\x98\x80\"",
           c + "GetRemoteConfigStringValue [\"k\"] => none",
           c + "GetRemoteConfigIntValue [\"collaps_interval\"] => 30", c + "IsConsentFlowFinish [] => false",
           c + "OnNativeAdsPaid [\"unit\",5000000000] => ", c + "AdMobCanRequestAds [] => false",
           std::string("error Android call com.tavro.lib.AndroidBridge.OpenRate failed: no store"),
           "error Android call com.tavro.lib.AndroidBridge.AdMobCanRequestAds failed: the scripted answer is "
           "not a "
           "boolean",
           c + R"(LogEvent ["open_scene","{\"name\":\"First\\\"View\\u00e9\",\"n\":null}"])"})
    EXPECT_NE(std::find(onJava.begin(), onJava.end(), line), onJava.end()) << line;
  EXPECT_EQ(onJava.size(), standIn.size());
}

}  // namespace
