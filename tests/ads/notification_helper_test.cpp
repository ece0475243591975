/*
 * Runs launches of the notification helper on a fixed clock and an in-memory disk and checks what
 * it schedules, logs and saves. The helper does its work while it is constructed, so clock, disk,
 * language and service state must be in place before Launch. Relaunch drops the helper and the
 * process state but keeps the disk, and the record saved there decides the next launch: without a
 * readable record everything is scheduled, with one only the time of the last launch changes. The
 * last fixture goes through GameSingleton instead, to see how start-up copes with a failing
 * service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "TestRuntime.h"
#include "ads/AndroidNotificationHelper.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/ui/Localization.h"
#include "platform/data/SaveStore.h"

using platform::DateTime;
using platform::LocalClock;
using platform::Notifications;
using Lines = std::vector<std::string>;

namespace {

// Must be the name under which the helper saves its record. With another name Stored would return
// an empty record instead of failing, and spoiling the record would have no effect.
constexpr const char* kRecord = "notification.dat";

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime::FromCivil(year, month, day, hour, minute, second);
}

// SetUp already performs a first launch. A test that needs another starting state therefore puts
// in a fresh disk, drops the helper, restarts the process and launches again.
class NotificationHelperTest : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override { Launch(kFirstLaunch); }

  // One launch of the app at `now` on the records kept in `disk`.
  void Launch(DateTime now) {
    // Disk and clock come before the helper, whose constructor reads the record and stamps the
    // launch time.
    platform::SaveStore::UseBackend(disk);
    LocalClock::FixNowForTests(now);
    helper = std::make_unique<AndroidNotificationHelper>();
  }
  void Relaunch(DateTime now) {
    // The helper goes before the process state it works on is restarted. The log is cleared last,
    // so that it holds only what the coming launch writes.
    helper.reset();
    RestartProcess();
    log.Clear();
    Launch(now);
  }

  // Starts empty after each RestartProcess, so the tests see only the current launch's
  // notifications, although the record on disk still lists the earlier ones.
  static const std::vector<Notifications::Sent>& Sent() {
    return Notifications::Current().SentNotifications();
  }
  NotificationLocalData Stored() {
    // Saves wait until they are flushed, so without this the disk would still hold the previous
    // state. Because it empties the queue, a test that checks PendingCount has to do so before it
    // calls Stored.
    platform::SaveStore::Flush();
    const auto record = platform::SaveStore::Load<NotificationLocalData>(kRecord);
    return record ? *record : NotificationLocalData{};
  }
  Lines Log() const { return log.Tagged(); }
  Lines LinesStartingWith(const std::string& start) const {
    Lines picked;
    for (const auto& line : log.Tagged())
      if (line.starts_with(start)) picked.push_back(line);
    return picked;
  }

  // One minute before the hour at which the notifications fire. The first reminder is still due on
  // the next day, not a minute later.
  const DateTime kFirstLaunch = At(2027, 3, 10, 20, 59);
  // Held by the fixture and not by the process state, which is what lets a record outlive
  // Relaunch. Assigning a new backend stands for a fresh install.
  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  std::unique_ptr<AndroidNotificationHelper> helper;
};

TEST_F(NotificationHelperTest, FirstLaunchSchedulesRemindersThenThirtyTwoDailyNotificationsAtNinePm) {
  ASSERT_EQ(Sent().size(), 36u);
  const int reminderDays[] = {11, 13, 15, 17};
  for (int i = 0; i < 4; ++i) {
    const auto& sent = Sent()[static_cast<std::size_t>(i)];
    // The reminders fall on days 1, 3, 5 and 7 after the launch date: for i = 3 this gives day 7,
    // which is 17 March. The text index counts the reminders, not the days.
    const std::string day = std::to_string(2 * i + 1);
    EXPECT_EQ(sent.channelId, "channel_day_" + day);
    EXPECT_EQ(sent.notification.fireTime, At(2027, 3, reminderDays[i], 21)) << "day " << day;
    EXPECT_EQ(sent.notification.title, "noti_title_" + std::to_string(i));
    EXPECT_EQ(sent.notification.text, "noti_message_" + std::to_string(i));
  }
  // The daily series: days 8 to 39, from 18 March to 18 April inclusive, texts from index 4 on, wrapping
  // at 10.
  for (int i = 0; i < 32; ++i) {
    // The first four entries are the reminders, hence the offset. The text index goes on from
    // there: i = 5 uses text 9, i = 6 wraps to text 0, and the last, i = 31, uses 35 % 10 = 5.
    const auto& sent = Sent()[static_cast<std::size_t>(4 + i)];
    EXPECT_EQ(sent.channelId, "daily_channel");
    EXPECT_EQ(sent.notification.fireTime, At(2027, 3, 18, 21).AddDays(i));
    EXPECT_EQ(sent.notification.title, "noti_title_" + std::to_string((4 + i) % 10));
    EXPECT_EQ(sent.notification.text, "noti_message_" + std::to_string((4 + i) % 10));
  }
  EXPECT_EQ(Sent().back().notification.fireTime, At(2027, 4, 18, 21));
  for (const auto& sent : Sent()) {
    EXPECT_EQ(sent.notification.smallIcon, "icon_0");
    EXPECT_EQ(sent.notification.largeIcon, "icon_1");
    EXPECT_EQ(sent.notification.number, 1);
    EXPECT_TRUE(sent.notification.shouldAutoCancel);
    EXPECT_FALSE(sent.notification.showInForeground);
    // The series consists of 32 single notifications; none of them repeats, so it ends with the
    // last one.
    EXPECT_FALSE(sent.notification.repeatIntervalSeconds.has_value());
  }

  const auto& channels = Notifications::Current().Channels();
  // Four reminders with a channel each, and one channel shared by the 32 daily notifications.
  ASSERT_EQ(channels.size(), 5u) << "the daily channel is registered once";
  EXPECT_EQ(channels[4].id, "daily_channel");
  for (const auto& channel : channels) {
    EXPECT_EQ(channel.name, channel.id);
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, platform::NotificationImportance::High);
    EXPECT_TRUE(channel.canBypassDnd && channel.canShowBadge && channel.enableLights &&
                channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(channel.lockScreenVisibility, platform::LockScreenVisibility::Public);
    EXPECT_EQ(channel.group, "");
  }
  EXPECT_TRUE(Notifications::Current().CancelledIds().empty()) << "nothing was close to its fire time";

  EXPECT_EQ(platform::SaveStore::PendingCount(), 6u) << "the new record, each reminder, the daily series";
  const NotificationLocalData stored = Stored();
  EXPECT_EQ(stored.firstTimePlay, kFirstLaunch.Ticks());
  EXPECT_EQ(stored.lastTimePlay, kFirstLaunch.Ticks());
  EXPECT_EQ(stored.notificationIndex, 0);
  // The key is the day number and the value pairs the service's identifier with the fire time in
  // ticks. Identifiers run from 1 in the order of sending, which leaves 5 to 36 for the daily
  // series.
  EXPECT_EQ(stored.notificationIds, (std::map<int, NotificationData>{{1, {1, At(2027, 3, 11, 21).Ticks()}},
                                                                     {3, {2, At(2027, 3, 13, 21).Ticks()}},
                                                                     {5, {3, At(2027, 3, 15, 21).Ticks()}},
                                                                     {7, {4, At(2027, 3, 17, 21).Ticks()}}}));
  ASSERT_EQ(stored.dailyNotifications.size(), 32u);
  for (std::size_t i = 0; i < 32; ++i)
    EXPECT_EQ(stored.dailyNotifications[i],
              (NotificationData{Sent()[4 + i].id, Sent()[4 + i].notification.fireTime.Ticks()}));
}

TEST_F(NotificationHelperTest, DayNumbersCountCalendarDaysFromTheFirstLaunchDate) {
  struct Case {
    DateTime launch;
    DateTime firstReminder, lastReminder, firstDaily, lastDaily;
  };
  // The time of day must not matter: launches at midnight, at one second past 21:00 and at 23:30
  // on 10 March give the same dates. The other two cases cross a leap day and a year's end; from
  // 28 February 2028, day 1 is the 29th and day 39 is 7 April.
  const std::vector<Case> cases = {
      {At(2027, 3, 10, 23, 30), At(2027, 3, 11, 21), At(2027, 3, 17, 21), At(2027, 3, 18, 21),
       At(2027, 4, 18, 21)},
      {At(2027, 3, 10, 21, 0, 1), At(2027, 3, 11, 21), At(2027, 3, 17, 21), At(2027, 3, 18, 21),
       At(2027, 4, 18, 21)},
      {At(2027, 3, 10), At(2027, 3, 11, 21), At(2027, 3, 17, 21), At(2027, 3, 18, 21), At(2027, 4, 18, 21)},
      {At(2028, 2, 28, 12), At(2028, 2, 29, 21), At(2028, 3, 6, 21), At(2028, 3, 7, 21), At(2028, 4, 7, 21)},
      {At(2026, 12, 31, 22), At(2027, 1, 1, 21), At(2027, 1, 7, 21), At(2027, 1, 8, 21), At(2027, 2, 8, 21)},
  };
  for (const auto& c : cases) {
    disk = std::make_shared<platform::MemorySaveBackend>();  // a fresh install
    Relaunch(c.launch);
    ASSERT_EQ(Sent().size(), 36u) << c.launch.ToText();
    EXPECT_EQ(Sent()[0].notification.fireTime, c.firstReminder) << c.launch.ToText();
    EXPECT_EQ(Sent()[3].notification.fireTime, c.lastReminder) << c.launch.ToText();
    EXPECT_EQ(Sent()[4].notification.fireTime, c.firstDaily) << c.launch.ToText();
    EXPECT_EQ(Sent()[35].notification.fireTime, c.lastDaily) << c.launch.ToText();
  }
}

TEST_F(NotificationHelperTest, LogLinesCarryTheTagAndOnlyTheDailySeriesIsCheckedForClosenessToItsFireTime) {
  const Lines lines = Log();
  ASSERT_GE(lines.size(), 15u);
  // Nine lines belong to one reminder and the tenth opens the next. The tag is joined to the
  // message without a space.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10),
            (Lines{"log AndroidNotificationHelperScheduleNextNotification For day 1",
                   "log AndroidNotificationHelperGet channel ...",
                   "log AndroidNotificationHelperCreate Notification Channel: channel_day_1",
                   "log AndroidNotificationHelperChannel: channel_day_1",
                   "log AndroidNotificationHelperCreate new notification!",
                   "log AndroidNotificationHelperstartTitleIndex: 0",
                   "log AndroidNotificationHelperTitle: noti_title_0",
                   "log AndroidNotificationHelperText: noti_message_0",
                   "log AndroidNotificationHelperFireTime: 03/11/2027 21:00:00",
                   "log AndroidNotificationHelperScheduleNextNotification For day 3"}));
  const auto daily = std::find(lines.begin(), lines.end(),
                               "log AndroidNotificationHelperScheduleNextNotification For day 8");
  ASSERT_GE(lines.end() - daily, 10);
  // The channel line appears only for day 8, the first of the series; day 9 goes straight to its
  // title.
  EXPECT_EQ(Lines(daily, daily + 10),
            (Lines{"log AndroidNotificationHelperScheduleNextNotification For day 8",
                   "log AndroidNotificationHelperCreate Notification Channel: daily_channel",
                   "log AndroidNotificationHelperTitle: noti_title_4",
                   "log AndroidNotificationHelperText: noti_message_4",
                   "log AndroidNotificationHelperFireTime: 03/18/2027 21:00:00",
                   "log AndroidNotificationHelperScheduleNextNotification For day 9",
                   "log AndroidNotificationHelperTitle: noti_title_5",
                   "log AndroidNotificationHelperText: noti_message_5",
                   "log AndroidNotificationHelperFireTime: 03/19/2027 21:00:00",
                   "log AndroidNotificationHelperScheduleNextNotification For day 10"}));

  const Lines found = LinesStartingWith("log AndroidNotificationHelperFound Notifi");
  // Identifiers 5 to 36 only: the four reminders, 1 to 4, are not looked up.
  ASSERT_EQ(found.size(), 32u);
  EXPECT_EQ(found.front(), "log AndroidNotificationHelperFound Notifi id:5 with status:Scheduled ");
  EXPECT_EQ(found.back(), "log AndroidNotificationHelperFound Notifi id:36 with status:Scheduled ");
  const Lines diffs = LinesStartingWith("log AndroidNotificationHelperDiff from fire time: ");
  ASSERT_EQ(diffs.size(), 32u);
  // 18 March 21:00 is eight days and one minute after the launch.
  EXPECT_EQ(diffs.front(), "log AndroidNotificationHelperDiff from fire time: 6912600000000");
  EXPECT_EQ(lines.back(), diffs.back()) << "the checks come last";
}

TEST_F(NotificationHelperTest, AServiceThatCannotTellAStatusCancelsNothing) {
  // With the record of SetUp's launch still on disk the helper would schedule nothing, and there
  // would be no status to ask for.
  disk = std::make_shared<platform::MemorySaveBackend>();
  helper.reset();
  RestartProcess();
  log.Clear();
  // Has to stand between restart and launch, because the helper asks for the statuses as soon as
  // it has scheduled. Without a status it works out no time difference, so it has no ground for
  // cancelling.
  Notifications::Current().SetStatusUnavailable(true);
  Launch(kFirstLaunch);
  EXPECT_EQ(LinesStartingWith("log AndroidNotificationHelperFound Notifi").front(),
            "log AndroidNotificationHelperFound Notifi id:5 with status:Unavailable ");
  EXPECT_TRUE(LinesStartingWith("log AndroidNotificationHelperDiff").empty());
  EXPECT_TRUE(Notifications::Current().CancelledIds().empty());
  EXPECT_EQ(Stored().dailyNotifications.size(), 32u);
}

TEST_F(NotificationHelperTest, LaterLaunchesOnlyRestampTheLastLaunch) {
  const NotificationLocalData first = Stored();
  struct Case {
    DateTime launch;
    Lines log;
  };
  // The cases run in order on one disk, each on the record the one before it left. The line
  // appears from seven full days on, counted from the first launch: the third case comes only one
  // minute after the second, so the restamped last launch cannot be the base.
  const std::vector<Case> cases = {
      {At(2027, 3, 10, 21, 30), {}},
      {At(2027, 3, 17, 20, 58), {}},  // six days and 23 hours 59 minutes after the first launch
      {At(2027, 3, 17, 20, 59), {"log AndroidNotificationHelperCreate Daily Notification for next day"}},
      {At(2027, 6, 1, 9), {"log AndroidNotificationHelperCreate Daily Notification for next day"}},
  };
  for (const auto& c : cases) {
    Relaunch(c.launch);
    EXPECT_EQ(Log(), c.log) << c.launch.ToText();
    EXPECT_TRUE(Sent().empty()) << c.launch.ToText();
    EXPECT_TRUE(Notifications::Current().CancelledIds().empty()) << c.launch.ToText();
    EXPECT_TRUE(Notifications::Current().Channels().empty()) << c.launch.ToText();
    // The restamped record is the single save; a first launch makes six.
    EXPECT_EQ(platform::SaveStore::PendingCount(), 1u) << c.launch.ToText();
    const NotificationLocalData stored = Stored();
    EXPECT_EQ(stored.lastTimePlay, c.launch.Ticks());
    EXPECT_EQ(stored.firstTimePlay, first.firstTimePlay);
    EXPECT_EQ(stored.notificationIds, first.notificationIds);
    EXPECT_EQ(stored.dailyNotifications, first.dailyNotifications);
  }
}

TEST_F(NotificationHelperTest, AnUnreadableRecordIsLoggedAndANoneRecordSilentlyReplacedBothScheduleAgain) {
  struct Case {
    const char* stored;
    Lines errors;
  };
  // Damaged text is reported and moved aside, while a stored null counts as no record and leaves
  // no error line. Either way the day count starts afresh from the new launch, and the old first
  // launch time is gone.
  const std::vector<Case> cases = {
      {"{\"firstTimePlay\":",
       {"error EEEEEEEE :SaveStoreError: cannot read \"notification.dat\": not valid JSON; moved aside as "
        "\"notification.dat.bad\""}},
      {R"({"firstTimePlay":"yesterday"})",
       {"error EEEEEEEE :SaveStoreError: cannot read \"notification.dat\": field \"firstTimePlay\": expected "
        "a "
        "64-bit integer; moved aside as \"notification.dat.bad\""}},
      {"null", {}},
      {"", {}},
  };
  const DateTime later = At(2027, 3, 12, 8);
  for (const auto& c : cases) {
    platform::SaveStore::Flush();  // what the last launch saved lands before the record is spoilt
    disk->PutRaw(kRecord, c.stored);
    Relaunch(later);
    Lines errors;
    for (const auto& line : Log())
      if (line.starts_with("error ")) errors.push_back(line);
    EXPECT_EQ(errors, c.errors) << c.stored;
    EXPECT_EQ(Sent().size(), 36u) << "counts as a first launch: " << c.stored;
    // Day 1 counted from 12 March, not from the 10 March of SetUp's launch.
    EXPECT_EQ(Sent()[0].notification.fireTime, At(2027, 3, 13, 21)) << c.stored;
    const NotificationLocalData stored = Stored();
    EXPECT_EQ(stored.firstTimePlay, later.Ticks()) << c.stored;
    EXPECT_EQ(stored.lastTimePlay, later.Ticks()) << c.stored;
    EXPECT_EQ(stored.notificationIds.size(), 4u) << c.stored;
  }
}

TEST_F(NotificationHelperTest, TextsAreInTheLanguageCurrentAtScheduling) {
  disk = std::make_shared<platform::MemorySaveBackend>();
  helper.reset();
  RestartProcess();
  auto& localization = platform::Localization::Get();
  // The tables are loaded after the restart and before Launch, because the helper looks up its
  // texts while it is constructed. Two languages are loaded to show that the current one is used;
  // with no table the other tests get the keys themselves as texts.
  localization.LoadTable("English", R"({"noti_title_0": "Prank time", "noti_message_0": "Come back"})",
                         "English.json");
  localization.LoadTable("French", R"({"noti_title_0": "Blague", "noti_message_0": "Reviens"})",
                         "French.json");
  localization.SetCurrentLanguage("French");
  Launch(kFirstLaunch);
  EXPECT_EQ(Sent()[0].notification.title, "Blague");
  EXPECT_EQ(Sent()[0].notification.text, "Reviens");
}

// Creates the root inside the test and not in SetUp, so that the notification service can be made
// to fail before start-up reaches it.
class NotificationStartUpTest : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override {
    GameSingleton::SetBridgeFactory([] { return std::make_unique<testing_support::FakeBridge>(); });
    LocalClock::FixNowForTests(At(2027, 3, 10, 20, 59));
  }
  void TearDown() override {
    RuntimeFixture::TearDown();
    // The factory is static and would otherwise go on handing this test's fake bridge to later
    // tests.
    GameSingleton::SetBridgeFactory(nullptr);
  }
};

TEST_F(NotificationStartUpTest, TheRootRegistersTheServiceLastAndItsFailureDoesNotStopTheStartUp) {
  // Must come before AddComponent, during which start-up runs and the helper tries to schedule.
  Notifications::Current().SetFailure("notification service is down");
  auto& root = Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
  const Lines lines = log.Tagged();
  const auto error = std::find(lines.begin(), lines.end(), "error EEEEEEEE :notification service is down");
  ASSERT_NE(error, lines.end());
  // The search begins at the error line, so it passes only if start-up logged this after the
  // failure and not before it.
  EXPECT_NE(std::find(error, lines.end(), "log Hahahha InitServices"), lines.end()) << "start-up went on";
  // The service must stay registered although its scheduling failed, so that code resolving it
  // later still gets an instance.
  EXPECT_NO_THROW(ServiceLocator::Instance().Resolve<AndroidNotificationHelper>());
  EXPECT_EQ(root.ScreenWidth(), 1080);
  EXPECT_TRUE(Notifications::Current().SentNotifications().empty());
  platform::SaveStore::Flush();
  // The record is saved before the first notification is sent, so it exists even though nothing
  // was scheduled.
  EXPECT_NE(platform::SaveStore::Load<NotificationLocalData>(kRecord), nullptr) << "the new record was saved";
}

}  // namespace
