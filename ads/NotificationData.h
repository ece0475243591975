// One scheduled notification as the notification record keeps it: the system's identifier and the fire
// time in date-time ticks.
#pragma once

#include <cstdint>

#include "platform/data/RecordFields.h"

class NotificationData {
 public:
  int id = 0;
  std::int64_t fireTimeInTicks = 0;
  friend bool operator==(const NotificationData&, const NotificationData&) = default;

  // The saved fields, in the order of the record's object.
  template <class Self, class Visit>
  static void VisitFields(Self& data, Visit& visit) {
    visit("id", data.id);
    visit("fireTimeInTicks", data.fireTimeInTicks);
  }
};
