/*
 * Writes the notification record as JSON fields and reads it back into an existing record. Each
 * notification, whether in the map by day or in the daily list, passes through the same pair of
 * helper functions.
 */
#include "ads/NotificationLocalData.h"

void WriteRecord(platform::JsonFieldWriter& out, const NotificationLocalData& data) {
  out.Write("firstTimePlay", data.firstTimePlay);
  std::map<std::int32_t, platform::JsonFieldWriter> reminders;
  for (const auto& [day, notification] : data.notificationIds)
    reminders.emplace(day, WriteNotificationData(notification));
  out.Write("notificationIds", reminders);
  std::vector<platform::JsonFieldWriter> daily;
  daily.reserve(data.dailyNotifications.size());
  for (const auto& notification : data.dailyNotifications)
    daily.push_back(WriteNotificationData(notification));
  out.Write("dailyNotifications", daily);
  out.Write("lastTimePlay", data.lastTimePlay);
  out.Write("notificationIndex", static_cast<std::int32_t>(data.notificationIndex));
}

void ReadRecord(const platform::JsonFieldReader& in, NotificationLocalData& data) {
  in.Read("firstTimePlay", data.firstTimePlay);
  // An absent or null map leaves the reminders already in `data` untouched; a present one, even if
  // empty, replaces them.
  if (in.Has("notificationIds") && !in.IsNull("notificationIds")) {
    // emplace keeps an entry that already exists, so without this an old reminder would win over
    // the saved one for the same day.
    data.notificationIds.clear();
    for (const auto& [day, reader] : in.ObjectMap("notificationIds"))
      data.notificationIds.emplace(day, ReadNotificationData(reader));
  }
  if (in.Has("dailyNotifications") && !in.IsNull("dailyNotifications")) {
    // Loading appends, so the old list has to go first; the saved order is then the order in
    // memory.
    data.dailyNotifications.clear();
    for (const auto& reader : in.Objects("dailyNotifications"))
      data.dailyNotifications.push_back(ReadNotificationData(reader));
  }
  in.Read("lastTimePlay", data.lastTimePlay);
  in.Read("notificationIndex", data.notificationIndex);
}
