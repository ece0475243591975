/*
 * Keeps channels and sent notifications in memory and works out a status from the local clock when
 * it is asked for, so nothing has to run per frame. A sent entry stays in its list even when
 * cancelled, because an identifier is the entry's position plus one and lookups index the list
 * directly. Service operations check the failure switch first, so a failing call leaves the
 * recorded state as it was.
 */
#include "platform/device/Notifications.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

std::string_view StatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unavailable:
      return "Unavailable";
    case NotificationStatus::Unknown:
      return "Unknown";
    case NotificationStatus::Scheduled:
      return "Scheduled";
    case NotificationStatus::Delivered:
      return "Delivered";
  }
  return "Unknown";
}

Notifications& Notifications::Current() { return Runtime::Current().Facility<Notifications>(); }

void Notifications::ThrowIfFailing() const {
  if (failure_) throw NotificationServiceError(*failure_);
}

// The result for an unknown id is a default channel whose empty id means "not found"; Send tests
// exactly that.
NotificationChannel Notifications::GetChannel(std::string_view id) const {
  ThrowIfFailing();
  const auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
  return it == channels_.end() ? NotificationChannel{} : *it;
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
  ThrowIfFailing();
  if (channel.id.empty()) throw NotificationServiceError("Cannot register a channel without an identifier.");
  const auto it =
      std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
}

int Notifications::Send(const Notification& notification, std::string_view channelId) {
  ThrowIfFailing();
  if (GetChannel(channelId).id.empty())
    throw NotificationServiceError("No notification channel \"" + std::string(channelId) + "\".");
  // The first entry gets 1 and the third gets 3. Erasing from sent_ would hand identifiers out
  // twice and point StatusOf and Cancel at the wrong entries.
  const int id = static_cast<int>(sent_.size()) + 1;
  sent_.push_back({id, std::string(channelId), notification, false});
  return id;
}

NotificationStatus Notifications::StatusOf(int id) const {
  ThrowIfFailing();
  // Checked before the identifier, so even one that was never handed out reads Unavailable.
  if (unavailable_) return NotificationStatus::Unavailable;
  if (id < 1 || id > static_cast<int>(sent_.size())) return NotificationStatus::Unknown;
  const Sent& sent = sent_[static_cast<std::size_t>(id - 1)];
  if (sent.cancelled) return NotificationStatus::Unknown;
  // At exactly the fire time the answer is already Delivered; the repeat interval plays no part.
  return LocalClock::Now() < sent.notification.fireTime ? NotificationStatus::Scheduled
                                                        : NotificationStatus::Delivered;
}

void Notifications::Cancel(int id) {
  ThrowIfFailing();
  // The call is recorded even for an unknown or already cancelled identifier, so duplicates can
  // appear in this list.
  cancelled_.push_back(id);
  if (id >= 1 && id <= static_cast<int>(sent_.size()))
    sent_[static_cast<std::size_t>(id - 1)].cancelled = true;
}

}  // namespace platform
