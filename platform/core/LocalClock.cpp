/*
 * Converts between 100 ns ticks and calendar fields, and supplies the local time. Dates pass
 * through a day count: FromCivil checks its fields and calls DaysFromCivil, Civil inverts that
 * with CivilFromDays, and both work on years that begin in March. The adding methods check the
 * range before they build a result. Now reads the operating system unless the current runtime's
 * clock holds a fixed moment, which it advances by the simulated time passed since FixNowForTests.
 */
#include "platform/core/LocalClock.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given date. The year is shifted to start in March, so the leap day is the
// last day of its year and every month length but February's repeats in a fixed five-month pattern.
std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = y / 400;  // y is at least 0 for year 1 and later
  const std::int64_t yearOfEra = y - era * 400;
  // January and February are months 10 and 11 of the previous March-based year, so 2024-02-29
  // lands in year 2023 as day (153 * 11 + 2) / 5 + 28 = 365, counted from 0.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr std::int64_t kDaysFromYearZeroMarchToYearOne = 306;  // 0000-03-01 to 0001-01-01
  return era * 146'097 + dayOfEra - kDaysFromYearZeroMarchToYearOne;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  // The divisions below round down only while z is not negative, which holds because ticks never
  // are.
  const std::int64_t z = days + 306;
  const std::int64_t era = z / 146'097;
  const std::int64_t dayOfEra = z - era * 146'097;
  // Taking out the leap days before dividing by 365 keeps a year's last days from spilling into
  // the next: day 146096, the last of an era, gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Day 365 gives 1827 / 153 = 11, which becomes February, and then the day 365 - 337 + 1 = 29.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t CheckedTicks(long double ticks) {
  // Written as a negated range test so that NaN, which fails both comparisons, throws too instead
  // of reaching the cast.
  if (!(ticks >= 0 && ticks <= static_cast<long double>(DateTime::kMaxTicks)))
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return static_cast<std::int64_t>(ticks);
}

LocalClock& CurrentClock() { return Runtime::Current().Facility<LocalClock>(); }

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
  if (!IsValidTicks(ticks)) throw std::out_of_range("Ticks must be between 0 and 9999-12-31.");
  return DateTime(ticks);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
                  minute * kTicksPerMinute + second * kTicksPerSecond);
}

CivilTime DateTime::Civil() const {
  CivilTime civil;
  CivilFromDays(ticks_ / kTicksPerDay, civil.year, civil.month, civil.day);
  const std::int64_t inDay = ticks_ % kTicksPerDay;
  civil.hour = static_cast<int>(inDay / kTicksPerHour);
  civil.minute = static_cast<int>(inDay % kTicksPerHour / kTicksPerMinute);
  civil.second = static_cast<int>(inDay % kTicksPerMinute / kTicksPerSecond);
  civil.fraction = inDay % kTicksPerSecond;
  return civil;
}

DateTime DateTime::AddSeconds(double seconds) const {
  const long double delta = std::round(static_cast<long double>(seconds) * kTicksPerSecond);
  return DateTime(CheckedTicks(static_cast<long double>(ticks_) + delta));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86'400.0); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Compares against the room left on each side, because adding first could overflow; ticks_ lies
  // in 0 to kMaxTicks, so neither bound can.
  if (ticks > kMaxTicks - ticks_ || ticks < -ticks_)
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(ticks_ + ticks);
}

std::string DateTime::ToText() const {
  const CivilTime c = Civil();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                c.minute, c.second);
  return buffer;
}

int WholeDaysBetween(DateTime from, DateTime to) {
  // Integer division truncates toward zero, as a span's whole days do.
  return static_cast<int>((to.Ticks() - from.Ticks()) / DateTime::kTicksPerDay);
}

DateTime LocalClock::Now() {
  // Without a live runtime CurrentClock would throw, so the time then comes straight from the
  // system.
  if (!Runtime::HasCurrent()) return SystemNow();
  const LocalClock& clock = CurrentClock();
  if (!clock.fixed_) return SystemNow();
  // A moment fixed at simulated time 10 reads 2.5 seconds later once the runtime reaches 12.5.
  return clock.fixed_->AddSeconds(Runtime::Current().Now() - clock.fixedAt_);
}

void LocalClock::FixNowForTests(std::optional<DateTime> moment) {
  LocalClock& clock = CurrentClock();
  // An empty moment puts Now back on the system clock; fixedAt_ is then not read.
  clock.fixed_ = moment;
  clock.fixedAt_ = Runtime::Current().Now();
}

DateTime LocalClock::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  // Floor rather than truncation keeps the fraction non-negative before 1970 as well: -0.25 s
  // splits into -1 s and 0.75 s.
  const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - wholeSeconds);
  const time_t seconds = static_cast<time_t>(wholeSeconds.count());
  tm local{};
  localtime_r(&seconds, &local);
  // A leap second shows as :60 on some systems; it folds into the minute's last second.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  // tm counts years from 1900 and months from 0, while FromCivil takes calendar numbers. The
  // nanoseconds are divided by 100 to become ticks.
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, second)
      .AddTicks(fraction.count() / 100);
}

}  // namespace platform
