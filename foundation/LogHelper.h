// Colour tags for the engine's log viewer: wrapping a line and naming a colour in hexadecimal.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ostrel::DisableLogging {

class LogHelper {
 public:
  // "<color={hexColor}>{s}</color>"
  static std::string AddColorTag(std::string_view s, std::string_view hexColor);

  // "#rrggbb" in lower-case hexadecimal; the viewer's tag has no alpha, so none is written.
  static std::string ColorToHex(const platform::Color32& c);
};

}  // namespace ostrel::DisableLogging
