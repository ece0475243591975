// A bridge double for tests: answers remote-configuration integers from a table and records reads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bridge/ITavroBridge.h"

namespace testing_support {

class FakeBridge : public TavroSdk::ITavroBridge {
 public:
  int GetRemoteConfigIntValue(std::string key) override {
    reads.push_back(key);
    const auto it = remoteInts.find(key);
    return it == remoteInts.end() ? 0 : it->second;
  }

  std::map<std::string, int> remoteInts;
  std::vector<std::string> reads;
};

}  // namespace testing_support
