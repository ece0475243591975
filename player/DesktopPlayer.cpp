/*
 * Runs the app without a display, from a script, a stream or a terminal. RunPlayer parses and
 * checks the options, opens the input and fills a SessionSettings; the PlayerSession made from it
 * owns the runtime, the trace and the runner that executes the commands. The session must be
 * closed before the final output is written, because closing it flushes the pending saves and can
 * still add trace lines. The result is 0 for success, 2 for a bad option, a failed start or a
 * failed script, and 128 plus the signal number after a stop signal.
 */
#include "player/DesktopPlayer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "foundation/ProcessState.h"
#include "platform/core/Runtime.h"
#include "platform/data/SaveStore.h"
#include "player/AudioTrace.h"
#include "player/BridgeOptions.h"
#include "player/CameraOptions.h"
#include "player/CommandWords.h"
#include "player/DataFolders.h"
#include "player/LineInput.h"
#include "player/NativeAdOptions.h"
#include "player/SaveTrace.h"
#include "player/ScriptRunner.h"
#include "player/StopSignals.h"
#include "player/TerminalPrompt.h"
#include "player/Trace.h"
#include "player/UiCommands.h"
#include "player/WebViewTrace.h"
#include "shell/AppScene.h"

namespace player {
namespace {

// The raw option texts as typed; screen, cameras and trace kinds are parsed only after the command
// line as a whole is accepted.
struct Options {
  std::string script;
  std::string screen = "1080x2340";
  bool realtime = false;
  std::string data;
  std::vector<std::string> assets;
  std::string cameras{kDefaultCameras};
  bool startBackgroundStore = false;
  std::string traceKinds;
};

void AddDataOptions(CLI::App& app, Options& options) {
  app.add_option("--data", options.data,
                 "folder of the saved records (default: the user's data folder for the app)");
  app.add_option("--assets", options.assets,
                 "folder of the app's assets; repeat it to search several folders in order "
                 "(default: the bundled assets, then the generated clips)");
}

// Splits at the first `x` and wants a whole positive number on each side: `1080x2340` gives 1080
// and 2340, while `1080x2340x1` fails because `2340x1` is no whole number.
std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = WholeNumber<int>(std::string_view(text).substr(0, x));
  const auto h = WholeNumber<int>(std::string_view(text).substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return std::pair{*w, *h};
}

}  // namespace

// The order of the steps matters: the filter and the process state come first, then the runtime
// that the option and trace calls work on, and the start scene only when all of them are in place.
PlayerSession::PlayerSession(const SessionSettings& settings, std::ostream& out)
    : trace_(out), runner_(trace_, settings.pacing) {
  trace_.ShowOnly(settings.traceKinds);
  // Process-wide state left by an earlier session in the same process is reset before the new
  // runtime exists.
  ResetProcessState();
  runtime_ = std::make_unique<platform::Runtime>(
      platform::RuntimeOptions{30, settings.screenWidth, settings.screenHeight});
  // An exception from the constructor means the destructor does not run, so there is no flush on
  // this path; both option checks come before the data folders are chosen.
  if (const auto problem = ApplyBridgeOptions(settings.bridge, trace_)) throw PlayerSessionError(*problem);
  if (const auto problem = ApplyNativeAdOptions(settings.nativeAds, trace_))
    throw PlayerSessionError(*problem);
  UseDataFolders(settings.data, settings.assets);
  // The traces are hooked up before the scene is built, so that what the start-up itself does is
  // written too.
  TraceSaves(trace_);
  TraceUiEvents(trace_);
  TraceAudio(trace_);
  // Without a list in the settings the runtime keeps the camera devices it already has.
  if (settings.cameras) platform::CameraDevices::Current().SetDevices(*settings.cameras);
  TraceCameras(trace_);
  TraceWebView(trace_);
  BuildAppStartScene(runtime_->GetScene());
  if (settings.startBackgroundStore) StartBackgroundStore();
}

PlayerSession::~PlayerSession() {
  // Saves still pending reach the disk on every way out, an error included.
  platform::SaveStore::Flush();
  // Comes after the save flush, which may write trace lines of its own.
  trace_.Flush();
}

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
  app.add_option(
      "--cameras", options.cameras,
      "the phone's cameras in order: back and front, comma-separated, or none (default: back,front)");
  app.add_flag("--start-background-store", options.startBackgroundStore,
               "start the background store after the start scene (the app's start-up never does)");
  const std::string traceKindList = fmt::format("{}", fmt::join(kTraceKinds, ", "));
  const CLI::Option* traceOption =
      app.add_option("--trace", options.traceKinds,
                     "the kinds of trace line to show, a comma list of " + traceKindList + " (default: all)");
  AddDataOptions(app, options);
  // The pointers lead into `args`, which must stay unchanged until parsing is done. The parser
  // takes the first entry as the program's name, so `args` has to begin with it.
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const auto& a : args) argv.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, with exit code 0; the parser's other codes
    // all become 2.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }
  const auto screen = ParseScreen(options.screen);
  if (!screen) {
    err << "--screen must be WIDTHxHEIGHT, for example 1080x2340\n";
    return 2;
  }
  auto cameras = ParseCameras(options.cameras);
  if (!cameras) {
    err << "--cameras takes back and front, comma-separated, or none, for example back,front\n";
    return 2;
  }

  std::optional<std::vector<std::string>> traceKinds;
  // The count tells an absent --trace from one with an empty list: the first shows all kinds, the
  // second goes through the check.
  if (traceOption->count() > 0) {
    traceKinds = ParseTraceKinds(options.traceKinds);
    if (!traceKinds) {
      err << "--trace takes a comma list of " << traceKindList << ", for example ui,audio\n";
      return 2;
    }
  }

  // A script file, and the process's own standard input, are read from the descriptor, in a wait that
  // a stop signal ends at once; any other stream (a test's) line by line.
  std::optional<LineInput> lines;
  // The prompt needs all three: no script option, the process's real standard input, and a
  // terminal behind it. `--script -` at a terminal is thus read as a script.
  const bool interactive = options.script.empty() && &in == &std::cin && isatty(STDIN_FILENO) != 0;
  if (!options.script.empty() && options.script != "-") {
    const int fd = open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // No session exists yet, so a Trace of its own carries this error to `out`, unlike the
      // option errors on `err`.
      Trace(out).PlayerError("cannot open the script " + options.script);
      return 2;
    }
    lines.emplace(fd, true);
  } else if (&in == &std::cin && !interactive) {
    lines.emplace(STDIN_FILENO);
  }

  SessionSettings settings;
  settings.screenWidth = screen->first;
  settings.screenHeight = screen->second;
  settings.bridge = bridgeOptions;
  settings.data = options.data.empty() ? DefaultDataFolder() : std::filesystem::path(options.data);
  settings.assets = options.assets;
  // A terminal session is paced to the wall clock even without --realtime.
  settings.pacing = Pacing{options.realtime || interactive};
  settings.cameras = std::move(*cameras);
  settings.startBackgroundStore = options.startBackgroundStore;
  settings.nativeAds = nativeAdOptions;
  if (traceKinds) settings.traceKinds = std::move(*traceKinds);
  // At a terminal the trace reaches `out` through the prompt, which keeps it above the line being typed.
  std::stringstream promptTrace;
  // Declared after promptTrace, so it is destroyed before the stream it may write to, also on an
  // early return.
  std::optional<PlayerSession> session;
  try {
    session.emplace(settings, interactive ? static_cast<std::ostream&>(promptTrace) : out);
  } catch (const PlayerSessionError& e) {
    err << e.what() << "\n";
    return 2;
  }
  // This reference dies with the session, so nothing may use it after the reset below.
  ScriptRunner& runner = session->Runner();
  runner.SetMessages(&err);
  ScriptRunner::Outcome outcome = ScriptRunner::Outcome::Continue;
  if (interactive) {
    outcome = RunTerminalPrompt(runner, promptTrace, out);
  } else if (lines) {
    // Each call hands the runner the next line from the descriptor, for a script file or a piped
    // standard input.
    outcome = runner.RunAll([&lines] { return lines->Next(); });
  } else {
    outcome = runner.RunAll(in);
  }
  session.reset();  // the pending saves are written and traced
  // At a terminal the lines written while the session closed are still in promptTrace, as the
  // prompt has already ended; otherwise it is empty and this only flushes.
  out << promptTrace.str() << std::flush;
  // Follows the shell's convention: a stop by SIGTERM, number 15, gives 143.
  if (outcome == ScriptRunner::Outcome::Stopped) return 128 + StopSignal();
  return outcome == ScriptRunner::Outcome::Failed ? 2 : 0;
}

}  // namespace player
