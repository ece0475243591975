// The notification record, saved whole as "notification.dat": when the app was first and last launched,
// and what was scheduled, so that the daily series can be cancelled and scheduled again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/NotificationData.h"
#include "platform/core/LocalClock.h"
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

// The save store's read of the record: the fields, then every moment checked. A moment outside the
// date-time range makes the record unreadable (moved aside, the launch a first one) instead of a
// record that fails at every launch and is saved again as it is.
inline void ReadRecord(const platform::JsonFieldReader& in, NotificationLocalData& record) {
  platform::FieldReader reader(in);
  NotificationLocalData::VisitFields(record, reader);
  const auto check = [](std::int64_t ticks, const std::string& field) {
    if (!platform::DateTime::IsValidTicks(ticks))
      throw platform::JsonFieldError(field + " is outside the date-time range: " + std::to_string(ticks));
  };
  check(record.firstTimePlay, "firstTimePlay");
  check(record.lastTimePlay, "lastTimePlay");
  for (const auto& [day, notification] : record.notificationIds)
    check(notification.fireTimeInTicks, "notificationIds." + std::to_string(day) + ".fireTimeInTicks");
  for (std::size_t i = 0; i < record.dailyNotifications.size(); ++i)
    check(record.dailyNotifications[i].fireTimeInTicks,
          "dailyNotifications[" + std::to_string(i) + "].fireTimeInTicks");
}
