// Hub messages of the Android side's answer to the camera-permission request.
#pragma once

#include <string>

#include "platform/events/MessageHub.h"

class CameraPermissionGrantedEvent : public platform::HubMessage {
 public:
  explicit CameraPermissionGrantedEvent(const void* sender) : HubMessage(sender) {}
};

class CameraPermissionDeniedEvent : public platform::HubMessage {
 public:
  explicit CameraPermissionDeniedEvent(const void* sender) : HubMessage(sender) {}
  // "ShowAlert" asks the play view to explain why the camera is needed.
  std::string Instruction;
};
