/*
 * Builds colour markup for log lines; ColorToHex's result, leading # included, can serve directly
 * as AddColorTag's hexColor.
 */
#include "foundation/LogHelper.h"

#include <fmt/format.h>

namespace ostrel::DisableLogging {

std::string LogHelper::AddColorTag(std::string_view s, std::string_view hexColor) {
  return fmt::format("<color={1}>{0}</color>", s, hexColor);
}

// Each channel is padded to two digits: (255, 128, 0) gives #ff8000.
std::string LogHelper::ColorToHex(const platform::Color32& c) {
  return fmt::format("#{0:02x}{1:02x}{2:02x}", c.r, c.g, c.b);
}

}  // namespace ostrel::DisableLogging
