/*
 * Checks that ResetProcessState returns process-wide state to its starting values while leaving
 * the build switch ADS_OFF alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/AndroidNativeAdsNative.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ProcessState.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Application.h"

namespace {

struct Marker {};

TEST(ProcessStateTest, AResetStartsTheStateAsANewProcessOfTheSameBuildDoes) {
  ServiceLocator::Instance().Register<Marker>(std::make_shared<Marker>());
  // Each value is first moved away from its starting one, so the checks below can pass only if the
  // reset really wrote it.
  DLog::enableLogError = DLog::enableLogInfo = DLog::enableLogWarning = false;
  GameConstants::IN_GAME_VIEW = true;
  GameConstants::IsGameOne = false;
  platform::Application::simulateMouseWithTouches = true;
  GameConstants::ADS_OFF = true;
  Scipts::Services::AdsNative::AndroidNativeAdsNative::Settings().adUnitId = "unit-of-an-earlier-run";

  ResetProcessState();
  EXPECT_FALSE(ServiceLocator::Instance().IsRegistered<Marker>());
  EXPECT_TRUE(DLog::enableLogError && DLog::enableLogInfo && DLog::enableLogWarning);
  EXPECT_FALSE(GameConstants::IN_GAME_VIEW);
  EXPECT_TRUE(GameConstants::IsGameOne);
  EXPECT_FALSE(platform::Application::simulateMouseWithTouches);
  // Compared with a default-built settings object, so the test holds if the default changes.
  EXPECT_EQ(Scipts::Services::AdsNative::AndroidNativeAdsNative::Settings().adUnitId,
            NativeAdsSettings{}.adUnitId);
  EXPECT_TRUE(GameConstants::ADS_OFF) << "a build switch is the build's, not the process's";
  // The reset leaves this switch set, so it is cleared by hand for later tests in the process.
  GameConstants::ADS_OFF = false;
}

}  // namespace
