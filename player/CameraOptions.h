// The phone's cameras in the player: the devices of the stand-in, from the option --cameras, and the
// trace of every camera start and stop.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/device/Camera.h"
#include "player/Trace.h"

namespace player {

inline constexpr std::string_view kDefaultCameras = "back,front";

// "back" and "front" separated by commas, in the phone's order, or "none"; none for anything else.
std::optional<std::vector<platform::CameraDevice>> ParseCameras(std::string_view list);

// Writes `camera start DEVICE WIDTHxHEIGHT@RATE` and `camera stop DEVICE` from now on.
void TraceCameras(Trace& trace);

}  // namespace player
