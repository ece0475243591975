/*
 * Runs player scripts against a data folder and reads the notification lines of the trace, to tell
 * a launch that schedules from one that only updates its record. Launches that share a data folder
 * act as one install, so what the first saves decides what the second does. A full schedule shows
 * as 36 fire times; a launch that finds a usable record shows a single save line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

using testing_support::Kind;

namespace {

// Counts lines, not occurrences: a line that holds the text twice counts once.
long CountContaining(const Lines& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The player runs on the system's local time, so the test reads shapes and counts rather than dates.
TEST(NotificationTraceTest, AFreshInstallSchedulesAtStartUpAndTheNextRunOnlyRestampsItsRecord) {
  const testing_support::TempFolder data;
  // Both launches get the same arguments, so the second finds the record the first one wrote.
  const Lines args{"--data", data.Path().string()};
  const auto first = testing_support::PlayScript("frames 2\n", args);
  EXPECT_EQ(first.status, 0);
  // Stops the test here if there is no line, as front() on an empty vector is undefined.
  ASSERT_FALSE(first.notificationLines.empty());
  EXPECT_TRUE(first.notificationLines.front().starts_with("[f 0 t 0.000] log AndroidNotificationHelper"));
  // Four reminders and 32 daily notifications make 36.
  EXPECT_EQ(CountContaining(first.notificationLines, "] log AndroidNotificationHelperFireTime: "), 36);
  EXPECT_EQ(CountContaining(first.notificationLines, " 21:00:00"), 36);
  // The bundled tables translate the terms.
  EXPECT_EQ(CountContaining(first.notificationLines, "log AndroidNotificationHelperTitle: noti_title_"), 0);
  EXPECT_EQ(CountContaining(first.notificationLines, "with status:Scheduled "), 32);
  // The saves come in frame 1, at 1/30 s, one frame after the scheduling log begins.
  EXPECT_EQ(CountContaining(first.notificationLines, "[f 1 t 0.033] save notification.dat "), 6);
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "notification.dat"));

  const auto second = testing_support::PlayScript("frames 2\n", args);
  EXPECT_EQ(second.status, 0);
  // Exactly one line proves that nothing was scheduled again; a second schedule would add its log
  // lines here.
  ASSERT_EQ(second.notificationLines.size(), 1u) << "no log line, one save";
  EXPECT_TRUE(
      second.notificationLines[0].starts_with("[f 1 t 0.033] save notification.dat {\"firstTimePlay\":"));
  EXPECT_TRUE(Kind(second.lines, "error").empty());
}

// A record with a moment outside the date-time range cannot be read: it is moved aside, the error
// says which field, and the launch schedules as a first launch; the next launch, a day later, reads
// the new record.
TEST(NotificationTraceTest, ARecordWithTicksOutOfRangeIsMovedAsideAndTheLaunchIsAFirstOne) {
  const std::string good = "639345793647566271", tooLate = "3155378976000000000";
  // The arguments are not in the order of the JSON: last is written after both notification lists.
  const auto record = [&](const std::string& first, const std::string& last, const std::string& reminder,
                          const std::string& daily) {
    return R"({"firstTimePlay":)" + first + R"(,"notificationIds":{"1":{"id":1,"fireTimeInTicks":)" +
           reminder + R"(}},"dailyNotifications":[{"id":5,"fireTimeInTicks":)" + daily +
           R"(}],"lastTimePlay":)" + last + R"(,"notificationIndex":0})";
  };
  // Each case spoils one moment and keeps the other three good, so the error can only come from
  // that field. The large value breaks the upper bound, the negative ones the lower. Nested fields
  // are named by their path: by key in the map, as in notificationIds.1, and by index in the list,
  // as in dailyNotifications[0].
  const struct {
    std::string stored, problem;
  } cases[] = {
      {record(tooLate, good, good, good), "firstTimePlay is outside the date-time range: " + tooLate},
      {record(good, "-1", good, good), "lastTimePlay is outside the date-time range: -1"},
      {record(good, good, tooLate, good),
       "notificationIds.1.fireTimeInTicks is outside the date-time range: " + tooLate},
      {record(good, good, good, "-5"),
       "dailyNotifications[0].fireTimeInTicks is outside the date-time range: -5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // A new folder for each case, so a record moved aside by an earlier case cannot satisfy the
    // check for the .bad file.
    const testing_support::TempFolder data;
    std::ofstream(data.Path() / "notification.dat") << c.stored;
    const auto run = testing_support::PlayScript(
        "frames 2\n", {"--data", data.Path().string(), "--clock", "2027-03-10T12:00:00"});
    EXPECT_EQ(run.status, 0);
    // Compares the whole list, so a second error line fails the case too.
    EXPECT_EQ(Kind(run.lines, "error"),
              Lines{R"(error EEEEEEEE :SaveStoreError: cannot read "notification.dat": )" + c.problem +
                    R"(; moved aside as "notification.dat.bad")"});
    // The full 36 show that one bad field discards the whole record; its good entries are not
    // kept.
    EXPECT_EQ(CountContaining(run.notificationLines, "] log AndroidNotificationHelperFireTime: "), 36)
        << "scheduled as at a first launch";
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "notification.dat.bad"));

    const auto next = testing_support::PlayScript(
        "frames 2\n", {"--data", data.Path().string(), "--clock", "2027-03-11T12:00:00"});
    // No error now means the record written after the failed read can itself be read back.
    EXPECT_TRUE(Kind(next.lines, "error").empty());
    EXPECT_EQ(next.notificationLines.size(), 1u) << "only the restamp";
  }
}

}  // namespace
