/*
 * Turns a stored first-play time into a batch of pending local notifications, all during
 * construction. The record is loaded or created first, because the scheduling step compares its
 * two play times to decide whether to go on. The early reminders are kept in a map keyed by day,
 * the daily series in a list, each entry holding the id and fire time, and both are saved with the
 * record. Fire times count from the date of the first play, not from the present moment.
 */
#include "ads/AndroidNotificationHelper.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "foundation/DLog.h"
#include "platform/ui/Localization.h"
#include "platform/data/SaveStore.h"

namespace {

constexpr int kDailyCount = 32;
// Text indexes run from 0 to 9 and end the translation keys, so a new text needs both its title
// and its message key.
constexpr int kTextCount = 10;
constexpr std::int64_t kTooCloseTicks = 4LL * 3600 * platform::DateTime::kTicksPerSecond;

std::int64_t NowTicks() { return platform::LocalClock::Now().Ticks(); }

}  // namespace

AndroidNotificationHelper::AndroidNotificationHelper() {
  DebugTag = "AndroidNotificationHelper";
  LocalFilePath = "notification.dat";
  // The service's failures stay here: the root's start-up must go on without notifications.
  try {
    LoadLocalData();
    // Must follow the load: it dereferences the record without a check, and LoadLocalData leaves
    // one in place even when reading fails.
    CheckAndScheduleNotifications();
  } catch (const std::exception& e) {
    DLog::LogError(std::string("EEEEEEEE :") + e.what());
  }
}

void AndroidNotificationHelper::Log(std::string_view text) const { DLog::Log(DebugTag + std::string(text)); }

void AndroidNotificationHelper::LoadLocalData() {
  try {
    if (platform::SaveStore::Exists(LocalFilePath)) {
      _notificationLocalData = platform::SaveStore::Load<NotificationLocalData>(LocalFilePath);
      if (_notificationLocalData) {
        // Moves this time away from firstTimePlay, which is how CheckAndScheduleNotifications
        // recognises a later launch and schedules nothing.
        _notificationLocalData->lastTimePlay = NowTicks();
        platform::SaveStore::SaveAsync(LocalFilePath, *_notificationLocalData);
      }
    }
  } catch (const std::exception& e) {
    // An exception from the load or the save drops the record, so the block below starts a new one
    // with the present moment as its time.
    _notificationLocalData = nullptr;
    DLog::LogError(std::string("EEEEEEEE :") + e.what());
  }
  if (!_notificationLocalData) {
    _notificationLocalData = std::make_shared<NotificationLocalData>(NowTicks());
    platform::SaveStore::SaveAsync(LocalFilePath, *_notificationLocalData);
  }
}

void AndroidNotificationHelper::CheckAndScheduleNotifications() {
  const auto firstPlay = platform::DateTime::FromTicks(_notificationLocalData->firstTimePlay);
  if (platform::WholeDaysBetween(firstPlay, platform::LocalClock::Now()) >= 7) {
    Log("Create Daily Notification for next day");
    return;
  }
  // Equal ticks mark a record that no later launch has loaded yet; any difference ends the work
  // here, so the batch is not sent twice.
  if (_notificationLocalData->firstTimePlay != _notificationLocalData->lastTimePlay) return;
  ScheduleNextNotification(1, 0);
  ScheduleNextNotification(3, 1);
  ScheduleNextNotification(5, 2);
  ScheduleNextNotification(7, 3);
  RefreshDailyNotifications();
}

void AndroidNotificationHelper::ScheduleNextNotification(int day, int textIndex) {
  Log("ScheduleNextNotification For day " + TextForm(day));
  Log("Get channel ...");
  const auto channel = GetOrCreateChannel("channel_day_" + TextForm(day));
  Log("Channel: " + channel.id);
  Log("Create new notification!");
  Log("startTitleIndex: " + TextForm(textIndex));
  const auto notification = CreateNotification(textIndex, FireTimeForDay(day));
  // The id exists only once the notification is sent, so sending comes before the map entry. A
  // throw below ends in the constructor's catch, and the remaining days are skipped.
  const int id = platform::Notifications::Current().Send(notification, channel.id);
  // A day already in the map means the record was not the new one this launch made.
  if (!_notificationLocalData->notificationIds
           .emplace(day, NotificationData{id, notification.fireTime.Ticks()})
           .second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + TextForm(day));
  Log("Title: " + notification.title);
  Log("Text: " + notification.text);
  Log("FireTime: " + notification.fireTime.ToText());
  platform::SaveStore::SaveAsync(LocalFilePath, *_notificationLocalData);
}

