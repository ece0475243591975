#include <gtest/gtest.h>

#include "FakeBridge.h"
#include "TestRuntime.h"
#include "ads/AnalyticHelper.h"
#include "foundation/GameSingleton.h"

namespace {

class AnalyticHelperTest : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override {
    GameSingleton::SetBridgeFactory([this] {
      auto b = std::make_unique<testing_support::FakeBridge>();
      bridge = b.get();
      return b;
    });
    Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
  }
  void TearDown() override {
    RuntimeFixture::TearDown();
    GameSingleton::SetBridgeFactory(nullptr);
  }
  testing_support::FakeBridge* bridge = nullptr;
};

TEST_F(AnalyticHelperTest, EachOperationSendsItsEventAndParameter) {
  auto& analytics = ServiceLocator::Instance().Resolve<AnalyticHelper>();
  analytics.OpenViewEvent("FirstView");
  analytics.FirstOpenEvent();
  analytics.UseGunEvent("6");
  analytics.UnlockGunEvent("12");
  analytics.ReloadGunEvent("3");
  analytics.RateGameEvent(5);
  EXPECT_EQ(bridge->events,
            (std::vector<std::string>{"open_scene {\"name\":\"FirstView\"}", "first_loading_complete {}",
                                      "use_gun {\"name\":\"6\"}", "unlock_gun {\"name\":\"12\"}",
                                      "reload_gun {\"name\":\"3\"}", "rate_game {\"star\":\"5\"}"}));
  EXPECT_EQ(log.Tagged().back(), "log FirstOpenEvent ===========>>>>>>>>>>>>>>");
}

}  // namespace
