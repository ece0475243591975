// The one contract through which the app asks its Android side for anything outside the engine:
// advertisements, consent, remote configuration, analytics, device services and the referral service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/Json.h"

namespace TavroSdk {

// A text that may also be absent; an absent text reaches the Android side as none.
using NullableString = std::optional<std::string>;

// The operations are declared in the slot order the Android side's contract fixes.
class ITavroBridge {
 public:
  virtual ~ITavroBridge() = default;

  virtual void WarmUp() = 0;
  virtual bool IsVideoRewardAvailable() = 0;
  virtual bool IsOnline() = 0;
  virtual void ShowAds(NullableString placementName) = 0;
  virtual bool IsInterAdsAvailable() = 0;
  // Answered later by the callback OnShowInterAds with the same code in decimal.
  virtual void ShowInterAds(int requestCode) = 0;
  // An earned reward is answered later by the callback OnVideoRewardedWithCode with the same code.
  virtual void ShowVideoAds(NullableString placement, int requestCode) = 0;
  // One analytics event; a none map is sent as null.
  virtual void LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) = 0;
  virtual void ActiveFlashLight() = 0;
  virtual void Vibrate() = 0;
  virtual void OpenInternetSetting() = 0;
  virtual void LoadCollapsibleBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowGameplayAd() = 0;
  virtual void HideGameplayAd() = 0;
  virtual int GetGameplayAdType() = 0;
  // 2: the banner takes the rectangle's place; any other value: a rectangle advertisement is used.
  virtual int GetRectAdType() = 0;
  virtual void ShowRECTAds(int position) = 0;
  virtual void HideRECTAds() = 0;
  virtual void SetDebugMode(bool isDebug) = 0;
  virtual void OpenLoginScene() = 0;
  virtual void GetUserInfo(NullableString accessToken) = 0;
  virtual void RefCheckIn(NullableString accessToken, NullableString refCode) = 0;
  // The referral code of the last referral link this bridge handled; none until then.
  virtual NullableString GetRefCodeCached() = 0;
  virtual NullableString GetCurrentAccessToken() = 0;
  virtual NullableString GetAdsId() = 0;
  // True for a referral link, whose code is then cached.
  virtual bool DeepLinkHandle(NullableString url) = 0;
  virtual void JoinCampaign(NullableString accessToken) = 0;
  virtual void OpenRatePopup() = 0;
  virtual bool IsCameraPermissionGranted() = 0;
  // Answered later by OnCameraPermissionGranted or OnCameraPermissionDenied.
  virtual void RequestCameraPermission() = 0;
  virtual void ShowAppSetting() = 0;
  virtual bool IsShowReloadAd() = 0;
  virtual bool IsShowSettingAd() = 0;
  virtual void OpenAdflyView() = 0;
  virtual int GetRemoteConfigIntValue(const NullableString& key) = 0;
  virtual NullableString GetRemoteConfigStringValue(const NullableString& key) = 0;
  virtual bool GetRemoteConfigBoolValue(const NullableString& key) = 0;
  virtual void LoadOpenAppAds() = 0;
  // Answered by AOADisplayed when the advertisement is on screen and AOAHidden when it closes.
  virtual void ShowOpenAppAds() = 0;
  virtual bool IsOpenAppAdsAvailable() = 0;
  virtual void DisableResumeAds() = 0;
  virtual void EnableResumeAds() = 0;
  virtual void DisableInterAds() = 0;
  virtual void EnableInterAds() = 0;
  virtual bool IsConsentFlowFinish() = 0;
  virtual bool CanRequestAds() = 0;
  virtual bool AdMobCanRequestAds() = 0;
  virtual void OnNativeAdsPaid(NullableString adUnitId, std::int64_t value) = 0;
  virtual void OnAdClicked() = 0;
};

}  // namespace TavroSdk
