// Reads the answers of the Android-side stand-in from a JSON document (the player's --android file).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Android.h"

namespace platform {

// Checks the whole document first and applies it only when it is valid. Returns what is wrong, or
// none when the answers were applied. Callbacks without an "object" go to `defaultObject`.
// The format is described at the top of AndroidAnswersFile.cpp.
std::optional<std::string> LoadAndroidAnswers(AndroidSide& side, std::string_view json,
                                              std::string_view defaultObject);

// One answer value from its JSON text: true/false, a 32-bit integer, a string, or null (a none text).
std::optional<JavaValue> ParseAnswerValue(std::string_view json);

}  // namespace platform
