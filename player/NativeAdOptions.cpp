/*
 * Turns the two command-line options into state of the current runtime. ApplyNativeAdOptions first
 * fixes the local clock, then loads the advertisement script, and last hooks the network's events
 * to the trace. The first problem ends it with a message, and steps already done stay in force, so
 * a bad script leaves the clock fixed.
 */
#include "player/NativeAdOptions.h"

#include <cstdio>

#include "platform/core/LocalClock.h"
#include "platform/data/BoundedRead.h"
#include "platform/data/JsonParse.h"
#include "platform/device/MobileAds.h"
#include "platform/device/NativeAdScriptFile.h"

namespace player {
namespace {

std::optional<platform::DateTime> ParseMoment(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = '\0';
  // The trailing %c catches leftovers: a full moment yields 6 conversions, "2027-03-10T20:59:00Z"
  // yields 7 and "2027-03-10T20:59" only 5, so both of these are refused. The widths are upper
  // limits, so "2027-3-1T8:00:00" passes too.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                  &tail) != 6)
    return std::nullopt;
  try {
    return platform::DateTime::FromCivil(year, month, day, hour, minute, second);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace

void AddNativeAdOptions(CLI::App& app, NativeAdOptions& options) {
  app.add_option("--native-ads", options.nativeAdsFile,
                 "script of the native-advertisement network stand-in, a JSON file");
  app.add_option("--clock", options.clock,
                 "the local time at start, YYYY-MM-DDTHH:MM:SS; it then moves with simulated time "
                 "(default: the system's local clock)");
}

std::optional<std::string> ApplyNativeAdOptions(const NativeAdOptions& options, Trace& trace) {
  if (!options.clock.empty()) {
    const auto moment = ParseMoment(options.clock);
    if (!moment) return "--clock must be a moment YYYY-MM-DDTHH:MM:SS, for example 2027-03-10T20:59:00";
    platform::LocalClock::FixNowForTests(*moment);
  }
  auto& network = platform::NativeAdNetwork::Current();
  if (!options.nativeAdsFile.empty()) {
    const auto file = platform::ReadFileBounded(options.nativeAdsFile);
    if (file.outcome == platform::BoundedRead::Outcome::CannotOpen)
      return "cannot open the native advertisement script " + options.nativeAdsFile;
    if (!file.Ok()) return "native advertisement script " + options.nativeAdsFile + ": " + file.Problem();
    auto read = platform::ReadNativeAdScript(file.text);
    if (!read.script)
      return "native advertisement script " + options.nativeAdsFile + ": " +
             platform::WithJsonErrorPlace(file.text, read.problem);
    network.SetScript(std::move(*read.script));
  }
  // Set with or without a script file. The observer keeps a reference to the trace, so the trace
  // must live as long as the network may report events.
  network.SetObserver([&trace](std::string_view text) { trace.Line("native", text); });
  return std::nullopt;
}

}  // namespace player
