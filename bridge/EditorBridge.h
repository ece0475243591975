// The bridge for running without the Android side: fixed answers, a few log lines, and advertisement
// requests completed at once through the callback receiver, so every completion action runs.
#pragma once

#include "bridge/ITavroBridge.h"

namespace TavroSdk {

// Has no fields, so all instances behave alike and nothing set through one call shows up in a
// later answer. The two advertisement requests that carry a code go through
// TavroSdkHelper::Instance(), so they need the receiver; the other operations do not.
class EditorBridge : public ITavroBridge {
 public:
  void WarmUp() override;
  bool IsVideoRewardAvailable() override;
  bool IsOnline() override;
  void ShowAds(NullableString placementName) override;
  bool IsInterAdsAvailable() override;
  // The contract speaks of a later answer, but here it comes during the call. A caller that stores
  // its completion action only after this returns has missed it.
  void ShowInterAds(int requestCode) override;
  // Ends in an earned reward for the given code whatever the placement; a video that earns nothing
  // cannot be played through with this bridge.
  void ShowVideoAds(NullableString placement, int requestCode) override;
  void LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) override;
  void ActiveFlashLight() override;
  void Vibrate() override;
  void OpenInternetSetting() override;
  void LoadCollapsibleBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowGameplayAd() override;
  void HideGameplayAd() override;
  int GetGameplayAdType() override;
  int GetRectAdType() override;
  void ShowRECTAds(int position) override;
  // Does nothing; nothing in the app calls it.
  void ShowRECTAds();
  void HideRECTAds() override;
  void SetDebugMode(bool isDebug) override;
  void OpenLoginScene() override;
  void GetUserInfo(NullableString accessToken) override;
  void RefCheckIn(NullableString accessToken, NullableString refCode) override;
  // Gives empty text where AndroidBridge gives none before a link is handled, so callers have to
  // treat both as "no code".
  NullableString GetRefCodeCached() override;
  NullableString GetCurrentAccessToken() override;
  NullableString GetAdsId() override;
  // False for every url, referral links included, so GetRefCodeCached never changes its answer.
  bool DeepLinkHandle(NullableString url) override;
  void JoinCampaign(NullableString accessToken) override;
  void OpenRatePopup() override;
  bool IsCameraPermissionGranted() override;
  void RequestCameraPermission() override;
  void ShowAppSetting() override;
  bool IsShowReloadAd() override;
  bool IsShowSettingAd() override;
  void OpenAdflyView() override;
  int GetRemoteConfigIntValue(const NullableString& key) override;
  NullableString GetRemoteConfigStringValue(const NullableString& key) override;
  bool GetRemoteConfigBoolValue(const NullableString& key) override;
  void LoadOpenAppAds() override;
  void ShowOpenAppAds() override;
  bool IsOpenAppAdsAvailable() override;
  void DisableResumeAds() override;
  void EnableResumeAds() override;
  void DisableInterAds() override;
  void EnableInterAds() override;
  bool IsConsentFlowFinish() override;
  bool CanRequestAds() override;
  bool AdMobCanRequestAds() override;
  void OnNativeAdsPaid(NullableString adUnitId, std::int64_t value) override;
  void OnAdClicked() override;
};

}  // namespace TavroSdk
