#include "foundation/ProcessState.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "ads/AndroidNativeAdsNative.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Application.h"
#include "shell/PopupStackRegistry.h"

namespace {

bool* const kSwitches[] = {
    &DLog::enableLogError,       &DLog::enableLogInfo,    &DLog::enableLogWarning,
    &GameConstants::IN_GAME_VIEW, &GameConstants::IsGameOne, &platform::Application::simulateMouseWithTouches,
};

// The switches' values as the program starts. They are constant-initialised, so this copy, made at
// dynamic initialisation before anything can write them, holds their declared values.
const auto kAtStart = [] {
  std::array<bool, std::size(kSwitches)> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = *kSwitches[i];
  return values;
}();

}  // namespace

void ResetProcessState() {
  ServiceLocator::ResetForNewProcess();
  PopupStackRegistry::ResetForNewProcess();
  Scipts::Services::AdsNative::AndroidNativeAdsNative::Settings() = NativeAdsSettings{};
  for (std::size_t i = 0; i < kAtStart.size(); ++i) *kSwitches[i] = kAtStart[i];
}
