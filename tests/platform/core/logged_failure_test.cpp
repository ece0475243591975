#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/core/LoggedFailure.h"
#include "platform/core/TextError.h"

using platform::FailureName;
using platform::FailureReason;
using Texts = std::vector<std::string>;

namespace {

// The line of a failing work: its name, the owner as it is when the work fails, and the reason as
// the caller asked for it; a work that succeeds writes nothing.
TEST(LoggedFailureTest, AFailingWorkIsLoggedUnderItsNameAndTheCallerGoesOn) {
  const std::string withNul("cut\0hidden", 10);
  std::string owner = "Bad";
  struct Case {
    FailureName name;
    std::function<void()> work;
    Texts lines;
  };
  const std::vector<Case> cases{
      {{"a frame timer"}, [] {}, {}},
      {{"a frame timer"},
       [] { throw std::runtime_error("no room"); },
       {"error a frame timer failed: no room"}},
      {{"a frame timer"}, [] { throw 7; }, {"error a frame timer failed"}},
      {{"a callback"}, [&] { throw platform::TextError(withNul); }, {"error a callback failed: " + withNul}},
      {{"OnFrame", &owner, FailureReason::WhatText},
       [&] { throw platform::TextError(withNul); },
       {"error OnFrame of Bad failed: cut"}},
      {{"OnFrame", &owner, FailureReason::WhatText},
       [&] {
         owner = "Renamed";
         throw std::logic_error("late");
       },
       {"error OnFrame of Renamed failed: late"}},
  };
  for (const auto& c : cases) {
    const platform::RecordingLogSink log;
    EXPECT_NO_THROW(platform::RunLoggingFailure(c.name, c.work)) << c.name.what;
    EXPECT_EQ(log.Tagged(), c.lines) << c.name.what;
  }
}

}  // namespace
