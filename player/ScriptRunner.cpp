/*
 * Reads command lines, acts on them and steps the runtime's frames, at wall-clock pace if asked.
 * RunAll feeds lines to RunLine, which handles a few commands itself and offers the rest to the
 * bridge, control, sound and UI handlers in turn. The frame steps made here go through StepFrame,
 * where the stop signal is checked and the pacing is done, so long commands end early after a
 * signal.
 */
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
#include "player/StopSignals.h"
#include "player/UiCommands.h"

namespace player {
namespace {

// Plain text that no dispatch reads: a command added to RunLine or to one of the handlers must be
// entered here by hand.
constexpr std::string_view kHelp = R"(Commands, one a line ('#' starts a comment):
  frames N                       step N frames
  wait SECONDS                   step until that much simulated time has passed
  until visible NAME [SECONDS]   step until the view or popup NAME has shown (time-out 60 s)
  tap NAME                       press, release and click the control NAME (a name or Parent/Child,
                                 LIST[N]/child for entry N of a recycling list)
  press NAME, release NAME       the pointer down alone, or up alone
  toggle NAME on|off             switch the toggle NAME
  choose NAME INDEX              pick option INDEX (from 0) of the dropdown NAME
  scroll LIST ROW                bring row ROW (from 0) of the recycling list LIST into view
  open CATEGORY ID               open sound ID of the category (FARTING, ...) on the play view
  back                           the back key
  callback METHOD [TEXT]         the Android side calls METHOD on the callback receiver
  deeplink URL                   a link opens the running app
  answer METHOD [KEY] VALUE      change an answer of the Android side (--bridge android)
  dump                           one line per active object, then the current language
  help                           this list
  quit                           stop (end of input, Ctrl-D at the prompt, stops too)
)";

}  // namespace

ScriptRunner::Outcome ScriptRunner::Fail(const std::string& message) {
  trace_.PlayerError(message);
  return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::RunLine(std::string_view line) {
  // The cut is made wherever the first '#' stands, even inside a word, and the handlers below get
  // the shortened line. A line with nothing before the '#' counts as blank and succeeds.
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
  if (command == "help") {
    if (words.size() != 1) return Fail("help takes nothing: " + std::string(line));
    if (messages_ != nullptr) *messages_ << kHelp << std::flush;
    return Outcome::Continue;
  }
  if (command == "quit") {
    if (words.size() != 1) return Fail("quit takes nothing: " + std::string(line));
    return Outcome::Quit;
  }
  // A handler returns true when the line was its own, and a non-empty error then means failure.
  // False passes the line on, so the order of the handlers decides who gets a command that two of
  // them would accept.
  if (std::string error; RunBridgeCommand(line, error))
    return error.empty() ? Outcome::Continue : Fail(error);
  if (std::string error; RunControlCommand(line, error))
    return error.empty() ? Outcome::Continue : Fail(error);
  if (std::string error; RunSoundCommand(line, error)) return error.empty() ? Outcome::Continue : Fail(error);
  // The UI commands get StepFrame as a callback, so frames they step are paced like the others,
  // and a false result tells them that a stop signal has come.
  if (std::string error; RunUiCommand(
          line, trace_, [this] { return StepFrame(); }, error))
    return error.empty() ? Outcome::Continue : Fail(error);
  return Fail("unknown command: " + std::string(TrimBlanks(line)));
}

ScriptRunner::Outcome ScriptRunner::RunAll(std::istream& in) {
  return RunAll([&in]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    return line;
  });
}

ScriptRunner::Outcome ScriptRunner::RunAll(const std::function<std::optional<std::string>()>& nextLine) {
  for (;;) {
    const std::optional<std::string> line = nextLine();
    // A source may run dry because its input ended or because a signal broke its wait, as
    // LineInput does; only the signal tells the two apart.
    if (!line) return StopSignal() != 0 ? Outcome::Stopped : Outcome::Continue;
    Outcome outcome = RunLine(*line);
    trace_.Flush();
    // Only Continue is replaced: a command that failed or quit keeps its own outcome even if a
    // signal came meanwhile.
    if (outcome == Outcome::Continue && StopSignal() != 0) outcome = Outcome::Stopped;
    if (outcome != Outcome::Continue) return outcome;
  }
}

void ScriptRunner::StepFrames(long long count) {
  for (long long i = 0; i < count; ++i)
    if (!StepFrame()) return;
}

// With a 20 ms interval and the last frame at 100 ms, a call at 130 returns 120, already past, so
// the frame runs at once and the small lag is made up. A call at 150 is more than two intervals
// on: the last frame is moved to 130 and the result is 150, that is, now. The first paced frame is
// due at once in the same way.
std::chrono::steady_clock::time_point ScriptRunner::NextFrameDue() {
  const auto now = pacing_.wallClock();
  const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(platform::Runtime::Current().DeltaTime()));
  if (!lastFrame_ || *lastFrame_ + 2 * interval < now) lastFrame_ = now - interval;
  return *lastFrame_ + interval;
}

bool ScriptRunner::StepFrame() {
  // Checked before the sleep only: a signal that lands during the sleep or the step lets this
  // frame finish, and the next call returns false.
  if (StopSignal() != 0) return false;
  if (pacing_.realtime) {
    const auto due = NextFrameDue();
    std::this_thread::sleep_until(due);
    // Keeps the due time, not the time of waking, so late wake-ups do not add up: a frame due at
    // 120 ms that wakes at 123 is still followed by one due at 140.
    lastFrame_ = due;
  }
  platform::Runtime::Current().StepFrame();
  return true;
}

void ScriptRunner::StepSeconds(double seconds) {
  auto& runtime = platform::Runtime::Current();
  const double until = runtime.Now() + seconds;
  // Whole frames are stepped until the time is reached, so 0.05 s at 0.02 s a frame takes three,
  // and 0 takes none. The small tolerance keeps a rounding error in the clock from costing an
  // extra frame when the wait is an exact number of frames.
  while (runtime.Now() + 1e-9 < until)
    if (!StepFrame()) return;
}

}  // namespace player
