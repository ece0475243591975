// The English localisation table, "Localization/English.json": the whole input is the file's text,
// loaded after the bundled tables so that it replaces the English one, the language the app starts in.
// The start-up translates the notification texts and the views' texts through it.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.assetFiles["Localization/English.json"] = fuzzing::AsText(data, size);
  setup.filesAfterBundled = true;
  fuzzing::AppLaunch app(setup);
  app.Frames(fuzzing::kStartUpFrames);
  return 0;
}
