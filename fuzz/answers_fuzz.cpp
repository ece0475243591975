// The answers file of the Android side (the player's --android file): the whole input is the file's
// text. When it is valid, the start-up's calls are answered from it and its callbacks come back.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.answers = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  app.Frames(fuzzing::kStartUpFrames);
  return 0;
}
