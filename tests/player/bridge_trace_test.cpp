/*
 * Runs player scripts under the editor and the Android bridge and compares the trace they leave,
 * stamps included, or the status and error text when a run is refused. Play starts a script,
 * strips what start-up writes and hands back the rest, so the expected lists hold what the script
 * itself caused. WriteFile puts answers files, which script the Android side's results, failures
 * and callbacks, into a folder of the test. The last test does without Play: it builds the trace,
 * runtime and bridge by hand, calls the bridge from C++ and does its own trimming and its own
 * reset of process state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NestedJson.h"
#include "PlayerScript.h"
#include "bridge/TavroSdkHelper.h"
#include "foundation/GameSingleton.h"
#include "foundation/ProcessState.h"
#include "platform/core/Runtime.h"
#include "platform/data/BoundedRead.h"
#include "player/BridgeOptions.h"
#include "player/ScriptRunner.h"
#include "player/Trace.h"

namespace {

using testing_support::PlayerRun;
using testing_support::SplitLines;

// What the start-up itself writes in its first frame (the first-loading view's analytics event and,
// on the Android bridge, the first consent check): not what these tests look at.
std::vector<std::string> WithoutStartUpLines(std::vector<std::string> lines) {
  // Lines are matched whole, stamp included: frame 1 is at 1/30 s, hence t 0.033. The same call in
  // a later frame, such as "[f 3 t 0.100] android IsOnline []", does not match and stays in the
  // result.
  const std::vector<std::string> startUp{
      "[f 1 t 0.033] log Log eventopen_scene\\nData:{\"name\":\"FirstView\"}",
      "[f 1 t 0.033] log AndroidBridge log event: {\"name\":\"FirstView\"}",
      // The trace doubles the backslashes of the JSON in the JSON argument.
      R"([f 1 t 0.033] android LogEvent ["open_scene","{\\"name\\":\\"FirstView\\"}"])",
      "[f 1 t 0.033] android IsConsentFlowFinish []", "[f 1 t 0.033] android IsOnline []"};
  // Drops every copy, not one of each: a script that itself causes one of these lines in frame 1
  // will not find it in the result, so such a check belongs in a later frame.
  std::erase_if(lines, [&](const std::string& l) {
    return std::find(startUp.begin(), startUp.end(), l) != startUp.end();
  });
  return lines;
}

// The trace after the root's two start-up lines and without the start-up's own first-frame lines.
PlayerRun Play(const std::string& script, const std::vector<std::string>& extraArgs = {}) {
  PlayerRun run = testing_support::PlayScript(script, extraArgs);
  // The size is tested first because lines[1] would be out of range on a run that left fewer than
  // two lines. If the second line is not the expected one, both stay and show up in the test's
  // comparison.
  if (run.lines.size() >= 2 && run.lines[1].ends_with("log Hahahha InitServices"))
    run.lines.erase(run.lines.begin(), run.lines.begin() + 2);
  run.lines = WithoutStartUpLines(std::move(run.lines));
  return run;
}

// In the test's own folder: runs of the suite in parallel (another build, another checkout) must
// not truncate each other's files under a shared name.
std::string WriteFile(const testing_support::TempFolder& folder, const std::string& name,
                      const std::string& text) {
  const auto path = folder.Path() / name;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a player opens it. Opening truncates, so a name can be used again within a folder.
  std::ofstream(path) << text;
  return path.string();
}

// Texts without a stamp. The link is cut at its colon and the second part at each slash:
// //open/referral/CODE gives two empty pieces, then open, referral and CODE, which makes the five
// lines after splitUrl[1].
const std::vector<std::string> kReferralLines{
    "log url: app://open/referral/CODE",
    "log DeepLinkHandle: splitUrl[1]: //open/referral/CODE",
    "log DeepLinkHandle: ",
    "log DeepLinkHandle: ",
    "log DeepLinkHandle: open",
    "log DeepLinkHandle: referral",
    "log DeepLinkHandle: CODE",
    "log DeepLinkHandle --> referral --> refCode: CODE",
    "log OndeepLinkActivated",
};

// Puts the same stamp before each line, so it suits lists whose lines all fall in one frame.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(prefix + l);
  return out;
}

TEST(BridgeTraceTest, DeepLinksAndLaunchLinksPrintTheReceiverAndBridgeLinesInOrder) {
  for (const char* bridge : {"editor", "android"}) {
    // Two frames at 30 a second put the link at 2/30 s, printed as 0.067. Both bridges have to
    // give identical lines.
    const PlayerRun running = Play("frames 2\ndeeplink app://open/referral/CODE\n", {"--bridge", bridge});
    EXPECT_EQ(running.status, 0);
    EXPECT_EQ(running.lines, Prefixed("[f 2 t 0.067] ", kReferralLines)) << bridge;
  }
  // A launch link is handled before the first frame, hence the stamp of frame 0, and puts one more
  // line in front. The frame run afterwards must add nothing beyond the start-up lines that Play
  // removes.
  const PlayerRun cold = Play("frames 1\n", {"--launch-link", "app://open/referral/CODE"});
  std::vector<std::string> expected{"log Application Cold start from deeplink"};
  expected.insert(expected.end(), kReferralLines.begin(), kReferralLines.end());
  EXPECT_EQ(cold.lines, Prefixed("[f 0 t 0.000] ", expected));
}

TEST(BridgeTraceTest, ACallbackThatFailsIsAnErrorLineAndThePlayerGoesOn) {
  // OnShowInterAds logs its raw argument before parsing it, so the failing callback leaves two
  // lines. In the next one the double blank inside the text is kept while the blank at the end is
  // cut. OnNetworkLost leaves no line.
  const PlayerRun run = Play(
      "callback OnShowInterAds abc\nframes 1\ncallback OnVideoAdFailed no fill  at all \n"
      "callback OnNetworkLost\nframes 1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "[f 0 t 0.000] log [Hostra] OnShowInterAds  code: abc",
                           "[f 0 t 0.000] error OnShowInterAds: \"abc\" is not a decimal integer",
                           "[f 1 t 0.033] log [Hostra] OnVideoAdFailed no fill  at all",
                       }));
}

// A callback text may hold any bytes: a NUL, bytes that are not UTF-8, a backslash before an n. Each
// line still holds its whole text, escaped, and gives it back.
TEST(BridgeTraceTest, CallbackTextsOfAnyBytesReachTheirLinesWhole) {
  using namespace std::string_literals;
  // The s suffix keeps the text whole past the NUL, where a plain C string would end. The literal
  // is broken after \xff because a hex escape takes in every hex digit that follows, and the 1
  // would become part of it.
  const PlayerRun run = Play(
      "callback OnShowInterAds 12\0ab\ncallback FinishConsentFlow \xff"
      "1\n"
      "callback OnVideoAdFailed a\\nb\tcaf\xc3\xa9 \xe2\x82\n"s);
  EXPECT_EQ(run.status, 0);
  // The complete two-byte character c3 a9 is passed through, while e2 82, the start of a
  // three-byte character, is escaped byte by byte. The script's own backslash is doubled, which
  // keeps it apart from the escapes the trace adds, such as \t for the tab.
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           R"([f 0 t 0.000] log [Hostra] OnShowInterAds  code: 12\x00ab)",
                           R"([f 0 t 0.000] error OnShowInterAds: "12\x00ab" is not a decimal integer)",
                           R"([f 0 t 0.000] error FinishConsentFlow: "\xff1" is not a decimal integer)",
                           "[f 0 t 0.000] log [Hostra] OnVideoAdFailed a\\\\nb\\tcaf\xc3\xa9 \\xe2\\x82",
                       }));
  // Stops here on a short trace, since the next check indexes the second line.
  ASSERT_EQ(run.lines.size(), 4u);
  // Cutting the stamp and kind leaves the escaped message alone; unescaping must bring back the
  // real NUL in the middle of 12 and ab.
  EXPECT_EQ(player::UnescapeTraceText(run.lines[1].substr(std::string("[f 0 t 0.000] error ").size())),
            "OnShowInterAds: \"12\0ab\" is not a decimal integer"s);
}

// A bad option or answers file is reported in run.err, a bad command as the last line of the
// trace; both end with status 2.
TEST(BridgeTraceTest, BadOptionsAndCommandsEndTheRunWithStatusTwo) {
  EXPECT_EQ(Play("", {"--bridge", "ios"}).status, 2);
  const std::vector<std::string> android{"--bridge", "android", "--android"};
  // The argument list ends in --android, so the file appended here becomes that option's value.
  // The script is empty, which leaves the loading of the file as what decides the status.
  const auto onAndroid = [&](const std::string& file) {
    std::vector<std::string> args = android;
    args.push_back(file);
    return Play("", args);
  };
  const PlayerRun missing = onAndroid("/nonexistent/answers.json");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "cannot open the answers file /nonexistent/answers.json\n");
  const testing_support::TempFolder folder;
  const std::string bad = WriteFile(folder, "bad_answers.json", R"({"results": {"IsOnline": 1.5}})");
  const PlayerRun invalid = onAndroid(bad);
  EXPECT_EQ(invalid.status, 2);
  EXPECT_EQ(invalid.err,
            "answers file " + bad +
                ": result of IsOnline is not a boolean, 32-bit integer, string, null or object\n");
  const std::string torn =
      WriteFile(folder, "torn_answers.json", "{\n  \"results\": {\n    \"IsOnline\": tru\n}\n");
  EXPECT_EQ(onAndroid(torn).err, "answers file " + torn + ": not valid JSON at line 3, column 20\n");
  const std::string scripted = R"({"results": {"IsOnline": true}})";
  // Blanks after valid JSON bring the file to exactly one byte over the limit, so its size is the
  // sole reason to refuse it.
  const std::string padding(platform::kMaxDataFileBytes - scripted.size() + 1, ' ');
  const std::string large = WriteFile(folder, "large_answers.json", scripted + padding);
  EXPECT_EQ(onAndroid(large).err, "answers file " + large + ": larger than 8388608 bytes\n");
  const std::string deep = WriteFile(folder, "deep_answers.json",
                                     R"({"failures": )" + testing_support::NestedArrays(100'000) + "}");
  EXPECT_EQ(onAndroid(deep).err, "answers file " + deep + ": nested deeper than 64 levels\n");
  // Every name must be one the other side has: a typo would load and never be asked for.
  const struct {
    std::string text;
    std::string problem;
  } misnamed[] = {
      {R"({"results": {"IsRewardedVideoReady": true}})",
       "\"results\" names IsRewardedVideoReady, which is no method of the Android side"},
      {R"({"failures": {"OpenRating": "x"}})",
       "\"failures\" names OpenRating, which is no method of the Android side"},
      {R"({"callbacks": {"ShowVideo": [{"method": "OnVideoRewardedWithCode"}]}})",
       "\"callbacks\" names ShowVideo, which is no method of the Android side"},
      {R"({"callbacks": {"ShowVideoAds": [{"method": "OnVideoRewarded", "argument": "{1}"}]}})",
       "a callback of ShowVideoAds names OnVideoRewarded, which TavroSdkHelper does not have"},
  };
  // The first three cases use an unknown Android method under each of the three keys. The fourth
  // names a real one, but its callback gives no object and so is checked against TavroSdkHelper.
  // Each case is run before the next overwrites the shared file.
  for (const auto& c : misnamed) {
    const std::string file = WriteFile(folder, "misnamed.json", c.text);
    const PlayerRun run = onAndroid(file);
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.err, "answers file " + file + ": " + c.problem + "\n");
  }
  // A callback to another object is that object's business.
  EXPECT_EQ(
      onAndroid(WriteFile(folder, "other.json",
                          R"({"callbacks": {"ShowVideoAds": [{"object": "Other", "method": "Anything"}]}})"))
          .status,
      0);

  // The editor bridge answers every call itself: an answers file would be read for nothing.
  const PlayerRun onEditor = Play("", {"--android", bad});
  // The file passed here is itself invalid, yet the message is about the option: the choice of
  // bridge is checked before the file's content.
  EXPECT_EQ(onEditor.status, 2);
  EXPECT_EQ(onEditor.err,
            "--android needs --bridge android: the editor bridge answers every call itself and reads no "
            "answers file\n");

  const std::string usage =
      "answer needs METHOD [KEY] VALUE (true, false, a 32-bit integer, null or a text): ";
  const struct {
    const char* script;
    std::string error;
    const char* bridge;
  } cases[] = {
      {"callback\n", "callback needs a method: callback", "editor"},
      {"callback OnVideoRewarded 1\n", "callback OnVideoRewarded: TavroSdkHelper has no such method",
       "editor"},
      {"callback OnVideoRewarded 1\n", "callback OnVideoRewarded: TavroSdkHelper has no such method",
       "android"},
      {"deeplink\n", "deeplink needs one link: deeplink", "editor"},
      {"deeplink a b\n", "deeplink needs one link: deeplink a b", "editor"},
      {"answer IsOnline\n", usage + "answer IsOnline", "android"},
      {"answer IsOnline 1.5\n", usage + "answer IsOnline 1.5", "android"},
      {"answer IsRewardedVideoReady true\n",
       "answer IsRewardedVideoReady: no method of the Android side is named so", "android"},
      {"answer GetRemoteConfigIntVal collaps_interval 5\n",
       "answer GetRemoteConfigIntVal: no method of the Android side is named so", "android"},
      {"answer IsOnline true\n",
       "answer: the editor bridge answers every call itself; answers need --bridge android", "editor"},
  };
  for (const auto& c : cases) {
    const PlayerRun run = Play(c.script, {"--bridge", c.bridge});
    EXPECT_EQ(run.status, 2) << c.script;
    ASSERT_FALSE(run.lines.empty()) << c.script;
    // The error has to be the last line, as the command ends the run. It is looked up from the
    // back because other lines may come before it.
    EXPECT_EQ(run.lines.back(), "[f 0 t 0.000] error " + c.error);
  }
}

// Drives the root's bridge directly inside a player set up as `--bridge android --android FILE`,
// with only the root and the callback receiver in the scene, so no start-up call mixes in.
TEST(BridgeTraceTest, AndroidModeTracesEveryStaticCallAndAnswersLikeAPhone) {
  const testing_support::TempFolder folder;
  const std::string answers = WriteFile(folder, "answers.json", R"({
    "results": {"GetRemoteConfigIntValue": {"collaps_interval": 30}},
    "callbacks": {"ShowInterAds": [{"method": "OnShowInterAds", "argument": "{0}", "afterFrames": 2}]}
  })");
  std::ostringstream out;
  {
    // The block ends the runner, the runtime and then the trace before process state is reset and
    // the output is read. The trace is declared ahead of the runtime so that it is still there
    // while the runtime is torn down.
    player::Trace trace(out);
    ResetProcessState();
    platform::Runtime runtime;
    player::BridgeOptions options;
    options.bridge = "android";
    options.androidFile = answers;
    // On a Java VM the same calls must yield the same lines; -Xcheck:jni makes the VM check the
    // use of JNI as well.
    if (testing_support::PlayOnJavaVm()) {
      options.androidJvm = true;
      options.jvmOptions = {"-Xcheck:jni"};
    }
    ASSERT_EQ(player::ApplyBridgeOptions(options, trace), std::nullopt);
    runtime.GetScene().CreateObject().AddComponent<GameSingleton>();
    runtime.GetScene().CreateObject().AddComponent<TavroSdk::TavroSdkHelper>();
    player::ScriptRunner runner(trace, player::Pacing{});
    auto& bridge = GameSingleton::Instance().NativeBridge();

    runner.RunLine("frames 1");
    // The file answers this call with a callback: {0} stands for the first argument, so 9999 comes
    // back, and two frames after frame 1 puts its line in frame 3.
    bridge.ShowInterAds(9999);
    EXPECT_EQ(bridge.GetRemoteConfigIntValue("collaps_interval"), 30);
    runner.RunLine("frames 2");
    // Answers given by command add to those of the file or replace them: the 30 read above becomes
    // -5 for the same key. The quotes around a text value are not part of it.
    EXPECT_EQ(runner.RunLine("answer IsOnline true"), player::ScriptRunner::Outcome::Continue);
    runner.RunLine("answer GetAdsId \"id with blanks\"");
    runner.RunLine("answer GetRemoteConfigIntValue collaps_interval -5");
    EXPECT_TRUE(bridge.IsOnline());
    EXPECT_EQ(bridge.GetAdsId(), "id with blanks");
    EXPECT_EQ(bridge.GetRemoteConfigIntValue("collaps_interval"), -5);
    bridge.LogEvent("open_scene", platform::StringMap{{"name", "FirstView"}});
  }
  ResetProcessState();
  if (testing_support::PlayOnJavaVm()) testing_support::ExpectCleanJavaVmRun();
  std::vector<std::string> lines = testing_support::WithoutNotificationService(SplitLines(out.str()));
  // Removes the root's two start-up lines by position, without looking at their text as Play does,
  // so the notification service's lines have to be filtered out first.
  lines.erase(lines.begin(), lines.begin() + 2);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[f 1 t 0.033] android ShowInterAds [9999]",
                       "[f 1 t 0.033] android GetRemoteConfigIntValue [\"collaps_interval\"]",
                       "[f 3 t 0.100] log [Hostra] OnShowInterAds  code: 9999",
                       "[f 3 t 0.100] android IsOnline []",
                       "[f 3 t 0.100] android GetAdsId []",
                       "[f 3 t 0.100] android GetRemoteConfigIntValue [\"collaps_interval\"]",
                       "[f 3 t 0.100] log AndroidBridge log event: {\"name\":\"FirstView\"}",
                       R"([f 3 t 0.100] android LogEvent ["open_scene","{\\"name\\":\\"FirstView\\"}"])",
                   }));
}

}  // namespace
