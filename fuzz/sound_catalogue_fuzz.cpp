// The sound catalogue, "Database/SoundDatabase.json": the whole input is the file's text, read in place
// of the bundled one by the start-up, which caches it in the sound store and shows the category list.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.assetFiles["Database/SoundDatabase.json"] = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  app.Frames(fuzzing::kStartUpFrames);
  return 0;
}
