// A fresh runtime, service registry and log recorder per test of the app.
#pragma once

#include "PlatformFixture.h"
#include "foundation/ServiceLocator.h"

namespace testing_support {

class RuntimeFixture : public PlatformFixture {
 protected:
  RuntimeFixture() { ServiceLocator::ResetForNewProcess(); }
  void TearDown() override {
    PlatformFixture::TearDown();
    ServiceLocator::ResetForNewProcess();
  }

  // As the platform's restart, with an empty registry in the new process.
  void RestartProcess() override {
    platform::SaveStore::Flush();
    runtime.reset();
    ServiceLocator::ResetForNewProcess();
    runtime = std::make_unique<platform::Runtime>();
  }
};

}  // namespace testing_support
