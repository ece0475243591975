// The Android side's named callbacks with their texts and codes. The input is one callback a line,
// "METHOD TEXT" ("METHOD" alone: no text), each sent in its own frame to the callback receiver; an empty
// line is a frame without one. The device is online and has every advertisement ready, so the texts meet
// the flows that wait for them; the app runs on for two seconds after the last one.
#include "FuzzApp.h"

namespace {
constexpr std::size_t kMostCallbacks = 200;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzzing::JoinedLines(fuzzing::AsText(data, size));
  if (lines.size() > kMostCallbacks) return -1;
  fuzzing::LaunchSetup setup;
  setup.answers = fuzzing::ReadyDeviceAnswers();
  fuzzing::AppLaunch app(setup);
  for (const auto& line : lines) {
    if (!line.empty()) {
      const auto space = line.find(' ');
      if (space == std::string::npos) {
        app.CallbackNextFrame(line, std::nullopt);
      } else {
        app.CallbackNextFrame(line.substr(0, space), line.substr(space + 1));
      }
    }
    app.Frames(1);
  }
  app.Frames(60);
  return 0;
}
