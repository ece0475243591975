// The hub message of the reload popup's button; nothing subscribes to it.
#pragma once

#include "platform/events/MessageHub.h"

class ReloadGunEvent : public platform::HubMessage {
 public:
  explicit ReloadGunEvent(const void* sender) : platform::HubMessage(sender) {}
};
