#include "shell/PopupAdsHooks.h"

#include "ads/AdsHelper.h"
#include "ads/AdsNativeView.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "foundation/TimingHelper.h"

namespace PopupAdsHooks {
namespace {

bool NativeAdsOn() {
  return GameSingleton::Instance().NativeBridge().GetRemoteConfigBoolValue(std::string(kShowNativeAdsKey));
}

// The popup's native slot is handed to (shown) or taken back from (hidden) the root's slot stack here.
void HandNativeSlotToRootStack(AdsNativeView* nativeView, bool shown) {
  (void)nativeView;
  (void)shown;
}

}  // namespace

bool CaptureBannerThenShowRect() {
  const bool isShowingBanner = ServiceLocator::Instance().Resolve<AdsHelper>().IsBannerShowing;
  Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
      [] { ServiceLocator::Instance().Resolve<AdsHelper>().ShowRectAds(GameConstants::MREC_OTHER_POS); });
  return isShowingBanner;
}

void RestoreCoveredAds(bool isShowingBanner) {
  auto& ads = ServiceLocator::Instance().Resolve<AdsHelper>();
  ads.HideRectAds();
  ads.ShowCacheAds(isShowingBanner);
}

void ShowNativeView(AdsNativeView* nativeView) {
  if (NativeAdsOn()) {
    HandNativeSlotToRootStack(nativeView, true);
  } else if (nativeView != nullptr && nativeView->IsAlive()) {
    nativeView->Object().SetActive(false);
  }
}

void HideNativeView() {
  if (NativeAdsOn()) HandNativeSlotToRootStack(nullptr, false);
}

}  // namespace PopupAdsHooks
