// The hub message the play view publishes each time a sound is opened.
#pragma once

#include "catalogue/SoundType.h"
#include "platform/events/MessageHub.h"

class UseGunEvent : public platform::HubMessage {
 public:
  explicit UseGunEvent(const void* sender) : platform::HubMessage(sender) {}

  SoundType GunType = SoundType::FARTING;
  int gunId = 0;
};
