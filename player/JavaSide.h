// The player's Android side on the embedded Java VM: the Android bridge's calls go through JNI to
// the Java double of the app's Android side (player/android/), which answers from the same answers
// file as the stand-in and sends its callbacks back through JNI.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/Trace.h"

namespace player {

// Starts the process's Java VM on first use (the Java classes of this build on its class path, with
// `jvmOptions`), routes the current runtime's Android calls through JNI, resets the Java double and
// makes it the player's double of the Android side. Returns what went wrong, or none; a VM that
// refuses to start from inside its start ends the process with status 2 and the same report.
std::optional<std::string> UseJavaSide(const std::vector<std::string>& jvmOptions, Trace& trace);

}  // namespace player
