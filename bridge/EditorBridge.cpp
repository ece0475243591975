/*
 * Answers each question with a constant and turns the plain commands into nothing or a log line.
 * Interstitial and rewarded video requests are the exception: they call the callback receiver
 * directly, with the request code as decimal text, and the receiver parses it and publishes the
 * same hub message an Android answer would cause. Request and completion thus run in one call
 * stack, with no state kept here in between. The receiver must exist before either request is
 * made.
 */
#include "bridge/EditorBridge.h"

#include "bridge/TavroSdkHelper.h"
#include "foundation/DLog.h"

namespace TavroSdk {

void EditorBridge::WarmUp() {}
bool EditorBridge::IsVideoRewardAvailable() { return true; }
bool EditorBridge::IsOnline() { return true; }
void EditorBridge::ShowAds(NullableString) {}
bool EditorBridge::IsInterAdsAvailable() { return true; }

// The receiver's subscribers run inside this call, so a completion action stored before the request
// has run when it returns.
void EditorBridge::ShowInterAds(int requestCode) {
  // The receiver takes codes as decimal text: 12 becomes "12" here and is 12 again in
  // InterAdsCallback. Every int survives the round trip, negative ones included.
  std::string code = std::to_string(requestCode);
  TavroSdkHelper::Instance().OnShowInterAds(std::move(code));
}

void EditorBridge::ShowVideoAds(NullableString, int requestCode) {
  DLog::Log("Show video with code: " + std::to_string(requestCode));
  // The reward is granted at once and for every placement, so VideoAdsCallback goes out before
  // this call returns.
  TavroSdkHelper::Instance().OnVideoRewardedWithCode(std::to_string(requestCode));
}

void EditorBridge::LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) {
  // The pointer keeps "no data" apart from an empty map: none is passed as null, an empty map as a
  // map without entries.
  DLog::Log("Log event" + eventName + "\nData:" + platform::WriteCompact(eventData ? &*eventData : nullptr));
}

void EditorBridge::ActiveFlashLight() {}
void EditorBridge::Vibrate() {}
void EditorBridge::OpenInternetSetting() { DLog::Log("OpenInternetSetting"); }
void EditorBridge::LoadCollapsibleBanner() {}
void EditorBridge::ShowBanner() {}
void EditorBridge::HideBanner() {}
void EditorBridge::ShowGameplayAd() { DLog::Log("Show Gameplay Ad"); }
void EditorBridge::HideGameplayAd() {}
int EditorBridge::GetGameplayAdType() { return 0; }
// By the contract 2 means the banner takes the rectangle's place, which fits ShowRECTAds doing
// nothing here.
int EditorBridge::GetRectAdType() { return 2; }
void EditorBridge::ShowRECTAds(int) {}
void EditorBridge::ShowRECTAds() {}
void EditorBridge::HideRECTAds() {}
void EditorBridge::SetDebugMode(bool) {}
void EditorBridge::OpenLoginScene() {}
void EditorBridge::GetUserInfo(NullableString) {}
void EditorBridge::RefCheckIn(NullableString, NullableString) {}
// Empty text rather than none: has_value() is true for this answer and for the two below.
NullableString EditorBridge::GetRefCodeCached() { return std::string(); }
NullableString EditorBridge::GetCurrentAccessToken() { return std::string(); }
NullableString EditorBridge::GetAdsId() { return std::string(); }
bool EditorBridge::DeepLinkHandle(NullableString) { return false; }
void EditorBridge::JoinCampaign(NullableString) {}
void EditorBridge::OpenRatePopup() { DLog::Log("Show Rate Popup"); }
bool EditorBridge::IsCameraPermissionGranted() { return false; }
void EditorBridge::RequestCameraPermission() {}
void EditorBridge::ShowAppSetting() {}
bool EditorBridge::IsShowReloadAd() { return false; }
bool EditorBridge::IsShowSettingAd() { return false; }
void EditorBridge::OpenAdflyView() {}
// The key is ignored, so every integer setting reads as 10.
int EditorBridge::GetRemoteConfigIntValue(const NullableString&) { return 10; }
NullableString EditorBridge::GetRemoteConfigStringValue(const NullableString&) { return std::string(); }
bool EditorBridge::GetRemoteConfigBoolValue(const NullableString&) { return true; }
void EditorBridge::LoadOpenAppAds() {}
void EditorBridge::ShowOpenAppAds() {}
bool EditorBridge::IsOpenAppAdsAvailable() { return true; }
void EditorBridge::DisableResumeAds() {}
void EditorBridge::EnableResumeAds() {}
void EditorBridge::DisableInterAds() {}
void EditorBridge::EnableInterAds() {}
// Together with the two answers below, this lets code that waits for consent go ahead without a
// FinishConsentFlow callback.
bool EditorBridge::IsConsentFlowFinish() { return true; }
bool EditorBridge::CanRequestAds() { return true; }
bool EditorBridge::AdMobCanRequestAds() { return true; }
void EditorBridge::OnNativeAdsPaid(NullableString, std::int64_t) {}
void EditorBridge::OnAdClicked() {}

}  // namespace TavroSdk
