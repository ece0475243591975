// The category catalogue, "Database/ModeSoundData.json": the whole input is the file's text, read in
// place of the bundled one by the start-up's sound store, which shows the category list after it.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.assetFiles["Database/ModeSoundData.json"] = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  app.Frames(fuzzing::kStartUpFrames);
  return 0;
}
