// The player's reader of command lines: the same lines as a stream's, and a wait that any stop signal
// ends, even one that interrupts no call of the waiting thread.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "player/LineInput.h"
#include "player/StopSignals.h"

namespace {

std::vector<std::string> LinesOfStream(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The whole text is in the pipe, its writing end closed, before the first read.
std::vector<std::string> LinesOfPipe(const std::string& text) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    EXPECT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
  });
  std::vector<std::string> lines;
  player::LineInput input(ends[0], true);
  while (const auto line = input.Next()) lines.push_back(*line);
  writer.join();
  return lines;
}

TEST(LineInputTest, HandsOverTheLinesAStreamWould) {
  const std::string longLine(10'000, 'x');  // read in several goes
  for (const std::string& text : std::vector<std::string>{"frames 1\nquit\n", "frames 1\nquit", "\n\n", "",
                                                          "tap A\r\n\r\n", longLine + "\nframes 2\n"})
    EXPECT_EQ(LinesOfPipe(text), LinesOfStream(text)) << text.substr(0, 20);
}

// In a child process, as the handlers are process-wide: the signal is taken by another thread, so
// the wait on a pipe that stays open and silent is not interrupted; only the handler's note ends it.
TEST(LineInputTest, AStopSignalTakenByAnotherThreadEndsTheWait) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    player::InstallStopSignals();
    int ends[2];
    if (pipe(ends) != 0) _exit(3);
    std::thread signaller([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      raise(SIGTERM);  // to this thread, whose signals are not blocked
    });
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    player::LineInput input(ends[0]);
    const bool ended = !input.Next() && player::StopSignal() == SIGTERM;
    signaller.join();
    _exit(ended ? 0 : 1);
  }
  int status = -1;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the wait did not end";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
