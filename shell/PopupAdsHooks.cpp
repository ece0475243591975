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

// The popup's slot becomes the one shown, over the slots of the popups below it; taken back, the
// one below shows again if it was on top.
void HandNativeSlotToRootStack(AdsNativeView* nativeView, bool shown) {
  if (shown) {
    GameSingleton::Instance().AddAdsNativeView(nativeView);
  } else {
    GameSingleton::Instance().RemoveAdsNativeView(nativeView);
  }
}

}  // namespace

bool CaptureBannerThenShowRect() {
  // Read before the rectangle is requested, so the answer describes what was up before this popup
  // changed anything.
  const bool isShowingBanner = ServiceLocator::Instance().Resolve<AdsHelper>().IsBannerShowing;
  Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
      [] { ServiceLocator::Instance().Resolve<AdsHelper>().ShowRectAds(GameConstants::MREC_OTHER_POS); });
  return isShowingBanner;
}

void RestoreCoveredAds(bool isShowingBanner) {
  auto& ads = ServiceLocator::Instance().Resolve<AdsHelper>();
  // Comes first because the restore below may itself put a rectangle up, which a later hide would
  // take down.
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

void HideNativeView(AdsNativeView* nativeView) {
  if (NativeAdsOn()) HandNativeSlotToRootStack(nativeView, false);
}

void SwapBannerForReloadRect() {
  auto& bridge = GameSingleton::Instance().NativeBridge();
  if (!bridge.IsShowReloadAd()) return;
  bridge.HideBanner();
  bridge.ShowRECTAds(GameConstants::MREC_RELOAD_POS);
}

void SwapReloadRectForBanner() {
  auto& bridge = GameSingleton::Instance().NativeBridge();
  if (!bridge.IsShowReloadAd()) return;
  bridge.HideRECTAds();
  bridge.ShowBanner();
}

}  // namespace PopupAdsHooks
