// The message popup: a localised title and message whose terms the caller picks before the push.
#pragma once

#include <string>

#include "platform/ui/Localization.h"
#include "platform/core/Scene.h"

class CommonMessagePopup : public platform::Component {
 public:
  // Editor references: the localised texts of the title and the message.
  platform::LocalizedText* _titleLocalize = nullptr;
  platform::LocalizedText* _messageLocalize = nullptr;

  void SetTitleTermKey(std::string key);
  void SetMessageTermKey(std::string key);
};
