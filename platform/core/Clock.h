// The system's millisecond tick count, with a fixed value that tests and the desktop player can put in its
// place.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class SystemClock {
 public:
  // Milliseconds since the system started, as a signed 32-bit counter: after about 24.8 days it wraps to
  // negative values and keeps counting up, as the device's own counter does.
  static std::int32_t TickCount();

  // While set, TickCount returns this value instead of reading the system. std::nullopt goes back to the
  // system.
  static void SetTickCountForTests(std::optional<std::int32_t> ticks);

  // The low 32 bits of a millisecond count, read as a two's-complement signed value.
  static std::int32_t TickCountFromMilliseconds(std::int64_t milliseconds);
};

}  // namespace platform
