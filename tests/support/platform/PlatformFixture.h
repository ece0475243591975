// A fresh runtime and log recorder per test, for suites of the platform alone.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"
#include "platform/data/SaveStore.h"

namespace testing_support {

class PlatformFixture : public ::testing::Test {
 protected:
  // The runtime goes before the derived fixture's members, which its objects may still write to.
  void TearDown() override { runtime.reset(); }

  // Commits the pending saves, ends this runtime and starts a fresh one, as a new launch of the app
  // on the same stored records.
  virtual void RestartProcess() {
    platform::SaveStore::Flush();
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>();
  }

  platform::Runtime& Rt() { return *runtime; }
  void Frames(int n) { runtime->StepFrames(n); }

  platform::RecordingLogSink log;
  std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
};

}  // namespace testing_support
