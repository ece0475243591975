// The messages the callback receiver publishes for the Android side's answers: hub messages for ads,
// network, login/referral and shake; broker messages for the app-open advertisement.
#pragma once

#include <string>

#include "platform/events/MessageHub.h"

namespace TavroSdk {
namespace Models {

// The interstitial shown for this request code is over.
class InterAdsCallback : public platform::HubMessage {
 public:
  explicit InterAdsCallback(const void* sender) : HubMessage(sender) {}
  int code = 0;
};

// The rewarded video shown for this request code earned its reward.
class VideoAdsCallback : public platform::HubMessage {
 public:
  explicit VideoAdsCallback(const void* sender) : HubMessage(sender) {}
  int requestCode = 0;
};

// The network came back (true) or was lost (false).
class NetworkStateEvent : public platform::HubMessage {
 public:
  explicit NetworkStateEvent(const void* sender) : HubMessage(sender) {}
  bool isAvailable = false;
};

struct AOADisplayedEvent {};
struct AOAHiddenEvent {};

// The referral data's shape; the receiver reads the data as a JSON object instead.
class ReferralResponse {
 public:
  std::string code;
  std::string link;
};

}  // namespace Models

// An answer of the login and referral service, as the text the Android side sent.
class TavroSdkCallbackMessage : public platform::GenericHubMessage<std::string> {
 public:
  TavroSdkCallbackMessage(const void* sender, std::string content)
      : GenericHubMessage(sender, std::move(content)) {}
};

}  // namespace TavroSdk

// The phone was shaken.
class ShakeDeviceEvent : public platform::HubMessage {
 public:
  explicit ShakeDeviceEvent(const void* sender) : HubMessage(sender) {}
};
