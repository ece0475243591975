/*
 * Turns a message, a level and a colour into one line for the engine's log. LogImpl adds a colour
 * tag if needed, with the hexadecimal name from HexOf, then picks the engine call by level. HexOf
 * searches a table built on first use and computes any colour it does not find. Levels are not
 * filtered here; DLog does that before it calls.
 */
#include "foundation/LogToConsole.h"

#include <algorithm>
#include <array>

#include "foundation/DLog.h"
#include "foundation/LogHelper.h"

namespace ostrel::DisableLogging {

void LogToConsole::LogImpl(platform::LogType level, const std::string& message, const platform::Color& color,
                           const void* context) {
  // Opaque black (0, 0, 0, 1) differs from the initial default (0, 0, 0, 0) in alpha alone, so it
  // still gets a tag.
  const bool tinted = !platform::ApproxEqual(color, DLog::DEFAULT_COLOR);
  const std::string line = tinted ? LogHelper::AddColorTag(message, HexOf(color)) : message;
  switch (level) {
    case platform::LogType::Warning:
      platform::EngineLog::Warning(line, context);
      return;
    case platform::LogType::Log:
      platform::EngineLog::Info(line, context);
      return;
    case platform::LogType::Error:
    case platform::LogType::Assert:
    case platform::LogType::Exception:
      break;
  }
  platform::EngineLog::Error(line, context);
}

std::size_t LogToConsole::ColorTableSizeForTests() { return HexColorDict().size(); }

const LogToConsole::ColorTable& LogToConsole::HexColorDict() {
  if (!m_hexColorDict) InitHexColorDict();
  return *m_hexColorDict;
}

void LogToConsole::InitHexColorDict() {
  // The named colours of the log viewer; grey and gray are one colour, so the second is skipped.
  static constexpr std::array<platform::Color, 10> kNamed = {{
      {1, 0, 0, 1},                       // red
      {1, 0.92156863f, 0.015686275f, 1},  // yellow
      {0, 1, 0, 1},                       // green
      {0, 0, 1, 1},                       // blue
      {1, 1, 1, 1},                       // white
      {0, 0, 0, 1},                       // black
      {0.5f, 0.5f, 0.5f, 1},              // grey
      {0.5f, 0.5f, 0.5f, 1},              // gray
      {0, 1, 1, 1},                       // cyan
      {1, 0, 1, 1},                       // magenta
  }};
  // Filled locally and published only at the end, so an exception on the way leaves no half-built
  // table and the next access starts again. The ten listed colours give nine entries.
  auto table = std::make_unique<ColorTable>();
  for (const auto& color : kNamed) {
    const bool present =
        std::any_of(table->begin(), table->end(), [&](const auto& entry) { return entry.first == color; });
    if (!present) table->emplace_back(color, LogHelper::ColorToHex(platform::ToColor32(color)));
  }
  m_hexColorDict = std::move(table);
}

// A miss is computed but not stored, so the table does not grow with the colours used. Red at half
// alpha misses the exact comparison, yet still yields #ff0000 because alpha is not written.
std::string LogToConsole::HexOf(const platform::Color& color) {
  const ColorTable& table = HexColorDict();
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == color; });
  if (it != table.end() && !it->second.empty()) return it->second;
  return LogHelper::ColorToHex(platform::ToColor32(color));
}

}  // namespace ostrel::DisableLogging
