// Runs player commands, one per line ("#" starts a comment), against the running app.
#pragma once

#include <chrono>
#include <istream>
#include <optional>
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
  enum class Outcome { Continue, Quit, Failed };

  ScriptRunner(Trace& trace, Pacing pacing) : trace_(trace), pacing_(pacing) {}

  // One command line. A failure has already been written to the trace as an error line.
  Outcome RunLine(std::string_view line);
  // Every line until the end, `quit` or a failure; `prompt`, if set, is written before each line.
  Outcome RunAll(std::istream& in, std::ostream* prompt = nullptr);
  // The `frames` command: `count` frame steps, paced to the wall clock when realtime.
  void StepFrames(long long count);

 private:
  Outcome Fail(const std::string& message);
  void StepSeconds(double seconds);

  Trace& trace_;
  Pacing pacing_;
};

}  // namespace player
