// The background catalogue, "Database/BackgroundDatabase.json": the whole input is the file's text,
// read in place of the bundled one when the background store starts; the store then takes a selection
// and an unlock.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.assetFiles["Database/BackgroundDatabase.json"] = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  fuzzing::UseBackgroundStore(app);
  return 0;
}
