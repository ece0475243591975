// What a newcomer runs first: the player commands of the README, as written, and the examples folder.
// A change that breaks one of them fails here.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerScript.h"

namespace {

using testing_support::PlayerRun;

const std::filesystem::path kSourceRoot = PRANK_SOURCE_ROOT;

std::string ReadText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// Each command of a ```sh block of the README that runs the player, its continued lines joined.
std::vector<std::string> ReadmePlayerCommands() {
  std::vector<std::string> commands;
  std::istringstream readme(ReadText(kSourceRoot / "README.md"));
  bool inShell = false;
  std::string command;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("```")) {
      inShell = line == "```sh";
      continue;
    }
    if (!inShell) continue;
    command += line;
    if (command.ends_with("\\")) {
      command.pop_back();
      continue;
    }
    if (command.find("build/prank-player") != std::string::npos) commands.push_back(command);
    command.clear();
  }
  return commands;
}

struct ShellRun {
  int status = -1;
  std::string output;
};

// In the source folder, as a reader of the README would run it, with this build's player and a data
// folder of its own.
ShellRun RunInShell(std::string command, const std::filesystem::path& data) {
  const std::string written = "build/prank-player", built = PRANK_PLAYER_BINARY;
  for (std::size_t at = command.find(written); at != std::string::npos;
       at = command.find(written, at + built.size()))
    command.replace(at, written.size(), built);
  const auto script = data / "command.sh";
  std::ofstream(script) << command << "\n";
  // Under the sanitizers a Java VM's threads and its own allocations are read as the JNI suites read
  // them (tests/CMakeLists.txt); elsewhere the variable is ignored.
  const std::string lsan =
      "LSAN_OPTIONS=use_tls=0:suppressions='" + (kSourceRoot / "tests/jni/lsan.supp").string() + "' ";
  const std::string shell = "cd '" + kSourceRoot.string() + "' && XDG_DATA_HOME='" + data.string() + "' " +
                            lsan + "sh '" + script.string() + "' 2>&1";
  ShellRun run;
  FILE* pipe = popen(shell.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ExamplesTest, TheReadmesPlayerCommandsRunAsWritten) {
  const std::vector<std::string> commands = ReadmePlayerCommands();
  ASSERT_GE(commands.size(), 3u)
      << "the README shows the player on the editor bridge, the Java VM and the journey";
  for (const std::string& command : commands) {
#ifndef PRANK_WITH_JNI
    if (command.find("--android-jvm") != std::string::npos) continue;  // this build has no Java VM
#endif
    const testing_support::TempFolder data;
    SCOPED_TRACE(command);
    const ShellRun run = RunInShell(command, data.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("] error "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ui visible SelectModeView"), std::string::npos) << run.output;
  }
}

// The journey of the examples folder on the Android bridge: settings and language, a category, a
// sound fired by a tap and by a countdown, and a locked sound unlocked by a rewarded video.
TEST(ExamplesTest, TheJourneyWalksTheMainRoadWithoutAnError) {
  const std::string answers = (kSourceRoot / "examples/answers.json").string();
  const PlayerRun run = testing_support::PlayScript(ReadText(kSourceRoot / "examples/journey.txt"),
                                                    {"--bridge", "android", "--android", answers});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(testing_support::Kind(run.lines, "error").empty())
      << testing_support::Kind(run.lines, "error")[0];
  std::size_t at = 0;
  for (const std::string expected :
       {"ui visible LanguagePopup", "audio play Audio/MEME/MEME_2", "audio play Audio/MEME/MEME_2",
        "android ShowVideoAds [null,113]", "save savegame.data {\"gunIdUnlocked\":[74]", "ui visible GunView",
        "audio play Audio/MEME/MEME_14", "dump language=French"}) {
    while (at < run.lines.size() && run.lines[at].find("] " + expected) == std::string::npos) ++at;
    ASSERT_LT(at, run.lines.size()) << "missing, in order: " << expected;
    ++at;
  }
}

}  // namespace
