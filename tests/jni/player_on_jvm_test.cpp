#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "tests/player/PlayerScript.h"

using testing_support::PlayerRun;
using Lines = std::vector<std::string>;

namespace {

// Answers with results, per-key values, a failure and delayed callbacks; the script taps through to
// the category list, changes answers and sends callbacks with texts of every kind a phone can carry.
constexpr const char* kAnswers = R"({
  "results": {"IsOnline": true, "IsConsentFlowFinish": true, "GetAdsId": "id-\u00e9",
              "GetRemoteConfigBoolValue": {"show_open_ads": true}, "IsOpenAppAdsAvailable": true},
  "callbacks": {"ShowMRECT": [{"method": "OnVideoAdFailed", "argument": "mrect {0}", "afterFrames": 7},
                              {"method": "AOADisplayed", "argument": "", "afterFrames": 3}]},
  "failures": {"HideBanner": "no banner"}
})";

constexpr const char* kScript =
    "until visible SelectModeView\n"
    "answer IsOnline false\n"
    "callback OnNetworkLost\n"
    "frames 5\n"
    "answer GetRemoteConfigIntValue collaps_interval 3\n"
    "callback OnVideoAdFailed say \"hi\" \\ caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80\n"
    "callback OnGetRefDataSuccess {\"code\":\"R\\u00e9F\"}\n"
    "callback OnShowInterAds 12\n"
    "frames 60\n";

class PlayerOnJvmTest : public ::testing::Test {
 protected:
  PlayerRun Play(const std::string& script, Lines extra) {
    const auto answers = folder.Path() / "answers.json";
    std::ofstream(answers) << kAnswers;
    extra.insert(extra.end(), {"--android", answers.string()});
    return testing_support::PlayScript(script, extra);
  }
  testing_support::TempFolder folder;
};

TEST_F(PlayerOnJvmTest, TheSameScriptGivesTheSameTraceOnTheStandInAndOnTheJavaVm) {
  const PlayerRun standIn = Play(kScript, {"--bridge", "android"});
  Lines onJvmArgs{"--bridge", "android"};
  onJvmArgs.insert(onJvmArgs.end(), testing_support::JavaVmArgs().begin(),
                   testing_support::JavaVmArgs().end());
  const PlayerRun onJvm = Play(kScript, onJvmArgs);
  testing_support::ExpectCleanJavaVmRun();
  EXPECT_EQ(standIn.status, 0) << standIn.err;
  EXPECT_EQ(onJvm.status, 0) << onJvm.err;
  EXPECT_EQ(onJvm.lines, standIn.lines);
  // Not two empty traces: the calls, the failure, the delayed callbacks and the texts are there.
  const auto has = [&](const std::string& tail) {
    return std::any_of(onJvm.lines.begin(), onJvm.lines.end(),
                       [&](const std::string& l) { return l.ends_with(tail); });
  };
  EXPECT_TRUE(has("android GetRemoteConfigBoolValue [\"show_open_ads\"]"));
  EXPECT_TRUE(has("error Android call com.tavro.lib.AndroidBridge.HideBanner failed: no banner"));
  EXPECT_TRUE(has("log [Hostra] OnVideoAdFailed mrect 3"));
  EXPECT_TRUE(has("log [Hostra] OnVideoAdFailed say \"hi\" \\\\ caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80"));
  EXPECT_TRUE(
      has("log Hostra: R\xc3\xa9"
          "F"));
  EXPECT_TRUE(has("ui show LostInternetPopup"));
  EXPECT_GT(onJvm.lines.size(), 40u);
}

// What a Java string cannot carry: a callback text's bytes that are not UTF-8 reach the app as
// U+FFFD each (on the stand-in they arrive as they are); a NUL arrives whole on both.
TEST_F(PlayerOnJvmTest, CallbackTextsCrossAsJavaStringsCarryThem) {
  using namespace std::string_literals;
  Lines args{"--bridge", "android"};
  args.insert(args.end(), testing_support::JavaVmArgs().begin(), testing_support::JavaVmArgs().end());
  const PlayerRun run = Play(
      "callback OnVideoAdFailed a\0b \xff"
      "c \xe2\x82\n"s,
      args);
  testing_support::ExpectCleanJavaVmRun();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing_support::Kind(run.lines, "log").back(),
            "log [Hostra] OnVideoAdFailed a\\x00b \xef\xbf\xbd"
            "c \xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(PlayerOnJvmTest, TheJavaVmOptionsNeedTheirCompanions) {
  const PlayerRun editor = Play("", {"--android-jvm"});
  EXPECT_EQ(editor.status, 2);
  EXPECT_EQ(editor.err, "--android-jvm needs --bridge android\n");
  const PlayerRun option = Play("", {"--bridge", "android", "--jvm-option=-Xmx64m"});
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err, "--jvm-option needs --android-jvm\n");

  // The process's one VM runs with the options it was first started with.
  Lines args{"--bridge", "android"};
  args.insert(args.end(), testing_support::JavaVmArgs().begin(), testing_support::JavaVmArgs().end());
  EXPECT_EQ(Play("", args).status, 0);
  args.push_back("--jvm-option=-Xmx64m");
  const PlayerRun other = Play("", args);
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.err,
            "the Java side cannot start: this process's Java VM already runs with other settings\n");
  testing_support::ExpectCleanJavaVmRun();
}

}  // namespace
