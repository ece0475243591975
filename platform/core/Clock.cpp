#include "platform/core/Clock.h"

#include <time.h>

#include <atomic>
#include <limits>

namespace platform {
namespace {

// Any value outside the 32-bit range means "no fixed value". One atomic word, so a worker thread reading the
// tick count while a test changes it sees either the old or the new setting, never half of one.
constexpr std::int64_t kNoFixedTicks = std::numeric_limits<std::int64_t>::min();

std::atomic<std::int64_t>& FixedTicks() {
  static std::atomic<std::int64_t> fixed{kNoFixedTicks};
  return fixed;
}

std::int64_t MillisecondsSinceBoot() {
  timespec now{};
  // The boot-time clock keeps counting while the device sleeps, which is what "since the system started"
  // means on a phone; the monotonic clock is the fallback on kernels without it.
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + static_cast<std::int64_t>(now.tv_nsec) / 1000000;
}

}  // namespace

std::int32_t SystemClock::TickCount() {
  const std::int64_t fixed = FixedTicks().load(std::memory_order_relaxed);
  if (fixed != kNoFixedTicks) return static_cast<std::int32_t>(fixed);
  return TickCountFromMilliseconds(MillisecondsSinceBoot());
}

void SystemClock::SetTickCountForTests(std::optional<std::int32_t> ticks) {
  FixedTicks().store(ticks ? *ticks : kNoFixedTicks, std::memory_order_relaxed);
}

std::int32_t SystemClock::TickCountFromMilliseconds(std::int64_t milliseconds) {
  // Unsigned to signed conversion is modular in C++20, so this is the counter's wraparound without overflow.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds)));
}

}  // namespace platform
