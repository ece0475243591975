// Runs the desktop player in-process on a script and splits its trace, for the player's end-to-end tests.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include "AssetFolders.h"
#include "NotificationOutput.h"
#include "player/DesktopPlayer.h"
#ifdef PRANK_WITH_JNI
#include "platform/device/jni/JavaVm.h"
#endif

namespace testing_support {

struct PlayerRun {
  int status = 0;
  std::vector<std::string> lines;  // the trace, less the notification service's output
  // The notification service's log lines and record saves: they carry the wall-clock time, so they differ
  // from run to run, and they would bury the lines a test is about.
  std::vector<std::string> notificationLines;
  std::string err;
};

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// With PRANK_PLAYER_ANDROID_JVM set (a ctest run of the suites that play on the Android bridge), the
// runs on the Android bridge reach the Java double through JNI instead of the stand-in, on a Java VM
// with -Xcheck:jni; the same scripts must give the same traces.
inline bool PlayOnJavaVm() {
  const char* on = std::getenv("PRANK_PLAYER_ANDROID_JVM");
  return on != nullptr && *on != '\0' && std::string(on) != "0";
}

inline const std::vector<std::string>& JavaVmArgs() {
  static const std::vector<std::string> args{"--android-jvm", "--jvm-option=-Xcheck:jni"};
  return args;
}

inline bool OnAndroidBridge(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--bridge" && args[i + 1] == "android") return true;
  return false;
}

// After a run on the Java VM: it did run there, and -Xcheck:jni found nothing since the last look.
inline void ExpectCleanJavaVmRun() {
#ifdef PRANK_WITH_JNI
  ASSERT_TRUE(platform::jni::EmbeddedJavaVm::Started());
  const auto findings = platform::jni::JniCheckFindings(platform::jni::EmbeddedJavaVm::TakeOutput());
  EXPECT_TRUE(findings.empty()) << "-Xcheck:jni: " << findings.front();
#else
  ADD_FAILURE() << "this build has no Java VM";
#endif
}

// Without "--data" among the extra arguments the run gets a fresh temporary data folder, so no test
// reads or writes the user's own records.
inline PlayerRun PlayScript(const std::string& script, const std::vector<std::string>& extraArgs = {}) {
  std::vector<std::string> args{"prank-player", "--script", "-"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  const bool onJavaVm = PlayOnJavaVm() && OnAndroidBridge(extraArgs);
  if (onJavaVm) args.insert(args.end(), JavaVmArgs().begin(), JavaVmArgs().end());
#ifdef PRANK_WITH_JNI
  // The VM's output is read after the run (ExpectCleanJavaVmRun).
  if (std::find(args.begin(), args.end(), "--android-jvm") != args.end())
    platform::jni::EmbeddedJavaVm::CaptureOutput();
#endif
  const TempFolder data;
  if (std::find(extraArgs.begin(), extraArgs.end(), "--data") == extraArgs.end())
    args.insert(args.end(), {"--data", data.Path().string()});
  std::istringstream in(script);
  std::ostringstream out, err;
  PlayerRun run;
  run.status = player::RunPlayer(args, in, out, err);
  for (auto& line : SplitLines(out.str()))
    (IsNotificationServiceOutput(line) ? run.notificationLines : run.lines).push_back(std::move(line));
  run.err = err.str();
  if (onJavaVm) ExpectCleanJavaVmRun();
  return run;
}

// The text of a trace line after its frame prefix ("[f 3 t 0.100] "); a line without one whole.
inline std::string_view AfterFramePrefix(std::string_view line) {
  if (!line.starts_with("[f ")) return line;
  const auto close = line.find("] ");
  return close == std::string_view::npos ? line : line.substr(close + 2);
}

// Empty when `expected` occurs in `lines` in this order (other lines may come between); else the first
// expected line that is missing from that point on. An expected line with its frame prefix must equal
// a line whole; one without it equals a line's text after the prefix.
inline std::string FirstMissingInOrder(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const auto& line : expected) {
    const bool whole = line.starts_with("[f ");
    at = std::find_if(at, lines.end(),
                      [&](const std::string& l) { return whole ? l == line : AfterFramePrefix(l) == line; });
    if (at == lines.end()) return line;
    ++at;
  }
  return "";
}

// The frame number of the first line that ends, after its frame prefix, with `what`; -1 when none does.
inline long FrameOf(const std::vector<std::string>& lines, const std::string& what) {
  for (const auto& line : lines)
    if (line.ends_with("] " + what)) return std::stol(line.substr(3));
  return -1;
}

// The lines of frame `frame`, without their prefix.
inline std::vector<std::string> At(const std::vector<std::string>& lines, long frame) {
  std::vector<std::string> picked;
  const std::string prefix = "[f " + std::to_string(frame) + " ";
  for (const auto& line : lines)
    if (line.starts_with(prefix)) picked.push_back(line.substr(line.find("] ") + 2));
  return picked;
}

// The answers file of a phone that is online and whose consent flow has finished; `moreResults` adds
// members to "results" and `callbacks` is the "callbacks" object.
inline std::string AndroidAnswers(const std::string& moreResults = "", const std::string& callbacks = "{}") {
  return R"({"results": {"IsOnline": true, "IsConsentFlowFinish": true)" +
         (moreResults.empty() ? "" : ", " + moreResults) + R"(}, "callbacks": )" + callbacks + "}";
}

// The lines of one kind ("log", "save", ...), without their frame prefix.
inline std::vector<std::string> Kind(const std::vector<std::string>& lines, const std::string& kind) {
  std::vector<std::string> picked;
  for (const auto& line : lines) {
    const auto at = line.find("] " + kind + " ");
    if (at != std::string::npos) picked.push_back(line.substr(at + 2));
  }
  return picked;
}

// Whether `line` is one of `lines` (compared whole, so lines with their frame prefix or without).
inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// How many trace lines end, after their frame prefix, with `text`.
inline long Count(const std::vector<std::string>& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.ends_with("] " + text); });
}

