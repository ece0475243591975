// A bridge double for tests: answers remote-configuration integers from a table and records reads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bridge/ITavroBridge.h"

namespace testing_support {

class FakeBridge : public TavroSdk::ITavroBridge {
 public:
  void LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) override {
    events.push_back(eventName + " " + (eventData ? platform::WriteCompact(&*eventData) : "null"));
  }
  int GetRemoteConfigIntValue(std::string key) override {
    reads.push_back(key);
    const auto it = remoteInts.find(key);
    return it == remoteInts.end() ? 0 : it->second;
  }

  std::map<std::string, int> remoteInts;
  std::vector<std::string> reads;
  std::vector<std::string> events;  // "name payload"
};

}  // namespace testing_support
