// The desktop player: parses its options, builds the runtime and the start scene, runs the commands.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Camera.h"
#include "player/BridgeOptions.h"
#include "player/NativeAdOptions.h"
#include "player/ScriptRunner.h"
#include "player/Trace.h"

namespace platform {
class Runtime;
}

namespace player {

struct SessionSettings {
  int screenWidth = 1080;
  int screenHeight = 2340;
  BridgeOptions bridge;
  std::filesystem::path data;       // folder of the saved records
  std::vector<std::string> assets;  // asset folders in search order; empty: the defaults
  Pacing pacing;
  std::optional<std::vector<platform::CameraDevice>> cameras;  // the phone's, in order; none: the default
  bool startBackgroundStore = false;                           // the app's own start-up never starts it
  NativeAdOptions nativeAds;            // the native-advertisement network's script and the local clock
  std::vector<std::string> traceKinds;  // the kinds of trace line shown; empty: all
};

// The player's options could not be applied (an unreadable or invalid answers file, for instance).
class PlayerSessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The app as the player runs it: a fresh process's state, the runtime, the trace on `out` (which must
// outlive the session), the Android side, the data folders and the start scene, and a runner for
// the commands. Saves still pending reach the disk when the session ends. One session at a time.
class PlayerSession {
 public:
  // Throws PlayerSessionError with the reason when the bridge options cannot be applied.
  PlayerSession(const SessionSettings& settings, std::ostream& out);
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  ScriptRunner& Runner() { return runner_; }
  platform::Runtime& GetRuntime() { return *runtime_; }

 private:
  Trace trace_;
  std::unique_ptr<platform::Runtime> runtime_;
  ScriptRunner runner_;
};

// Runs the player with command-line arguments; returns the process exit status: 0, 2 on an error (but
// at a terminal's prompt, which goes on after one), 128 + the signal after a stop signal.
int RunPlayer(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace player
