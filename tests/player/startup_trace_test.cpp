/*
 * Runs the player from launch to the category list and checks the trace it prints, mostly as exact
 * lines with frame number and time. Each test hands a script and arguments to one helper and gets
 * back an exit status and the trace lines, which are then filtered by kind, searched in order or
 * compared whole. Runs within a test share state only through the data folder named in their
 * arguments, so their order matters where a later run reads what an earlier one saved. The
 * expected numbers rest on 30 frames a second, so a change in start-up timing shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Contains;
using testing_support::FirstMissingInOrder;
using testing_support::Kind;
using testing_support::PlayerRun;

PlayerRun Play(const std::string& script, const Lines& extra) {
  return testing_support::PlayScript(script, extra);
}

// GoogleTest builds a new fixture object for each test, so saved settings carry over between the
// runs of one test but not from one test to the next.
class StartupTraceTest : public ::testing::Test {
 protected:
  // Returned by value, so a test can append its own arguments, as the consent test does for the
  // Android bridge.
  Lines Data() const { return {"--data", data.Path().string()}; }
  testing_support::TempFolder data;
};

// The start-up's milestones on the desktop bridge: the loading view's event, the first launch of the
// settings store, the sound store, the app-open advertisement, the three views arriving, the loading
// view handing over to the category list.
const Lines kFreshStartUp{
    R"([f 1 t 0.033] log Log eventopen_scene\nData:{"name":"FirstView"})",
    "[f 3 t 0.100] log LoadLocalData",
    "[f 3 t 0.100] log FirstOpenEvent ===========>>>>>>>>>>>>>>",
    R"([f 3 t 0.100] log Log eventfirst_loading_complete\nData:{})",
    "[f 9 t 0.300] log LoadLocalData -1",
    "[f 9 t 0.300] log ProcessAfterLoadLocalData",
    "[f 9 t 0.300] log LoadLocalData 2",
    "[f 9 t 0.300] log LoadLocalData 3",
    "[f 15 t 0.500] log _finishConsentFlowCode: 0",
    "[f 15 t 0.500] log Load Open Ads",
    "[f 15 t 0.500] log Open Ads Loaded!",
    "[f 17 t 0.567] log SelectModeView",
    "[f 18 t 0.600] log SelectGunView",
    "[f 19 t 0.633] log GunView",
    "[f 56 t 1.867] ui hide LoadingView",
    "[f 56 t 1.867] ui show SelectModeView",
    "[f 62 t 2.067] ui hidden LoadingView",
    "[f 62 t 2.067] ui visible SelectModeView",
    R"([f 62 t 2.067] log Log eventopen_scene\nData:{"name":"SelectModeView"})",
};

// Both runs use the same folder and must stay in this order: the first leaves the settings whose
// presence the second run's missing first-launch lines prove.
TEST_F(StartupTraceTest, AFreshRunReachesTheCategoryListAndASecondRunTakesTheSecondLaunchPath) {
  const PlayerRun first = Play("until visible SelectModeView\n", Data());
  EXPECT_EQ(first.status, 0);
  // An empty result means that no milestone is missing; unrelated lines may stand between them.
  EXPECT_EQ(FirstMissingInOrder(first.lines, kFreshStartUp), "");
  EXPECT_EQ(first.lines.back(), kFreshStartUp.back()) << "the script stops in the frame the view is visible";
  EXPECT_TRUE(Kind(first.lines, "error").empty());
  // The four are the hide and hidden lines of LoadingView and the show and visible lines of
  // SelectModeView.
  EXPECT_EQ(Kind(first.lines, "ui").size(), 4u) << "no other view or popup moved";

  const PlayerRun second = Play("until visible SelectModeView\n", Data());
  EXPECT_EQ(second.status, 0);
  const Lines logs = Kind(second.lines, "log");
  EXPECT_FALSE(Contains(logs, "log LoadLocalData")) << "the saved settings were read";
  EXPECT_FALSE(Contains(logs, "log FirstOpenEvent ===========>>>>>>>>>>>>>>"));
  EXPECT_TRUE(Contains(logs, "log ProcessAfterLoadLocalData"));
  // Frame 62 again, as in the fresh run: reading saved settings makes the start-up neither shorter
  // nor longer.
  EXPECT_EQ(second.lines.back(),
            "[f 62 t 2.067] log Log eventopen_scene\\nData:{\"name\":\"SelectModeView\"}");
  EXPECT_TRUE(Kind(second.lines, "error").empty());
}

TEST_F(StartupTraceTest, OnTheAndroidBridgeConsentIsPolledOnceASecondUntilItIsFinished) {
  const auto answers = data.Path() / "answers.json";
  // The stream is a temporary, closed at the end of this statement, so the answers are fully
  // written before the player starts.
  std::ofstream(answers) << R"({"results": {"IsOnline": true, "IsConsentFlowFinish": false}})";
  Lines args = Data();
  args.insert(args.end(), {"--bridge", "android", "--android", answers.string()});
  // Seventy frames put the new answer between the polls of frames 61 and 91, so the fourth poll is
  // the first to see it.
  const PlayerRun run =
      Play("frames 70\nanswer IsConsentFlowFinish true\nuntil visible SelectModeView\n", args);
  EXPECT_EQ(run.status, 0);

  Lines polls;
  for (const auto& line : run.lines)
    if (line.ends_with("android IsConsentFlowFinish []")) polls.push_back(line);
  // Comparing the whole list also proves that polling stops: a fifth poll would fall on frame 121,
  // well before the run ends at frame 152.
  EXPECT_EQ(polls, (Lines{"[f 1 t 0.033] android IsConsentFlowFinish []",
                          "[f 31 t 1.033] android IsConsentFlowFinish []",
                          "[f 61 t 2.033] android IsConsentFlowFinish []",
                          "[f 91 t 3.033] android IsConsentFlowFinish []"}));
  // Three waits of 30 frames delay the start-up by 90: LoadLocalData moves from frame 3 on the
  // desktop bridge to 93, and the visible category list from 62 to 152.
  EXPECT_EQ(
      FirstMissingInOrder(
          run.lines, {"[f 61 t 2.033] android IsOnline []", "[f 93 t 3.100] log LoadLocalData",
                      "[f 108 t 3.600] log SelectModeView", "[f 110 t 3.667] log GunView",
                      "[f 146 t 4.867] ui show SelectModeView", "[f 152 t 5.067] ui visible SelectModeView"}),
      "");
  EXPECT_FALSE(Contains(run.lines, "[f 91 t 3.033] android IsOnline []"))
      << "a finished consent asks no more";
  EXPECT_TRUE(Kind(run.lines, "error").empty());
}

TEST_F(StartupTraceTest, BackDuringStartUpOnlyLogs) {
  // The plain run needs a folder of its own; on a shared one the second run would take the
  // second-launch path and the traces would differ by more than the key press.
  const testing_support::TempFolder otherData;
  const PlayerRun plain =
      Play("frames 5\nuntil visible SelectModeView\n", {"--data", otherData.Path().string()});
  const PlayerRun pressed = Play("frames 5\nback\nuntil visible SelectModeView\n", Data());
  Lines expected = plain.lines;
  // Character 3 is where the frame number starts in "[f 5 t 0.167]", and stoi stops at the space
  // after it. The expected line thus goes after everything printed up to frame 5.
  const auto at = std::find_if(expected.begin(), expected.end(),
                               [](const std::string& line) { return std::stoi(line.substr(3)) > 5; });
  expected.insert(at, "[f 5 t 0.167] log On Back!");
  EXPECT_EQ(pressed.lines, expected);
}

TEST_F(StartupTraceTest, NetworkLossBeforeAnyViewShowsThePopupThatTheBackKeyLaterCloses) {
  // The popup stays open through the whole start-up. Closing it takes six frames, from 62 to 68,
  // so the last seven frames are enough to reach its hidden line.
  const PlayerRun run =
      Play("frames 2\ncallback OnNetworkLost\nuntil visible SelectModeView\nback\nframes 7\n", Data());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(FirstMissingInOrder(
                run.lines,
                {"[f 4 t 0.133] ui show LostInternetPopup", "[f 10 t 0.333] ui visible LostInternetPopup",
                 "[f 62 t 2.067] ui visible SelectModeView", "[f 62 t 2.067] log Has popupppppppp",
                 "[f 62 t 2.067] ui hide LostInternetPopup", "[f 62 t 2.067] log Has popupppppppp",
                 "[f 68 t 2.267] ui hidden LostInternetPopup"}),
            "");
  EXPECT_FALSE(Contains(Kind(run.lines, "log"), "log Nothing to back")) << "the press closed the popup only";
  EXPECT_TRUE(Kind(run.lines, "error").empty());
}

TEST_F(StartupTraceTest, DumpPrintsTheActiveTreeAndUntilVisibleFailsAfterItsTime) {
  const PlayerRun dumped = Play("until visible SelectModeView\ndump\n", Data());
  EXPECT_EQ(dumped.status, 0);
  const Lines tree = Kind(dumped.lines, "dump");
  // Has to be an ASSERT: with fewer lines the iterator range below would run past the end.
  ASSERT_GE(tree.size(), 6u);
  // Kind drops the frame prefix, and each level of the tree indents by two more spaces, so
  // Background and SelectModeView are children of UI.
  EXPECT_EQ(Lines(tree.begin(), tree.begin() + 5),
            (Lines{"dump GameSingleton", "dump TavroSdkHelper", "dump UI",
                   "dump   Background sprite=Sprites/Backgrounds/BG_0", "dump   SelectModeView [Visible]"}));
  EXPECT_TRUE(Contains(tree, "dump     backgroundButton sprite=Sprites/UI/Backgrounds"));
  EXPECT_TRUE(Contains(tree, "dump     SettingButton sprite=Sprites/UI/Settings"));
  EXPECT_TRUE(Contains(tree, "dump UIPopup"));
  EXPECT_EQ(Kind(dumped.lines, "warn"), Lines{}) << "every sprite of the start-up screens is in the store";
  EXPECT_FALSE(std::any_of(tree.begin(), tree.end(), [](const std::string& line) {
    return line.find("SelectGunView") != std::string::npos || line.find("GunView") != std::string::npos;
  })) << "hidden views are inactive and left out";

  const PlayerRun failed = Play("until visible SettingPopup 1\nframes 1\n", Data());
  // One second is 30 frames, hence the error on frame 30; a failed script line gives exit status
  // 2.
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.lines.back(), "[f 30 t 1.000] error until visible SettingPopup: not visible after 1 s")
      << "the script stops at the failing line";
  // A name no view or popup has fails before a frame is stepped, whatever the time-out: a typo, or a
  // screen view the start-up never loads.
  for (const std::string name : {"SelectModeVeiw", "BackgroundView"}) {
    // A time-out of 600 s would allow 18000 frames, yet the error is expected on frame 0.
    const PlayerRun unknown = Play("until visible " + name + " 600\n", Data());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.lines.back(),
              "[f 0 t 0.000] error until visible " + name + ": no view or popup is named so");
  }
  // Every screen the start-up has yet to load and every popup are known at once.
  for (const char* name : {"GunView", "SelectGunView", "LanguagePopup"})
    EXPECT_EQ(Play(std::string("until visible ") + name + " 0\n", Data()).lines.back(),
              std::string("[f 0 t 0.000] error until visible ") + name + ": not visible after 0 s");
}

}  // namespace
