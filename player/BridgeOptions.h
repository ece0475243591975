// The player's options for the Android side: which bridge the root gets, the stand-in's answers file,
// whether the Android side runs as the Java double on an embedded Java VM, the link that started the
// app; and the trace line of every static call.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "player/Trace.h"

namespace player {

struct BridgeOptions {
  std::string bridge = "editor";        // editor | android
  std::string androidFile;              // the stand-in's answers (format: platform/AndroidAnswersFile.cpp)
  bool androidJvm = false;              // the Android side is the Java double, reached through JNI
  std::vector<std::string> jvmOptions;  // options of the embedded Java VM, as the java launcher takes them
  std::string launchLink;               // empty: the app was not started by a link
};

void AddBridgeOptions(CLI::App& app, BridgeOptions& options);

// Applies the options to the current runtime before the start scene is built. Returns what went
// wrong (an unreadable or invalid answers file, a Java VM that cannot start), or none.
std::optional<std::string> ApplyBridgeOptions(const BridgeOptions& options, Trace& trace);

}  // namespace player
