/*
 * Checks how SystemClock folds a 64-bit millisecond count into a signed 32-bit one, that its count
 * follows the time since boot, and that a value set for tests replaces it until cleared. Real
 * readings are compared with the test's own readings of CLOCK_BOOTTIME rather than with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <cstdint>
#include <limits>

#include "platform/core/Clock.h"

using platform::SystemClock;

namespace {

class SystemClockTest : public ::testing::Test {
 protected:
  // The fixed value is static state that outlasts a test, so it is cleared even after a failure;
  // otherwise later tests would read a frozen clock.
  void TearDown() override { SystemClock::SetTickCountForTests(std::nullopt); }
};

std::int64_t BootMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  // Widened before multiplying, as a 32-bit product would overflow after about 24.8 days.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

TEST_F(SystemClockTest, MillisecondCountsWrapLikeA32BitSignedCounter) {
  constexpr std::int64_t k2To31 = std::int64_t{1} << 31;
  constexpr std::int64_t k2To32 = std::int64_t{1} << 32;
  struct Case {
    std::int64_t milliseconds;
    std::int32_t ticks;
  } cases[] = {
      {0, 0},
      {1234, 1234},
      {k2To31 - 1, std::numeric_limits<std::int32_t>::max()},
      {k2To31, std::numeric_limits<std::int32_t>::min()},  // about 24.8 days up
      {k2To31 + 7, std::numeric_limits<std::int32_t>::min() + 7},
      {k2To32 - 1, -1},
      {k2To32, 0},  // about 49.7 days up
      {k2To32 + 5, 5},
      {3 * k2To32 + k2To31 + 1, std::numeric_limits<std::int32_t>::min() + 1},
  };
  // Only the low 32 bits count: in the last case 3 * 2^32 drops out and the remaining 2^31 + 1
  // reads as -2^31 + 1.
  for (const auto& c : cases) {
    EXPECT_EQ(SystemClock::TickCountFromMilliseconds(c.milliseconds), c.ticks) << c.milliseconds;
  }
}

TEST_F(SystemClockTest, ReadsMillisecondsSinceBoot) {
  const std::int32_t before = SystemClock::TickCountFromMilliseconds(BootMilliseconds());
  const std::int32_t ticks = SystemClock::TickCount();
  const std::int32_t after = SystemClock::TickCountFromMilliseconds(BootMilliseconds());
  // Differences taken in unsigned arithmetic, so a wrap between the reads still compares correctly.
  const auto sinceBefore = static_cast<std::uint32_t>(ticks) - static_cast<std::uint32_t>(before);
  // With ticks at 2147483647 and after at -2147483647, this gives 2, where signed subtraction
  // would overflow.
  const auto untilAfter = static_cast<std::uint32_t>(after) - static_cast<std::uint32_t>(ticks);
  // A reading one tick earlier than before would give 4294967295 here and fail.
  EXPECT_LE(sinceBefore, static_cast<std::uint32_t>(after) - static_cast<std::uint32_t>(before));
  EXPECT_LE(untilAfter, static_cast<std::uint32_t>(after) - static_cast<std::uint32_t>(before));
}

TEST_F(SystemClockTest, FixedValueReplacesTheSystemUntilCleared) {
  SystemClock::SetTickCountForTests(-42);
  EXPECT_EQ(SystemClock::TickCount(), -42);
  SystemClock::SetTickCountForTests(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SystemClock::TickCount(), std::numeric_limits<std::int32_t>::min());

  SystemClock::SetTickCountForTests(std::nullopt);
  const std::int32_t before = SystemClock::TickCountFromMilliseconds(BootMilliseconds());
  const std::int32_t ticks = SystemClock::TickCount();
  // Allows a second between the two reads.
  EXPECT_LE(static_cast<std::uint32_t>(ticks) - static_cast<std::uint32_t>(before), 1000u);
}
