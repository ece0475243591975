// Writes a finished log line to the engine's log, tinted with a colour unless it is the "no colour" one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/core/Math.h"

namespace ostrel::DisableLogging {

class LogToConsole {
 public:
  // Warnings go out as warnings, Log as ordinary lines, every other level as an error.
  static void LogImpl(platform::LogType level, const std::string& message, const platform::Color& color,
                      const void* context);

  // Entries in the colour table (building it if it does not exist yet); for tests, to see that
  // colours looked up on the fly are not kept.
  static std::size_t ColorTableSizeForTests();

 private:
  using ColorTable = std::vector<std::pair<platform::Color, std::string>>;

  // Built on the first access and kept for the life of the process. Keys compare exactly, all four channels.
  static const ColorTable& HexColorDict();
  static void InitHexColorDict();
  static std::string HexOf(const platform::Color& color);

  static inline std::unique_ptr<ColorTable> m_hexColorDict;
};

}  // namespace ostrel::DisableLogging
