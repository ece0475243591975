// The referral service's data: the whole input is the text of the success callback, which the receiver
// logs, publishes and reads as a JSON object for its code.
#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::AppLaunch app(fuzzing::LaunchSetup{});
  app.Frames(2);
  app.CallbackNextFrame("OnGetRefDataSuccess", std::string(fuzzing::AsText(data, size)));
  app.Frames(2);
  return 0;
}
