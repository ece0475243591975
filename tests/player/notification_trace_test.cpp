/*
 * Runs the player twice on one data folder and compares the notification lines of the two traces.
 * The first run must schedule everything and save the record; the second finds that record and
 * must only save it once more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

using testing_support::Kind;

namespace {

// Counts lines, not occurrences: a line holding the text twice adds one.
long CountContaining(const Lines& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The player runs on the system's local time, so the test reads shapes and counts rather than dates.
TEST(NotificationTraceTest, AFreshInstallSchedulesAtStartUpAndTheNextRunOnlyRestampsItsRecord) {
  const testing_support::TempFolder data;
  const Lines args{"--data", data.Path().string()};
  const auto first = testing_support::PlayScript("frames 2\n", args);
  EXPECT_EQ(first.status, 0);
  ASSERT_FALSE(first.notificationLines.empty());
  EXPECT_TRUE(first.notificationLines.front().starts_with("[f 0 t 0.000] log AndroidNotificationHelper"));
  // The 36 are the four reminders and the daily series of 32.
  EXPECT_EQ(CountContaining(first.notificationLines, "] log AndroidNotificationHelperFireTime: "), 36);
  EXPECT_EQ(CountContaining(first.notificationLines, " 21:00:00"), 36);
  // The bundled tables translate the terms.
  EXPECT_EQ(CountContaining(first.notificationLines, "log AndroidNotificationHelperTitle: noti_title_"), 0);
  EXPECT_EQ(CountContaining(first.notificationLines, "with status:Scheduled "), 32);
  // Frame 1 is at 1/30 s, hence 0.033.
  EXPECT_EQ(CountContaining(first.notificationLines, "[f 1 t 0.033] save notification.dat "), 6);
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "notification.dat"));

  const auto second = testing_support::PlayScript("frames 2\n", args);
  EXPECT_EQ(second.status, 0);
  // The exact size rules out any repeated scheduling, since that would add log lines.
  ASSERT_EQ(second.notificationLines.size(), 1u) << "no log line, one save";
  EXPECT_TRUE(
      second.notificationLines[0].starts_with("[f 1 t 0.033] save notification.dat {\"firstTimePlay\":"));
  EXPECT_TRUE(Kind(second.lines, "error").empty());
}

}  // namespace
