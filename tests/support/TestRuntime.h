// A fresh runtime, service registry and log recorder per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/ServiceLocator.h"
#include "platform/EngineLog.h"
#include "platform/Runtime.h"

namespace testing_support {

class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() { ServiceLocator::ResetForNewProcess(); }
  // The runtime goes before the derived fixture's members, which its objects may still write to.
  void TearDown() override {
    runtime.reset();
    ServiceLocator::ResetForNewProcess();
  }

  platform::Runtime& Rt() { return *runtime; }
  void Frames(int n) { runtime->StepFrames(n); }

  platform::RecordingLogSink log;
  std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
};

}  // namespace testing_support
