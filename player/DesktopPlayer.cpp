#include "player/DesktopPlayer.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "foundation/ProcessState.h"
#include "platform/core/Runtime.h"
#include "platform/data/SaveStore.h"
#include "player/AudioTrace.h"
#include "player/BridgeOptions.h"
#include "player/DataFolders.h"
#include "player/NativeAdOptions.h"
#include "player/SaveTrace.h"
#include "player/ScriptRunner.h"
#include "player/StartScene.h"
#include "player/Trace.h"
#include "player/UiCommands.h"

namespace player {
namespace {

struct Options {
  std::string script;
  std::string screen = "1080x2340";
  bool realtime = false;
  std::string data;
  std::vector<std::string> assets;
};

void AddDataOptions(CLI::App& app, Options& options) {
  app.add_option("--data", options.data,
                 "folder of the saved records (default: the user's data folder for the app)");
  app.add_option("--assets", options.assets,
                 "folder of the app's assets; repeat it to search several folders in order "
                 "(default: the bundled assets, then the generated clips)");
}

std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  try {
    std::size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    if (used != x) return std::nullopt;
    const std::string rest = text.substr(x + 1);
    const int h = std::stoi(rest, &used);
    if (used != rest.size() || w <= 0 || h <= 0) return std::nullopt;
    return std::pair{w, h};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int RunPlayer(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CLI::App app{"Runs the prank-sound app headless, from a script or a terminal."};
  Options options;
  BridgeOptions bridgeOptions;
  AddBridgeOptions(app, bridgeOptions);
  NativeAdOptions nativeAdOptions;
  AddNativeAdOptions(app, nativeAdOptions);
  app.add_option("--script", options.script, "run the commands in FILE (- for standard input), then exit");
  app.add_option("--screen", options.screen, "screen size in pixels, WxH");
  app.add_flag("--realtime", options.realtime, "pace frames to the wall clock");
  AddDataOptions(app, options);
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const auto& a : args) argv.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }
  const auto screen = ParseScreen(options.screen);
  if (!screen) {
    err << "--screen must be WIDTHxHEIGHT, for example 1080x2340\n";
    return 2;
  }

  std::ifstream file;
  std::istream* commands = &in;
  const bool interactive = options.script.empty() && &in == &std::cin && isatty(STDIN_FILENO) != 0;
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      err << "cannot open script " << options.script << "\n";
      return 2;
    }
    commands = &file;
  }

  Trace trace(out);
  ResetProcessState();
  platform::Runtime runtime(platform::RuntimeOptions{30, screen->first, screen->second});
  if (const auto problem = ApplyBridgeOptions(bridgeOptions, trace)) {
    err << *problem << "\n";
    return 2;
  }
  if (const auto problem = ApplyNativeAdOptions(nativeAdOptions, trace)) {
    err << *problem << "\n";
    return 2;
  }
  UseDataFolders(options.data.empty() ? DefaultDataFolder() : std::filesystem::path(options.data),
                 options.assets);
  TraceSaves(trace);
  TraceUiEvents(trace);
  TraceAudio(trace);
  BuildStartScene(runtime.GetScene());

  ScriptRunner runner(trace, Pacing{options.realtime || interactive});
  const auto outcome = runner.RunAll(*commands, interactive ? &err : nullptr);
  // Saves still pending reach the disk on every way out, an error included.
  platform::SaveStore::Flush();
  trace.Flush();
  return outcome == ScriptRunner::Outcome::Failed ? 2 : 0;
}

}  // namespace player
