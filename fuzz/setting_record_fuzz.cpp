// The stored settings, "setting.data": the whole input is the file's text. The start-up loads it,
// counts the launch and decides on the open-app advertisement by the count, then shows the category list.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.records["setting.data"] = fuzzing::AsText(data, size);
  setup.answers = fuzzing::ReadyDeviceAnswers();
  fuzzing::AppLaunch app(setup);
  app.Frames(fuzzing::kStartUpFrames);
  return 0;
}
