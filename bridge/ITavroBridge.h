// The one contract through which the app asks its Android side for anything outside the engine.
#pragma once

#include <optional>
#include <string>

#include "platform/Json.h"

namespace TavroSdk {

class ITavroBridge {
 public:
  virtual ~ITavroBridge() = default;
  // One analytics event; a none map is sent as null.
  virtual void LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) = 0;
  virtual int GetRemoteConfigIntValue(std::string key) = 0;
};

}  // namespace TavroSdk
