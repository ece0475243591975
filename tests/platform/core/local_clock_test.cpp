/*
 * Checks calendar arithmetic on DateTime, a count of ticks from the start of year 1, and the
 * LocalClock that yields such moments. The DateTime tests need no runtime: they convert civil
 * dates to ticks and back, try both ends of the range, and add or subtract days and seconds. The
 * LocalClock tests use the platform fixture, because a fixed time advances with the simulated
 * frames and is dropped with the runtime. Without a fixed time the clock is compared with the
 * system's own local time.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <time.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/LocalClock.h"

using platform::CivilTime;
using platform::DateTime;
using platform::LocalClock;

namespace {

constexpr std::int64_t kDay = DateTime::kTicksPerDay;
constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;

// Builds moments for the tests below; a date or hour that does not exist makes it throw
// std::out_of_range.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime::FromCivil(year, month, day, hour, minute, second);
}

// A tm counts years from 1900 and months from 0, so 2027-03-10 arrives as 127, 2, 10. Its seconds
// may reach 60 in a leap second, which is read as 59 here.
DateTime FromTm(const tm& t) {
  return At(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec);
}

// Converts with the time zone of the process, the one the local clock is expected to follow.
DateTime SystemLocal(time_t seconds) {
  tm local{};
  localtime_r(&seconds, &local);
  return FromTm(local);
}

TEST(DateTimeTest, CivilDatesCountTicksFromYearOneAndReadBack) {
  struct Case {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
  };
  // The tick counts are written out rather than computed by the code under test. A second is
  // 10,000,000 ticks and a day 864,000,000,000, so 1970-01-01 lies 719,162 days after the start.
  const std::vector<Case> anchors = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 3, 1, 0, 0, 0, 59 * kDay},  // year 1 is not a leap year
      {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
      {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
      {2000, 3, 1, 0, 0, 0, 630'822'816'000'000'000 + 60 * kDay},  // 2000 is a leap year: 31 + 29 days
      {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
  };
  for (const auto& c : anchors) {
    const DateTime moment = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(moment.Ticks(), c.ticks) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(moment.Civil(), (CivilTime{c.year, c.month, c.day, c.hour, c.minute, c.second, 0}));
  }
  // Leap days and month ends read back as themselves, so no day is lost or doubled around them.
  for (const auto& [year, month, day] : std::vector<std::array<int, 3>>{{1600, 2, 29},
                                                                        {1900, 2, 28},
                                                                        {1900, 3, 1},
                                                                        {2000, 2, 29},
                                                                        {2023, 12, 31},
                                                                        {2024, 2, 29},
                                                                        {2100, 2, 28}}) {
    // 1900 and 2100 have no 29 February while 1600 and 2000 do, so the list covers both sides of
    // the century rule. The uneven time of day shows that hours, minutes and seconds survive the
    // trip too.
    const CivilTime civil = At(year, month, day, 13, 7, 9).Civil();
    EXPECT_EQ(civil, (CivilTime{year, month, day, 13, 7, 9, 0})) << year << "-" << month << "-" << day;
    EXPECT_EQ(At(year, month, day).AddDays(1).AddDays(-1), At(year, month, day));
  }
}

TEST(DateTimeTest, MomentsThatDoNotExistAreRefused) {
  struct Case {
    int year, month, day, hour;
  };
  // Hour 24 is refused, not carried over to the next day, and day 0 is not read as the end of the
  // previous month.
  for (const auto& c : std::vector<Case>{{1900, 2, 29, 0},
                                         {2023, 2, 29, 0},
                                         {2100, 2, 29, 0},
                                         {2024, 4, 31, 0},
                                         {2024, 13, 1, 0},
                                         {2024, 1, 0, 0},
                                         {0, 12, 31, 0},
                                         {10000, 1, 1, 0},
                                         {2024, 1, 1, 24}})
    EXPECT_THROW(At(c.year, c.month, c.day, c.hour), std::out_of_range)
        << c.year << "-" << c.month << "-" << c.day;
  // The values just outside the range, -1 and kMaxTicks + 1, are tried beside the extremes of the
  // integer type; the loop after this one shows that 0 and kMaxTicks themselves are accepted.
  for (const std::int64_t ticks : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
                                   DateTime::kMaxTicks + 1, std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_FALSE(DateTime::IsValidTicks(ticks)) << ticks;
    EXPECT_THROW(DateTime::FromTicks(ticks), std::out_of_range) << ticks;
  }
  for (const std::int64_t ticks : {std::int64_t{0}, DateTime::kMaxTicks}) {
    EXPECT_TRUE(DateTime::IsValidTicks(ticks)) << ticks;
    EXPECT_EQ(DateTime::FromTicks(ticks).Ticks(), ticks);
  }
  // Arithmetic keeps the range as well: 21:00 on the last day plus one day would be in year 10000,
  // and a default DateTime is tick 0, so one tick back is already too far.
  EXPECT_THROW(At(9999, 12, 31, 21).AddDays(1), std::out_of_range);
  EXPECT_THROW(DateTime{}.AddSeconds(-1), std::out_of_range);
  EXPECT_THROW(DateTime{}.AddTicks(-1), std::out_of_range);
}

TEST(DateTimeTest, AddingDaysCrossesMonthAndYearEnds) {
  struct Case {
    DateTime from;
    double days;
    DateTime expected;
  };
  // Days may be negative or fractional: half a day after 20:59 is 08:59 on the next date. The 39
  // days from 10 March use 21 to reach the 31st and 18 more to reach 18 April.
  const std::vector<Case> cases = {
      {At(2023, 1, 31, 21), 1, At(2023, 2, 1, 21)},  {At(2023, 2, 28, 21), 1, At(2023, 3, 1, 21)},
      {At(2024, 2, 28, 21), 1, At(2024, 2, 29, 21)}, {At(2024, 2, 29, 21), 1, At(2024, 3, 1, 21)},
      {At(2026, 12, 31, 21), 1, At(2027, 1, 1, 21)}, {At(2027, 3, 10), 39, At(2027, 4, 18)},
      {At(2028, 3, 1, 6), -1, At(2028, 2, 29, 6)},   {At(2027, 3, 10, 20, 59), 0.5, At(2027, 3, 11, 8, 59)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.from.AddDays(c.days).Civil(), c.expected.Civil()) << c.from.ToText();
}

TEST(DateTimeTest, SecondsRoundToTheNearestTickAndTheDateIsTheDaysMidnight) {
  DateTime moment = At(2027, 3, 10, 20, 59, 30);
  // 0.1 has no exact binary form, but each step is rounded to 1,000,000 ticks, so ten steps make
  // exactly one second.
  for (int i = 0; i < 10; ++i) moment = moment.AddSeconds(0.1);
  EXPECT_EQ(moment, At(2027, 3, 10, 20, 59, 31)) << "tenths of a second add up without drift";
  // 1.6e-7 seconds are 1.6 ticks; cutting off the fraction would give 1 instead of 2.
  EXPECT_EQ(DateTime{}.AddSeconds(1.6e-7).Ticks(), 2);
  EXPECT_EQ(At(2027, 3, 10, 20, 59, 30).AddTicks(kSecond / 2).Date(), At(2027, 3, 10));
  // Date() drops the time of day, so 21 hours are counted from midnight and the result is earlier
  // than the 23:30 it started from.
  EXPECT_EQ(At(2027, 3, 10, 23, 30).Date().AddSeconds(21 * 3600.0), At(2027, 3, 10, 21));
  EXPECT_EQ(At(2027, 3, 10, 20, 59, 5).ToText(), "03/10/2027 20:59:05");
  EXPECT_EQ(DateTime{}.ToText(), "01/01/0001 00:00:00");
}

TEST(DateTimeTest, WholeDaysAreTruncatedTowardZero) {
  struct Case {
    DateTime from, to;
    int days;
  };
  // The count is of full 24-hour spans, not of midnights passed. From 20:59 on the 10th to 21:00
  // on the 17th is 7 days and a minute, giving 7; the same span backwards gives -7, where rounding
  // down would give -8.
  const std::vector<Case> cases = {
      {At(2027, 3, 10, 23, 59), At(2027, 3, 11, 0, 1), 0},  // across midnight, two minutes
      {At(2027, 3, 10, 21), At(2027, 3, 11, 21), 1},
      {At(2027, 3, 10, 21), At(2027, 3, 11, 20, 59, 59), 0},
      {At(2027, 3, 10, 20, 59), At(2027, 3, 17, 21), 7},
      {At(2027, 3, 17, 21), At(2027, 3, 10, 20, 59), -7},
      {At(2027, 3, 11, 12), At(2027, 3, 10, 18), 0},  // three quarters of a day back
      {At(2024, 2, 28), At(2024, 3, 1), 2},
      {At(2023, 2, 28), At(2023, 3, 1), 1},
      {At(2026, 12, 31, 22), At(2027, 1, 1, 22), 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::WholeDaysBetween(c.from, c.to), c.days) << c.from.ToText() << " to " << c.to.ToText();
}

class LocalClockTest : public testing_support::PlatformFixture {};

TEST_F(LocalClockTest, AFixedNowMovesOnlyWithSimulatedFrames) {
  // Frames stepped before the time is fixed must not count: the fixed time starts from the moment
  // of fixing.
  Frames(3);
  LocalClock::FixNowForTests(At(2027, 3, 10, 20, 59));
  EXPECT_EQ(LocalClock::Now(), At(2027, 3, 10, 20, 59));
  Frames(29);
  EXPECT_LT(LocalClock::Now(), At(2027, 3, 10, 20, 59, 1));
  Frames(1);  // 30 frames at 30 per second
  EXPECT_EQ(LocalClock::Now(), At(2027, 3, 10, 20, 59, 1));
}

TEST_F(LocalClockTest, UnfixedOrOnANewRuntimeItIsTheSystemsLocalTime) {
  // Read from the clock the local clock reads: time() may come from a coarser clock that still shows
  // the last second when the precise one has moved on.
  auto systemSeconds = [] {
    // Rounds down to whole seconds, the unit localtime_r takes.
    return static_cast<time_t>(std::chrono::floor<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
  };
  // The reading is enclosed between two system readings, so the check holds even if a second turns
  // over in between. The local clock may carry a fraction that the whole seconds lack, hence the
  // extra second on the upper bound.
  auto expectSystemTime = [&] {
    const time_t before = systemSeconds();
    const DateTime now = LocalClock::Now();
    const time_t after = systemSeconds();
    EXPECT_GE(now, SystemLocal(before));
    EXPECT_LT(now, SystemLocal(after).AddSeconds(1));
  };
  expectSystemTime();
  LocalClock::FixNowForTests(At(2000, 1, 1));
  // A fixed time belongs to its runtime, so a restart must bring the system time back without an
  // explicit reset.
  RestartProcess();
  expectSystemTime();
  LocalClock::FixNowForTests(At(2000, 1, 1));
  // Passing nullopt lifts the fixed time within the same runtime.
  LocalClock::FixNowForTests(std::nullopt);
  expectSystemTime();
}

}  // namespace
