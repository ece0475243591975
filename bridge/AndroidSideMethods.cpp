/*
 * Holds a fixed table of method names and answers two questions from it: what the whole list is,
 * and whether a given name is on it. Both functions read the same constant array, so they cannot
 * disagree.
 */
#include "bridge/AndroidSideMethods.h"

#include <algorithm>

namespace TavroSdk {
namespace {

// These are the Android side's own spellings, which can differ from the bridge interface's:
// "ShowMRECT" is listed, "ShowRECTAds" is not.
constexpr std::string_view kMethods[] = {
    "WarmUp",
    "IsRewardedVideoAvailable",
    "IsOnline",
    "ShowVideoReward",
    "IsInterAdsAvailable",
    "ShowInterAds",
    "ShowVideoAds",
    "LogEvent",
    "ActiveFlashLight",
    "Vibrate",
    "OpenInternetSetting",
    "LoadCollapsibleBanner",
    "ShowBanner",
    "HideBanner",
    "ShowGameplayAd",
    "HideGameplayAd",
    "GetGameplayAdType",
    "GetRectAdType",
    "ShowMRECT",
    "HideMRECT",
    "SetDebug",
    "OpenLoginScene",
    "SetRefCodeCached",
    "GetUserInfo",
    "RefCheckIn",
    "GetCurrentAccessToken",
    "GetAdsId",
    "JoinCampaign",
    "OpenRate",
    "IsCameraPermissionGranted",
    "RequestCameraPermission",
    "ShowAppSetting",
    "IsShowReloadAd",
    "IsShowSettingAd",
    "OpenAdflyView",
    "GetRemoteConfigIntValue",
    "GetRemoteConfigStringValue",
    "GetRemoteConfigBoolValue",
    "LoadOpenAppAds",
    "ShowOpenAppAds",
    "IsOpenAppAdsAvailable",
    "DisableResumeAds",
    "EnableResumeAds",
    "DisableInterAds",
    "EnableInterAds",
    "IsConsentFlowFinish",
    "CanRequestAds",
    "AdMobCanRequestAds",
    "OnNativeAdsPaid",
    "OnAdClicked",
};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const std::string_view> AndroidSideMethods() { return kMethods; }

// The match is exact, including case.
bool IsAndroidSideMethod(std::string_view method) {
  return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

}  // namespace TavroSdk
