/*
 * Turns one scheduled notification into a JSON object and back, using the same two keys both ways
 * so that a saved notification can be read again.
 */
#include "ads/NotificationData.h"

platform::JsonFieldWriter WriteNotificationData(const NotificationData& data) {
  platform::JsonFieldWriter out;
  out.Write("id", static_cast<std::int32_t>(data.id));
  out.Write("fireTimeInTicks", data.fireTimeInTicks);
  return out;
}

NotificationData ReadNotificationData(const platform::JsonFieldReader& in) {
  NotificationData data;
  in.Read("id", data.id);
  in.Read("fireTimeInTicks", data.fireTimeInTicks);
  return data;
}
