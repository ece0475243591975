// A runtime with the composition root on a scripted bridge double, made as the start scene makes
// it (the root with its scheduler instance).
#pragma once

#include <memory>

#include "FakeBridge.h"
#include "TestRuntime.h"
#include "foundation/GameSingleton.h"
#include "platform/core/SequenceScheduler.h"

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

  GameSingleton& CreateRoot() {
    auto& object = Rt().GetScene().Instantiate([](platform::SceneObject& root) {
      auto& timing = root.AddComponent<platform::SequenceScheduler>();
      root.AddComponent<GameSingleton>().AssignSceneData(&timing);
    });
    return *object.GetComponent<GameSingleton>();
  }

  FakeBridge* bridge_ = nullptr;
};

}  // namespace testing_support
