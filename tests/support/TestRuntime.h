// A fresh runtime, service registry and log recorder per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/ServiceLocator.h"
#include "platform/EngineLog.h"
#include "platform/Runtime.h"
#include "platform/SaveStore.h"

namespace testing_support {

class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() { ServiceLocator::ResetForNewProcess(); }
  // The runtime goes before the derived fixture's members, which its objects may still write to.
  void TearDown() override {
    runtime.reset();
    ServiceLocator::ResetForNewProcess();
  }

  // Commits the pending saves, ends this runtime and starts a fresh one with an empty registry, as a
  // new launch of the app on the same stored records.
  void RestartProcess() {
    platform::SaveStore::Flush();
    runtime.reset();
    ServiceLocator::ResetForNewProcess();
    runtime = std::make_unique<platform::Runtime>();
  }

  platform::Runtime& Rt() { return *runtime; }
  void Frames(int n) { runtime->StepFrames(n); }

  platform::RecordingLogSink log;
  std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
};

}  // namespace testing_support
