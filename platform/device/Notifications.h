// The operating system's local notifications: channels, scheduled notifications, their status and their
// cancellation, as a recording stand-in that tests and the desktop player can read.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LocalClock.h"

namespace platform {

// Raised by every operation while the service is set to fail, and for a request the system would refuse.
class NotificationServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
  std::string id;  // empty for a channel the system does not know
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<std::int64_t> vibrationPattern;  // empty: the system's own pattern
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
  std::string group;  // empty: no group
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  int number = 0;
  bool shouldAutoCancel = false;
  bool showInForeground = true;
  DateTime fireTime;
  std::optional<double> repeatIntervalSeconds;  // none: fires once
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

// "Unavailable", "Unknown", "Scheduled" or "Delivered".
std::string_view StatusName(NotificationStatus status);

// One per runtime. Rules of the stand-in:
// - Identifiers count up from 1 in sending order; sending needs a registered channel.
// - A notification is Scheduled until the local clock reaches its fire time, then Delivered. A cancelled
//   one, or an identifier never handed out, is Unknown. While the service is set unavailable (a system
//   too old to tell), every status is Unavailable.
// - Registering a channel again replaces its settings.
// - While a failure is set, every operation throws NotificationServiceError with that text.
class Notifications {
 public:
  struct Sent {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool cancelled = false;
  };

  static Notifications& Current();

  NotificationChannel GetChannel(std::string_view id) const;
  void RegisterChannel(const NotificationChannel& channel);
  int Send(const Notification& notification, std::string_view channelId);
  NotificationStatus StatusOf(int id) const;
  void Cancel(int id);

  // What the app did, for tests and the player.
  const std::vector<NotificationChannel>& Channels() const { return channels_; }  // in registration order
  const std::vector<Sent>& SentNotifications() const { return sent_; }            // in sending order
  const std::vector<int>& CancelledIds() const { return cancelled_; }             // in call order

  void SetStatusUnavailable(bool unavailable) { unavailable_ = unavailable; }
  void SetFailure(std::optional<std::string> error) { failure_ = std::move(error); }

 private:
  void ThrowIfFailing() const;

  std::vector<NotificationChannel> channels_;
  std::vector<Sent> sent_;
  std::vector<int> cancelled_;
  bool unavailable_ = false;
  std::optional<std::string> failure_;
};

}  // namespace platform
