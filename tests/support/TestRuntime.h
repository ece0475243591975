// A fresh runtime and log recorder per test.
#pragma once

#include <gtest/gtest.h>

#include "platform/EngineLog.h"

namespace testing_support {

class LogFixture : public ::testing::Test {
 protected:
  platform::RecordingLogSink log;
};

}  // namespace testing_support
