// A fresh runtime, process state (the service registry, the popup stacks, the switches) and log
// recorder per test of the app.
#pragma once

#include "PlatformFixture.h"
#include "foundation/ProcessState.h"

namespace testing_support {

class RuntimeFixture : public PlatformFixture {
 protected:
  RuntimeFixture() { ResetProcessState(); }
  void TearDown() override {
    PlatformFixture::TearDown();
    ResetProcessState();
  }

  // As the platform's restart, with the new process's state as the program starts.
  void RestartProcess() override {
    platform::SaveStore::Flush();
    runtime.reset();
    ResetProcessState();
    runtime = std::make_unique<platform::Runtime>();
  }
};

}  // namespace testing_support