// Each dump of a run: its lines, without their frame prefix, from its first line "dump GameSingleton".
inline std::vector<std::vector<std::string>> Dumps(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> dumps;
  for (const auto& line : Kind(lines, "dump")) {
    if (line == "dump GameSingleton") dumps.emplace_back();
    if (!dumps.empty()) dumps.back().push_back(line);
  }
  return dumps;
}

// Of one dump's lines (without their frame prefix), the line of the object `name`, without its indent;
// empty when the dump has none.
inline std::string Dumped(const std::vector<std::string>& dump, const std::string& name) {
  for (const auto& line : dump) {
    const auto at = line.find_first_not_of(' ', 5);
    if (at != std::string::npos && (line.compare(at, std::string::npos, name) == 0 ||
                                    line.compare(at, name.size() + 1, name + " ") == 0))
      return line.substr(at);
  }
  return "";
}

// Of one dump's lines (without their frame prefix), the line `header` and the lines of every object
// under it; empty when the dump has no such line.
inline std::vector<std::string> DumpSubtree(const std::vector<std::string>& dump, const std::string& header) {
  const auto start = std::find(dump.begin(), dump.end(), header);
  if (start == dump.end()) return {};
  const auto depth = [](const std::string& line) { return line.find_first_not_of(' ', 4); };
  std::vector<std::string> tree{*start};
  for (auto it = start + 1; it != dump.end() && depth(*it) > depth(*start); ++it) tree.push_back(*it);
  return tree;
}

// Launches of one install: each run plays on the fixture's one data folder and must end with status 0.
class OneInstallTest : public ::testing::Test {
 protected:
  PlayerRun Launch(const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--data", data.Path().string()});
    PlayerRun run = PlayScript(script, extra);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
  TempFolder data;
};

}  // namespace testing_support
