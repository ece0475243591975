#include "player/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "player/BridgeCommands.h"
#include "player/CommandWords.h"
#include "player/ControlCommands.h"
#include "player/SoundCommands.h"
#include "player/UiCommands.h"

namespace player {
ScriptRunner::Outcome ScriptRunner::Fail(const std::string& message) {
  trace_.Line("error", message);
  return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::RunLine(std::string_view line) {
  const auto hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  const auto words = Words(line);
  if (words.empty()) return Outcome::Continue;
  const std::string_view command = words[0];

  if (command == "frames") {
    const auto count = words.size() == 2 ? WholeNumber<long long>(words[1]) : std::nullopt;
    if (!count || *count < 0) return Fail("frames needs a count of frames: " + std::string(line));
    StepFrames(*count);
    return Outcome::Continue;
  }
  if (command == "wait") {
    const auto seconds = words.size() == 2 ? WholeNumber<double>(words[1]) : std::nullopt;
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
      return Fail("wait needs a number of seconds: " + std::string(line));
    StepSeconds(*seconds);
    return Outcome::Continue;
  }
  if (command == "quit") {
    if (words.size() != 1) return Fail("quit takes nothing: " + std::string(line));
    return Outcome::Quit;
  }
  if (std::string error; RunBridgeCommand(line, error))
    return error.empty() ? Outcome::Continue : Fail(error);
  if (std::string error; RunControlCommand(line, error))
    return error.empty() ? Outcome::Continue : Fail(error);
  if (std::string error; RunSoundCommand(line, error)) return error.empty() ? Outcome::Continue : Fail(error);
  if (std::string error; RunUiCommand(
          line, trace_, [this] { StepFrames(1); }, error))
    return error.empty() ? Outcome::Continue : Fail(error);
  return Fail("unknown command: " + std::string(TrimBlanks(line)));
}

ScriptRunner::Outcome ScriptRunner::RunAll(std::istream& in, std::ostream* prompt) {
  std::string line;
  for (;;) {
    if (prompt != nullptr) *prompt << "> " << std::flush;
    if (!std::getline(in, line)) return Outcome::Continue;
    const Outcome outcome = RunLine(line);
    trace_.Flush();
    if (outcome != Outcome::Continue) return outcome;
  }
}

void ScriptRunner::StepFrames(long long count) {
  auto& runtime = platform::Runtime::Current();
  if (!pacing_.realtime) {
    for (long long i = 0; i < count; ++i) runtime.StepFrame();
    return;
  }
  auto next = pacing_.wallClock();
  for (long long i = 0; i < count; ++i) {
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(runtime.DeltaTime()));
    std::this_thread::sleep_until(next);
    runtime.StepFrame();
  }
}

void ScriptRunner::StepSeconds(double seconds) {
  auto& runtime = platform::Runtime::Current();
  const double until = runtime.Now() + seconds;
  while (runtime.Now() + 1e-9 < until) StepFrames(1);
}

}  // namespace player
