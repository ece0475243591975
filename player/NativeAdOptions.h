// The player's options for the native-advertisement network stand-in and the local clock, and the
// trace line of every event of that network.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "player/Trace.h"

namespace player {

struct NativeAdOptions {
  std::string nativeAdsFile;  // the network's script (format: platform/device/NativeAdScriptFile.cpp)
  std::string clock;          // "YYYY-MM-DDTHH:MM:SS"; empty: the system's local clock
};

void AddNativeAdOptions(CLI::App& app, NativeAdOptions& options);

// Applies the options to the current runtime before the start scene is built. Returns what went
// wrong (an unreadable or invalid script, a clock that is no moment), or none.
std::optional<std::string> ApplyNativeAdOptions(const NativeAdOptions& options, Trace& trace);

}  // namespace player
