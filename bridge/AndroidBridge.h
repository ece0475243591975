// The bridge on an Android build: each operation is one static call on the Android side's class,
// except the deep-link parsing and the cached referral code, which this object answers itself.
#pragma once

#include "bridge/ITavroBridge.h"
#include "platform/device/Android.h"

namespace TavroSdk {

// State lives in the object, not in the Android class: a referral code read from a deep link stays
// with the instance that handled the link. A second AndroidBridge therefore starts with no code,
// while the operations passed to the Android side reach the same class from either instance.
class AndroidBridge : public ITavroBridge {
 public:
  AndroidBridge();

  void WarmUp() override;
  bool IsVideoRewardAvailable() override;
  bool IsOnline() override;
  void ShowAds(NullableString placementName) override;
  bool IsInterAdsAvailable() override;
  // Callers holding an ITavroBridge reach only this form, because the contract has no
  // argument-less one. The code identifies the request when OnShowInterAds answers.
  void ShowInterAds(int requestCode) override;
  // The Android side's argument-less form; nothing in the app calls it.
  void ShowInterAds();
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
  void HideRECTAds() override;
  void SetDebugMode(bool isDebug) override;
  void OpenLoginScene() override;
  void GetUserInfo(NullableString accessToken) override;
  void RefCheckIn(NullableString accessToken, NullableString refCode) override;
  NullableString GetRefCodeCached() override;
  NullableString GetCurrentAccessToken() override;
  NullableString GetAdsId() override;
  // Must run on the same object that GetRefCodeCached is later asked on. TavroSdkHelper sees to
  // this for the link that started the app and for links that arrive while it runs.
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

 private:
  // Being const, it is set once during construction and rules out assigning one bridge to another.
  const platform::AndroidClass _javaBridge;
  // None, not empty text, stands for "no referral link handled yet".
  NullableString _cacheRefCode;
};

}  // namespace TavroSdk
