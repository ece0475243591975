// Links that open the app: the first line of the input is the link that started it (an empty line:
// none), each further line a link that opens the running app, one a frame. Then the login screen opens,
// which hands the Android side the referral code a link left behind.
#include "FuzzApp.h"

#include "bridge/TavroSdkHelper.h"

namespace {
constexpr std::size_t kMostLinks = 100;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzzing::JoinedLines(fuzzing::AsText(data, size));
  if (lines.size() > kMostLinks) return -1;
  fuzzing::LaunchSetup setup;
  if (!lines.empty() && !lines.front().empty()) setup.launchLink = lines.front();
  fuzzing::AppLaunch app(setup);
  app.Frames(1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    app.DeepLink(lines[i]);
    app.Frames(1);
  }
  if (auto* receiver = TavroSdk::TavroSdkHelper::LiveInstance())
    if (auto* bridge = receiver->NativeBridge()) bridge->OpenLoginScene();
  app.Frames(2);
  return 0;
}