void AndroidNotificationHelper::RefreshDailyNotifications() {
  auto& notifications = platform::Notifications::Current();
  // Cancelling needs the old ids, so it comes before the list is cleared.
  for (const auto& scheduled : _notificationLocalData->dailyNotifications) notifications.Cancel(scheduled.id);

  const int days = platform::WholeDaysBetween(
      platform::DateTime::FromTicks(_notificationLocalData->firstTimePlay), platform::LocalClock::Now());
  _notificationLocalData->dailyNotifications.clear();
  // Continues after texts 0 to 3 of the early reminders. With days = 0 the series starts at day 8
  // with text 4, reaches text 9 on day 13, wraps to text 0 on day 14 and ends at day 39 with text
  // 5.
  int textIndex = days + 4;
  for (int i = 0; i < kDailyCount; ++i) {
    const int day = days + 8 + i;
    Log("ScheduleNextNotification For day " + TextForm(day));
    const auto channel = GetOrCreateChannel("daily_channel");
    if (textIndex >= kTextCount) textIndex %= kTextCount;
    const auto notification = CreateNotification(textIndex, FireTimeForDay(day));
    const int id = notifications.Send(notification, channel.id);
    _notificationLocalData->dailyNotifications.push_back({id, notification.fireTime.Ticks()});
    Log("Title: " + notification.title);
    Log("Text: " + notification.text);
    Log("FireTime: " + notification.fireTime.ToText());
    ++textIndex;
  }
  // Runs once the whole series is sent and listed. Cancelled entries stay in the list, and the
  // loop does not change it while iterating.
  for (const auto& scheduled : _notificationLocalData->dailyNotifications)
    CheckNotificationTooClose(scheduled);
  platform::SaveStore::SaveAsync(LocalFilePath, *_notificationLocalData);
}

void AndroidNotificationHelper::CheckNotificationTooClose(const NotificationData& data) {
  auto& notifications = platform::Notifications::Current();
  const auto status = notifications.StatusOf(data.id);
  Log(fmt::format("Found Notifi id:{0} with status:{1} ", data.id, platform::StatusName(status)));
  // Only a notification still waiting to fire is worth cancelling.
  if (status != platform::NotificationStatus::Scheduled) return;
  const std::int64_t diff = data.fireTimeInTicks - NowTicks();
  Log("Diff from fire time: " + TextForm(diff));
  if (diff < 0) {
    Log("Notification is out of time: Cancel notification");
    // The fire time has already passed. Otherwise the limit below is exclusive: at 18:00 a 21:00
    // notification has 3 hours left and is cancelled, while at 17:00 it has exactly 4 hours and
    // stays.
    notifications.Cancel(data.id);
  } else if (diff < kTooCloseTicks) {
    Log("Cancel notification: diffFromFireTime below threshold (4h)");
    notifications.Cancel(data.id);
  }
}

platform::NotificationChannel AndroidNotificationHelper::GetOrCreateChannel(const std::string& channelId) {
  auto& notifications = platform::Notifications::Current();
  auto channel = notifications.GetChannel(channelId);
  // An empty id means the channel does not exist yet. A channel that is found is returned as it
  // is, so changing the settings below does not touch it.
  if (channel.id.empty()) {
    Log("Create Notification Channel: " + channelId);
    channel.id = channelId;
    channel.name = channelId;
    channel.description = "Generic notifications";
    channel.importance = platform::NotificationImportance::High;
    channel.canBypassDnd = true;
    channel.canShowBadge = true;
    channel.enableLights = true;
    channel.enableVibration = true;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = platform::LockScreenVisibility::Public;
    channel.group.clear();
    notifications.RegisterChannel(channel);
  }
  return channel;
}

platform::Notification AndroidNotificationHelper::CreateNotification(int textIndex,
                                                                     platform::DateTime fireTime) const {
  auto& localization = platform::Localization::Get();
  platform::Notification notification;
  // The texts are looked up at scheduling time, so a notification firing weeks later still carries
  // the wording chosen now.
  notification.title = localization.Translate("noti_title_" + TextForm(textIndex));
  notification.text = localization.Translate("noti_message_" + TextForm(textIndex));
  notification.smallIcon = "icon_0";
  notification.largeIcon = "icon_1";
  notification.number = 1;
  notification.shouldAutoCancel = true;
  notification.showInForeground = false;
  notification.fireTime = fireTime;
  return notification;
}

// Drops the time of day before adding 21 hours and the days. A first play on the 10th at 23:30
// gives the 11th at 21:00 for day 1, and so does one on the 10th at 00:30.
platform::DateTime AndroidNotificationHelper::FireTimeForDay(int day) const {
  return platform::DateTime::FromTicks(_notificationLocalData->firstTimePlay)
      .Date()
      .AddSeconds(21 * 3600)
      .AddDays(day);
}

void AndroidNotificationHelper::SendTestNotification() {
  const auto channel = GetOrCreateChannel("test_noti");
  auto notification = CreateNotification(0, platform::LocalClock::Now().AddSeconds(20));
  notification.shouldAutoCancel = false;
  // The id is not recorded, so RefreshDailyNotifications cannot cancel this one.
  platform::Notifications::Current().Send(notification, channel.id);
}
