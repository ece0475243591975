// The stored backgrounds, "bg.data": the whole input is the file's text. The background store starts,
// merges it with the background catalogue, and takes a selection and an unlock.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.records["bg.data"] = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  fuzzing::UseBackgroundStore(app);
  return 0;
}
