// The advertisement hooks that popups share while they are shown. The settings, language, rating and
// alert popups: the medium rectangle, the banner they cover and restore, and their native slot; each
// keeps its own `nativeView` and `isShowingBanner` and calls these from its own hooks, at the moments
// its show and hide events give. The reload and background popups: the banner swapped for the
// rectangle at the reload position.
#pragma once

#include "ads/AdsNativeViewFwd.h"

namespace PopupAdsHooks {

inline constexpr const char* kShowNativeAdsKey = "show_native_ads";

// ActionOnShow: answers whether the banner is up now (the popup keeps it as `isShowingBanner`) and
// puts the rectangle up at the usual position one frame later.
bool CaptureBannerThenShowRect();
// ActionOnHide: takes the rectangle down, then restores what was up when the popup began to show (the
// banner, else the rectangle at the usual position). Stacked popups so restore in reverse order.
void RestoreCoveredAds(bool isShowingBanner);
// ShowNativeView: with "show_native_ads" on, the slot joins the root's slot stack as the one shown;
// off, the slot's object is deactivated. The flag is read anew at each call.
void ShowNativeView(AdsNativeView* nativeView);
// HideNativeView: with "show_native_ads" on, the popup's own slot leaves the root's stack (not
// whatever is on top, which may be the slot of the same popup reopened meanwhile); off, nothing.
void HideNativeView(AdsNativeView* nativeView);

// As the reload or background popup shows: while the Android side says "IsShowReloadAd", the banner
// makes way for the rectangle at the reload position.
void SwapBannerForReloadRect();
// As it hides: under the same answer, the rectangle makes way for the banner again.
void SwapReloadRectForBanner();

}  // namespace PopupAdsHooks
