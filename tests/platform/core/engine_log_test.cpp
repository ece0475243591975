#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EngineLog.h"

using platform::EngineLog;
using platform::LogLine;
using platform::LogType;

namespace {

// A line written by a sink reaches the sinks of that moment; the line in progress goes on, with its
// own text, to the sinks present when it started. A sink that throws leaves the log usable.
TEST(EngineLogTest, NestedLinesSinksAddedDuringALineAndAThrowingSink) {
  std::vector<std::string> journal;
  std::vector<int> added;
  const auto record = [&journal](const char* who) {
    return [&journal, who](const LogLine& line) {
      journal.push_back(std::string(who) + " " + std::string(platform::TraceKind(line.type)) + " " + line.text);
    };
  };
  const int first = EngineLog::AddSink([&](const LogLine& line) {
    record("a")(line);
    if (line.text == "a line long enough to be on the heap") {
      added.push_back(EngineLog::AddSink(record("c")));
      EngineLog::Warning("nested");
    }
    if (line.text == "boom") throw std::runtime_error("sink failed");
  });
  const int second = EngineLog::AddSink(record("b"));

  EngineLog::Info("a line long enough to be on the heap");
  EngineLog::Write(LogType::Assert, "as an error");
  EXPECT_THROW(EngineLog::Info("boom"), std::runtime_error);
  EngineLog::Info("after");
  for (const int id : {first, second, added.at(0)}) EngineLog::RemoveSink(id);
  EngineLog::Info("to nobody");

  EXPECT_EQ(journal, (std::vector<std::string>{
                         "a log a line long enough to be on the heap", "a warn nested", "b warn nested",
                         "c warn nested", "b log a line long enough to be on the heap", "a error as an error",
                         "b error as an error", "c error as an error", "a log boom", "a log after",
                         "b log after", "c log after"}));
}

}  // namespace
