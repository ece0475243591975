// Runs player commands, one per line ("#" starts a comment), against the running app.
#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "player/Trace.h"

namespace player {

struct Pacing {
  using WallClock = std::chrono::steady_clock::time_point (*)();
  bool realtime = false;                                  // sleep so that frames follow the wall clock
  WallClock wallClock = &std::chrono::steady_clock::now;  // read only when realtime
};

class ScriptRunner {
 public:
  // Stopped: a stop signal came (StopSignals.h); the current frame was finished.
  enum class Outcome { Continue, Quit, Failed, Stopped };

  ScriptRunner(Trace& trace, Pacing pacing) : trace_(trace), pacing_(pacing) {}

  // One command line. A failure has already been written to the trace as an error line.
  Outcome RunLine(std::string_view line);
  // Every line until the end, `quit`, a failure or a stop signal.
  Outcome RunAll(std::istream& in);
  // The same over the lines `nextLine` hands over, until it has none.
  Outcome RunAll(const std::function<std::optional<std::string>()>& nextLine);
  // The `frames` command: `count` frame steps, paced to the wall clock when realtime.
  void StepFrames(long long count);
  // One frame step, paced when realtime; false, without a step, once a stop signal has come.
  bool StepFrame();
  // When the next paced frame is due: a frame interval after the last one, or now when the player
  // has fallen more than a frame behind (a long command, a pause), so it never races to catch up.
  std::chrono::steady_clock::time_point NextFrameDue();
  // Where `help` writes its list of commands (none: nowhere).
  void SetMessages(std::ostream* messages) { messages_ = messages; }
  std::ostream* Messages() const { return messages_; }

 private:
  Outcome Fail(const std::string& message);
  void StepSeconds(double seconds);

  Trace& trace_;
  Pacing pacing_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;  // of the paced steps
  std::ostream* messages_ = nullptr;
};

}  // namespace player
