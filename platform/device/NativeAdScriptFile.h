// Reads the script of the native-advertisement network stand-in from a JSON document (the player's
// --native-ads file). The format is described at the top of NativeAdScriptFile.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/MobileAds.h"

namespace platform {

// The script, or what is wrong with the document (it is then not used at all).
struct NativeAdScriptRead {
  std::optional<NativeAdScript> script;
  std::string problem;
};
NativeAdScriptRead ReadNativeAdScript(std::string_view json);

}  // namespace platform
