// The daily notification scheduler: on the first launch of an install it schedules reminders for days 1,
// 3, 5 and 7 and a daily series after them, all at 21:00 local time, and keeps them in its record.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/NotificationLocalData.h"
#include "platform/core/LocalClock.h"
#include "platform/device/Notifications.h"

class AndroidNotificationHelper {
 public:
  // Does all the service's work: loads the record and, on the launch that created it, schedules.
  AndroidNotificationHelper();

  const NotificationLocalData* LocalData() const { return _notificationLocalData.get(); }

 private:
  void LoadLocalData();
  void CheckAndScheduleNotifications();
  void ScheduleNextNotification(int day, int textIndex);
  void RefreshDailyNotifications();
  void CheckNotificationTooClose(const NotificationData& data);
  platform::NotificationChannel GetOrCreateChannel(const std::string& channelId);
  platform::Notification CreateNotification(int textIndex, platform::DateTime fireTime) const;
  platform::DateTime FireTimeForDay(int day) const;
  // Sends one notification 20 seconds from now; kept for checking a device by hand.
  void SendTestNotification();
  void Log(std::string_view text) const;

  std::shared_ptr<NotificationLocalData> _notificationLocalData;
  std::string DebugTag;
  std::string LocalFilePath;
};
