// The player's options for the Android side: which bridge the root gets, the stand-in's answers file,
// the link that started the app; and the trace line of every static call.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "player/Trace.h"

namespace player {

struct BridgeOptions {
  std::string bridge = "editor";  // editor | android
  std::string androidFile;        // the stand-in's answers (format: platform/AndroidAnswersFile.cpp)
  std::string launchLink;         // empty: the app was not started by a link
};

void AddBridgeOptions(CLI::App& app, BridgeOptions& options);

// Applies the options to the current runtime before the start scene is built. Returns what went
// wrong (an unreadable or invalid answers file), or none.
std::optional<std::string> ApplyBridgeOptions(const BridgeOptions& options, Trace& trace);

}  // namespace player
