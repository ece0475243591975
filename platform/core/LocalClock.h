// The local wall clock: moments as date-time ticks of 100 ns counted from 0001-01-01 00:00 in the
// proleptic Gregorian calendar, with the calendar arithmetic the app needs and a fixed "now" for tests.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The fields of a moment on the calendar; `fraction` is the ticks below one second.
struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t fraction = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// One moment of local time. Every operation that would leave years 1 to 9999 throws std::out_of_range,
// so a result is always a real calendar moment.
class DateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;  // 0001-01-01 00:00:00

  // Whether `ticks` names a moment of years 1 to 9999, as FromTicks accepts.
  static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }
  static DateTime FromTicks(std::int64_t ticks);
  // Throws std::out_of_range for a date or a time of day that does not exist (30 February, 24:00).
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  std::int64_t Ticks() const { return ticks_; }
  CivilTime Civil() const;
  // Midnight at the start of this moment's calendar day.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

  // Rounded to the nearest tick.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  DateTime AddTicks(std::int64_t ticks) const;

  // "MM/dd/yyyy HH:mm:ss", the form the app's log lines show.
  std::string ToText() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

// Whole days from `from` to `to`, truncated toward zero: 23:59 to 00:01 the next day is 0 days, and an
// earlier `to` gives a negative count.
int WholeDaysBetween(DateTime from, DateTime to);

// The local "now" of the current runtime. Rules:
// - By default it is the system's local wall-clock time (the desktop player's case).
// - FixNowForTests pins "now" to a moment at the runtime's current simulated time; from then on it moves
//   with simulated time only, so a test decides what the clock says on every frame.
// - The setting belongs to the runtime: a new runtime (a new launch) starts on the system clock again.
class LocalClock {
 public:
  static DateTime Now();
  static void FixNowForTests(std::optional<DateTime> moment);

  // The system's local time, read from the operating system.
  static DateTime SystemNow();

 private:
  std::optional<DateTime> fixed_;
  double fixedAt_ = 0;  // simulated time when the moment was fixed
};

}  // namespace platform
