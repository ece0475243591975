/*
 * Sends one call of each kind through the analytics service and compares what the bridge recorded:
 * an event name followed by its parameters as JSON, in call order.
 */
#include <gtest/gtest.h>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "ads/AnalyticHelper.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"

namespace {

class AnalyticHelperTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
  }
};

TEST_F(AnalyticHelperTest, EachOperationSendsItsEventAndParameter) {
  auto& analytics = ServiceLocator::Instance().Resolve<AnalyticHelper>();
  analytics.OpenViewEvent("FirstView");
  analytics.FirstOpenEvent();
  analytics.UseGunEvent("6");
  analytics.UnlockGunEvent("12");
  analytics.ReloadGunEvent("3");
  analytics.RateGameEvent(5);
  // The integer rating 5 arrives as the quoted text "5", like the gun identifiers.
  EXPECT_EQ(bridge_->events,
            (std::vector<std::string>{"open_scene {\"name\":\"FirstView\"}", "first_loading_complete {}",
                                      "use_gun {\"name\":\"6\"}", "unlock_gun {\"name\":\"12\"}",
                                      "reload_gun {\"name\":\"3\"}", "rate_game {\"star\":\"5\"}"}));
  // back() also requires that none of the four calls after FirstOpenEvent writes a tagged log
  // line.
  EXPECT_EQ(log.Tagged().back(), "log FirstOpenEvent ===========>>>>>>>>>>>>>>");
}

}  // namespace
