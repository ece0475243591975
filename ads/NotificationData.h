// One scheduled notification as the notification record keeps it: the system's identifier and the fire
// time in date-time ticks.
#pragma once

#include <cstdint>

#include "platform/data/JsonFields.h"

class NotificationData {
 public:
  int id = 0;
  std::int64_t fireTimeInTicks = 0;
  friend bool operator==(const NotificationData&, const NotificationData&) = default;
};

platform::JsonFieldWriter WriteNotificationData(const NotificationData& data);
NotificationData ReadNotificationData(const platform::JsonFieldReader& in);
