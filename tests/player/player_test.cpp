/*
 * Runs short scripts through the player and checks the exit status, the stamped trace lines and
 * the standard error text they leave. Most tests go through Play, which hands back a finished run;
 * two go lower, one driving a ScriptRunner line by line on a Runtime, the other calling RunPlayer
 * with its own streams. Expected stamps are exact: a frame is a thirtieth of a second, so frame 2
 * reads 0.067. A refused command or option gives status 2, a script that runs out or quits gives
 * 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerScript.h"
#include "platform/core/Runtime.h"
#include "player/ScriptRunner.h"
#include "player/Trace.h"

namespace {

using testing_support::PlayerRun;

PlayerRun Play(const std::string& script, const std::vector<std::string>& extraArgs = {}) {
  return testing_support::PlayScript(script, extraArgs);
}

// Pending saves are flushed on the way out, so their lines may follow the script's last one.
std::string LastLineBeforeSaves(const PlayerRun& run) {
  // Searches from the end for the first line of another kind. The closing bracket of the stamp is
  // part of the match, so a line that merely mentions a save in its text is not skipped. A run
  // with no such line gives an empty string.
  for (auto it = run.lines.rbegin(); it != run.lines.rend(); ++it)
    if (it->find("] save ") == std::string::npos) return *it;
  return "";
}

TEST(PlayerTest, StartSceneLogsTheRootsLinesInOrder) {
  const PlayerRun run = Play("frames 3\n");
  EXPECT_EQ(run.status, 0);
  // Must stop the test here when it fails, since the range below reaches two lines past the
  // beginning.
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + 2),
            (std::vector<std::string>{"[f 0 t 0.000] log Hahahha InitServices 11111111",
                                      "[f 0 t 0.000] log Hahahha InitServices"}));
}

// The first case shows that the run stops at the mistake: its error is stamped frame 2, where the
// trailing five frames would have moved on to 7.
TEST(PlayerTest, BadLinesEndTheRunWithStatusTwo) {
  struct Case {
    const char* script;
    const char* lastLine;
  } cases[] = {
      {"frames 2\nexplode\nframes 5\n", "[f 2 t 0.067] error unknown command: explode"},
      {"frames x\n", "[f 0 t 0.000] error frames needs a count of frames: frames x"},
      {"frames -1\n", "[f 0 t 0.000] error frames needs a count of frames: frames -1"},
      {"wait soon\n", "[f 0 t 0.000] error wait needs a number of seconds: wait soon"},
  };
  for (const auto& c : cases) {
    const PlayerRun run = Play(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(LastLineBeforeSaves(run), c.lastLine) << c.script;
  }
}

TEST(PlayerTest, WaitQuitCommentsAndTheScreenOption) {
  // The wait gives 30 frames and the next line one more, so the first bogus line is reported at
  // frame 31, 31/30 = 1.033 seconds. The quit after it is not reached.
  const PlayerRun run = Play("# a comment\nwait 1   # thirty frames\nframes 1\nbogus\nquit\nbogus\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(LastLineBeforeSaves(run), "[f 31 t 1.033] error unknown command: bogus");
  EXPECT_EQ(Play("wait 0.5\nquit\nbogus\n").status, 0) << "nothing runs after quit";
  EXPECT_EQ(Play("", {"--screen", "wide"}).status, 2);
}

int g_wallClockReads = 0;
// Long past, so a paced step never sleeps.
std::chrono::steady_clock::time_point CountedWallClock() {
  ++g_wallClockReads;
  return std::chrono::steady_clock::time_point{};
}

TEST(PlayerTest, TheWallClockIsReadOnlyWhenPacing) {
  std::ostringstream out;
  player::Trace trace(out);
  platform::Runtime runtime;
  for (const bool realtime : {false, true}) {
    g_wallClockReads = 0;
    player::ScriptRunner runner(trace, player::Pacing{realtime, &CountedWallClock});
    // Both passes share one runtime, so its frame count carries over and only the difference can
    // be checked: 5 frames plus 0.1 seconds, which is 3, makes 8 with or without pacing.
    const auto frame = runtime.Frame();
    EXPECT_EQ(runner.RunLine("frames 5"), player::ScriptRunner::Outcome::Continue);
    EXPECT_EQ(runner.RunLine("wait 0.1"), player::ScriptRunner::Outcome::Continue);
    EXPECT_EQ(runtime.Frame(), frame + 8) << realtime;
    EXPECT_EQ(g_wallClockReads > 0, realtime) << g_wallClockReads;
  }
}

// In a script the list goes to standard error, so the trace holds only what the app did.
TEST(PlayerTest, HelpListsTheCommandsBesideTheTrace) {
  const PlayerRun run = Play("help\nframes 1\n");
  EXPECT_EQ(run.status, 0);
  for (const char* command : {"frames N", "until visible NAME [SECONDS]", "tap NAME", "dump", "quit"})
    EXPECT_NE(run.err.find(command), std::string::npos) << command;
  EXPECT_TRUE(std::none_of(run.lines.begin(), run.lines.end(),
                           [](const std::string& l) { return l.find("frames N") != std::string::npos; }));
  EXPECT_EQ(LastLineBeforeSaves(Play("help me\n")), "[f 0 t 0.000] error help takes nothing: help me");
}

TEST(PlayerTest, TheTraceOptionShowsOnlyTheKindsItNames) {
  const PlayerRun run = Play("until visible SelectModeView\nnonsense\n", {"--trace", "ui,error"});
  EXPECT_EQ(run.status, 2);
  ASSERT_FALSE(run.lines.empty());
  for (const auto& line : run.lines)
    EXPECT_TRUE(line.find("] ui ") != std::string::npos || line.find("] error ") != std::string::npos)
        << line;
  EXPECT_TRUE(testing_support::Contains(run.lines, "[f 62 t 2.067] ui visible SelectModeView"));
  // The plain last line will do here, because save lines are not among the kinds asked for. The
  // failing command steps no frame, so it bears the same stamp as the view before it.
  EXPECT_EQ(run.lines.back(), "[f 62 t 2.067] error unknown command: nonsense");
  EXPECT_TRUE(run.notificationLines.empty());

  // The engine's error lines go with `error`; the player's own say why the run stopped, whatever is shown.
  const PlayerRun stopped = Play("callback OnShowInterAds abc\nnonsense\n", {"--trace", "ui,audio"});
  EXPECT_EQ(stopped.status, 2);
  // The whole trace is compared: the malformed callback argument neither shows a line nor stops
  // the script, which goes on to the unknown command.
  EXPECT_EQ(stopped.lines, std::vector<std::string>{"[f 0 t 0.000] error unknown command: nonsense"});

  // Names must match exactly, capitals included, and a trailing comma is refused too.
  for (const char* bad : {"ui,sound", "", "ui,", "UI"}) {
    const PlayerRun refused = Play("", {"--trace", bad});
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_TRUE(refused.err.starts_with("--trace takes a comma list of log, warn, error")) << refused.err;
  }
}

TEST(PlayerTest, AMissingScriptOrATornNativeScriptSaysWhereInItsLine) {
  const testing_support::TempFolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  const std::string script = (folder.Path() / "missing.txt").string();
  EXPECT_EQ(
      player::RunPlayer({"prank-player", "--script", script, "--data", folder.Path().string()}, in, out, err),
      2);
  // The trace already exists when the script is opened, so this error is a stamped line on the
  // output; the torn advertisement script below is reported unstamped on standard error.
  EXPECT_EQ(out.str(), "[f 0 t 0.000] error cannot open the script " + script + "\n");

  const auto torn = folder.Path() / "native.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // player reads it. The stray brace is the twelfth character of the second line, counting the
  // leading space.
  std::ofstream(torn) << "{\"initialiseAfterFrames\": 2,\n \"loads\": [}\n";
  const PlayerRun run = Play("", {"--native-ads", torn.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "native advertisement script " + torn.string() + ": not valid JSON at line 2, column 12\n");
}

}  // namespace
