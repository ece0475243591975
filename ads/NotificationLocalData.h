// The notification record, saved whole as "notification.dat": when the app was first and last launched,
// and what was scheduled, so that the daily series can be cancelled and scheduled again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ads/NotificationData.h"
#include "platform/data/RecordFields.h"

class NotificationLocalData {
 public:
  NotificationLocalData() = default;
  // A new record: both moments are `nowTicks`, which is how a launch knows it created the record.
  explicit NotificationLocalData(std::int64_t nowTicks) : firstTimePlay(nowTicks), lastTimePlay(nowTicks) {}

  std::int64_t firstTimePlay = 0;
  std::map<int, NotificationData> notificationIds;   // the reminders, by day number
  std::vector<NotificationData> dailyNotifications;  // in scheduling order
  std::int64_t lastTimePlay = 0;
  int notificationIndex = 0;

  // The saved fields, in the order of the file. A null map or list of notifications reads as absent.
  template <class Self, class Visit>
  static void VisitFields(Self& data, Visit& visit) {
    visit("firstTimePlay", data.firstTimePlay);
    visit("notificationIds", data.notificationIds);
    visit("dailyNotifications", data.dailyNotifications);
    visit("lastTimePlay", data.lastTimePlay);
    visit("notificationIndex", data.notificationIndex);
  }
};
