#include "player/BridgeOptions.h"

#include <fstream>
#include <sstream>

#include "bridge/AndroidBridge.h"
#include "bridge/EditorBridge.h"
#include "bridge/TavroConstants.h"
#include "foundation/GameSingleton.h"
#include "platform/device/Android.h"
#include "platform/device/AndroidAnswersFile.h"
#include "platform/device/Application.h"
#include "platform/core/Runtime.h"

namespace player {

void AddBridgeOptions(CLI::App& app, BridgeOptions& options) {
  app.add_option(
         "--bridge", options.bridge,
         "editor: the desktop bridge answers; android: the Android bridge calls the Android-side stand-in")
      ->check(CLI::IsMember({"editor", "android"}));
  app.add_option("--android", options.androidFile, "answers of the Android-side stand-in, a JSON file");
  app.add_option("--launch-link", options.launchLink, "the link that started the app");
}

std::optional<std::string> ApplyBridgeOptions(const BridgeOptions& options, Trace& trace) {
  if (options.bridge == "android") {
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::AndroidBridge>(); });
  } else {
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
  }

  auto& side = platform::Runtime::Current().Facility<platform::AndroidSide>();
  if (!options.androidFile.empty()) {
    std::ifstream file(options.androidFile);
    if (!file) return "cannot open the answers file " + options.androidFile;
    std::ostringstream text;
    text << file.rdbuf();
    if (auto problem =
            platform::LoadAndroidAnswers(side, text.str(), TavroSdk::TavroConstants::SDK_OBJECT_NAME))
      return "answers file " + options.androidFile + ": " + *problem;
  }
  side.SetCallObserver([&trace](const platform::StaticCall& call) {
    trace.Line("android", call.method + " " + platform::WriteArguments(call.args));
  });

  if (!options.launchLink.empty()) platform::Application::SetLaunchLink(options.launchLink);
  return std::nullopt;
}

}  // namespace player
