// A runtime with the composition root on a scripted bridge double, made by the app's own start scene
// code (the root with its scheduler instance).
#pragma once

#include <memory>

#include "FakeBridge.h"
#include "TestRuntime.h"
#include "foundation/GameSingleton.h"
#include "shell/AppScene.h"

namespace testing_support {

class RootFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    GameSingleton::SetBridgeFactory([this] {
      auto bridge = std::make_unique<FakeBridge>();
      bridge_ = bridge.get();
      ScriptBridge(*bridge_);
      return bridge;
    });
  }
  void TearDown() override {
    RuntimeFixture::TearDown();
    GameSingleton::SetBridgeFactory(nullptr);
  }

  // Answers and hooks the bridge needs before the root's services are built.
  virtual void ScriptBridge(FakeBridge& bridge) { (void)bridge; }

  GameSingleton& CreateRoot() { return BuildAppRoot(Rt().GetScene()); }

  FakeBridge* bridge_ = nullptr;
};

}  // namespace testing_support
