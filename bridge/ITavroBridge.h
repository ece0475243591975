// The one contract through which the app asks its Android side for anything outside the engine.
#pragma once

#include <string>

namespace TavroSdk {

class ITavroBridge {
 public:
  virtual ~ITavroBridge() = default;
  virtual int GetRemoteConfigIntValue(std::string key) = 0;
};

}  // namespace TavroSdk
