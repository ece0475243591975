// The built player as a person runs it: at a terminal, whose prompt lets the app's time run and goes
// on after a mistake, and on an open pipe that a signal ends in good order.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AssetFolders.h"

namespace {

using Clock = std::chrono::steady_clock;

// One run of the player binary; its output is read as it comes.
class PlayerProcess {
 public:
  ~PlayerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {input_, output_, piped_})
      if (fd >= 0) close(fd);
  }

  // At a pseudo-terminal: standard input, output and error are its one end, but `piped` (standard
  // output or error, when given) goes to a pipe that PipedOutput reads.
  void StartOnTerminal(const std::vector<std::string>& args, int piped = -1) {
    int pipeEnds[2] = {-1, -1};
    if (piped >= 0) {
      ASSERT_EQ(pipe(pipeEnds), 0);
    }
    int terminal = -1;
    pid_ = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (piped >= 0) dup2(pipeEnds[1], piped);
      Exec(args);
    }
    TakeTerminal(terminal, pipeEnds);
  }

  // At a pseudo-terminal that is not the player's controlling terminal (it has none, so it cannot
  // open one): standard input and output are the terminal, standard error a pipe.
  void StartOnDetachedTerminal(const std::vector<std::string>& args) {
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(pipe(pipeEnds), 0);
    int terminal = -1, device = -1;
    ASSERT_EQ(openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setsid();  // a new session, without a controlling terminal
      dup2(device, STDIN_FILENO);
      dup2(device, STDOUT_FILENO);
      dup2(pipeEnds[1], STDERR_FILENO);
      Exec(args);
    }
    close(device);
    TakeTerminal(terminal, pipeEnds);
  }

  // On pipes: commands in, the trace out.
  void StartOnPipes(const std::vector<std::string>& args) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      Exec(args);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }

  void Write(const std::string& text) {
    ASSERT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  // Reads until the output holds `text` after what was read before the call; false after `limit`.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const std::size_t from = seen_;
    const auto end = Clock::now() + limit;
    while (output_text_.find(text, from) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0 || !ReadSome(static_cast<int>(left))) return false;
    }
    seen_ = output_text_.find(text, from) + text.size();
    return true;
  }

  // Waits for the exit and reads the rest of the output; the exit status, or -1 when killed.
  int Wait() {
    int status = 0;
    while (ReadSome(100)) {
    }
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // After Wait: all that the player wrote to the pipe of StartOnTerminal or StartOnDetachedTerminal.
  std::string PipedOutput() const {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(piped_, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }

  void Signal(int signal) { kill(pid_, signal); }
  const std::string& Output() const { return output_text_; }
  // The output after the last text ReadUntil found.
  std::string Rest() const { return output_text_.substr(seen_); }

 private:
  [[noreturn]] static void Exec(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(PRANK_PLAYER_BINARY, argv.data());
    _exit(127);
  }

  void TakeTerminal(int terminal, const int (&pipeEnds)[2]) {
    output_ = terminal;
    input_ = dup(terminal);
    piped_ = pipeEnds[0];
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  }

  // False at the end of the output or when nothing came within `milliseconds`.
  bool ReadSome(int milliseconds) {
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_text_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  bool exited_ = false;
  int input_ = -1, output_ = -1, piped_ = -1;
  std::string output_text_;
  std::size_t seen_ = 0;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(PlayerProcessTest, AtATerminalTimeRunsAndAMistakePrintsItsErrorAndThePromptGoesOn) {
  const testing_support::TempFolder data;
  PlayerProcess player;
  player.StartOnTerminal({"prank-player", "--data", data.Path().string(), "--trace", "ui,error"});
  // Nothing typed: the start-up goes on by itself to the category list, in about two seconds.
  ASSERT_TRUE(player.ReadUntil("ui visible SelectModeView\r\n")) << player.Output();
  EXPECT_TRUE(player.ReadUntil("> ", std::chrono::seconds(1))) << "the prompt is drawn again";

  player.Write("nonsense\r");
  ASSERT_TRUE(player.ReadUntil("error unknown command: nonsense\r\n")) << player.Output();
  EXPECT_TRUE(player.ReadUntil("> ", std::chrono::seconds(1))) << "the prompt comes on its own line after it";
  player.Write("until visible Nowhere\r");
  ASSERT_TRUE(player.ReadUntil("error until visible Nowhere: no view or popup is named so\r\n"));
  player.Write("help\r");
  ASSERT_TRUE(player.ReadUntil("until visible NAME [SECONDS]")) << player.Output();
  // A line typed in two goes, with frames stepped between, is one command.
  player.Write("tap Setting");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  player.Write("Button\r");
  ASSERT_TRUE(player.ReadUntil("ui visible SettingPopup\r\n")) << player.Output();
  player.Write("quit\r");
  EXPECT_EQ(player.Wait(), 0) << player.Output();
}

// With the trace or the error stream sent elsewhere, the prompt is still drawn on the terminal and
// runs what is typed, and `help` is shown there, never in the trace.
TEST(PlayerProcessTest, AtATerminalThePromptWorksWithTheOutputOrTheErrorStreamOnAPipe) {
  for (const int piped : {STDERR_FILENO, STDOUT_FILENO}) {
    SCOPED_TRACE(piped == STDOUT_FILENO ? "standard output on a pipe" : "standard error on a pipe");
    const testing_support::TempFolder data;
    PlayerProcess player;
    player.StartOnTerminal({"prank-player", "--data", data.Path().string(), "--trace", "ui"}, piped);
    ASSERT_TRUE(player.ReadUntil("> ")) << player.Output();
    player.Write("help\r");
    ASSERT_TRUE(player.ReadUntil("until visible NAME [SECONDS]")) << player.Output();
    player.Write("until visible SelectModeView\r");
    if (piped == STDERR_FILENO) {
      ASSERT_TRUE(player.ReadUntil("ui visible SelectModeView\r\n")) << player.Output();
    }
    ASSERT_TRUE(player.ReadUntil("> ")) << player.Output();
    player.Write("quit\r");
    EXPECT_EQ(player.Wait(), 0) << player.Output();
    const std::string piped_text = player.PipedOutput();
    if (piped == STDOUT_FILENO) {
      EXPECT_NE(piped_text.find("ui visible SelectModeView\n"), std::string::npos) << piped_text;
    }
    EXPECT_EQ(piped_text.find("until visible NAME"), std::string::npos) << piped_text;
  }
}

// With no terminal to draw a prompt on, the lines typed still run, and a mistake does not end the player.
TEST(PlayerProcessTest, WithoutAControllingTerminalTheTypedLinesRunAsTheyCome) {
  const testing_support::TempFolder data;
  PlayerProcess player;
  player.StartOnDetachedTerminal({"prank-player", "--data", data.Path().string(), "--trace", "ui"});
  player.Write("nonsense\r");
  ASSERT_TRUE(player.ReadUntil("error unknown command: nonsense\r\n")) << player.Output();
  player.Write("help\runtil visible SelectModeView\r");
  ASSERT_TRUE(player.ReadUntil("ui visible SelectModeView\r\n")) << player.Output();
  player.Write("quit\r");
  EXPECT_EQ(player.Wait(), 0) << player.Output();
  EXPECT_NE(player.PipedOutput().find("until visible NAME [SECONDS]"), std::string::npos)
      << "help goes to standard error";
}

// Ctrl-D ends the prompt as the end of a script does; Ctrl-C is SIGINT from the terminal.
TEST(PlayerProcessTest, AtATerminalCtrlDEndsThePlayerAndCtrlCStopsIt) {
  for (const auto& [key, status] : {std::pair{"\x04", 0}, std::pair{"\x03", 128 + SIGINT}}) {
    const testing_support::TempFolder data;
    PlayerProcess player;
    player.StartOnTerminal({"prank-player", "--data", data.Path().string(), "--trace", "error"});
    ASSERT_TRUE(player.ReadUntil("> ")) << player.Output();
    player.Write(key);
    EXPECT_EQ(player.Wait(), status) << player.Output();
  }
}

// The toggle's save is committed in the next frame, which a script waiting for its next line has not
// stepped: the signal must commit it.
TEST(PlayerProcessTest, EachStopSignalEndsTheRunWithItsStatusAndThePendingSaveWritten) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const testing_support::TempFolder data;
    PlayerProcess player;
    player.StartOnPipes({"prank-player", "--data", data.Path().string(), "--trace", "log,save"});
    player.Write(
        "until visible SelectModeView\ntap SettingButton\nuntil visible SettingPopup\ntoggle soundToggle "
        "off\n");
    ASSERT_TRUE(player.ReadUntil("log Sound Off\n")) << player.Output();
    EXPECT_EQ(ReadFile(data.Path() / "setting.data").find("\"isSoundOn\":false"), std::string::npos);
    player.Signal(signal);
    EXPECT_EQ(player.Wait(), 128 + signal) << signal;
    EXPECT_NE(ReadFile(data.Path() / "setting.data").find("\"isSoundOn\":false"), std::string::npos)
        << signal;
    EXPECT_NE(player.Rest().find("save setting.data {\"isShowRatePopup\":false,\"isSoundOn\":false"),
              std::string::npos)
        << "the flush at the exit is traced, as at the end of a script";
  }
}

}  // namespace
